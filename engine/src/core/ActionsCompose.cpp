// Sequences, spawns, repeats, targeted and speed actions.
//
// Stepping carries time: what is left of a step when a part ends goes on into the next part in
// the same step. A composite stopped from inside one of its parts (a callback that stops its own
// node's actions, or removes the node) ends there: no later part starts.
//
// While a part runs on with no boundary in sight, a sequence or repeat steps it directly, past
// its own layers (and the layers of composites inside it): a frame of a repeat of a sequence costs
// one call into the moving part, not a walk down the tree. See Action::steadyPart.
//
// Repeats of a body that takes no time (a call, an instant move, or anything of duration 0) run
// one pass per step, so a repeat of a zero-length body never loops without end inside a frame:
// repeat(call(f), 3) calls f on three frames in a row, repeatForever(call(f)) once a frame.
#include <algorithm>
#include <cmath>
#include <limits>

#include "vel/Actions.hpp"
#include "vel/Log.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

Ticks addDurations(Ticks a, Ticks b) {
    if (a == kForever || b == kForever) return kForever;
    Ticks out = 0;
    if (__builtin_add_overflow(a, b, &out)) return kForever;
    return out;
}

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& v) {
    std::vector<ActionPtr> out;
    out.reserve(v.size());
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

// A composite's shortcut to the part its steps go to (Action::steadyPart), while the steps are
// shorter than the time the part has left.
class Shortcut {
public:
    // Hands the step to the part when it cannot end within it; otherwise drops the shortcut and
    // returns false (the composite then steps itself).
    bool step(Ticks dt) {
        if (!part_ || dt < 0 || dt >= slack_) {
            part_ = nullptr;
            return false;
        }
        slack_ -= dt;
        part_->step(dt);  // -1: it cannot end within its slack
        return true;
    }
    // After `inner` took a step and runs on: the part that the next steps go to.
    void take(Action& inner) { part_ = inner.steadyPart(&slack_); }
    void drop() { part_ = nullptr; }
    const void* part() const { return part_; }

private:
    Action* part_ = nullptr;
    Ticks slack_ = 0;
};

// ---- sequence --------------------------------------------------------------------------------

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        Ticks end = 0;
        for (const auto& p : parts_) {
            end = addDurations(end, p->duration());
            ends_.push_back(end);
        }
        duration_ = end;
    }
    ActionPtr clone() const override { return std::make_unique<Sequence>(cloneAll(parts_)); }

    void start(Node* target) override {
        Action::start(target);
        shortcut_.drop();
        cur_ = 0;
        curStarted_ = false;
        stopped_ = false;
        done_ = parts_.empty();
        if (!parts_.empty()) {
            parts_[0]->start(target);
            curStarted_ = true;
        }
    }

    Ticks step(Ticks dt) override {
        if (done_ || stopped_) return dt;
        if (shortcut_.step(dt)) return stopped_ ? 0 : -1;
        Ticks left = dt;
        while (cur_ < parts_.size()) {
            Action* part = parts_[cur_].get();
            if (!curStarted_) {
                part->start(target_);
                curStarted_ = true;
            }
            const Ticks r = part->step(left);
            if (stopped_) return 0;
            if (r < 0) {
                shortcut_.take(*part);
                return -1;
            }
            part->stop();
            curStarted_ = false;
            ++cur_;
            left = r;
        }
        done_ = true;
        return left;
    }

    Action* steadyPart(Ticks* slack) override {
        shortcut_.drop();
        if (done_ || stopped_ || cur_ >= parts_.size() || !curStarted_) return nullptr;
        return parts_[cur_]->steadyPart(slack);
    }
    const void* nextRead() const override { return shortcut_.part(); }

    // Fraction mode (under easing or speed): parts whose end lies before the fraction are
    // finished in order; the current part gets its local fraction (which may lie outside [0, 1]
    // for overshooting curves). Going back never re-enters a finished part.
    void update(float t) override {
        shortcut_.drop();
        if (parts_.empty() || stopped_ || duration_ == kForever) return;
        const double e = static_cast<double>(t) * static_cast<double>(duration_);
        for (;;) {
            if (!curStarted_) {
                parts_[cur_]->start(target_);
                curStarted_ = true;
            }
            if (cur_ + 1 < parts_.size() && e >= static_cast<double>(ends_[cur_])) {
                parts_[cur_]->update(1.0f);
                if (stopped_) return;
                parts_[cur_]->stop();
                curStarted_ = false;
                ++cur_;
                continue;
            }
            break;
        }
        const double begin = cur_ == 0 ? 0.0 : static_cast<double>(ends_[cur_ - 1]);
        const double len = static_cast<double>(ends_[cur_]) - begin;
        parts_[cur_]->update(len > 0 ? static_cast<float>((e - begin) / len) : 1.0f);
    }

    void stop() override {
        shortcut_.drop();
        if (!stopped_) {
            stopped_ = true;
            if (curStarted_ && cur_ < parts_.size()) parts_[cur_]->stop();
            curStarted_ = false;
        }
        Action::stop();
    }

    bool isDone() const override { return done_ || stopped_; }
    Ticks duration() const override { return duration_; }

