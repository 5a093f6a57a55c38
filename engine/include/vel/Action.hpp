// Timed actions run on nodes. Game code builds them with the functions of vel/Actions.hpp and
// hands them to Node::runAction; this header is the base that those builders return.
//
// Timing: an action advances by whole ticks (vel/Time.hpp). When a part of a sequence (or one
// pass of a repeat) ends inside a frame, the rest of that frame's time goes on into the next part
// in the same frame, so a sequence lands exactly where its parts say, whatever the frame steps.
// An action started during a frame's update takes its first step on the next frame.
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
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace vel
