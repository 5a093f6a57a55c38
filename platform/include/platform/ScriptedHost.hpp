// The in-process form of the host: scripted answers per static Java method, every call traced and
// recorded (all of them, or the latest few: setHistoryLimit). Used by the tests, the headless
// scripts ("host METHOD true|false|missing") and, as the desktop preset, by the window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CallHistory.hpp"
#include "platform/Host.hpp"

namespace plat {

// How the host answers a method. For a void method True and False both mean "present".
enum class HostAnswer { True, False, Missing };

// "true", "false" or "missing".
std::optional<HostAnswer> parseHostAnswer(std::string_view text);
const char* toString(HostAnswer answer);

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    // The argument as text: the int in decimal, the string as given; empty when there is none.
    std::string argument;
    bool hasArgument = false;
    // False when the lookup failed and the call was skipped.
    bool found = false;

    bool operator==(const HostCall&) const = default;
};

class ScriptedHost : public Host {
public:
    // Every method missing.
    ScriptedHost() = default;

    void setAnswer(const std::string& method, HostAnswer answer);
    HostAnswer answer(const std::string& method) const;
    // Runs after a call to `method` that was found (e.g. "QuitGame" ending the program).
    void setHandler(const std::string& method, std::function<void(const HostCall&)> handler);

    std::vector<HostCall> calls() const;
    void clearCalls();
    // How many calls calls() keeps, the latest (every call unless set).
    void setHistoryLimit(std::size_t limit);

    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature) override;
    bool callStaticVoidInt(const std::string& classPath, const std::string& method,
                           const std::string& signature, int arg) override;
    bool callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& method,
                                       const std::string& signature) override;

    // The signature with which the host activity declares one of its static methods
    // ("NetworkisConnected" "()Z", ...), or nullptr for a method it does not declare. A lookup of a
    // declared method with another signature fails, as it would over JNI.
    static const char* declaredSignature(std::string_view method);

private:
    // Records and traces the call; returns the answer (Missing when the lookup fails).
    HostAnswer call(const std::string& classPath, const std::string& method,
                    const std::string& signature, std::optional<std::string> argument);

    mutable std::mutex mutex_;
    std::map<std::string, HostAnswer> answers_;
    std::map<std::string, std::function<void(const HostCall&)>> handlers_;
    CallHistory<HostCall> calls_;
};

// The desktop program's host: no network ("NetworkisConnected" false), "displayAppLovinFullAd"
// declining (false), "allLoadAd", "QuitGame" and "ShareGameLink" present and traced; "QuitGame"
// calls `onQuit` with its argument. It keeps only the latest kDesktopHistory calls.
std::unique_ptr<ScriptedHost> makeDesktopHost(std::function<void(int code)> onQuit);

// The desktop's URL opener: traces "url open <address>" and logs the address instead of opening a
// store or web page. Installed with vel::Application::setUrlHandler by installDesktopUrlOpener.
bool desktopOpenUrl(const std::string& url);
void installDesktopUrlOpener();

}  // namespace plat