private:
    // What a step reads first.
    Shortcut shortcut_;
    bool done_ = false;
    bool stopped_ = false;
    bool curStarted_ = false;
    std::size_t cur_ = 0;
    std::vector<ActionPtr> parts_;
    std::vector<Ticks> ends_;
    Ticks duration_ = 0;
};

// ---- spawn -----------------------------------------------------------------------------------

class Spawn final : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        for (const auto& p : parts_) {
            const Ticks d = p->duration();
            if (d == kForever || duration_ == kForever) {
                duration_ = kForever;
            } else {
                duration_ = std::max(duration_, d);
            }
        }
    }
    ActionPtr clone() const override { return std::make_unique<Spawn>(cloneAll(parts_)); }

    void start(Node* target) override {
        Action::start(target);
        stopped_ = false;
        done_ = parts_.empty();
        finished_.assign(parts_.size(), false);
        for (auto& p : parts_) p->start(target);
    }

    // Lasts as long as its longest member: what is left is what the last member to end left.
    Ticks step(Ticks dt) override {
        if (done_ || stopped_) return dt;
        bool running = false;
        bool endedNow = false;
        Ticks left = std::numeric_limits<Ticks>::max();
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) continue;
            const Ticks r = parts_[i]->step(dt);
            if (stopped_) return 0;
            if (r < 0) {
                running = true;
                continue;
            }
            finished_[i] = true;
            parts_[i]->stop();
            endedNow = true;
            left = std::min(left, r);
        }
        if (running) return -1;
        done_ = true;
        return endedNow ? left : dt;
    }

    // Itself, for steps shorter than what the part nearest its end has left.
    Action* steadyPart(Ticks* slack) override {
        if (done_ || stopped_) return nullptr;
        Ticks least = std::numeric_limits<Ticks>::max();
        bool any = false;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) continue;
            Ticks s = 0;
            if (!parts_[i]->steadyPart(&s)) return nullptr;
            least = std::min(least, s);
            any = true;
        }
        if (!any) return nullptr;
        *slack = least;
        return this;
    }

    void update(float t) override {
        if (stopped_ || duration_ == kForever) return;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const Ticks d = parts_[i]->duration();
            float local = 1.0f;
            if (d > 0 && duration_ > 0) {
                local = static_cast<float>(static_cast<double>(t) * static_cast<double>(duration_) /
                                           static_cast<double>(d));
                if (local > 1.0f && t <= 1.0f) local = 1.0f;
            }
            parts_[i]->update(local);
            if (stopped_) return;
        }
    }

    void stop() override {
        if (!stopped_) {
            stopped_ = true;
            for (std::size_t i = 0; i < parts_.size(); ++i) {
                if (!finished_[i]) parts_[i]->stop();
            }
        }
        Action::stop();
    }

    bool isDone() const override { return done_ || stopped_; }
    Ticks duration() const override { return duration_; }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
    Ticks duration_ = 0;
    bool done_ = false;
    bool stopped_ = false;
};

// ---- repeat ----------------------------------------------------------------------------------

class Repeat final : public Action {
public:
    // times == 0 with `forever` repeats without end.
    Repeat(ActionPtr body, std::uint64_t times, bool forever)
        : forever_(forever), body_(std::move(body)), times_(times) {
        passLength_ = body_->duration();
        if (forever_ || passLength_ == kForever) {
            duration_ = kForever;
        } else if (__builtin_mul_overflow(passLength_, static_cast<Ticks>(times_), &duration_)) {
            duration_ = kForever;  // longer than anything can run
        }
    }
    ActionPtr clone() const override {
        return std::make_unique<Repeat>(body_->clone(), times_, forever_);
    }

    void start(Node* target) override {
        Action::start(target);
        shortcut_.drop();
        passes_ = 0;
        stopped_ = false;
        done_ = !forever_ && times_ == 0;
        if (!done_) body_->start(target);
    }

    Ticks step(Ticks dt) override {
        if (done_ || stopped_) return dt;
        if (shortcut_.step(dt)) return stopped_ ? 0 : -1;
        Ticks left = dt;
        for (;;) {
            const Ticks r = body_->step(left);
            if (stopped_) return 0;
            if (r < 0) {
                shortcut_.take(*body_);
                return -1;
            }
            body_->stop();
            ++passes_;
            if (!forever_ && passes_ >= times_) {
                done_ = true;
                return r;
            }
            body_->start(target_);
            if (r == left) return -1;  // the pass took no time: the next one waits for a step
            left = r;
        }
    }

    Action* steadyPart(Ticks* slack) override {
        shortcut_.drop();
        if (done_ || stopped_) return nullptr;
        return body_->steadyPart(slack);
    }
    const void* nextRead() const override { return shortcut_.part(); }

