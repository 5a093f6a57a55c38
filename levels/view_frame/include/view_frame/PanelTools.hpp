// The panel tools of a close-up: tools standing on its side panel, of which one at a time is in
// play (the popup tool index). They wait dimmed (150); the one brought is usable (255) and
// pulses. Picking it (the touch in the popup's space inside its box): it takes the hand (tag 1),
// and either an in-hand copy follows the finger while the panel tool hides, or the panel tool is
// itself dragged (its pulse stopped at scale 1). The carried sprite and the hit node follow the
// touch as the row's rub settings ask (its finger floor, its grip), and the tool rubs its targets
// (cleaned: burst and parked) or does a task of the close-up's own (`onDrag`). A release before
// the work is done puts everything back: the copy parked and the panel tool shown (still 255,
// pulsing), or the panel tool back at its place, pulsing again (or as its row's idle pulse says).
//
// A tool's work done: at once tag 0 and opacity 150 (it is not dragged or parked again), the
// praise, and the carried sprite flies back to the tool's place; the end step shows the panel
// tool again, parks the copy and stops the panel tool's actions, then `afterExit` (the close-up
// brings its next tool). A row that `exitsAway` is at 254 instead and leaves as a tray tool does
// (its copy parked at the end, its tool not shown again; or, `backAtEnd`, the tool shown at its
// place at once and leaving from there). A part fitted into the appliance
// instead is used up: tag 0, opacity 0, parked. Built on the kit's rub tools (`tools`).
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
//
// Armed by tag (`armedByTag`), the tools of a close-up whose steps bring them: each is made at
// scale 0 with tag 0, comes in growing to the design scale (`comeIn`), is armed with a tag of the
// step's and its pulse (`arm`; the tag may differ from step to step), and goes out (`goOut`, or
// `retire` at once). Any armed tool may be picked, in panel order, while its tag is the one it was
// armed with; the tag stays through the hold and the release (the level reads it). A release
// takes the tool home in `homeSeconds`, where it rests without its pulse; the end of its work
// (`done`) gives it tag 0, the praise, and the same plain way home before `afterExit`, and it may
// be armed and work again.
//
//   panel.setup({.frame = &frame, .popup = popup, .pulseSeconds = 1.0f, .homeSeconds = 0.3f,
//                .armedByTag = true, .releaseLock = 0.5f, .dust = &puff});
//   panel.add({.tool = towelRow});
//   panel.makeCopies();
//   panel.comeIn(1, 0.7f);
//   panel.arm(1);                                  // tag 10, pulsing
#pragma once

#include <vector>

#include "common/Marks.hpp"
#include "vel/Fwd.hpp"
#include "view_frame/ToolPiece.hpp"
#include "view_frame/ToolRow.hpp"

namespace view {

class DustPuff;
class ViewFrame;

// One panel tool: its tray row (`picture` at `rest`, the panel place, which is also where the
// carried sprite flies back at the exit; its spec, rings and exit), and its in-hand copy. A tool
// with a copy has a `copySpec`, one dragged itself a `toolSpec`.
//
// A carrier is a sprite of the close-up's own carried in the tool's place, as a copy is (a new
// part that the close-up shows in its board): shown at the pick, parked at a release, and left
// where the finger put it when the tool is fitted, for the close-up to place.
struct PanelRow {
    ToolRow tool{};
    const char* copy = nullptr;  // the in-hand copy's picture (null: the tool itself is dragged)
    vel::Sprite* carrier = nullptr;  // in place of a copy (null: none)
    // At the end of its work the copy is parked and the panel tool shown at its place at once,
    // its actions stopped: a row that `exitsAway` then takes the panel tool itself away from
    // there (the car's plate tools), not the copy from where the finger left it.
    bool backAtEnd = false;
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
    // The tools armed by tag (see the top; their marks are then by tag), and their pulse's start
    // this long after the arming.
    bool armedByTag = false;
    float pulseDelay = 0.0f;
    // At every release: an input lock of this long on the frame's background (0: none), and the
    // close-up's dust puff stopped (and parked, with `parksDust`).
    float releaseLock = 0.0f;
    DustPuff* dust = nullptr;
    bool parksDust = false;
    // At every pick: the level's hint hand stops and waits at the parking point (null: none).
    vel::Sprite* hintHand = nullptr;
    // Tools that wait unseen (hidden, at 255) instead of dimmed: the close-up shows each at a
    // step of its own, and the tool in play may be taken only while it is shown.
    bool waitsHidden = false;
};

// How a tool armed by tag is armed: its tag; its pulse (to the panel's `pulseLow` and back to 1,
// `pulseSeconds` each way, after a pause of `pulseRest` each time round), or none; and whether the
// panel picks it at that tag (not: a piece of the close-up's own takes it).
struct Arming {
    int tag = common::kToolReady;
    bool pulses = true;
    float pulseRest = 0.0f;
    bool picks = true;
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
    // Tool t was fitted into the appliance: used up (tag 0, opacity 0, parked, its copy too; its
    // carrier stays where it stands).
    void fitted(int t);

    // Armed by tag: tool t grows to the design scale in 0.3 s with "Panel Entry.mp3", `after`
    // seconds from now; shrinks to 0 in 0.3 s `after` seconds from now; or, retired, has tag 0
    // and scale 0 at once.
    void comeIn(int t, float after);
    void goOut(int t, float after);
    void retire(int t);
    // Tool t gets the arming's tag and pulse (its pulse `pulseDelay` from now).
    void arm(int t, const Arming& how = {});
    // The tag tool t was last armed with (0: never, or its work done or retired since).
    int armedTag(int t) const;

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
    void doneByTag(int t);

    PanelSetup setup_;
    std::vector<PanelRow> rows_;
    std::vector<Arming> armings_;  // armed by tag: how each tool was last armed (tag 0: not)
    std::vector<std::vector<vel::Sprite*>> pending_;  // the targets, until the copies are made
    std::vector<vel::Sprite*> panel_;
    std::vector<vel::Sprite*> copies_;
    int ownIndex_ = 1;
};

}  // namespace view
