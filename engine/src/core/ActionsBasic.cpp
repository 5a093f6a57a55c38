// The instant and interval actions of vel/Actions.hpp.
#include <algorithm>
#include <cmath>

#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

// ---- instant ---------------------------------------------------------------------------------

class CallFunc final : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    // The clone copies the function object: state captured by value is duplicated, state captured
    // by reference stays shared between the clones.
    ActionPtr clone() const override { return std::make_unique<CallFunc>(fn_); }

protected:
    void execute() override {
        // An empty function is skipped, since calling an empty std::function throws.
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

enum class VisibilityOp { Show, Hide, Toggle };

// One class serves show, hide and toggle; op_ picks the case when the action runs.
class SetVisibility final : public InstantAction {
public:
    explicit SetVisibility(VisibilityOp op) : op_(op) {}
    ActionPtr clone() const override { return std::make_unique<SetVisibility>(op_); }

protected:
    void execute() override {
        if (!target_) return;
        switch (op_) {
            case VisibilityOp::Show:
                target_->setVisible(true);
                break;
            case VisibilityOp::Hide:
                target_->setVisible(false);
                break;
            case VisibilityOp::Toggle:
                // Reads the visibility at the moment of execution, not at start, so two toggles in
                // a row cancel out.
                target_->setVisible(!target_->isVisible());
                break;
        }
    }

private:
    VisibilityOp op_;
};

class RemoveSelf final : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    ActionPtr clone() const override { return std::make_unique<RemoveSelf>(cleanup_); }

protected:
    void execute() override {
        // The removal may drop the parent's hold on the node while its action is still being
        // stepped; ActionManager::update keeps its own reference to the node until that entry is
        // finished.
        if (target_) target_->removeFromParentAndCleanup(cleanup_);
    }

private:
    bool cleanup_;
};

// An instant move onto a point. Like the interval moves it applies only its own change: run
// beside a move that already shifted the node in the same step, the two add up; alone, it lands
// exactly on the point.
class Place final : public InstantAction {
public:
    explicit Place(Vec2 p) : p_(p) {}
    ActionPtr clone() const override { return std::make_unique<Place>(p_); }
    void start(Node* target) override {
        InstantAction::start(target);
        // Remembered so that execute() can tell how far other actions moved the node between start
        // and execution.
        from_ = target->getPosition();
    }

protected:
    void execute() override {
        // Placing at x = 100 from a start at x = 10: if a parallel move has already brought the
        // node to 13, it lands on 100 + (13 - 10) = 103.
        if (target_) target_->setPosition(p_ + (target_->getPosition() - from_));
    }

private:
    Vec2 p_, from_;
};

// ---- interval --------------------------------------------------------------------------------

class Delay final : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // A delay has no update() of its own: the base class counts the ticks and the empty
    // Action::update() leaves the node alone. Like the other clones here, this one carries the
    // settings but no progress.
    ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
};

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    // At t == 1 float rounding can make this differ slightly from b, so callers that must end
    // exactly on b handle that case themselves.
    return a + (b - a) * t;
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Every interval action that moves the node applies only its own change since its last step to
// the node's current position: whatever else moved the node meanwhile (a move beside it in a
// spawn, a setPosition) is kept as drift. So moves that run together add up in any order, a
// position set while one runs sticks, and a move running alone lands exactly on its path's end.
class PathMove : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void start(Node* target) override {
        IntervalAction::start(target);
        // prev_ must equal the real position at the start, or the first update would count the
        // difference as drift.
        from_ = prev_ = target->getPosition();
        drift_ = {};
    }
    void update(float t) override {
        if (!target_) return;
        // Whatever separates the current position from the one written last came from elsewhere.
        // Example: a move by x = 100 from 0 writes 25 at t = 0.25; something then sets x to 40; at
        // t = 0.5 the drift is 15 and the node goes to 50 + 15 = 65, ending at 115.
        drift_ += target_->getPosition() - prev_;
        const Vec2 p = pathAt(t) + drift_;
        target_->setPosition(p);
        // Must follow each write; otherwise the next update would take this move's own step for
        // drift and apply it twice.
        prev_ = p;
    }

protected:
    // Where the move alone puts the node at fraction t (exactly its end at t == 1).
    virtual Vec2 pathAt(float t) const = 0;
    Vec2 from() const { return from_; }

private:
    // The start position, the position last written by this move, and the sum of all outside
    // shifts since the start.
    Vec2 from_, prev_, drift_;
};

// Height above the straight path at fraction t: a parabola for each jump, 0 at take-off and
// landing and `height` halfway. With 2 jumps of height 50, t = 0.125 is a quarter into the first
// jump: 50 * 4 * 0.25 * 0.75 = 37.5. Zero or negative counts give a flat path.
float jumpArc(float t, float height, int jumps) {
    if (jumps <= 0) return 0.0f;
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * frac * (1.0f - frac);
}

