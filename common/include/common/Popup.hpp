// Close-up popups (the level 1 form): a plain layer dropped in from 5000 above, with its own open
// flag beside `isPlayAreaPopupOpen`, a close button that abandons it, and the fly-away close.
#pragma once

#include <functional>

#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace common {

struct PopupSpec {
    int z = 100;
    float rise = 5000.0f;      // how far above its place it starts, and flies away
    float seconds = 0.1f;      // the drop and the fly-away (0: in place from the next frame)
    float easeRate = 0.4f;     // ease-out of both moves
    bool layoutScaleX = true;  // x scale `CustomScaleX` (a popup inside a popup has none)
    bool playAreaFlag = true;  // sets and clears `isPlayAreaPopupOpen` (an inner popup does not)
};

// Opens a popup layer on `parent` (the level layer, or an open popup): raised by the rise, then
// "pop up Window open.mp3" together with the eased move back down. `openFlag` (and
// `isPlayAreaPopupOpen`) become true.
vel::Layer* openPopup(vel::Node* parent, bool& openFlag, const PopupSpec& spec = {});

// Closes it: "pop up Window close.mp3" together with the eased move up by the rise; then a
// callback that clears `openFlag` (and `isPlayAreaPopupOpen`) and runs `closed`; then the layer
// removes itself with all its children and their actions. `spec` is the one it was opened with.
void closePopup(vel::Layer* popup, bool& openFlag, std::function<void()> closed,
                const PopupSpec& spec = {});

// A popup sprite at `at` (design point), uniform design scale times `factor`, added at `z`.
vel::Sprite* addPopupSprite(vel::Node* popup, const char* picture, vel::Vec2 at, int z = 0,
                            float factor = 1.0f);

// The close button's tap: when `p` lies in its box and it runs no action, "bubble pop.mp3" and a
// bounce (0.95 x the uniform design scale and back, 0.15 s each), then `then`. Returns whether
// the tap was taken.
bool tapCloseButton(vel::Sprite* button, vel::Vec2 p, std::function<void()> then);

}  // namespace common
