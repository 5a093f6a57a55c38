/*
 * Shrinks scenes vertically to leave room for the banner. bannerScaleForHeight turns a banner
 * height into a scale, GameAdsScaleSet stores it under "AdScale" and animates the running scene,
 * and applyBannerStrip gives the stored scale to scenes as they enter. The store is the shared
 * state: both paths read the scale back from it.
 */
#include "shell/BannerStrip.hpp"

#include <cmath>

#include "shell/Globals.hpp"
#include "shell/NativeBridge.hpp"
#include "vel/Actions.hpp"
#include "vel/Log.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace {

constexpr const char* kTag = "shell";
const vel::Vec2 kTopMiddle{0.5f, 1.0f};

float storedScale() {
    return vel::Store::instance().getFloat("AdScale");
}

// Anchoring at the top edge makes a later shrink take its space from the bottom, so the anchor is
// set even when no banner scale applies yet.
void enterAtBannerScale(vel::Scene* entering) {
    if (!entering) return;
    entering->setAnchorPoint(kTopMiddle);
    const float scale = storedScale();
    if (scale < 1.0f) entering->setScaleY(scale);
}

}  // namespace

void applyBannerStrip(const vel::SceneSwitchEvent& event) {
    switch (event.kind) {
        case vel::SceneSwitch::Replace:
            if (event.leaving) event.leaving->setScaleY(1.0f);
            if (event.accepted) enterAtBannerScale(event.entering);
            break;
        case vel::SceneSwitch::Run:
        case vel::SceneSwitch::Push:
            if (event.accepted) enterAtBannerScale(event.entering);
            break;
        case vel::SceneSwitch::Pop:
            // A refused pop (one scene left) changes nothing.
            if (!event.accepted) break;
            if (event.leaving) event.leaving->setScaleY(1.0f);
            if (event.entering) {
                event.entering->setAnchorPoint(kTopMiddle);
                const float scale = storedScale();
                // The scale is written even when it is 1, unlike in enterAtBannerScale: a covered
                // scene keeps its old scale while resetGameAdsScale changes just the running one.
                event.entering->setScaleY(scale < 1.0f ? scale : 1.0f);
            }
            break;
    }
}

void installBannerStrip() {
    vel::Director::instance().setSceneSwitchObserver("banner strip", applyBannerStrip);
}

std::optional<float> bannerScaleForHeight(float heightPixels) {
    const float screen = CurscreenSize.height;
    // Accepted heights lie strictly between 0 and the surface height: 90 on a surface of 720 gives
    // 1 - 90 / 720 = 0.875. While CurscreenSize is still zero, no height passes.
    if (std::isnan(heightPixels) || !(heightPixels > 0.0f) || !(heightPixels < screen)) {
        vel::logf(vel::LogLevel::Warn, kTag,
                  "banner height %f ignored (surface height %f); banner scale stays %f",
                  static_cast<double>(heightPixels), static_cast<double>(screen),
                  static_cast<double>(storedScale()));
        return std::nullopt;
    }
    return 1.0f - heightPixels / screen;
}

void NativeBridge::GameAdsScaleSet(float scale, int source) {
    vel::logf(vel::LogLevel::Debug, kTag, "Cur View Scale %f", static_cast<double>(storedScale()));
    // A repeated report of the same scale stops here, without another write or a restarted
    // animation.
    if (storedScale() == scale) return;
    // Stored before resetGameAdsScale runs, since that reads its target from the store.
    vel::Store::instance().setFloat("AdScale", scale);
    vel::Store::instance().flush();
    vel::logf(vel::LogLevel::Debug, kTag, "set View Scale %f = %d", static_cast<double>(scale),
              source);
    resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    // With no scene running yet, the next scene switch applies the stored value.
    vel::Scene* running = vel::Director::instance().getRunningScene();
    if (!running) return;
    running->runAction(vel::act::scaleTo(1.0f, 1.0f, storedScale()));
}
