// The creation frame of a phase level: the scene holding the level layer, the analytics call,
// the cache purge, the layout scale, the level's own menu panel, and the input listeners.
#pragma once

#include "shell/ScreenFrame.hpp"
#include "vel/Layer.hpp"
#include "vel/Scene.hpp"

class SettingPanel;

namespace common {

// What a level sends, how it places its panel and how its log lines are tagged.
struct LevelFrame {
    const char* screenName;  // analytics screen name and item name ("BadRoomView")
    const char* event;       // analytics event ("Level1")
    const char* itemId;      // analytics item id ("Lid1")
    int panelZ;              // the panel's z in the level layer
    double panelShift;       // the panel's x is -panelShift * I5_Width (double precision)
    const char* logTag;      // the tag of the level's log lines ("bedroom")
};

// Creation frame steps 2 to 5, after the layer's own initialisation: the analytics call, the
// purge of textures and sprite frames that nothing holds, the layout scale, and the panel built,
// added to `level` at the frame's z with x scale `CustomScaleX` and shifted left. Returns the
// panel (owned by `level`), or nullptr (with an error line under the frame's log tag) when the
// panel could not be made.
SettingPanel* beginLevel(vel::Layer* level, const LevelFrame& frame);

// Creation frame step 7: a one-by-one touch listener on `level` (scene-graph priority, never
// swallowing, no cancelled handler) with L's onTouchBegan, onTouchMoved and onTouchEnded, the
// event dispatcher switched on, and a key listener whose release handler is L's onKeyReleased
// (levels ignore every key, the back key included).
template <class L>
void bindLevelInput(L* level) {
    screen::listenToTouches(level);
    screen::listenToKeys(level);
}

// `createScene` of a level class: an empty scene holding a new layer of class L (made with
// vel::make, which runs L::init). When the layer cannot be made the scene is returned empty.
template <class L>
vel::Scene* makeLevelScene() {
    return screen::sceneWith<L>();
}

}  // namespace common
