// What every pick tests and shows: the finger inside the thing's box, the thing still (no action
// running), takeable (opacity 255) or visible where the level asks; and how the picked thing
// answers (a blink, or a bounce about its rest scale).
#pragma once

#include "shell/NodeTable.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

struct PickNeeds {
    bool still = true;      // it runs no action
    bool takeable = false;  // its opacity is 255
    bool visible = false;
    // It runs exactly one action: a tool whose entry ends in an endless pulse may be taken while
    // it slides in or pulses, but not while a step of its own (an exit) runs beside the pulse.
    bool oneAction = false;
};

// The needs the levels pick by.
namespace pick {
inline constexpr PickNeeds kInBox{false, false, false};  // the finger in its box, nothing more
inline constexpr PickNeeds kStill{true, false, false};
inline constexpr PickNeeds kStillTakeable{true, true, false};
inline constexpr PickNeeds kTakeable{false, true, false};
inline constexpr PickNeeds kVisible{false, false, true};
inline constexpr PickNeeds kTakeableVisible{false, true, true};
inline constexpr PickNeeds kOneAction{false, false, false, true};
}  // namespace pick

// `p` inside the node's box and the node as `needs` asks.
bool canTake(const vel::Node* node, vel::Vec2 p, const PickNeeds& needs);

struct PickLook {
    enum class Kind : unsigned char { None, Blink, Bounce };
    Kind kind = Kind::Blink;
    float factor = 0.95f;                          // Bounce: to factor x the rest scale and back
    layout::ScaleForm rest = layout::byUniform();  // Bounce: the rest scale
    float seconds = 0.15f;                         // each way
    unsigned char blinkLow = 130;                  // Blink: the opacity it fades to and back from
};
inline constexpr PickLook kNoLook{PickLook::Kind::None};
inline constexpr PickLook kBlink{PickLook::Kind::Blink};
constexpr PickLook bounceLook(float factor, layout::ScaleForm rest) {
    return {PickLook::Kind::Bounce, factor, rest};
}
// A blink that fades to `low` instead of 130.
constexpr PickLook blinkLook(unsigned char low) {
    PickLook look{PickLook::Kind::Blink};
    look.blinkLow = low;
    return look;
}

// Runs the look on `node`: the blink fades to its low opacity (130) in 0.15 s and back to
// `blinkEnd` in 0.15 s.
void showPick(vel::Node* node, const PickLook& look, unsigned char blinkEnd = 255);

}  // namespace common
