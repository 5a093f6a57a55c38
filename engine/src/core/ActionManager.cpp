#include "vel/ActionManager.hpp"

#include <algorithm>

#include "vel/Node.hpp"

namespace vel {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() {
    clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(ActionPtr action, Node* target) {
    if (!action || !target) return nullptr;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        byTarget_.emplace(target, entry);
    }
    Action* raw = action.get();
    entry->actions.push_back(Element{std::move(action), false, inFrame_});
    anyFresh_ = anyFresh_ || inFrame_;
    ++entry->live;
    raw->start(target);
    return raw;
}

void ActionManager::removeElement(Entry& entry, std::size_t index) {
    Element& el = entry.actions[index];
    if (el.removed) return;
    el.removed = true;
    --entry.live;
    markDirty(entry);
    el.action->stop();
    if (stepping_ == 0) compact();
}

void ActionManager::markDirty(Entry& entry) {
    if (entry.listed) return;
    entry.listed = true;
    dirty_.push_back(&entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action runs on the target it was started on: look there first.
    if (Entry* entry = find(action->getTarget())) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].action.get() == action && !entry->actions[i].removed) {
                removeElement(*entry, i);
                return;
            }
        }
    }
    for (auto& entry : entries_) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].action.get() == action && !entry->actions[i].removed) {
                removeElement(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry || entry->live == 0) return;
    ++stepping_;  // compact once, after all are stopped
    for (std::size_t i = 0; i < entry->actions.size(); ++i) removeElement(*entry, i);
    --stepping_;
    if (stepping_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        const Element& el = entry->actions[i];
        if (!el.removed && el.action->getTag() == tag) {
            removeElement(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    ++stepping_;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        const Element& el = entry->actions[i];
        if (!el.removed && el.action->getTag() == tag) removeElement(*entry, i);
    }
    --stepping_;
    if (stepping_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const Element& el : entry->actions) {
        if (!el.removed && el.action->getTag() == tag) return el.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    return entry ? entry->live : 0;
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->live;
    return n;
}

void ActionManager::beginFrame() {
    inFrame_ = true;
}

void ActionManager::endFrame() {
    inFrame_ = false;
    if (!anyFresh_) return;
    anyFresh_ = false;
    for (auto& entry : entries_) {
        for (Element& el : entry->actions) el.fresh = false;
    }
}

void ActionManager::update(Ticks dt) {
    ++stepping_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A large scene's entries, nodes and actions lie all over the heap: ask for the ones a
        // few entries ahead while this one steps, so the loop does not wait on each in turn.
        if (i + 8 < count) __builtin_prefetch(entries_[i + 8].get());
        if (i + 4 < count) {
            const Entry* ahead = entries_[i + 4].get();
            __builtin_prefetch(ahead->target);
            if (!ahead->actions.empty()) __builtin_prefetch(ahead->actions.front().action.get());
        }
        Entry* entry = entries_[i].get();
        if (entry->live == 0 || !entry->target->isActive()) continue;
        // Callbacks may remove (and release) the target: keep it alive through its actions.
        RefPtr<Node> hold(entry->target);
        for (std::size_t j = 0; j < entry->actions.size(); ++j) {
            if (entry->live == 0 || !hold->isActive()) break;
            if (entry->actions[j].removed || entry->actions[j].fresh) continue;
            Action* action = entry->actions[j].action.get();
            const Ticks left = action->step(dt);
            // The vector may have grown during the step; index again.
            if (left >= 0 && !entry->actions[j].removed) removeElement(*entry, j);
        }
    }
    --stepping_;
    if (stepping_ == 0) compact();
}

void ActionManager::compact() {
    if (dirty_.empty()) return;
    // Freed actions may release nodes whose destructors come back here: collect first, free last.
    std::vector<Entry*> dirty;
    dirty.swap(dirty_);
    std::vector<ActionPtr> graveyard;
    for (Entry* entry : dirty) {
        entry->listed = false;
        auto& v = entry->actions;
        for (Element& el : v) {
            if (el.removed) graveyard.push_back(std::move(el.action));
        }
        std::erase_if(v, [](const Element& el) { return el.removed; });
        if (v.empty() && !entry->gone) {
            byTarget_.erase(entry->target);
            entry->gone = true;
            ++gone_;
        }
    }
    std::vector<std::unique_ptr<Entry>> emptied;
    if (gone_ > 0 && gone_ * 2 >= entries_.size()) {
        for (auto& entry : entries_) {
            if (entry->gone) emptied.push_back(std::move(entry));
        }
        std::erase_if(entries_, [](const auto& e) { return e == nullptr; });
        gone_ = 0;
    }
    emptied.clear();
    graveyard.clear();
}

void ActionManager::clear() {
    if (stepping_ > 0) {
        // Called from inside a step: drop everything once the step is over.
        for (auto& entry : entries_) {
            for (Element& el : entry->actions) {
                if (!el.removed) {
                    el.removed = true;
                    --entry->live;
                    markDirty(*entry);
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
