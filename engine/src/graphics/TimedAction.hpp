// A finite action driven by the fraction of its duration that has passed.
#pragma once

#include "vel/Action.hpp"

namespace vel {

class TimedAction : public Action {
public:
    explicit TimedAction(Ticks total) : total_(total < 0 ? 0 : total) {}

    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        done_ = false;
    }
    Ticks step(Ticks dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        if (elapsed_ >= total_) {
            done_ = true;
            update(1.0f);
            return elapsed_ - total_;
        }
        running();
        return -1;
    }
    bool isDone() const override { return done_; }
    Ticks duration() const override { return total_; }

protected:
    // A step that has not reached the end: by default the action is updated to the fraction of
    // its duration that has passed.
    virtual void running() {
        update(static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(total_)));
    }

    Ticks total_ = 0;
    Ticks elapsed_ = 0;
    bool done_ = false;
};

}  // namespace vel
