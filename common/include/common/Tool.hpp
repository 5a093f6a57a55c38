// Tools that slide in, pulse while they wait to be picked, and slide out when their task is done.
#pragma once

#include <functional>

#include "common/Layout.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

struct ToolEntrySpec {
    float delay = 0.0f;        // before the slide (none in level 1)
    float seconds = 0.5f;      // the slide
    float easeOutRate = 0.0f;  // 0: no easing (level 1); levels with `ToolEntry` use 0.2
};

// Tool entry: after the delay, "Tool Entry & Exit 1.mp3" together with the move to `rest`.
vel::ActionPtr toolEntry(vel::Vec2 rest, const ToolEntrySpec& spec = {});

// The idle pulse: scale to 0.95 x `rest` in 0.3 s and back in 0.3 s, repeated 4294967295 times.
vel::ActionPtr idlePulse(Scale2 rest);

// Tool entry followed by the idle pulse, run on `tool`.
void enterTool(vel::Node* tool, vel::Vec2 rest, Scale2 restScale, const ToolEntrySpec& spec = {});

// Picking a pulsing tool: every action stopped and the rest scale put back.
void stopIdlePulse(vel::Node* tool, Scale2 restScale);

// Tool exit: a move back to `rest` in 0.5 s, then "Tool Entry & Exit 1.mp3" together with an
// immediate move to the parking point, then `then`.
vel::ActionPtr toolExit(vel::Vec2 rest, std::function<void()> then);

}  // namespace common
