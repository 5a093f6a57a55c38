// Pieces the shell's screens are built from: a button's bounce when it is pressed, and the popups'
// dimmer and layer, button press and close.
#pragma once

#include <functional>
#include <string>

#include "shell/WebLinks.hpp"
#include "vel/Actions.hpp"
#include "vel/Fwd.hpp"

namespace screen {

// A button that opens one of the web pages: "bubble pop.mp3", `guard` runs a 0.5 s action (the
// screen's input lock), the button bounces (0.2 s each way, to its scale (sx, sy)) and then the
// page that `page` names in the current web links opens.
void pressLinkButton(vel::Node* guard, vel::Sprite* button, float sx, float sy,
                     std::string WebLinks::*page);

// The black band along the bottom edge of the menus, at z 10.
void addBottomBand(vel::Node* parent);

// The more-games button at `at` (scale 1, z 0) with its animated picture behind its face, `lift`
// above the face's centre.
struct MoreGames {
    vel::Sprite* button = nullptr;
    vel::Sprite* frames = nullptr;
};
MoreGames addMoreGames(vel::Node* parent, vel::Vec2 at, float lift);

// A popup's dark dimmer (1.5 times the uniform design scale) and its layer (at scale 0, to grow
// in), both added to `parent` at `z`; an earlier popup's layer is removed first.
void openPopupLayers(vel::Node* parent, int z, vel::LayerColor*& dimmer, vel::Layer*& layer);
// A popup button pressed: `guard` runs a 0.8 s action (the screen's input lock), "click_btn.mp3"
// plays, the button bounces (0.1 s each way) and then `then` runs.
void pressPopupButton(vel::Node* guard, vel::Sprite* button, std::function<void()> then);
// The popup shrinks away (an elastic 0.3 s) and its dimmer, when there is one, goes 0.3 s later.
void closePopupLayers(vel::Layer* layer, vel::LayerColor*& dimmer);

}  // namespace screen
