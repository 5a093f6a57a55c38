// Timed actions run on nodes. Game code builds them with the functions of vel/Actions.hpp and
// hands them to Node::runAction; this header is the base that those builders return, and the two
// helper bases (IntervalAction, InstantAction) that other modules derive their actions from.
//
// Timing: an action advances by whole ticks (vel/Time.hpp). When a part of a sequence (or one
// pass of a repeat) ends inside a frame, the rest of that frame's time goes on into the next part
// in the same frame, so a sequence lands exactly where its parts say, whatever the frame steps.
// An action started during a frame's update takes its first step on the next frame.
//
// Two ways drive an action: step(dt) advances it by time (what the action manager does), and
// update(t) sets the state at a fraction of its length (what easing and speed wrappers do).
#pragma once

#include <memory>

#include "vel/Time.hpp"

namespace vel {

class Node;

inline constexpr Ticks kForever = -1;

class Action {
public:
    virtual ~Action() = default;

    // A fresh copy that can run on another node.
    virtual std::unique_ptr<Action> clone() const = 0;

    // Binds the action to its target and resets its progress.
    virtual void start(Node* target);
    // Advances by dt ticks. Returns the ticks left unused when the action finished within dt
    // (0 when it finished exactly at the end), or a negative number while it still runs.
    virtual Ticks step(Ticks dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped.
    virtual void stop();
    // Total length in ticks; kForever for endless actions.
    virtual Ticks duration() const = 0;
    // Applies the state at fraction t (0 start, 1 end) of a finite action; easing drives this.
    // Eased fractions may lie a little outside [0, 1] (back and elastic curves).
    virtual void update(float t);
    // The part that this action's steps only pass on to while nothing in it starts or ends, for
    // a composite above to step directly: a step(dt) of this action with 0 <= dt < *slack (less
    // the steps taken since) would only call that part's step(dt), which returns -1. nullptr
    // when there is none (the default). A composite that answers drops its own such shortcut,
    // since its caller now steps past it. A class that changes how step() works answers for it
    // too.
    virtual Action* steadyPart(Ticks* slack);
    // What the next step reads besides this action (the part a composite steps directly), so
    // that the action manager can ask memory for it ahead of the step; nullptr by default. Only
    // a hint: it may be gone by the time it is used, and is never read through.
    virtual const void* nextRead() const { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

// An action with a finite length. step() turns elapsed ticks into a fraction and calls update();
// a zero-length action applies update(1) on its first step and hands the whole step back.
class IntervalAction : public Action {
public:
    explicit IntervalAction(Ticks duration) : duration_(duration > 0 ? duration : 0) {}

    void start(Node* target) override;
    Ticks step(Ticks dt) override;
    // Itself, for steps shorter than the time it has left.
    Action* steadyPart(Ticks* slack) override;
    bool isDone() const override { return done_; }
    Ticks duration() const override { return duration_; }
    Ticks elapsed() const { return elapsed_; }

protected:
    Ticks duration_;
    Ticks elapsed_ = 0;
    bool done_ = false;
};

// An action that takes no time: execute() runs once per start, on the first step (or the first
// update under a wrapper), and the step's time goes on to whatever follows.
class InstantAction : public Action {
public:
    void start(Node* target) override;
    Ticks step(Ticks dt) override;
    bool isDone() const override { return done_; }
    Ticks duration() const override { return 0; }
    void update(float t) override;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace vel
