// The ad and analytics plug-in layers: AdMob (banner "home", interstitial "gameover", rewarded
// "rewarded"), Unity Ads, a general ads plug-in that is only initialised, and the analytics
// plug-in. Listener callbacks reach the game on the engine thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Four plug-in interfaces let the game use ads and analytics without naming a concrete
// implementation. Calls go out through the objects that admob(), unityAds(), generalAds() and
// analytics() return, and ad results come back through a listener registered with setListener.
// Listener methods have empty bodies, so a listener overrides just the events it handles; the void
// casts keep unused parameters from raising warnings. Plugins carries a set of implementations
// into setPlugins, which decides what the four accessors return.
class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                   const std::string& message) {
        (void)name;
        (void)message;
    }
    virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
    virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillLeaveApplication(const std::string& name) { (void)name; }
    virtual void reward(const std::string& name, const std::string& currency, double amount) {
        (void)name;
        (void)currency;
        (void)amount;
    }
    virtual void onAdFailedToPresent(const std::string& name, const std::string& message) {
        (void)name;
        (void)message;
    }
};

class AdMob {
public:
    // Plugins deletes implementations through a pointer to this base, which is undefined behaviour
    // without a virtual destructor.
    virtual ~AdMob() = default;
    virtual void init() = 0;
    virtual void setListener(AdMobListener* listener) = 0;
    // The answer may come later through the listener: the desktop form reports a "home" banner
    // after a delay, so check isAvailable rather than assume the ad is there on return.
    virtual void cache(const std::string& name) = 0;
    virtual bool isAvailable(const std::string& name) = 0;
    virtual void show(const std::string& name) = 0;
    // The shown banner's height in pixels (0 when none).
    virtual int getBannerHeightInPixels(const std::string& name) = 0;
};

class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void unityAdsDidClick(const std::string& placement) { (void)placement; }
    virtual void unityAdsPlacementStateChanged(const std::string& placement, int oldState,
                                               int newState) {
        (void)placement;
        (void)oldState;
        (void)newState;
    }
    virtual void unityAdsReady(const std::string& placement) { (void)placement; }
    // Carries no placement, so a handler cannot tell from the arguments which one failed.
    virtual void unityAdsDidError(int error, const std::string& message) {
        (void)error;
        (void)message;
    }
    virtual void unityAdsDidStart(const std::string& placement) { (void)placement; }
    virtual void unityAdsDidFinish(const std::string& placement, int finishState) {
        (void)placement;
        (void)finishState;
    }
    virtual void unityAdsBannerDidLoad(const std::string& placement) { (void)placement; }
    virtual void unityAdsBannerDidUnload(const std::string& placement) { (void)placement; }
    virtual void unityAdsBannerDidShow(const std::string& placement) { (void)placement; }
    virtual void unityAdsBannerDidHide(const std::string& placement) { (void)placement; }
    virtual void unityAdsBannerDidClick(const std::string& placement) { (void)placement; }
    // Unlike the other banner callbacks, this one gives the message alone, without a placement.
    virtual void unityAdsBannerDidError(const std::string& message) { (void)message; }
};

class UnityAds {
public:
    virtual ~UnityAds() = default;
    virtual void init() = 0;
    virtual void setListener(UnityAdsListener* listener) = 0;
};

class GeneralAds {
public:
    virtual ~GeneralAds() = default;
    virtual void init() = 0;
};

using EventParams = std::vector<std::pair<std::string, std::string>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void init() = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setScreenName(const std::string& screen, const std::string& screenClass) = 0;
    // The parameters are a list of pairs, not a map: their order is kept and a repeated name is
    // not merged.
    virtual void logEvent(const std::string& event, const EventParams& params) = 0;
};

// The plug-ins in use.
struct Plugins {
    // Unique pointers make the struct move-only, so a named set must be passed to setPlugins with
    // std::move. A set with just admob filled leaves the other three null, and those plug-ins stay
    // as they are.
    std::unique_ptr<AdMob> admob;
    std::unique_ptr<UnityAds> unityAds;
    std::unique_ptr<GeneralAds> generalAds;
    std::unique_ptr<Analytics> analytics;
};

// A later setPlugins can change which object is returned, so call the accessor at each use instead
// of keeping the reference.
AdMob& admob();
UnityAds& unityAds();
GeneralAds& generalAds();
Analytics& analytics();
// Installs a set of plug-ins (missing members keep the current ones); the defaults are the
// recording forms with nothing available.
void setPlugins(Plugins plugins);

}  // namespace plat
