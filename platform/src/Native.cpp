/*
 * Takes calls from Java by entry point name and passes them to the installed handlers. callNative
 * traces the call on the caller's thread, then queues a lambda that looks up and runs the handler
 * on the engine thread; applovinIdSet alone is answered directly. The handlers are shared between
 * threads, so setting and copying them goes through one mutex.
 */
#include <mutex>
#include <utility>

#include "platform/NativeEntryPoints.hpp"
#include "platform/Trace.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"

namespace plat {

namespace {

constexpr const char* kTag = "platform";

std::mutex& handlersMutex() {
    static std::mutex m;
    return m;
}

NativeEntryPoints& handlers() {
    static NativeEntryPoints h;
    return h;
}

using VoidEntry = std::function<void()> NativeEntryPoints::*;

// The entry points handed over to the engine thread that take no argument.
struct VoidEntryName {
    const char* name;
    VoidEntry entry;
};

// Pairs each name with the member holding its handler, so callNative can treat them all in one
// loop.
constexpr VoidEntryName kVoidEntries[] = {
    {"bannerAdScaleFaild", &NativeEntryPoints::bannerAdScaleFaild},
    {"bannerAdNotShow", &NativeEntryPoints::bannerAdNotShow},
    {"rewardAdShowDone", &NativeEntryPoints::rewardAdShowDone},
    {"rewardAdShowFailed", &NativeEntryPoints::rewardAdShowFailed},
    {"fulladCloseAnroid", &NativeEntryPoints::fulladCloseAnroid},
    {"soundOn", &NativeEntryPoints::soundOn},
    {"soundOff", &NativeEntryPoints::soundOff},
};

template <typename Fn>
Fn handlerCopy(Fn NativeEntryPoints::*entry) {
    // The lock covers only the copy. The handler runs after it is released and may itself call
    // setNativeEntryPoints without a deadlock.
    std::lock_guard lock(handlersMutex());
    return handlers().*entry;
}

void logNoHandler(const char* name) {
    vel::logf(vel::LogLevel::Warn, kTag, "native %s: no handler installed; ignored", name);
}

}  // namespace

void setNativeEntryPoints(NativeEntryPoints h) {
    std::lock_guard lock(handlersMutex());
    handlers() = std::move(h);
}

const NativeEntryPoints& nativeEntryPoints() {
    return handlers();
}

std::optional<std::string> callNative(const std::string& name, float arg) {
    if (name == "applovinIdSet") {
        // Answered at once on the caller's thread: it only reads a setting.
        trace("native applovinIdSet -> <hidden>");
        auto fn = handlerCopy(&NativeEntryPoints::applovinIdSet);
        // Without a handler the answer comes from applovinSdkKey.
        return fn ? fn() : applovinSdkKey();
    }
    if (name == "bannerAdScaleGet") {
        trace("native bannerAdScaleGet " + traceNumber(arg));
        vel::Director::instance().runOnEngineThread([arg] {
            // Looked up when the engine runs the lambda, so a handler installed after the call was
            // queued is still used.
            auto fn = handlerCopy(&NativeEntryPoints::bannerAdScaleGet);
            if (fn) {
                fn(arg);
            } else {
                logNoHandler("bannerAdScaleGet");
            }
        });
        return std::string();
    }
    for (const auto& e : kVoidEntries) {
        if (name != e.name) continue;
        trace(std::string("native ") + e.name);
        // The entry is captured by value; its name points to a string literal and stays valid.
        vel::Director::instance().runOnEngineThread([e] {
            auto fn = handlerCopy(e.entry);
            if (fn) {
                fn();
            } else {
                logNoHandler(e.name);
            }
        });
        // An empty string means the name was known and the call queued, not that a handler ran. An
        // unknown name gives nullopt.
        return std::string();
    }
    vel::logf(vel::LogLevel::Warn, kTag, "native entry point %s is unknown; ignored",
              traceValue(name).c_str());
    return std::nullopt;
}

}  // namespace plat
