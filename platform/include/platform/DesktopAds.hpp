// The desktop forms of the ad and analytics plug-ins, used by the window and the headless modes.
// Every call is traced, and the latest kDesktopHistory calls of each are recorded (as by the
// recording forms, which scripts can still steer), so that a long session stays flat.
// The AdMob form simulates the network's answers on the engine thread:
//  - with a configured banner height, caching or showing "home" while no banner is loaded makes
//    the banner arrive a moment later: "home" becomes available, adViewDidReceiveAd("home") is
//    called and getBannerHeightInPixels answers the height; with no height the request fails
//    (adViewDidFailToReceiveAdWithError) after the same delay;
//  - caching any other placement makes it available at once, and it stays available after a show;
//  - showing an available interstitial presents and dismisses it at the start of the next frame
//    (adViewWillPresentScreen, then adViewDidDismissScreen), so the game's close path runs.
#pragma once

#include <memory>

#include "platform/RecordingAds.hpp"

namespace plat {

struct DesktopAdOptions {
    // The banner's height in pixels; 0 or below: no banner ever arrives.
    int bannerHeight = 0;
    // Frames (of 1/60 s) between a banner request and its arrival.
    int bannerDelayFrames = 30;
};

class DesktopAdMob : public RecordingAdMob {
public:
    explicit DesktopAdMob(DesktopAdOptions options = {});

    void cache(const std::string& name) override;
    void show(const std::string& name) override;
    // The configured height once the banner has arrived (or "home" was scripted available), else 0.
    int getBannerHeightInPixels(const std::string& name) override;

private:
    void requestBanner();

    DesktopAdOptions options_;
    bool bannerLoading_ = false;
    // Lets calls handed over to the engine thread notice that this plug-in has gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// DesktopAdMob with the recording forms of the other three plug-ins, each keeping the latest
// kDesktopHistory calls.
Plugins makeDesktopPlugins(DesktopAdOptions options = {});

}  // namespace plat
