/*
 * Holds the process-wide host, a ScriptedHost until setHost swaps it; passing null installs a
 * fresh ScriptedHost, so host() has an object to return.
 */
#include "platform/Host.hpp"

#include <utility>

#include "platform/ScriptedHost.hpp"

namespace plat {

namespace {

std::unique_ptr<Host>& current() {
    static std::unique_ptr<Host> host = std::make_unique<ScriptedHost>();
    return host;
}

}  // namespace

Host& host() {
    return *current();
}

std::unique_ptr<Host> setHost(std::unique_ptr<Host> h) {
    if (!h) h = std::make_unique<ScriptedHost>();
    return std::exchange(current(), std::move(h));
}

}  // namespace plat
