// The mechanics as levels 2 to 4 still use them until they move onto the kit's pieces: close-up
// bookkeeping, popups, item drags, touch intake, throttles on a node and the level end as a
// function. Only those levels include this; it goes when they have moved.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/DragState.hpp"
#include "common/Layout.hpp"
#include "common/Pick.hpp"
#include "common/Throttle.hpp"
#include "common/Tool.hpp"
#include "common/Touch.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

class SettingPanel;

namespace vel {
class Layer;
class Node;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace vel

namespace common {

namespace legacy {

// openPopup and closePopup each take a spec of their own. Leaving it out at the close passes these
// defaults, not the values the popup was opened with, so a popup opened with a custom spec needs
// the same one handed to both.
struct PopupSpec {
    int z = 100;
    float rise = 5000.0f;
    float seconds = 0.1f;
    float easeRate = 0.4f;
    bool layoutScaleX = true;
    bool playAreaFlag = true;
};

vel::Layer* openPopup(vel::Node* parent, bool& openFlag, const PopupSpec& spec = {});
void closePopup(vel::Layer* popup, bool& openFlag, std::function<void()> closed,
                const PopupSpec& spec = {});
bool tapCloseButton(vel::Sprite* button, vel::Vec2 p, std::function<void()> then);

// Keeps its spec beside the layer, which is why closeCloseUp and dropCloseUp ask for none.
struct CloseUp {
    vel::Layer* layer = nullptr;
    bool open = false;
    bool closing = false;
    vel::Vec2 touch;
    vel::Sprite* closeButton = nullptr;
    PopupSpec spec;
    // The open flag alone is not enough; a true result also means layer can be dereferenced. The
    // closing flag is not consulted.
    bool up() const { return open && layer; }
};
vel::Layer* openCloseUp(vel::Node* parent, CloseUp& closeUp, const PopupSpec& spec = {});
bool closeCloseUp(CloseUp& closeUp, std::function<void()> closed = {});
bool dropCloseUp(CloseUp& closeUp, std::function<void()> closed = {});

vel::ActionPtr bounce(float base, std::function<void()> then = {}, float factor = 0.95f,
                      float seconds = 0.15f);
vel::ActionPtr flyHome(vel::Vec2 home, std::function<void()> then, float seconds = 0.5f);

// Handed in afresh at pickItem, holdItem and missItem; a caller with its own offset must pass it
// to all three or the defaults apply.
struct CarrySpec {
    vel::Vec2 heldOffset{0.0f, 60.0f};
    int heldZ = 20;
    float homeSeconds = 0.5f;
};
struct Carry {
    vel::Node* item = nullptr;
    vel::Node* carried = nullptr;
    vel::Node* ownArrow = nullptr;
    vel::Node* targetArrow = nullptr;
    SettingPanel* panel = nullptr;
};
void blink(vel::Node* node, std::uint8_t endOpacity = 255);
// Takes home by reference while missItem takes it by value, so the caller must keep that variable
// from the pick until the miss.
void pickItem(DragState& drag, vel::Vec2& home, const Carry& carry, vel::Vec2 finger,
              vel::Vec2 targetAt, const CarrySpec& spec = {});
bool holdItem(DragState& drag, const Carry& carry, vel::Vec2 finger, const CarrySpec& spec = {});
void dropItem(const Carry& carry, int dropZ, const char* dropSound);
bool missItem(DragState& drag, const Carry& carry, vel::Vec2 home, std::function<void()> restore,
              const CarrySpec& spec = {});

// A distinct type from common::TouchSpaces despite the same fields. The span owns nothing, so the
// array of sub-layers must outlive it.
struct TouchSpaces {
    const vel::Node* level = nullptr;
    std::span<const vel::Node* const> subLayers;
    const vel::Node* popup = nullptr;
};
struct TouchFloor {
    float level = kTouchFloorY;
    float popup = kTouchFloorY;
    bool clampPopup = true;
};
// Check hasPopup before using popup, which otherwise holds only its default.
struct TouchPoints {
    vel::Vec2 world;
    vel::Vec2 level;
    std::vector<vel::Vec2> sub;
    vel::Vec2 popup;
    bool hasPopup = false;
};
TouchPoints takeTouch(const vel::Touch& touch, TouchPhase phase, const TouchSpaces& spaces,
                      const TouchFloor& floor = {});

struct LevelEnd {
    vel::Node* level = nullptr;
    SettingPanel* panel = nullptr;
    vel::ParticleSystem* shower = nullptr;
    int levelNumber = 0;
    std::function<void()> menuButtonAction;
    bool showerFirst = false;
};
void endLevel(const LevelEnd& end);

bool throttle(vel::Node* node, float seconds);
bool throttledSound(vel::Node* node, float seconds, const char* sound);

}  // namespace legacy

using namespace legacy;

bool canTake(const vel::Node* item, vel::Vec2 p, bool needTakeable);
void endRubbing(vel::Node* throttleNode);

}  // namespace common
