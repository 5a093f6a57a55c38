// One row of a view level's tools table (the tray's and the close-ups' panel tools): the kit's
// rub-tool spec of the tool, taken as it is, and what the tray or the panel does with the tool
// besides. And what the view levels' tools share in their specs: the rub rule, and the pick.
//
//   tray.add({.picture = "NewTool_Brush.png",
//             .rest = {515, 187},
//             .spec = view::toolSpec({.grip = {.toolOffset = {-30, 50}, .hitOffset = {-30, 30}},
//                                     .fingerFloor = 100,
//                                     .rub = view::rubRule(4),
//                                     .everySpot = true,
//                                     .doneBeforeClean = false,
//                                     .silencesAtEnd = false})},
//            brushDirts);
#pragma once

#include <optional>

#include "common/Layout.hpp"
#include "common/RubTools.hpp"
#include "vel/Math.hpp"
#include "view_frame/Motion.hpp"

namespace vel {
class ParticleSystem;
}

namespace view {

class DustPuff;

// A task of its own that a tray tool does in place of the rub (a scoop trip): told of the tool's
// pick (after the tray's own steps), of each move while it is held (after the tool and the hit
// node followed the finger) and of its release (before it goes home).
class ToolTask {
public:
    virtual ~ToolTask() = default;
    virtual void picked(int t) = 0;
    virtual void dragged(int t, const common::Finger& finger) = 0;
    virtual void released(int t) = 0;
};

// A tool's idle pulse over a pick and a release.
enum class IdlePulse : unsigned char {
    Again,  // stopped at the pick (at scale 1), started again once the tool is home
    Still,  // stopped at the pick: the tool comes home still (the playground's tools)
    Keeps,  // never stopped: it pulses on in the hand and back home (the robot's tools)
};

// One row of a level's tools table. Points and offsets are design points.
struct ToolRow {
    const char* picture = nullptr;  // what the tool is made from
    vel::Vec2 rest{};               // its rest place (a panel tool's place on the panel)
    // A tray tool's entry, when not the tray's; and whether it waits busy (254, or by tag 0) until
    // its entry ends and is takeable only then (else it may be taken while it slides in).
    std::optional<Entry> entry{};
    bool readyOnArrival = false;
    // Its idle pulse (a tray tool's, or a panel tool's dragged itself; a copy never stops it).
    IdlePulse idlePulse = IdlePulse::Again;
    // How it is gripped, rubs, sounds, shows while held and ends: the kit's spec of the tool (the
    // tool at the finger + `grip.toolOffset`, the hit node at the tool + `grip.hitOffset`).
    common::RubToolSpec spec{};
    float ringDelay = 0.2f;  // rings over its dirty targets at the pick (negative: none)
    // The hit node's scale from the pick on (none: as the last tool left it).
    std::optional<common::Scale2> hitScale{common::Scale2{1.0f, 1.0f}};
    Leave exit{};                      // the exit's delay, sound, length and ease
    vel::Vec2 exitBy{-1000.0f, 0.0f};  // the exit: a move by this from where it stands
    bool exitByFromRest = false;       // (or from its rest place),
    std::optional<float> exitToX{};    // or to this x, its y kept
    // A panel tool's exit: back to its panel place, dimmed (150), or away as a tray tool's, at
    // 254 (the robot's tools). A tray tool always leaves away.
    bool exitsAway = false;
    // What it does while held: a particle restarted at the pick and stopped at the release and
    // at its end; a wobble (-d, +d, +d, -d degrees, 0.5 s each, for ever; d is `wobbleDegrees`),
    // its rotation back to 0 at the release (unless `wobblesWhenPutBack`) and at its end; the
    // dust puff where it rubs (its hit node, or itself; or at `dustOffset`) at each rub, stopped
    // at each clean; its own actions (its frames) stopped at each clean.
    vel::ParticleSystem* effect = nullptr;
    bool wobbles = false;
    DustPuff* dust = nullptr;
    bool stopsAtClean = false;
    // The particle runs only while the hit box is over a target that takes a rub (started by the
    // first such move, stopped by the first move over none, at the release and at its end), in
    // place of from the pick on; its tag is 1 while it runs (a water machine's spray).
    bool effectOverTargets = false;
    // The wobble's turn each way, in degrees.
    float wobbleDegrees = 10.0f;
    // Its idle pulse from a release on (and from its making, when the tray makes it), when not
    // the tray's: to `low` and back to 1, `seconds` each way.
    struct Pulse {
        float low = 0.9f;
        float seconds = 1.0f;
    };
    std::optional<Pulse> pulse{};
    // A tray tool's task of its own, in place of the rub (null: it rubs its targets).
    ToolTask* task = nullptr;
    // Whether the wobble goes on once the tool is put back (the tool rocks at its rest place
    // while it pulses) or stops there at rotation 0.
    bool wobblesWhenPutBack = false;
    // The dust puff at the tool + this (plain points), following the tool at every move and
    // restarted where it stands at a rub (none: moved to where the tool rubs at each rub).
    std::optional<vel::Vec2> dustOffset{};
};

// The view levels' rub rule: a target takes a rub of `step` while its opacity is at least `gate`
// (5 unless the level says: the pool's tools 10), and is clean (opacity 0) at 10 or less after a
// rub.
constexpr common::RubRule rubRule(int step, int gate = 5) {
    return {.step = step, .gate = gate, .threshold = 10};
}

// The pick every view tool has, set over what `spec` says of it: the finger in its box takes it
// (the tray and the panels test its turn themselves), with no look, the panel's buttons left as
// they are, and back at its place at once at a release (a panel takes its tools back its own way).
//
// A tool dragged itself (the tray's, a panel tool without an in-hand copy): the pick also stops
// its idle pulse, at scale 1.
common::RubToolSpec toolSpec(common::RubToolSpec spec);
// A panel tool carried by its in-hand copy, which has no pulse of its own: the copy stands at the
// finger + `spec.pickOffset` at the pick ((0, 30) unless the row says).
common::RubToolSpec copySpec(common::RubToolSpec spec);

}  // namespace view
