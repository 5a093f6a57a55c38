#include "vel/ActionManager.hpp"

#include <algorithm>

#include "vel/Node.hpp"

namespace vel {
namespace {
// How many entries ahead of the one stepping the update asks memory for nodes and actions (of 4,
// 8 and 12, 12 measured best at 40,000 nodes).
constexpr std::size_t kAhead = 12;
// Below this many entries a frame's nodes and actions stay in the caches from frame to frame:
// asking ahead, and learning each action's next read for it, would only cost.
constexpr std::size_t kAskAheadFrom = 1024;

// The fields a step reads of a node or an action may straddle two cache lines: ask for both.
void prefetchObject(const void* p) {
    if (!p) return;
    const char* c = static_cast<const char*>(p);
    __builtin_prefetch(c);
    __builtin_prefetch(c + 63);
}
}  // namespace

void ActionManager::Entry::push(Slot slot) {
    if (!first.action) {
        first = std::move(slot);
        return;
    }
    if (!rest) rest = std::make_unique<std::vector<Slot>>();
    rest->push_back(std::move(slot));
}

void ActionManager::Entry::sweep(std::vector<ActionPtr>& graveyard) {
    if (first.removed) {
        graveyard.push_back(std::move(first.action));
        first = Slot{};
    }
    if (!rest) return;
    for (Slot& s : *rest) {
        if (s.removed) graveyard.push_back(std::move(s.action));
    }
    std::erase_if(*rest, [](const Slot& s) { return s.removed; });
    if (!first.action && !rest->empty()) {
        first = std::move(rest->front());
        rest->erase(rest->begin());
    }
    if (rest->empty()) rest.reset();
}

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() {
    clear();
}

std::size_t ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? kNone : it->second;
}

Action* ActionManager::addAction(ActionPtr action, Node* target) {
    if (!action || !target) return nullptr;
    std::size_t at = find(target);
    if (at == kNone) {
        at = entries_.size();
        entries_.emplace_back().target = target;
        byTarget_.emplace(target, at);
    }
    Action* raw = action.get();
    Entry& entry = entries_[at];
    entry.push(Slot{std::move(action), nullptr, false, inFrame_});
    anyFresh_ = anyFresh_ || inFrame_;
    ++entry.live;
    raw->start(target);
    return raw;
}

void ActionManager::removeElement(std::size_t at, std::size_t index) {
    Entry& entry = entries_[at];
    Slot& slot = entry[index];
    if (slot.removed) return;
    slot.removed = true;
    --entry.live;
    markDirty(at);
    slot.action->stop();
    if (stepping_ == 0) compact();
}

