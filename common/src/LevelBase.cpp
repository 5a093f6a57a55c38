/*
 * Opens a level's layer and connects its input. Base initialisation comes first, then the screen
 * entry, the layout scale and the in-level menu panel, and a failure at either end makes openLevel
 * return false. Input is a separate step, so listen has to be called as well. sceneHolding wraps
 * the layer in a scene and passes a failed creation on as null.
 */
#include "common/LevelBase.hpp"

#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/SceneSetup.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Log.hpp"
#include "vel/Scene.hpp"

namespace common {

bool LevelBase::openLevel(const LevelSpec& spec) {
    if (!vel::Layer::init()) return false;
    if (!spec.subScene) screen::enter(spec.screenName, spec.event, spec.itemId);
    applyLevelLayoutScale();
    panel = SettingPanel::create();
    if (!panel) {
        vel::logLine(vel::LogLevel::Error, spec.logTag,
                     "the in-level menu panel could not be made");
        return false;
    }
    addChild(panel, spec.panelZ);
    panel->setScaleX(CustomScaleX);
    // A positive panelShift moves the panel left by that share of I5_Width: a width of 1000 and a
    // shift of 0.5 would give x = -500.
    const double shift = -static_cast<double>(I5_Width) * spec.panelShift;
    panel->setPositionX(static_cast<float>(shift));
    return true;
}

void LevelBase::listen() {
    screen::listenToTouches(
        this, [this](vel::Touch* t) { return onTouchBegan(t); },
        [this](vel::Touch* t) { onTouchMoved(t); }, [this](vel::Touch* t) { onTouchEnded(t); },
        [this](vel::Touch* t) { onTouchCancelled(t); });
    screen::listenToKeys(this, [this](vel::KeyCode k) { onKeyReleased(k); });
}

vel::Scene* sceneHolding(vel::Layer* layer) {
    if (!layer) {
        vel::logLine(vel::LogLevel::Error, "level", "the level's layer could not be made");
        return nullptr;
    }
    vel::Scene* scene = vel::Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}

}  // namespace common
