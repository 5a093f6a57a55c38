// The tool tray of the view levels: tools that wait off-screen pulsing, slide in one at a time
// (the tool at the stage switch's tool index), are picked and dragged under their finger floor
// with the hit node at a fixed offset from the finger, rub their own targets (every target under
// the hit node takes a step in the same move, down to the clean threshold, then bursts and is
// parked), and leave once their last target is clean. A release puts the tool back at its rest
// place at once, pulsing again. Built on the kit's rub tools (`tools`).
//
//   tray.setup({&frame});
//   tray.add({"NewTool_Towel.png", {317, 209}, 100, {0, 0}, {0, 0}, 4, 0.2f, &rubSound,
//             "towel rub.mp3"}, {towelDirt1, towelDirt2, towelDirt3});
//   tray.afterExit = [this](int t) { t < tray.count() ? stages.nextTool() : stages.nextStage(); };
//   stages.on(1, [this] { tray.enter(stages.toolIndex); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Layout.hpp"
#include "common/RubTools.hpp"
#include "view_frame/RubPiece.hpp"
#include "vel/Math.hpp"
#include "view_frame/Motion.hpp"

namespace common {
class Throttle;
}

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace view {

class DustPuff;
class Frame;

// One row of a level's tools table. Points and offsets are design points.
struct TrayTool {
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
    const char* loop = nullptr;  // a looped sound while held
    bool silences = false;       // its release and its end stop every sound effect
    Leave exit{};                // the exit's delay, sound and length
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

// How a level marks its tools: by opacity (255 may be picked, 254 once finished) and the tag of
// the hand (1 held, 0 free), or by tag alone (a tool is picked while its tag is `readyTag`).
struct ToolMarks {
    bool byTag = false;
    int readyTag = 10;
    int heldTag = 1;
    int freeTag = 0;  // after a release (by tag: back to `readyTag`)
    int doneTag = 0;
};

// The kit's rub-tool spec of a row: its grip, floor, rub rule (with the level's gate and
// threshold), frames, loop and silence; picked without a look, the pulse stopped at scale 1.
common::RubToolSpec rubSpecOf(const TrayTool& row, int gate, int threshold);

struct TraySetup {
    Frame* frame = nullptr;        // the rings, the hit node, the praise, the burst, the layer
    vel::Node* parent = nullptr;   // where the tools stand (nullptr: the level layer)
    int z = 10;
    vel::Vec2 waitOffset{-800.0f, 0.0f};  // a made tool waits at its rest place + this
    float pulseLow = 0.9f;                // the idle pulse: to this and back to 1, each way
    float pulseSeconds = 1.0f;
    float entrySeconds = 1.0f;  // the entry's elastic in-out move
    float entryPeriod = 0.3f;
    int gate = 5;        // a target takes rubs while its opacity is at least this
    int threshold = 10;  // and is clean at or below this
    ToolMarks marks{};
};

class ToolTray : public RubPiece {
public:
    void setup(const TraySetup& setup);
    // Tool number count() + 1 from its row, made waiting off-screen and pulsing (or `sprite`, a
    // tool the level made, as it stands); ring j is shown over target j. Returns its number.
    int add(const TrayTool& row, std::vector<vel::Sprite*> targets, vel::Sprite* sprite = nullptr);

    // Tool t slides in to its rest place and is the one that may be picked.
    void enter(int t);
    void arm(int t) { tools.arm(t); }
    // Tool t's task is over: the rub ends, it is marked finished, `beforeExit`, the praise, and
    // its exit, whose end step runs `afterExit`. Run by the last clean target; a tool whose task
    // the level counts itself (an erase canvas) calls it.
    void done(int t) override;

    int count() const { return tools.count(); }
    vel::Sprite* tool(int t) const { return tools.tool(t); }
    const TrayTool& row(int t) const { return rows_.at(static_cast<std::size_t>(t - 1)); }
    // Tool t's row, to give it what is made after the tool (a particle standing on it).
    TrayTool& row(int t) { return rows_.at(static_cast<std::size_t>(t - 1)); }
    bool ready(int t) const;
    // The usual `afterExit` of a tray that is a stage of its own: each tool's exit brings the
    // next tool (`nextTool`), the last one's the next stage (`nextStage`), at once.
    void advanceOnExit();

private:
    void picked(int t);
    void released(int t);
    void rubbed(int t, vel::Sprite* target) override;
    void cleaned(int t, vel::Sprite* target) override;
    void stopEffects(int t);
    vel::Node* space() const;
    void restartPulse(vel::Sprite* sprite) const;

    TraySetup setup_;
    std::vector<TrayTool> rows_;
};

}  // namespace view
