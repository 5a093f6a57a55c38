/*
 * Keeps the single set of web links, which setWebLinks replaces whole.
 */
#include "shell/WebLinks.hpp"

#include <utility>

namespace {
WebLinks& links() {
    static WebLinks l;
    return l;
}
}  // namespace

const WebLinks& webLinks() {
    return links();
}

void setWebLinks(WebLinks l) {
    links() = std::move(l);
}
