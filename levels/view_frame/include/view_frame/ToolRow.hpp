// One row of a view level's tools table (the tray's and the close-ups' panel tools), and the
// kit's `RubToolSpec` a row gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Layout.hpp"
#include "common/RubTools.hpp"
#include "vel/Math.hpp"
#include "view_frame/Motion.hpp"

namespace common {
class Throttle;
}

namespace vel {
class ParticleSystem;
}

namespace view {

class DustPuff;

// One row of a level's tools table. Points and offsets are design points.
struct ToolRow {
    const char* picture = nullptr;  // made from, and shown again when held frames stop
    vel::Vec2 rest{};
    float fingerFloor = 100.0f;  // the touch's y is raised to this while the tool is dragged
    vel::Vec2 hitOffset{};       // the hit node from the touch point
    vel::Vec2 toolOffset{};      // the tool from the touch point
    int step = 4;                // the rub step of its targets
    float ringDelay = 0.2f;      // rings over its dirty targets at the pick (negative: none)
    common::Throttle* throttle = nullptr;  // the rub sound's throttle, on every rub
    const char* rubSound = nullptr;
    // The hit node's scale from the pick on (none: as the last tool left it).
    std::optional<common::Scale2> hitScale{common::Scale2{1.0f, 1.0f}};
    std::vector<std::string> heldFrames{};  // shown for ever while held
    float frameSeconds = 0.0f;
    const char* loop = nullptr;        // a looped sound while held
    bool silences = false;             // its release and its end stop every sound effect
    Leave exit{};                      // the exit's delay, sound and length
    vel::Vec2 exitBy{-1000.0f, 0.0f};  // the exit: a move by this from where it stands,
    std::optional<float> exitToX{};    // or to this x, its y kept
    // Every target under the hit node takes a step in the same move, or only the first (in
    // target order) that takes rubs.
    bool everySpot = true;
    // The end of its task (and the silence of `silences`) comes before the last target's burst,
    // so that the burst is heard.
    bool doneFirst = false;
    // What it does while held: a particle restarted at the pick and stopped at the release and
    // at its end; a wobble (-10, +10, +10, -10 degrees, 0.5 s each, for ever), its rotation back
    // to 0 at the release and at its end; the dust puff at the hit node at each rub, stopped at
    // each clean; its own actions (its frames) stopped at each clean.
    vel::ParticleSystem* effect = nullptr;
    bool wobbles = false;
    DustPuff* dust = nullptr;
    bool stopsAtClean = false;
};

// The kit's `RubToolSpec` of a row: its grip, floor, rub rule (with the level's gate and
// threshold), frames, loop and silence; picked without a look, the pulse stopped at scale 1.
common::RubToolSpec rubSpecOf(const ToolRow& row, int gate, int threshold);

}  // namespace view
