/*
 * Keeps time for running actions: start() binds the node and resets progress, then step() consumes
 * ticks and drives update() or execute(). A negative result means still running; otherwise it is
 * the ticks left over. stop() forgets the node.
 */
#include "vel/Action.hpp"

namespace vel {

void Action::start(Node* target) {
    target_ = target;
}
void Action::stop() {
    target_ = nullptr;
}
void Action::update(float) {}
Action* Action::steadyPart(Ticks*) {
    return nullptr;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

Ticks IntervalAction::step(Ticks dt) {
    if (done_) return dt;
    if (dt < 0) dt = 0;
    const Ticks remaining = duration_ - elapsed_;
    // With 400 ticks remaining, a step of 1000 ends the action and returns 600. A zero duration
    // also ends here, so the division below never sees it.
    if (dt >= remaining) {
        elapsed_ = duration_;
        done_ = true;
        update(1.0f);
        return dt - remaining;
    }
    elapsed_ += dt;
    update(static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_)));
    return -1;
}

Action* IntervalAction::steadyPart(Ticks* slack) {
    const Ticks left = duration_ - elapsed_;
    if (done_ || left <= 0) return nullptr;
    *slack = left;
    return this;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

Ticks InstantAction::step(Ticks dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt < 0 ? 0 : dt;
}

void InstantAction::update(float) {
    if (!done_) {
        done_ = true;
        execute();
    }
}

}  // namespace vel
