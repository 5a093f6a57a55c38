/*
 * Answers calls to the host activity's static methods from a script instead of a real activity.
 * The callStatic forms turn their argument into optional text and all go through call(), which
 * checks class and signature, looks up the answer, records and traces the call, and then runs a
 * handler if one is set. Answers, handlers and history share one mutex, which is released before
 * tracing and before the handler. The desktop functions at the end script a ready-made host and
 * replace URL opening with a trace and a log line.
 */
#include "platform/ScriptedHost.hpp"

#include <charconv>
#include <utility>

#include "platform/Trace.hpp"
#include "vel/Application.hpp"
#include "vel/Log.hpp"

namespace plat {

namespace {

constexpr const char* kTag = "platform";

// A method name with its JNI descriptor: (I)V takes an int and returns nothing, ()Z takes nothing
// and returns a boolean.
struct Declared {
    const char* method;
    const char* signature;
};

// The host activity's static methods and the signatures it declares them with.
constexpr Declared kDeclared[] = {
    {"NetworkisConnected", "()Z"}, {"displayAppLovinFullAd", "()Z"},           {"allLoadAd", "()V"},
    {"QuitGame", "(I)V"},          {"ShareGameLink", "(Ljava/lang/String;)V"},
};

}  // namespace

// The match is exact and case-sensitive. Unknown text such as "True" gives nullopt, which is
// distinct from the valid answer Missing.
std::optional<HostAnswer> parseHostAnswer(std::string_view text) {
    if (text == "true") return HostAnswer::True;
    if (text == "false") return HostAnswer::False;
    if (text == "missing") return HostAnswer::Missing;
    return std::nullopt;
}

const char* toString(HostAnswer answer) {
    switch (answer) {
        case HostAnswer::True:
            return "true";
        case HostAnswer::False:
            return "false";
        case HostAnswer::Missing:
            return "missing";
    }
    return "missing";
}

// Null means the table does not list the method; call() then accepts whatever signature it is
// given.
const char* ScriptedHost::declaredSignature(std::string_view method) {
    for (const auto& d : kDeclared) {
        if (method == d.method) return d.signature;
    }
    return nullptr;
}

void ScriptedHost::setAnswer(const std::string& method, HostAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[method] = answer;
}

HostAnswer ScriptedHost::answer(const std::string& method) const {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(method);
    // A method that was never given an answer counts as Missing, just as if it had been scripted
    // that way.
    return it == answers_.end() ? HostAnswer::Missing : it->second;
}

void ScriptedHost::setHandler(const std::string& method,
                              std::function<void(const HostCall&)> handler) {
    std::lock_guard lock(mutex_);
    handlers_[method] = std::move(handler);
}

std::vector<HostCall> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.all();
}

void ScriptedHost::setHistoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    calls_.setLimit(limit);
}

void ScriptedHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

HostAnswer ScriptedHost::call(const std::string& classPath, const std::string& method,
                              const std::string& signature, std::optional<std::string> argument) {
    HostAnswer result = HostAnswer::Missing;
    std::function<void(const HostCall&)> handler;
    // The flag beside the text keeps a call with an empty string argument apart from a call with
    // no argument. The last field, found, is filled in once the answer is known.
    HostCall record{classPath, method, signature, argument.value_or(""), argument.has_value(),
                    false};
    const char* declared = declaredSignature(method);
    // A lookup fails on another class, or with a signature the method is not declared with.
    const bool lookupFits =
        classPath == kHostActivityClassPath && (declared == nullptr || signature == declared);
    {
        std::lock_guard lock(mutex_);
        if (lookupFits) {
            auto it = answers_.find(method);
            if (it != answers_.end()) result = it->second;
        }
        // False is an answer too, so it counts as found. Failed lookups are also recorded, and
        // found has to be set before the record is added to the history.
        record.found = result != HostAnswer::Missing;
        calls_.add(record);
        if (record.found) {
            auto h = handlers_.find(method);
            // The handler is copied so that it can run after the lock is gone and survives being
            // replaced meanwhile.
            if (h != handlers_.end()) handler = h->second;
        }
    }

    std::string line = "host ";
    // The class path appears only when it is not the host activity's. A found NetworkisConnected
    // answering False gives: host NetworkisConnected ()Z -> false.
    if (classPath != kHostActivityClassPath) line += traceValue(classPath) + ".";
    line += traceValue(method) + " " + traceValue(signature);
    if (argument) line += " " + traceValue(*argument);
    // In a JNI descriptor the return type comes last, and Z is boolean. The size test keeps back()
    // off an empty string.
    const bool returnsBool = signature.size() >= 1 && signature.back() == 'Z';
    if (!record.found) {
        line += " -> missing";
    } else if (returnsBool) {
        line += std::string(" -> ") + toString(result);
    }
    trace(line);

    // Runs on the calling thread with no lock held, so a handler may use this host again, even to
    // change answers.
    if (handler) handler(record);
    return result;
}

bool ScriptedHost::callStaticVoid(const std::string& classPath, const std::string& method,
                                  const std::string& signature) {
    // The result says whether the method was found, so a void method scripted False still returns
    // true.
    return call(classPath, method, signature, std::nullopt) != HostAnswer::Missing;
}

bool ScriptedHost::callStaticVoidInt(const std::string& classPath, const std::string& method,
                                     const std::string& signature, int arg) {
    return call(classPath, method, signature, std::to_string(arg)) != HostAnswer::Missing;
}

bool ScriptedHost::callStaticVoidString(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const std::string& arg) {
    return call(classPath, method, signature, arg) != HostAnswer::Missing;
}

std::optional<bool> ScriptedHost::callStaticBool(const std::string& classPath,
                                                 const std::string& method,
                                                 const std::string& signature) {
    switch (call(classPath, method, signature, std::nullopt)) {
        case HostAnswer::True:
            return true;
        case HostAnswer::False:
            return false;
        case HostAnswer::Missing:
            return std::nullopt;
    }
    return std::nullopt;
}

// For the void methods True only means that the method exists. The two boolean methods exist as
// well but answer false: no network, and no ad shown.
std::unique_ptr<ScriptedHost> makeDesktopHost(std::function<void(int code)> onQuit) {
    auto host = std::make_unique<ScriptedHost>();
    host->setHistoryLimit(kDesktopHistory);
    host->setAnswer("NetworkisConnected", HostAnswer::False);
    host->setAnswer("displayAppLovinFullAd", HostAnswer::False);
    host->setAnswer("allLoadAd", HostAnswer::True);
    host->setAnswer("QuitGame", HostAnswer::True);
    host->setAnswer("ShareGameLink", HostAnswer::True);
    // Without a quit function, QuitGame is still found and recorded but has no further effect.
    if (onQuit) {
        host->setHandler("QuitGame", [onQuit = std::move(onQuit)](const HostCall& call) {
            int code = 0;
            const char* end = call.argument.data() + call.argument.size();
            // The argument is the text callStaticVoidInt made, so "-1" becomes -1. Text that is no
            // number leaves the code at 0.
            std::from_chars(call.argument.data(), end, code);
            onQuit(code);
        });
    }
    return host;
}

bool desktopOpenUrl(const std::string& url) {
    // Reports true although nothing is opened. The URL is logged through %s, so percent signs in
    // it are not read as format directives.
    trace("url open " + traceValue(url));
    vel::logf(vel::LogLevel::Info, kTag, "not opened on the desktop: %s", url.c_str());
    return true;
}

void installDesktopUrlOpener() {
    vel::Application::setUrlHandler(desktopOpenUrl);
}

}  // namespace plat
