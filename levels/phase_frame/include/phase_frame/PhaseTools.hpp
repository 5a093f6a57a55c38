// The phase levels' tools: how they come in, pulse while they wait to be picked, and go when
// their task is done (the entry, a move to the rest place with "Tool Entry & Exit 1.mp3"; the idle
// pulse; the slides in and out by a distance; the exit back to the rest place and off to the
// parking point), and the rub-tool specs of the tools several of them share.
#pragma once

#include <functional>

#include "common/Layout.hpp"
#include "common/RubTools.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace common {
class Throttle;
}

namespace vel {
class Node;
}

namespace phase {

struct ToolEntrySpec {
    float delay = 0.0f;        // before the move
    float seconds = 0.5f;      // the move
    float easeOutRate = 0.0f;  // 0: no easing
};

// Tool entry: after the delay, "Tool Entry & Exit 1.mp3" together with the move to `rest`.
vel::ActionPtr toolEntry(vel::Vec2 rest, const ToolEntrySpec& spec = {});

// The idle pulse: scale to `factor` x `rest` in `seconds` (eased out at `outRate`, 0: none) and
// back in `seconds` (eased in at `inRate`), repeated 4294967295 times. By default 0.95 and 0.3 s.
struct PulseSpec {
    float factor = 0.95f;
    float seconds = 0.3f;
    float outRate = 0.0f;
    float inRate = 0.0f;
};
vel::ActionPtr idlePulse(common::Scale2 rest, const PulseSpec& pulse = {});

// Tool entry followed by the idle pulse, run on `tool` as one action.
void enterTool(vel::Node* tool, vel::Vec2 rest, common::Scale2 restScale,
               const ToolEntrySpec& spec = {}, const PulseSpec& pulse = {});

// Tool exit: a move back to `rest` in 0.5 s, then "Tool Entry & Exit 1.mp3" together with an
// immediate move to the parking point, then `then`.
vel::ActionPtr toolExit(vel::Vec2 rest, std::function<void()> then);

// A slide: a move by `dx` from where the tool stands when the slide is set up, in `seconds`,
// under an ease-out of `easeOutRate` (0: none), with "Tool Entry & Exit 1.mp3".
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

// A spray bottle of the levels' shared tools, "ph2_tool_use_1.png" or "ph2_tool_use_2.png" (n):
// while held it shows its two frames ("ph2_tool_use_<n>_1.png" and its own picture, 0.25 s each,
// for ever), plays "spray.mp3" looped and runs the level's spray; its picture comes back at the
// release. The level gives the rest (grip, rub, spray offset...).
common::RubToolSpec sprayBottle(int n);

// At the finger + (0, 120), the hit node at the bottle + (-75, 90), the spray at + (-21, 89) and
// "spray.mp3" looping while it is held.
common::RubToolSpec sprayBottleTool();
// At the finger + (-10, 50), rubbing with its own box, "tool4_tissue_rub.mp3" through `sound`.
common::RubToolSpec towelTool(common::Throttle* sound);
// At the finger + (-40, 60), the hit node at the duster + (-40, 60), "Web_Clean.mp3" through
// `sound`.
common::RubToolSpec dusterTool(common::Throttle* sound);

}  // namespace phase
