#include "common/LevelFrame.hpp"

#include "common/Layout.hpp"
#include "shell/AdNetwork.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/SpriteFrame.hpp"
#include "vel/Texture.hpp"

namespace common {

SettingPanel* beginLevel(vel::Layer* level, const LevelFrame& frame) {
    AdNetwork::logScreenEvent(frame.screenName, frame.event, frame.itemId);
    vel::TextureCache::instance().removeUnusedTextures();
    vel::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    applyLevelLayoutScale();

    SettingPanel* panel = SettingPanel::create();
    if (!panel) {
        // Without its panel the level could never be left; the scene comes up without it.
        vel::logLine(vel::LogLevel::Error, frame.logTag,
                     "the in-level menu panel could not be made");
        return nullptr;
    }
    level->addChild(panel, frame.panelZ);
    panel->setScaleX(CustomScaleX);
    const double shift = -static_cast<double>(I5_Width) * frame.panelShift;
    panel->setPositionX(static_cast<float>(shift));
    return panel;
}

void registerLevelInput(vel::Layer* level, TouchHandlers handlers,
                        std::function<void(vel::KeyCode)> onKeyReleased) {
    vel::EventDispatcher& events = vel::Director::instance().getEventDispatcher();
    vel::TouchListener* touches = vel::TouchListener::create();
    touches->swallowTouches = false;
    touches->onTouchBegan = std::move(handlers.began);
    touches->onTouchMoved = std::move(handlers.moved);
    touches->onTouchEnded = std::move(handlers.ended);
    events.addTouchListener(touches, level);
    events.setEnabled(true);

    vel::KeyListener* keys = vel::KeyListener::create();
    keys->onKeyReleased = std::move(onKeyReleased);
    events.addKeyListener(keys, level);
}

}  // namespace common