class MoveTo final : public PathMove {
public:
    MoveTo(Ticks d, Vec2 to) : PathMove(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, to_); }

protected:
    // Returns to_ itself at the end, as the interpolation could miss it by a rounding error.
    Vec2 pathAt(float t) const override { return t == 1.0f ? to_ : lerp(from(), to_, t); }

private:
    Vec2 to_;
};

class MoveBy final : public PathMove {
public:
    MoveBy(Ticks d, Vec2 delta) : PathMove(d), delta_(delta) {}
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration_, delta_); }

protected:
    // Relative to the position found at start(), so running the action again moves the node on by
    // another delta_.
    Vec2 pathAt(float t) const override { return from() + (t == 1.0f ? delta_ : delta_ * t); }

private:
    Vec2 delta_;
};

class JumpBy final : public PathMove {
public:
    JumpBy(Ticks d, Vec2 delta, float height, int jumps)
        : PathMove(d), delta_(delta), height_(height), jumps_(jumps) {}
    ActionPtr clone() const override {
        return std::make_unique<JumpBy>(duration_, delta_, height_, jumps_);
    }

protected:
    Vec2 pathAt(float t) const override {
        // The end is taken without the arc, so that no rounding in the jump phase can leave the
        // node above its landing point.
        if (t == 1.0f) return from() + delta_;
        return from() + Vec2{delta_.x * t, delta_.y * t + jumpArc(t, height_, jumps_)};
    }

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo final : public PathMove {
public:
    JumpTo(Ticks d, Vec2 to, float height, int jumps)
        : PathMove(d), to_(to), height_(height), jumps_(jumps) {}
    ActionPtr clone() const override {
        return std::make_unique<JumpTo>(duration_, to_, height_, jumps_);
    }

protected:
    Vec2 pathAt(float t) const override {
        if (t == 1.0f) return to_;
        const Vec2 p = lerp(from(), to_, t);
        // The arc is added to y only; x runs evenly along the line.
        return {p.x, p.y + jumpArc(t, height_, jumps_)};
    }

private:
    Vec2 to_;
    float height_;
    int jumps_;
};

// Serves both scaleTo and scaleBy. Unlike the moves, it writes the scale outright: a scale set by
// something else while this runs is overwritten at the next update.
class ScaleTo final : public IntervalAction {
public:
    // With `relative`, the end scale is the start scale times (x, y).
    ScaleTo(Ticks d, float x, float y, bool relative)
        : IntervalAction(d), x_(x), y_(y), relative_(relative) {}
    ActionPtr clone() const override {
        return std::make_unique<ScaleTo>(duration_, x_, y_, relative_);
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        fromX_ = target->getScaleX();
        fromY_ = target->getScaleY();
        // The end is fixed at start(), from the scale the node has then. A relative factor of 1.5
        // takes a scale of 2 to 3, and a second run takes it on to 4.5.
        toX_ = relative_ ? fromX_ * x_ : x_;
        toY_ = relative_ ? fromY_ * y_ : y_;
    }
    void update(float t) override {
        if (!target_) return;
        if (t == 1.0f) {
            target_->setScale(toX_, toY_);
        } else {
            target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
        }
    }

private:
    float x_, y_;
    bool relative_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Rotate-to turns the short way: the start angle is first reduced to within one turn, and a
// difference above 180 degrees is shortened by 360 (so a rotate-to 720 from rest makes one full
// turn and ends at 360).
class RotateTo final : public IntervalAction {
public:
    RotateTo(Ticks d, float to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration_, to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        // fmod keeps the sign, so -450 becomes -90 and from_ lies strictly between -360 and 360.
        from_ = std::fmod(target->getRotation(), 360.0f);
        diff_ = to_ - from_;
        // From 350 to 10 the difference is -340, which becomes +20: the node turns forward and
        // ends at 370, the same heading as 10. A difference of exactly 180 either way is left
        // alone.
        if (diff_ > 180.0f) diff_ -= 360.0f;
        if (diff_ < -180.0f) diff_ += 360.0f;
    }
    void update(float t) override {
        if (target_) target_->setRotation(from_ + diff_ * t);
    }

private:
    float to_, from_ = 0, diff_ = 0;
};

// Turns by the full angle with no shortening, so 720 makes two whole turns. Each update writes
// start plus progress, so two of these running together on a node do not add up: the one stepped
// last wins.
class RotateBy final : public IntervalAction {
public:
    RotateBy(Ticks d, float by) : IntervalAction(d), by_(by) {}
    ActionPtr clone() const override { return std::make_unique<RotateBy>(duration_, by_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->getRotation();
    }
    void update(float t) override {
        if (target_) target_->setRotation(from_ + by_ * t);
    }

private:
    float by_, from_ = 0;
};

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    if (t == 1.0f) return b;
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

class FadeTo final : public IntervalAction {
public:
    FadeTo(Ticks d, std::uint8_t to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration_, to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        // Fades begin at the node's current opacity, whatever it is, and take the full duration
        // even when little is left to change.
        from_ = target->getOpacity();
    }
    void update(float t) override {
        if (target_) target_->setOpacity(lerpByte(from_, to_, t));
    }

private:
    std::uint8_t to_, from_ = 255;
};

class TintTo final : public IntervalAction {
public:
    TintTo(Ticks d, Color3B to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<TintTo>(duration_, to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->getColor();
    }
    void update(float t) override {
        if (!target_) return;
        // The three channels are blended separately, all from the colour captured at start().
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                           lerpByte(from_.b, to_.b, t)});
    }

private:
    Color3B to_, from_;
};

// Each of the `times` slices of the duration shows the node hidden in its first half and visible
// in its second; at the end the node is visible. Stopped early, it gets back the visibility it had
// when it started.
class Blink final : public IntervalAction {
public:
    Blink(Ticks d, int times) : IntervalAction(d), times_(times) {}
    ActionPtr clone() const override { return std::make_unique<Blink>(duration_, times_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        // Kept for stop(), because the updates overwrite the node's visibility.
        wasVisible_ = target->isVisible();
    }
    void update(float t) override {
        if (!target_) return;
        // The end is handled apart because the remainder below would be about 0 there and hide the
        // node. Without a positive count there are no slices to divide by: the visibility stays
        // untouched until the end, then the node is shown.
        if (t >= 1.0f || times_ <= 0) {
            if (t >= 1.0f) target_->setVisible(true);
            return;
        }
        const float slice = 1.0f / static_cast<float>(times_);
        // With 4 times a slice is 0.25: at t = 0.3 the remainder 0.05 is below 0.125, so the node
        // is hidden; at t = 0.4 it is 0.15, so it is visible.
        target_->setVisible(std::fmod(t, slice) >= slice * 0.5f);
    }
    void stop() override {
        // Must come before the base stop(), which clears target_. done_ tells a finished blink
        // from one cut short: a node hidden at the start ends visible after a full run but is
        // hidden again when stopped midway.
        if (target_) target_->setVisible(done_ ? true : wasVisible_);
        IntervalAction::stop();
    }

private:
    int times_;
    bool wasVisible_ = true;
};

}  // namespace

namespace act {

ActionPtr call(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr show() {
    return std::make_unique<SetVisibility>(VisibilityOp::Show);
}
ActionPtr hide() {
    return std::make_unique<SetVisibility>(VisibilityOp::Hide);
}
ActionPtr toggleVisibility() {
    return std::make_unique<SetVisibility>(VisibilityOp::Toggle);
}
ActionPtr removeSelf(bool cleanup) {
    return std::make_unique<RemoveSelf>(cleanup);
}
ActionPtr place(Vec2 position) {
    return std::make_unique<Place>(position);
}

// toTicks() makes 0.5 s into 30000 ticks, 30 frames of 1000. Zero or negative seconds give 0
// ticks, and such an action ends on its first step; this holds for all the timed actions below.
ActionPtr delay(float seconds) {
    return std::make_unique<Delay>(toTicks(seconds));
}
ActionPtr moveTo(float seconds, Vec2 position) {
    return std::make_unique<MoveTo>(toTicks(seconds), position);
}
ActionPtr moveBy(float seconds, Vec2 delta) {
    return std::make_unique<MoveBy>(toTicks(seconds), delta);
}
ActionPtr scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}
ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(toTicks(seconds), scaleX, scaleY, false);
}
ActionPtr scaleBy(float seconds, float factor) {
    return scaleBy(seconds, factor, factor);
}
// The final true makes the factors multiply the scale found at start, where scaleTo passes false
// for absolute ends.
ActionPtr scaleBy(float seconds, float factorX, float factorY) {
    return std::make_unique<ScaleTo>(toTicks(seconds), factorX, factorY, true);
}
ActionPtr rotateTo(float seconds, float degrees) {
    return std::make_unique<RotateTo>(toTicks(seconds), degrees);
}
ActionPtr rotateBy(float seconds, float degrees) {
    return std::make_unique<RotateBy>(toTicks(seconds), degrees);
}
ActionPtr fadeTo(float seconds, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(toTicks(seconds), opacity);
}
// Only sets the end: a node that is already opaque shows no fade unless its opacity is lowered
// first.
ActionPtr fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}
ActionPtr fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}
ActionPtr tintTo(float seconds, Color3B color) {
    return std::make_unique<TintTo>(toTicks(seconds), color);
}
ActionPtr tintTo(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return tintTo(seconds, Color3B{r, g, b});
}
ActionPtr blink(float seconds, int times) {
    return std::make_unique<Blink>(toTicks(seconds), times);
}
// `position` is the landing point itself, while jumpBy below takes an offset from where the node
// starts.
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return std::make_unique<JumpTo>(toTicks(seconds), position, height, jumps);
}
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(toTicks(seconds), delta, height, jumps);
}

}  // namespace act
}  // namespace vel