void ActionManager::markDirty(std::size_t at) {
    Entry& entry = entries_[at];
    if (entry.listed) return;
    entry.listed = true;
    dirty_.push_back(at);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const auto removeFrom = [&](std::size_t at) {
        for (std::size_t i = 0; i < entries_[at].size(); ++i) {
            const Slot& s = entries_[at][i];
            if (s.action.get() == action && !s.removed) {
                removeElement(at, i);
                return true;
            }
        }
        return false;
    };
    // An action runs on the target it was started on: look there first.
    if (const std::size_t at = find(action->getTarget()); at != kNone && removeFrom(at)) return;
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        if (removeFrom(at)) return;
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const std::size_t at = find(target);
    if (at == kNone || entries_[at].live == 0) return;
    ++stepping_;  // compact once, after all are stopped
    for (std::size_t i = 0; i < entries_[at].size(); ++i) removeElement(at, i);
    --stepping_;
    if (stepping_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    const std::size_t at = find(target);
    if (at == kNone) return;
    for (std::size_t i = 0; i < entries_[at].size(); ++i) {
        const Slot& s = entries_[at][i];
        if (!s.removed && s.action->getTag() == tag) {
            removeElement(at, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    const std::size_t at = find(target);
    if (at == kNone) return;
    ++stepping_;
    for (std::size_t i = 0; i < entries_[at].size(); ++i) {
        const Slot& s = entries_[at][i];
        if (!s.removed && s.action->getTag() == tag) removeElement(at, i);
    }
    --stepping_;
    if (stepping_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const std::size_t at = find(target);
    if (at == kNone) return nullptr;
    const Entry& entry = entries_[at];
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (!entry[i].removed && entry[i].action->getTag() == tag) return entry[i].action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const std::size_t at = find(target);
    return at == kNone ? 0 : entries_[at].live;
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.live;
    return n;
}

void ActionManager::beginFrame() {
    inFrame_ = true;
}

void ActionManager::endFrame() {
    inFrame_ = false;
    if (!anyFresh_) return;
    anyFresh_ = false;
    for (Entry& entry : entries_) {
        for (std::size_t i = 0; i < entry.size(); ++i) entry[i].fresh = false;
    }
}

void ActionManager::update(Ticks dt) {
    ++stepping_;
    const std::size_t count = entries_.size();
    const bool askAhead = count >= kAskAheadFrom;
    for (std::size_t i = 0; i < count; ++i) {
        // A large scene's nodes and actions lie all over the heap: while this entry steps, ask
        // for the node, the action and the part that action steps (as its last step left it) of
        // an entry further on, so that the loop does not wait on each in turn.
        if (askAhead && i + kAhead < count) {
            const Entry& later = entries_[i + kAhead];
            prefetchObject(later.target);
            prefetchObject(later.first.action.get());
            prefetchObject(later.first.nextRead);
        }
        if (entries_[i].live == 0 || !entries_[i].target->isActive()) continue;
        // Callbacks may remove (and release) the target: keep it alive through its actions.
        // They may also add entries (moving them all): index again after each step.
        RefPtr<Node> hold(entries_[i].target);
        for (std::size_t j = 0; j < entries_[i].size(); ++j) {
            const Entry& entry = entries_[i];
            if (entry.live == 0 || !hold->isActive()) break;
            if (entry[j].removed || entry[j].fresh) continue;
            Action* action = entry[j].action.get();
            const Ticks left = action->step(dt);
            Slot& slot = entries_[i][j];
            if (left < 0) {
                // (Left as it was in a smaller scene: a stale hint asks for memory in vain.)
                if (askAhead && !slot.removed) slot.nextRead = action->nextRead();
            } else if (!slot.removed) {
                removeElement(i, j);
            }
        }
    }
    --stepping_;
    if (stepping_ == 0) compact();
}

void ActionManager::compact() {
    if (dirty_.empty()) return;
    // Freed actions may release nodes whose destructors come back here: collect first, free last.
    std::vector<std::size_t> dirty;
    dirty.swap(dirty_);
    std::vector<ActionPtr> graveyard;
    for (std::size_t at : dirty) {
        Entry& entry = entries_[at];
        entry.listed = false;
        entry.sweep(graveyard);
        if (entry.size() == 0 && !entry.gone) {
            byTarget_.erase(entry.target);
            entry.gone = true;
            ++gone_;
        }
    }
    if (gone_ > 0 && gone_ * 2 >= entries_.size()) {
        std::erase_if(entries_, [](const Entry& e) { return e.gone; });
        for (std::size_t at = 0; at < entries_.size(); ++at) byTarget_[entries_[at].target] = at;
        gone_ = 0;
    }
    graveyard.clear();
}

void ActionManager::clear() {
    if (stepping_ > 0) {
        // Called from inside a step: drop everything once the step is over.
        for (std::size_t at = 0; at < entries_.size(); ++at) {
            for (std::size_t i = 0; i < entries_[at].size(); ++i) {
                Slot& s = entries_[at][i];
                if (!s.removed) {
                    s.removed = true;
                    --entries_[at].live;
                    markDirty(at);
                }
            }
        }
        return;
    }
    auto entries = std::move(entries_);
    entries_.clear();
    byTarget_.clear();
    dirty_.clear();
    gone_ = 0;
    anyFresh_ = false;
    entries.clear();
}

}  // namespace vel
