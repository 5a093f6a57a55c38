/*
 * Runs per-frame updates first and then keyed timers, for targets that are active. timers_ owns
 * the timers and byTarget_ indexes them by node. Removal only marks an entry, and compact() frees
 * it once no update is on the stack, so callbacks may add and remove freely. Anything added
 * between beginFrame and endFrame is fresh, and update passes over it until endFrame clears the
 * mark.
 */
#include "vel/Scheduler.hpp"

#include <algorithm>

#include "vel/Node.hpp"

namespace vel {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    clear();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         Ticks interval, std::uint64_t calls, Ticks delay) {
    if (!target || !fn) return;
    unschedule(target, key);  // the documented rule: the new timer replaces the pending one
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max<Ticks>(interval, 0);
    timer->nextDue = std::max<Ticks>(delay, 0);
    timer->callsLeft = calls;
    // Recorded apart from the count, since callsLeft 0 would otherwise look like a timer that is
    // used up.
    timer->endless = calls == 0;
    timer->fresh = inFrame_;
    anyFresh_ = anyFresh_ || inFrame_;
    // The index keeps a plain pointer, which stays valid when timers_ grows because each timer has
    // its own allocation.
    byTarget_[target].push_back(timer.get());
    timers_.push_back(std::move(timer));
}

// The index entry goes at once, so isScheduled and timerCount no longer see the timer, while its
// memory stays until compact().
void Scheduler::removeTimer(Timer& t) {
    if (t.removed) return;
    t.removed = true;
    needsCompact_ = true;
    auto it = byTarget_.find(t.target);
    if (it != byTarget_.end()) {
        std::erase(it->second, &t);
        if (it->second.empty()) byTarget_.erase(it);
    }
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second) {
        if (t->key == key) {
            removeTimer(*t);  // invalidates `it`
            break;
        }
    }
    if (stepping_ == 0) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Timer* t) { return t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // A copy, because removeTimer shrinks the indexed list and erases it when empty.
    const std::vector<Timer*> timers = it->second;
    for (Timer* t : timers) removeTimer(*t);
    if (stepping_ == 0) compact();
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& [target, timers] : byTarget_) n += timers.size();
    return n;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    updates_.push_back(Update{target, false, inFrame_});
    anyFresh_ = anyFresh_ || inFrame_;
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Update& u : updates_) {
        if (u.target == target && !u.removed) {
            u.removed = true;
            needsCompact_ = true;
        }
    }
    if (stepping_ == 0) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const Update& u) { return u.target == target && !u.removed; });
}

void Scheduler::beginFrame() {
    inFrame_ = true;
}

void Scheduler::endFrame() {
    inFrame_ = false;
    // Only what was added during the frame is fresh: most frames have nothing to clear.
    if (!anyFresh_) return;
    anyFresh_ = false;
    for (auto& t : timers_) t->fresh = false;
    for (Update& u : updates_) u.fresh = false;
}

void Scheduler::update(Ticks dt) {
    ++stepping_;
    const float seconds = static_cast<float>(toSeconds(dt));

    // Callbacks may append entries and move the array, so the loop uses indices and stops at the
    // count taken here.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || updates_[i].fresh) continue;
        Node* target = updates_[i].target;
        if (!target->isActive()) continue;
        // The target may drop its last other reference inside its own update.
        RefPtr<Node> hold(target);
        target->update(seconds);
    }

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();  // timers are freed only by compact(), after this loop
        if (t->removed || t->fresh || !t->target->isActive()) continue;
        RefPtr<Node> hold(t->target);
        // The clock stands still while the target is inactive, so a timer resumes with the wait it
        // had left.
        t->clock += dt;
        bool calledThisFrame = false;
        // Catches up on missed calls: with clock 0, first due at 10 and interval 10, a step of 25
        // ticks calls for 10 and 20 and leaves nextDue at 30.
        while (!t->removed && t->clock >= t->nextDue && hold->isActive()) {
            if (t->interval == 0 && calledThisFrame) {
                t->nextDue = t->clock;  // an interval of 0 means once a frame
                break;
            }
            // Counting from the due time rather than the clock keeps late frames from adding
            // drift.
            const Ticks due = t->interval == 0 ? t->clock : t->nextDue;
            const float since = static_cast<float>(toSeconds(due - t->lastCall));
            t->lastCall = due;
            t->nextDue = due + t->interval;
            // Removed before the call, so the callback can schedule the same key again without its
            // new timer being lost.
            if (!t->endless && --t->callsLeft == 0) removeTimer(*t);  // its last call
            calledThisFrame = true;
            t->fn(since);
        }
    }

    --stepping_;
    // A nested update leaves this to the outermost one, which may still be using the timers.
    if (stepping_ == 0) compact();
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    // Lowered first, so a removal made while callbacks are being freed raises it again and gets
    // its own pass.
    needsCompact_ = false;
    // Freed callbacks may release nodes whose destructors come back here: free them last.
    std::vector<std::unique_ptr<Timer>> graveyard;
    for (auto& t : timers_) {
        if (t->removed) graveyard.push_back(std::move(t));
    }
    std::erase_if(timers_, [](const auto& t) { return t == nullptr; });
    std::erase_if(updates_, [](const Update& u) { return u.removed; });
    graveyard.clear();
}

void Scheduler::clear() {
    // During an update the entries are only marked, since the loops above still hold indices and
    // pointers into both lists.
    if (stepping_ > 0) {
        for (auto& t : timers_) removeTimer(*t);
        for (Update& u : updates_) u.removed = true;
        needsCompact_ = true;
        return;
    }
    // Moved out so that destructors run by the final clear find an already empty scheduler if they
    // call back.
    auto timers = std::move(timers_);
    timers_.clear();
    byTarget_.clear();
    updates_.clear();
    needsCompact_ = false;
    anyFresh_ = false;
    timers.clear();
}

}  // namespace vel
