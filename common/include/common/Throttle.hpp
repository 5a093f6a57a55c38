// Throttles: a delay action on a guard node gates something repeated (a rub sound, a frame
// animation): it may happen only while the node runs no action, and happening starts the delay
// again. A throttle has a guard node of its own, or uses the one a level names (its background,
// its layer), which then also gates it with whatever else runs there.
#pragma once

namespace vel {
class Node;
}

namespace common {

class Throttle {
public:
    // A throttle of `seconds` on a guard node of its own, an invisible child of `owner`.
    void create(vel::Node* owner, float seconds);
    // A throttle of `seconds` on `guard`.
    void on(vel::Node* guard, float seconds);

    // True (and the delay started) when the guard runs no action.
    bool pass();
    // `pass`, with `sound` played when it passes.
    bool play(const char* sound);
    // The gate closed for `seconds` without anything happening.
    void hold(float seconds);
    // The delay ended at once (every action of the guard stops): the next pass goes through.
    void end();
    bool open() const;
    vel::Node* guard() const { return guard_; }

private:
    vel::Node* guard_ = nullptr;
    float seconds_ = 0.0f;
};

// Ending a rub (task done or tool released): the throttle ends and every sound effect stops.
void endRubbing(Throttle& throttle);

}  // namespace common
