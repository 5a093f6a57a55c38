// What the tool tray and a close-up's panel tools share: tools on the kit's rub tools, each with
// its row's spec as it is, whose targets take rub steps under the hit node or the tool's own box
// (ring j stands over target j and hides at its first rub; a cleaned target bursts and is parked,
// a filled one bursts where it is, one wiped away or shown stays as it is; the last ends the
// tool), and the level's hooks around that, named as the kit's are. A move goes to `onDrag` when
// there is one, in place of the rub: a tool with a task of the level's own (an erase canvas, a
// placement) does it there, and the hook rubs the other tools' targets with `tools.rubSpots`.
// What a row does while held (its particle, its wobble, its dust puff) is done here for both.
#pragma once

#include <functional>
#include <vector>

#include "common/RubTools.hpp"
#include "view_frame/ToolRow.hpp"

namespace vel {
class Sprite;
}

namespace view {

class ViewFrame;

class ToolPiece : public common::TouchPiece {
public:
    const std::vector<vel::Sprite*>& targets(int t) const {
        return targets_.at(static_cast<std::size_t>(t - 1));
    }
    bool held() const { return tools.drag().held(); }
    int current() const { return tools.current(); }
    // Tool t's task is over (it is leaving or gone, or used up).
    bool finished(int t) const;
    // Shows ring j over each of tool t's targets that is not clean (or full, or shown), after
    // `delay`.
    void showRings(int t, float delay) const;
    // Tool t's task is over: the rub ends, and the piece's own end (marks, praise, exit).
    virtual void done(int t) = 0;

    // After the common pick (the tool's own effects: a particle, a wobble, a canvas's seed).
    std::function<void(int t)> onPick;
    // Each move while tool t is held, after it and the hit node followed the finger: in place of
    // the rub of its targets (`tools.rubSpots(t)` rubs them, for the tools that do). A tool whose
    // row has a task of its own does that instead.
    std::function<void(int t, const common::Finger& finger)> onDrag;
    // After each rub of a target (its step taken and the sound throttled), and after a target
    // was cleaned (burst and parked).
    std::function<void(int t, vel::Sprite* target)> onRub;
    std::function<void(int t, vel::Sprite* target)> onClean;
    // The tool's own steps at its end, before the praise; the end step of its exit.
    std::function<void(int t)> beforeExit;
    std::function<void(int t)> afterExit;
    // After the common release.
    std::function<void(int t)> onRelease;

    bool began(const common::Finger& finger) override { return tools.began(finger); }
    void moved(const common::Finger& finger) override { tools.moved(finger); }
    void ended(const common::Finger& finger) override { tools.ended(finger); }
    bool holding() const override { return tools.holding(); }

    common::RubTools tools;

protected:
    // The kit's moves, rubs, cleans and the task's end wired to the frame and the hooks.
    void wire(ViewFrame& frame);
    // Registers a tool with its row's spec and its targets (ring j over target j); its number.
    int addTool(vel::Sprite* sprite, const ToolRow& row, std::vector<vel::Sprite*> targets);
    // Where tool t leaves to from `at` as its row says (by `exitBy` from there or from its rest
    // place, or to `exitToX`).
    vel::Vec2 exitPoint(int t, vel::Vec2 at) const;
    // Where tool t rubs, in the level: its hit node, or the tool itself when it rubs with its own
    // box.
    vel::Vec2 rubPoint(int t) const;
    // Whether tool t's idle pulse starts again once it is home after a release.
    bool pulsesAgain(int t) const { return rowOf(t).idlePulse == IdlePulse::Again; }
    // Tool t's row.
    virtual const ToolRow& rowOf(int t) const = 0;
    // The row's effects on the moving tool (its particle, its wobble): started at the pick,
    // stopped at the release and at the tool's end (a wobble that goes on once the tool is put
    // back is kept `atRelease`).
    void startEffects(int t);
    void stopEffects(int t, bool atRelease = false);
    // A move of tool t whose particle runs only over its targets: it starts or stops.
    void effectOverTargets(int t);
    // Where the dust puff of tool t stands at a rub: its row's place from the tool, or where the
    // tool rubs.
    vel::Vec2 dustAt(int t) const;
    // Marks tool t finished; false when it already was (or is no tool).
    bool markFinished(int t);
    void forgetTools();

    ViewFrame* frame_ = nullptr;

private:
    std::vector<std::vector<vel::Sprite*>> targets_;
    std::vector<bool> finished_;
};

}  // namespace view
