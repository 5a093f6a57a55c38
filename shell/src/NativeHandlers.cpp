/*
 * Builds the table of callbacks through which the host reaches the shell, and installs it. The
 * handlers capture nothing and look up the shared NativeBridge, AdNetwork or store when called, so
 * installing the table creates none of them.
 */
#include "shell/NativeHandlers.hpp"

#include "shell/AdNetwork.hpp"
#include "shell/BannerStrip.hpp"
#include "shell/NativeBridge.hpp"
#include "vel/Store.hpp"

plat::NativeEntryPoints nativeHandlers() {
    plat::NativeEntryPoints h;
    h.bannerAdScaleGet = [](float heightPixels) {
        if (const auto scale = bannerScaleForHeight(heightPixels)) {
            NativeBridge::getInstance()->GameAdsScaleSet(*scale, 2);
        }
    };
    h.bannerAdScaleFaild = [] {
        // With 1 already stored there is nothing to undo, so neither the store nor the game's
        // scale is touched.
        if (vel::Store::instance().getFloat("AdScale") == 1.0f) return;
        NativeBridge* bridge = NativeBridge::getInstance();
        bridge->SetUserDefaultFloat("AdScale", 1.0f);
        bridge->resetGameAdsScale();
    };
    h.bannerAdNotShow = [] { AdNetwork::getInstance()->showAdMobFullAd(); };
    h.applovinIdSet = [] { return plat::applovinSdkKey(); };
    h.rewardAdShowDone = [] {};
    h.rewardAdShowFailed = [] {};
    h.fulladCloseAnroid = [] { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); };
    h.soundOn = [] { NativeBridge::getInstance()->SoundOn(); };
    h.soundOff = [] { NativeBridge::getInstance()->SoundOff(); };
    return h;
}

void installNativeHandlers() {
    plat::setNativeEntryPoints(nativeHandlers());
}