    void update(float t) override {
        shortcut_.drop();
        if (stopped_ || done_) return;
        if (duration_ == kForever || passLength_ <= 0) {
            body_->update(t);
            return;
        }
        const double e = static_cast<double>(t) * static_cast<double>(duration_);
        const double pass = static_cast<double>(passLength_);
        while (passes_ + 1 < times_ && e >= pass * static_cast<double>(passes_ + 1)) {
            body_->update(1.0f);
            if (stopped_) return;
            body_->stop();
            ++passes_;
            body_->start(target_);
        }
        body_->update(static_cast<float>((e - pass * static_cast<double>(passes_)) / pass));
    }

    void stop() override {
        shortcut_.drop();
        if (!stopped_) {
            stopped_ = true;
            if (!done_) body_->stop();
        }
        Action::stop();
    }

    bool isDone() const override { return done_ || stopped_; }
    Ticks duration() const override { return duration_; }

private:
    // What a step reads first.
    Shortcut shortcut_;
    bool done_ = false;
    bool stopped_ = false;
    bool forever_;
    ActionPtr body_;
    std::uint64_t times_;
    Ticks passLength_ = 0;
    Ticks duration_ = 0;
    std::uint64_t passes_ = 0;
};

// ---- targeted --------------------------------------------------------------------------------

class Targeted final : public Action {
public:
    Targeted(Node* target, ActionPtr inner) : forced_(target), inner_(std::move(inner)) {}
    ActionPtr clone() const override {
        return std::make_unique<Targeted>(forced_.get(), inner_->clone());
    }
    void start(Node* target) override {
        Action::start(target);
        started_ = static_cast<bool>(forced_);
        if (started_) inner_->start(forced_.get());
    }
    Ticks step(Ticks dt) override { return started_ ? inner_->step(dt) : dt; }
    Action* steadyPart(Ticks* slack) override {
        return started_ ? inner_->steadyPart(slack) : nullptr;
    }
    void update(float t) override {
        if (started_) inner_->update(t);
    }
    void stop() override {
        if (started_) inner_->stop();
        started_ = false;
        Action::stop();
    }
    bool isDone() const override { return !started_ || inner_->isDone(); }
    Ticks duration() const override { return inner_->duration(); }

private:
    RefPtr<Node> forced_;  // kept alive while the action exists
    ActionPtr inner_;
    bool started_ = false;
};

// ---- speed -----------------------------------------------------------------------------------

class Speed final : public Action {
public:
    Speed(ActionPtr inner, float factor)
        : inner_(std::move(inner)), factor_(std::isfinite(factor) && factor > 0 ? factor : 0) {}
    ActionPtr clone() const override { return std::make_unique<Speed>(inner_->clone(), factor_); }
    void start(Node* target) override {
        Action::start(target);
        carry_ = 0;
        done_ = false;
        inner_->start(target);
    }
    Ticks step(Ticks dt) override {
        if (done_) return dt;
        const double scaled = static_cast<double>(dt) * static_cast<double>(factor_) + carry_;
        const double whole = std::floor(scaled);
        carry_ = scaled - whole;
        const Ticks r = inner_->step(static_cast<Ticks>(whole));
        if (r < 0) return -1;
        done_ = true;
        const auto back = static_cast<Ticks>(std::llround(static_cast<double>(r) / factor_));
        return std::min(back, dt);
    }
    void update(float t) override { inner_->update(t); }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    bool isDone() const override { return done_; }
    Ticks duration() const override {
        const Ticks d = inner_->duration();
        if (d == kForever || factor_ == 0) return kForever;
        return static_cast<Ticks>(std::llround(static_cast<double>(d) / factor_));
    }

private:
    ActionPtr inner_;
    float factor_;
    double carry_ = 0;
    bool done_ = false;
};

ActionPtr orDelay(ActionPtr a, const char* what) {
    if (a) return a;
    logf(LogLevel::Error, kEngineTag, "%s: null action replaced by an empty one", what);
    return act::delay(0);
}

}  // namespace

namespace act {

ActionPtr sequence(std::vector<ActionPtr> actions) {
    for (auto& a : actions) a = orDelay(std::move(a), "sequence");
    return std::make_unique<Sequence>(std::move(actions));
}

ActionPtr spawn(std::vector<ActionPtr> actions) {
    for (auto& a : actions) a = orDelay(std::move(a), "spawn");
    return std::make_unique<Spawn>(std::move(actions));
}

ActionPtr repeat(ActionPtr action, std::uint32_t times) {
    return std::make_unique<Repeat>(orDelay(std::move(action), "repeat"), times, false);
}

ActionPtr repeatForever(ActionPtr action) {
    return std::make_unique<Repeat>(orDelay(std::move(action), "repeatForever"), 0, true);
}

ActionPtr targeted(Node* target, ActionPtr action) {
    if (!target)
        logLine(LogLevel::Error, kEngineTag, "targeted: no target; the action does nothing");
    return std::make_unique<Targeted>(target, orDelay(std::move(action), "targeted"));
}

ActionPtr speed(ActionPtr action, float factor) {
    return std::make_unique<Speed>(orDelay(std::move(action), "speed"), factor);
}

}  // namespace act
}  // namespace vel
