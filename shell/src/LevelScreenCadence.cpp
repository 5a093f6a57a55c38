// The interstitial cadence that level select runs on its loading overlay: an interstitial is due
// only when the screen was not entered from the main menu, the host reports a network, and more
// than SECOND_AFTER_AD seconds passed since the last one closed. Requests alternate between AdMob
// (odd counts) and AppLovin (even counts).
#include "platform/Host.hpp"
#include "shell/AdNetwork.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/LoadingScreen.hpp"
#include "shell/NativeBridge.hpp"
#include "vel/Actions.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace act = vel::act;

namespace {

bool hostHasNetwork() {
    return plat::host()
        .callStaticBool(AppActivityPath1, "NetworkisConnected", "()Z")
        .value_or(false);
}

}  // namespace

void LevelScreen::startCadence() {
    AdDisplayTime = vel::WallClock::instance().nowSeconds();
    AdCounter = static_cast<std::int64_t>(vel::Store::instance().getInt("AdCounter"));

    const bool due = !IscomeFromMS && hostHasNetwork() &&
                     AdDisplayTime - AdCounter > static_cast<std::int64_t>(SECOND_AFTER_AD);
    if (due) {
        overlay_->adsNotice()->setVisible(true);
        overlay_->runAction(act::sequence(act::delay(2.0f), act::call([this] { adCallback(); }),
                                          act::delay(4.0f),
                                          act::call([this] { removeOverlay(true); })));
    } else {
        overlay_->runAction(
            act::sequence(act::delay(3.0f), act::call([this] { removeOverlay(false); })));
    }
}

void LevelScreen::adCallback() {
    if (!IscomeFromMS && hostHasNetwork()) {
        FullAdCount += 1;
        AdNetwork* ads = AdNetwork::getInstance();
        if (FullAdCount % 2 == 1) {
            ads->showAdMobFullAd();
        } else {
            ads->DisplayAppLovinFullAd();
        }
    }
    IscomeFromMS = false;
}

void LevelScreen::removeOverlay(bool afterAd) {
    if (overlay_) {
        overlay_->removeFromParent();
        overlay_ = nullptr;
    }
    if (RateUsInt > 4 && !NativeBridge::getInstance()->GetUserDefaultBool("IsRivewDone")) {
        RateUsInt = 0;
        scheduleOnce([this](float dt) { RateUsCreate(dt); }, 0.3f, "RateUsCreate");
    }
    if (!afterAd) IscomeFromMS = false;
    isLoading = false;
}
