// The tool tray of the view levels: tools that wait off-screen pulsing, slide in one at a time
// (the tool at the stage switch's tool index, under the level's ease), are picked and dragged as
// their row's rub settings ask (under its finger floor, the hit node at its grip), rub their own
// targets (each down to the clean threshold, then it bursts and is parked), and leave once their
// last target is clean. A release puts the tool back at its rest place (at once, or in a plain move
// under an input lock, as the tray is set up), pulsing again (or still, or pulsing on, as its row
// says). Built on the kit's rub tools (`tools`), which take each row's spec as it is.
//
//   tray.setup({.frame = &frame});
//   tray.add({.picture = common::asset::kTowel,
//             .rest = {317, 209},
//             .spec = view::toolSpec({.fingerFloor = 100,
//                                     .rub = view::rubRule(4),
//                                     .everySpot = true,
//                                     .rubSound = common::asset::kTowelRub,
//                                     .throttle = &rubSound,
//                                     .doneBeforeClean = false,
//                                     .silencesAtEnd = false})},
//            {towelDirt1, towelDirt2, towelDirt3});
//   tray.afterExit = [this](int t) { t < tray.count() ? stages.nextTool() : stages.nextStage(); };
//   stages.on(1, [this] { tray.enter(stages.toolIndex()); });
#pragma once

#include <vector>

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"
#include "view_frame/ToolPiece.hpp"
#include "view_frame/ToolRow.hpp"

namespace view {

class ViewFrame;

struct TraySetup {
    ViewFrame* frame = nullptr;   // the rings, the hit node, the praise, the burst, the layer
    vel::Node* parent = nullptr;  // where the tools stand (nullptr: the level layer)
    int z = 10;
    vel::Vec2 waitOffset{-800.0f, 0.0f};  // a made tool waits at its rest place + this
    float pulseLow = 0.9f;                // the idle pulse: to this and back to 1, each way
    float pulseSeconds = 1.0f;
    Entry entry{};              // each tool's entry, unless its row has its own
    common::ToolMarks marks{};  // by opacity (the default) or by tag
    // At every release: an input lock of this long on the frame's background (0: none), and the
    // way home, at once (0) or a plain move of `homeSeconds`.
    float releaseLock = 0.0f;
    float homeSeconds = 0.0f;
};

class ToolTray : public ToolPiece {
public:
    void setup(const TraySetup& setup);
    // Tool number count() + 1 from its row, made waiting off-screen and pulsing (or `sprite`, a
    // tool the level made, as it stands); ring j is shown over target j. Returns its number.
    int add(const ToolRow& row, std::vector<vel::Sprite*> targets, vel::Sprite* sprite = nullptr);

    // Tool t slides in to its rest place and is the one that may be picked.
    void enter(int t);
    void arm(int t) { tools.arm(t); }
    // Tool t's task is over: the rub ends, it is marked finished, `beforeExit`, the praise, and
    // its exit, whose end step runs `afterExit`. Run by the last clean target; a tool whose task
    // the level counts itself (an erase canvas) calls it.
    void done(int t) override;

    int count() const { return tools.count(); }
    vel::Sprite* tool(int t) const { return tools.tool(t); }
    const ToolRow& row(int t) const { return rows_.at(static_cast<std::size_t>(t - 1)); }
    // Tool t's row, to give it what is made after the tool (a particle standing on it).
    ToolRow& row(int t) { return rows_.at(static_cast<std::size_t>(t - 1)); }
    bool ready(int t) const;
    const common::ToolMarks& marks() const { return setup_.marks; }
    // Tool t, put down by a task of its own, comes back to its rest place (after `delay`, in a
    // plain move of `seconds`; both 0: at once), is takeable again and pulses (as its row says);
    // the hand is free again.
    void comeBack(int t, float delay = 0.0f, float seconds = 0.0f);
    // The usual `afterExit` of a tray that is a stage of its own: each tool's exit brings the
    // next tool (`nextTool`), the last one's the next stage (`nextStage`), at once.
    void advanceOnExit();

private:
    void picked(int t);
    void released(int t);
    void flyHome(int t);
    const ToolRow& rowOf(int t) const override { return row(t); }
    vel::Node* space() const;
    void restartPulse(vel::Sprite* sprite, const ToolRow& row) const;

    TraySetup setup_;
    std::vector<ToolRow> rows_;
};

}  // namespace view
