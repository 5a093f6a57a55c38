/*
 * Imitates ad loading and showing on top of the recording plug-in, so that listeners get callbacks
 * without an ad network. cache and show record the call first, then change the availability or
 * queue fire* calls for a later frame on the engine thread.
 */
#include <functional>
#include <memory>

#include "platform/DesktopAds.hpp"
#include "platform/Trace.hpp"
#include "vel/Director.hpp"

namespace plat {

namespace {

// The one placement handled as a banner; other names are shown and dismissed.
constexpr const char* kBanner = "home";

// Runs `fn` on the engine thread at the start of the `frames`-th frame from now (at least the
// next one), unless `alive` has expired by then.
void afterFrames(std::weak_ptr<int> alive, int frames, std::function<void()> fn) {
    vel::Director::instance().runOnEngineThread(
        [alive = std::move(alive), frames, fn = std::move(fn)]() mutable {
            if (alive.expired()) return;
            if (frames <= 1) {
                fn();
            } else {
                // With frames 3 the lambda is queued carrying 3, 2 and 1, and the last run calls
                // fn.
                afterFrames(std::move(alive), frames - 1, std::move(fn));
            }
        });
}

}  // namespace

DesktopAdMob::DesktopAdMob(DesktopAdOptions options) : options_(options) {
    setBannerHeight(options_.bannerHeight > 0 ? options_.bannerHeight : 0);
}

void DesktopAdMob::requestBanner() {
    // One load at a time, and none once the banner is available.
    if (bannerLoading_ || scriptedAvailable(kBanner)) return;
    bannerLoading_ = true;
    afterFrames(alive_, options_.bannerDelayFrames, [this] {
        // Cleared before the callback, so a failed banner can be requested again, even by the
        // listener.
        bannerLoading_ = false;
        if (options_.bannerHeight > 0) {
            setAvailable(kBanner, true);
            fireReceiveAd(kBanner);
        } else {
            fireFailToReceiveAd(kBanner, "no banner on the desktop");
        }
    });
}

void DesktopAdMob::cache(const std::string& name) {
    RecordingAdMob::cache(name);
    if (name == kBanner) {
        requestBanner();
    } else {
        setAvailable(name, true);
    }
}

void DesktopAdMob::show(const std::string& name) {
    RecordingAdMob::show(name);
    if (name == kBanner) {
        requestBanner();
        return;
    }
    if (!scriptedAvailable(name)) return;
    // Deferred so that show returns before the listener hears of it. Availability is left as it
    // was.
    afterFrames(alive_, 1, [this, name] {
        firePresent(name);
        fireDismiss(name);
    });
}

int DesktopAdMob::getBannerHeightInPixels(const std::string& name) {
    const int height = scriptedAvailable(kBanner) ? scriptedBannerHeight() : 0;
    record("bannerHeight", name, std::to_string(height));
    return height;
}

Plugins makeDesktopPlugins(DesktopAdOptions options) {
    Plugins p = makeRecordingPlugins(kDesktopHistory);
    auto admob = std::make_unique<DesktopAdMob>(options);
    // This object replaces the limited recording one, so it needs its own limit.
    admob->setHistoryLimit(kDesktopHistory);
    p.admob = std::move(admob);
    return p;
}

}  // namespace plat
