// The scheduler: timers and per-frame updates tied to nodes, advanced once per frame by the
// director. Game code reaches it through Node (scheduleOnce, scheduleEvery, scheduleUpdate, ...).
//
// Rules:
// - A timer counts only the frames in which its node runs (in the running scene and not paused),
//   so time spent covered or paused does not count.
// - Calls land on exact multiples of the interval after the first delay (integer ticks, no drift).
//   A timer whose interval is shorter than a frame is called as many times in a frame as its
//   interval fits; a timer with interval 0 is called once a frame.
// - Timers scheduled while a frame's update is in progress start counting on the next frame.
// - Scheduling a key that is already scheduled on the node replaces the old timer (its remaining
//   calls are dropped) and the new one counts from now. A callback may unschedule or replace its
//   own key; its timer is then never called again.
// - The callback receives the nominal seconds since its previous call (or since scheduling).
// - Order within a frame: per-frame updates first (in order of scheduleUpdate), then timers (in
//   order of scheduling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vel/Time.hpp"

namespace vel {

class Node;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `calls` is the number of calls in all, 0 meaning endless. The first call comes `delay` ticks
    // after scheduling, later ones every `interval` ticks.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                  Ticks interval, std::uint64_t calls, Ticks delay);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Timers only (not the per-frame update).
    void unscheduleAllForTarget(const Node* target);
    std::size_t timerCount() const;

    // Node::update(dt) every frame while the node runs.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void beginFrame();
    void endFrame();
    void update(Ticks dt);

    // Drops everything without calling back into game code (director reset).
    void clear();

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> fn;
        Ticks interval = 0;
        Ticks nextDue = 0;   // in ticks of the timer's own clock
        Ticks lastCall = 0;  // when it was last called (0: scheduling)
        Ticks clock = 0;     // running time counted since scheduling
        std::uint64_t callsLeft = 0;
        bool endless = false;
        bool removed = false;
        bool fresh = false;
    };
    struct Update {
        Node* target = nullptr;
        bool removed = false;
        bool fresh = false;
    };

    void removeTimer(Timer& t);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Node*, std::vector<Timer*>> byTarget_;  // live timers only
    std::vector<Update> updates_;
    bool inFrame_ = false;
    bool anyFresh_ = false;  // a timer or update was added during the current frame's update
    int stepping_ = 0;
    bool needsCompact_ = false;
};

}  // namespace vel
