// The panel tools of a close-up: tools standing on its side panel, of which one at a time is in
// play (the popup tool index). They wait dimmed (150); the one brought is usable (255) and
// pulses. Picking it (the touch in the popup's space inside its box): it takes the hand (tag 1),
// and either an in-hand copy follows the finger while the panel tool hides, or the panel tool is
// itself dragged (its pulse stopped at scale 1). The carried sprite and the hit node follow the
// touch as the row's spec says (its finger floor, its grip), and the tool rubs its targets
// (cleaned: burst and parked) or does a task of the close-up's own (`onDrag`). A release before
// the work is done puts everything back: the copy parked and the panel tool shown (still 255,
// pulsing), or the panel tool back at its place, pulsing again.
//
// A tool's work done: at once tag 0 and opacity 150 (it is not dragged or parked again), the
// praise, and the carried sprite flies back to the tool's place; the end step shows the panel
// tool again, parks the copy and stops the panel tool's actions, then `afterExit` (the close-up
// brings its next tool). A part fitted into the appliance instead is used up: tag 0, opacity 0,
// parked. Built on the kit's rub tools (`tools`).
//
//   panel.setup({.frame = &frame, .popup = popup, .index = &level.popupToolIndex});
//   panel.add({.tool = {.picture = common::asset::kTowel,
//                       .rest = {942, 530},
//                       .spec = view::copySpec({...})},
//              .copy = common::asset::kTowel},
//             {dirt1, dirt2});                      // made at its place, z 4, dimmed
//   panel.add({.tool = glueRow});
//   panel.makeCopies();                             // the in-hand copies, parked, z 10
//   panel.bring(1, 0.5f);                           // fades in, then pulses
//   panel.afterExit = [this](int t) { if (t == 1) panel.bring(2); };
#pragma once

#include <vector>

#include "common/Marks.hpp"
#include "view_frame/ToolPiece.hpp"
#include "view_frame/ToolRow.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace view {

class ViewFrame;

// One panel tool: its tray row (`picture` at `rest`, the panel place, which is also where the
// carried sprite flies back at the exit; its spec, rings and exit), and its in-hand copy. A tool
// with a copy has a `copySpec`, one dragged itself a `toolSpec`.
struct PanelRow {
    ToolRow tool{};
    const char* copy = nullptr;  // the in-hand copy's picture (null: the tool itself is dragged)
};

struct PanelSetup {
    ViewFrame* frame = nullptr;  // the hit node, the rings, the praise and the burst
    vel::Node* popup = nullptr;  // the close-up's layer: where the tools stand
    int* index = nullptr;        // the popup tool index, shared (null: the panel's own)
    int z = 4;
    int copyZ = 10;
    float pulseLow = 0.9f;  // the pulse of the usable tool: to this and back, each way
    float pulseSeconds = 0.5f;
    float homeSeconds = 0.0f;   // a dragged panel tool's way back at a release (0: at once)
    common::ToolMarks marks{};  // by opacity (the default) or by tag
};

class PanelTools : public ToolPiece {
public:
    void setup(const PanelSetup& setup);
    // Tool count() + 1: its panel sprite made at its place, dimmed (or, by tag, free); ring j
    // stands over target j at its pick. Returns its number.
    int add(const PanelRow& row, std::vector<vel::Sprite*> targets = {});
    // The in-hand copies of the tools that have one, parked, in tool order, after the last
    // `add`; from then on the tools can be picked.
    void makeCopies();

    // Tool t is in play: the index becomes t, and it becomes usable (at once, or fading in
    // `fadeSeconds`) and pulses.
    void bring(int t, float fadeSeconds = 0.0f);
    // Tool t's work is done (see the top): `beforeExit`, the praise, the exit, `afterExit`.
    void done(int t) override;
    // Tool t was fitted into the appliance: used up (tag 0, opacity 0, parked, its copy too).
    void fitted(int t);

    int index() const { return setup_.index ? *setup_.index : ownIndex_; }
    void setIndex(int t);
    int count() const { return static_cast<int>(rows_.size()); }
    const ToolRow& row(int t) const { return rows_.at(static_cast<std::size_t>(t - 1)).tool; }
    // Tool t's row, to give it what is made after the tool (a particle standing on its copy).
    ToolRow& row(int t) { return rows_.at(static_cast<std::size_t>(t - 1)).tool; }
    vel::Sprite* tool(int t) const { return panel_.at(static_cast<std::size_t>(t - 1)); }
    // What follows the finger: the copy, or the tool itself.
    vel::Sprite* carried(int t) const;
    // Tool t may be picked (usable and in play).
    bool ready(int t) const;

private:
    void picked(int t);
    void released(int t);
    void home(int t);
    const ToolRow& rowOf(int t) const override { return row(t); }
    vel::Vec2 place(int t) const;
    void startPulse(vel::Sprite* sprite) const;

    PanelSetup setup_;
    std::vector<PanelRow> rows_;
    std::vector<std::vector<vel::Sprite*>> pending_;  // the targets, until the copies are made
    std::vector<vel::Sprite*> panel_;
    std::vector<vel::Sprite*> copies_;
    int ownIndex_ = 1;
};

}  // namespace view
