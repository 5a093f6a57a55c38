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
    struct Slot {
        ActionPtr action;
        const void* nextRead = nullptr;  // Action::nextRead after its last step
        bool removed = false;
        bool fresh = false;  // added during the current frame's update
    };
    // One target's actions, in the order they were added. Entries lie side by side, so a frame's
    // step reads them in one sweep, and the first action stands in the entry itself (most nodes
    // run one).
    struct Entry {
        Node* target = nullptr;
        std::uint32_t live = 0;  // slots not removed
        bool listed = false;     // holds removed slots and stands in dirty_
        bool gone = false;       // emptied: out of byTarget_, swept out of entries_ later
        std::unique_ptr<std::vector<Slot>> rest;  // the second and later actions, if any
        Slot first;  // no action when the entry holds none (declared last: freed first)

        std::size_t size() const { return first.action ? 1 + (rest ? rest->size() : 0) : 0; }
        Slot& operator[](std::size_t i) { return i == 0 ? first : (*rest)[i - 1]; }
        const Slot& operator[](std::size_t i) const { return i == 0 ? first : (*rest)[i - 1]; }
        void push(Slot slot);
        // Moves the removed slots' actions to `graveyard` (in order), keeping the others.
        void sweep(std::vector<ActionPtr>& graveyard);
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The index of the target's entry in entries_, or kNone.
    std::size_t find(const Node* target) const;
    // Entries are named by index: callbacks may add entries and move them all.
    void removeElement(std::size_t entry, std::size_t index);
    void markDirty(std::size_t entry);
    // Frees the removed slots of the entries in dirty_ (only those, so that removing one node's
    // actions costs its own actions, not the whole scene's), and sweeps emptied entries out of
    // entries_ once they are half of it.
    void compact();

    std::vector<Entry> entries_;  // in order of first action, for determinism
    std::unordered_map<const Node*, std::size_t> byTarget_;  // index into entries_
    std::vector<std::size_t> dirty_;  // entries with removed slots, waiting for compact()
    std::size_t gone_ = 0;            // emptied entries still standing in entries_
    bool inFrame_ = false;
    bool anyFresh_ = false;  // a slot was added during the current frame's update
    int stepping_ = 0;       // > 0 while update() runs; removals then wait for compact()
};

}  // namespace vel
