// Close-ups with their own tools: the bookkeeping of one close-up popup (its layer, open flag,
// the touch point in its space and its close button), opened and closed with the popup mechanics
// of Popup.hpp; and the moves of the tools a close-up brings in: a slide in from one side, the
// tap bounce, the flight home when the finger lets go, and a slide out when the tool is done.
#pragma once

#include <functional>

#include "common/Popup.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace common {

struct CloseUp {
    vel::Layer* layer = nullptr;  // null once the layer has gone
    bool open = false;            // the popup's own open flag
    bool closing = false;         // a close is under way
    vel::Vec2 touch;              // the last touch in the layer's space
    vel::Sprite* closeButton = nullptr;
    PopupSpec spec;

    // Up and not yet removed.
    bool up() const { return open && layer; }
};

// Opens the close-up on `parent` with `spec` (its drop, its flags), remembering those settings for
// the close. The close button is the level's to build.
vel::Layer* openCloseUp(vel::Node* parent, CloseUp& closeUp, const PopupSpec& spec = {});

// The fly-away close (Popup.hpp's closePopup); when the flags clear the layer is forgotten and
// `closed` runs. A second close while one is under way, or a close of nothing, does nothing and
// returns false.
bool closeCloseUp(CloseUp& closeUp, std::function<void()> closed = {});

// Removal without a flight or a sound: `isPlayAreaPopupOpen` (when the settings share it) clears at
// once, the open flag and the layer go at the next frame, when `closed` runs.
bool dropCloseUp(CloseUp& closeUp, std::function<void()> closed = {});

// A tool's slide: a move by `dx` (from where the tool stands when the slide is set up) in
// `seconds`, under an ease-out of `easeOutRate` (0: none), with "Tool Entry & Exit 1.mp3".
struct ToolSlide {
    float dx = -1024.0f;
    float seconds = 0.5f;
    float easeOutRate = 0.2f;
};

// After `delay`, the sound together with the slide (in from the right by default).
void slideToolIn(vel::Node* tool, float delay, const ToolSlide& slide = {});

// After `delay`, `atStart` and the sound together with the slide (out to the right by default),
// then `then`. Either callback may be empty.
void slideToolOut(vel::Node* tool, float delay, std::function<void()> atStart,
                  std::function<void()> then, const ToolSlide& slide = {1024.0f, 0.5f, 0.2f});

// The tap bounce: a scale to `factor` x `base` in `seconds` and back to `base` in `seconds`,
// then `then` (which may be empty).
vel::ActionPtr bounce(float base, std::function<void()> then = {}, float factor = 0.95f,
                      float seconds = 0.15f);

// The flight home of a tool let go: a move to `home` in `seconds`, then `then`.
vel::ActionPtr flyHome(vel::Vec2 home, std::function<void()> then, float seconds = 0.5f);

}  // namespace common
