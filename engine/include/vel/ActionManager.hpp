// The action manager: every running action, grouped by target node, advanced once per frame by the
// director. Game code reaches it through Node (runAction, stopAllActions, ...); the director and
// tests use it directly.
//
// An action advances only while its target runs (in the running scene and not paused). Actions
// added while a frame's update is in progress take their first step on the next frame. An action
// that finishes is removed in the step in which it finishes, so counts are exact. Actions stopped
// while the manager is stepping (from a callback) are stopped at once and freed after the step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vel/Action.hpp"
#include "vel/Time.hpp"

namespace vel {

class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (start() is called at once); returns a non-owning handle.
    Action* addAction(ActionPtr action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Every action not yet finished, on every target.
    std::size_t totalRunningActions() const;

    // Marks the start and end of a frame's update: actions added in between wait for the next.
    void beginFrame();
    void endFrame();
    // Advances every action of every running target by dt ticks.
    void update(Ticks dt);

    // Drops every action without calling back into game code (director reset).
    void clear();

private:
    struct Element {
        ActionPtr action;
        bool removed = false;
        bool fresh = false;  // added during the current frame's update
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Element> actions;
        std::size_t live = 0;  // elements not removed
        bool listed = false;   // holds removed elements and stands in dirty_
        bool gone = false;     // emptied: out of byTarget_, swept out of entries_ later
    };

    Entry* find(const Node* target) const;
    void removeElement(Entry& entry, std::size_t index);
    void markDirty(Entry& entry);
    // Frees the removed elements of the entries in dirty_ (only those, so that removing one
    // node's actions costs its own actions, not the whole scene's), and sweeps emptied entries
    // out of entries_ once they are half of it.
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // in order of first action, for determinism
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Entry*> dirty_;  // entries with removed elements, waiting for compact()
    std::size_t gone_ = 0;       // emptied entries still standing in entries_
    bool inFrame_ = false;
    bool anyFresh_ = false;  // an element was added during the current frame's update
    int stepping_ = 0;       // > 0 while update() runs; removals then wait for compact()
};

}  // namespace vel
