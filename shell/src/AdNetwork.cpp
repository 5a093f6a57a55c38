/*
 * Runs the banner, interstitial and rewarded ads through the platform plug-ins and reacts to their
 * callbacks. loadAdKit registers the object as listener, fills the AdMob caches and asks for the
 * banner, which is shown at once or held pending until its received callback. An interstitial or a
 * Unity ad mutes the sound when it appears; closing the interstitial or finishing the Unity video
 * goes through FullAdComplateTapCloseBtn, which turns the sound back on and stamps the time.
 */
#include "shell/AdNetwork.hpp"

#include <cstdint>
#include <new>

#include "platform/Host.hpp"
#include "shell/BannerStrip.hpp"
#include "shell/Globals.hpp"
#include "shell/NativeBridge.hpp"
#include "vel/Time.hpp"

// Carries a reward from reward() to adViewDidDismissScreen, which reads and clears it, so it does
// not count again at the next closing.
bool Reward_Success = false;

namespace {

AdNetwork* gInstance = nullptr;

// The callbacks recognise an ad by the same string that cached it, so a changed name must match
// what the plug-ins report.
const std::string kBanner = "home";
const std::string kInterstitial = "gameover";
const std::string kRewarded = "rewarded";
const std::string kUnityVideo = "video";

}  // namespace

AdNetwork* AdNetwork::getInstance() {
    if (!gInstance) {
        gInstance = new (std::nothrow) AdNetwork();
        if (gInstance) gInstance->init();
    }
    return gInstance;
}

bool AdNetwork::init() {
    return vel::Layer::init();
}

void AdNetwork::resetState() {
    Reward_Success = false;
    if (gInstance) gInstance->bannerPending_ = false;
}

void AdNetwork::initAdKit() {
    plat::admob().init();
    plat::unityAds().init();
    plat::generalAds().init();
    plat::analytics().init();
}

void AdNetwork::loadAdKit() {
    // The listeners are set before the first cache call, so a result that comes back early still
    // reaches this object.
    plat::admob().setListener(this);
    plat::unityAds().setListener(this);
    plat::analytics().setCollectionEnabled(true);
    plat::admob().cache(kInterstitial);
    plat::admob().cache(kBanner);
    plat::admob().cache(kRewarded);
    showAdMobBannerAd();
}

void AdNetwork::showAdMobBannerAd() {
    if (plat::admob().isAvailable(kBanner)) {
        plat::admob().show(kBanner);
        return;
    }
    // Set before the request, because adViewDidReceiveAd ignores a banner that is not pending.
    bannerPending_ = true;
    plat::admob().cache(kBanner);
}

void AdNetwork::showAdMobFullAd() {
    if (plat::admob().isAvailable(kInterstitial)) plat::admob().show(kInterstitial);
}

void AdNetwork::DisplayAppLovinFullAd() {
    const auto shown =
        plat::host().callStaticBool(AppActivityClassName1, "displayAppLovinFullAd", "()Z");
    // An empty result counts as not shown, so a host call without an answer falls back to the
    // AdMob interstitial.
    if (shown.value_or(false)) return;
    showAdMobFullAd();
}

void AdNetwork::FullAdComplateTapCloseBtn() {
    NativeBridge* bridge = NativeBridge::getInstance();
    bridge->SoundOn();
    // Whole seconds since the epoch, truncated to the 32 bits the store keeps.
    const auto now = static_cast<std::int32_t>(vel::WallClock::instance().nowSeconds());
    bridge->SetUserDefaultInt("AdDisplayTime", now);
    bridge->SetUserDefaultInt("AdCounter", now);
}

void AdNetwork::AndroidAllAdLoad() {
    plat::host().callStaticVoid(AppActivityClassName1, "allLoadAd", "()V");
}

void AdNetwork::logScreenEvent(const std::string& screen, const std::string& event,
                               const std::string& itemId) {
    plat::analytics().setScreenName(screen, "");
    plat::analytics().logEvent(event, {{"item_id", itemId}, {"item_name", screen}});
}

void AdNetwork::adViewDidReceiveAd(const std::string& name) {
    // The flag is cleared after the first show, so a further load of the banner neither shows it
    // again nor rescales the scene.
    if (name != kBanner || !bannerPending_) return;
    plat::admob().show(kBanner);
    bannerPending_ = false;
    const int height = plat::admob().getBannerHeightInPixels("");
    if (const auto scale = bannerScaleForHeight(static_cast<float>(height))) {
        NativeBridge::getInstance()->GameAdsScaleSet(*scale, 1);
    }
}

void AdNetwork::adViewDidFailToReceiveAdWithError(const std::string& name,
                                                  const std::string& /*message*/) {
    // After a failure, a banner that loads later stays unshown until showAdMobBannerAd asks again.
    if (name == kBanner && bannerPending_) bannerPending_ = false;
}

void AdNetwork::adViewWillPresentScreen(const std::string& name) {
    if (name == kInterstitial) NativeBridge::getInstance()->SoundOff();
}

void AdNetwork::adViewDidDismissScreen(const std::string& name) {
    if (name == kRewarded) {
        const bool rewarded = Reward_Success;
        Reward_Success = false;
        // With a reward earned, reward() has already requested the next ad, so that case skips the
        // request here.
        if (!rewarded) plat::admob().cache(kRewarded);
    } else if (name == kInterstitial) {
        FullAdComplateTapCloseBtn();
    }
}

void AdNetwork::adViewWillDismissScreen(const std::string& name) {
    if (name == kRewarded) plat::admob().cache(kRewarded);
}

void AdNetwork::adViewWillLeaveApplication(const std::string& /*name*/) {}

void AdNetwork::reward(const std::string& /*name*/, const std::string& /*currency*/,
                       double /*amount*/) {
    Reward_Success = true;
    plat::admob().cache(kRewarded);
}

void AdNetwork::unityAdsDidClick(const std::string& /*placement*/) {}

void AdNetwork::unityAdsPlacementStateChanged(const std::string& /*placement*/, int /*oldState*/,
                                              int /*newState*/) {}

void AdNetwork::unityAdsReady(const std::string& /*placement*/) {}

void AdNetwork::unityAdsDidError(int /*error*/, const std::string& /*message*/) {}

void AdNetwork::unityAdsDidStart(const std::string& /*placement*/) {
    NativeBridge::getInstance()->SoundOff();
}

void AdNetwork::unityAdsDidFinish(const std::string& placement, int /*finishState*/) {
    // The finish state is not looked at, so a skipped video is handled like one watched to the
    // end.
    if (placement == kUnityVideo) FullAdComplateTapCloseBtn();
}
