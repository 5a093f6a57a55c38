// The ads facade: the one place where the game talks to the ad and analytics plug-ins. It starts
// them, requests the bottom banner and turns its height into the banner scale, shows
// interstitials for the cadence and the host, and listens to the plug-ins' callbacks: sound is
// muted while an interstitial shows, and when it closes the sound returns and the stored ad clock
// ("AdDisplayTime", "AdCounter") moves to the current time.
#pragma once

#include <string>

#include "platform/AdPlugins.hpp"
#include "vel/Layer.hpp"

// True after a rewarded ad granted its reward, until the next "rewarded" dismissal.
extern bool Reward_Success;

class AdNetwork : public vel::Layer, public plat::AdMobListener, public plat::UnityAdsListener {
public:
    // Created on first use; never added to a scene and never destroyed.
    static AdNetwork* getInstance();
    bool init() override;

    // Initialises AdMob, Unity Ads, the general ads plug-in and analytics, in that order.
    void initAdKit();
    // Registers the listeners, switches analytics on, caches the three placements and asks for
    // the banner.
    void loadAdKit();
    void showAdMobBannerAd();
    // Shows the AdMob interstitial "gameover" if it is ready; otherwise nothing.
    void showAdMobFullAd();
    // Asks the host for an AppLovin interstitial; falls back to AdMob.
    void DisplayAppLovinFullAd();
    // An interstitial has closed: sound back on, ad clock to now.
    void FullAdComplateTapCloseBtn();
    // The host preloads its ads ("allLoadAd").
    void AndroidAllAdLoad();

    // The analytics call of a screen on creation: its screen name with an empty class, then one
    // event with exactly "item_id" and "item_name" (the screen name again).
    static void logScreenEvent(const std::string& screen, const std::string& event,
                               const std::string& itemId);

    // AdMob listener.
    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    // Unity Ads listener.
    void unityAdsDidClick(const std::string& placement) override;
    void unityAdsPlacementStateChanged(const std::string& placement, int oldState,
                                       int newState) override;
    void unityAdsReady(const std::string& placement) override;
    void unityAdsDidError(int error, const std::string& message) override;
    void unityAdsDidStart(const std::string& placement) override;
    void unityAdsDidFinish(const std::string& placement, int finishState) override;

    bool isBannerPending() const { return bannerPending_; }
    // Back to the state at load: no banner pending, no reward granted (tests).
    static void resetState();

protected:
    AdNetwork() = default;

private:
    bool bannerPending_ = false;
};
