// The native methods that the host activity calls on the library. The shell installs the game's
// handlers; the JNI exports and the in-process form (scripts, tests) both reach them through here.
// The host may call from any thread: every entry point but applovinIdSet is handed over to the
// engine thread and runs at the start of the next frame, so game state is only touched there.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plat {

struct NativeEntryPoints {
    std::function<void(float bannerHeightPixels)> bannerAdScaleGet;
    std::function<void()> bannerAdScaleFaild;
    std::function<void()> bannerAdNotShow;
    // Answered at once on the calling thread (it only reads a setting).
    std::function<std::string()> applovinIdSet;
    std::function<void()> rewardAdShowDone;
    std::function<void()> rewardAdShowFailed;
    std::function<void()> fulladCloseAnroid;
    std::function<void()> soundOn;
    std::function<void()> soundOff;
};

// Installs the handlers (at start-up, before the host calls in). An entry without a handler is
// logged and ignored; applovinIdSet without one answers applovinSdkKey().
void setNativeEntryPoints(NativeEntryPoints handlers);
const NativeEntryPoints& nativeEntryPoints();

// Calls an entry point by its name as the host would, from any thread (queued for the engine
// thread). `arg` is the banner height for bannerAdScaleGet. Returns applovinIdSet's answer for
// that entry, "" for the others, and nullopt for an unknown name.
std::optional<std::string> callNative(const std::string& name, float arg = 0.0f);

// The AppLovin SDK key, a setting of the build (empty unless configured). Never log or trace it.
const std::string& applovinSdkKey();

}  // namespace plat
