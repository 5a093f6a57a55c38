// The dust puff: a throttle on the dust particle itself. A puff goes through only while the
// particle runs no action: it starts the delay on it, moves it and restarts it.
#pragma once

#include "common/Throttle.hpp"
#include "vel/Math.hpp"

namespace vel {
class ParticleSystem;
}

namespace view {

class DustPuff {
public:
    void on(vel::ParticleSystem* dust, float seconds);
    // True (and the dust restarted at `at`) when the throttle let it through.
    bool puffAt(vel::Vec2 at);
    // The dust moved to `at` without a puff (it follows a tool).
    void follow(vel::Vec2 at);
    // The throttle's delay ends (every action of the dust stops): the next puff goes through.
    void stop() { gate_.end(); }
    // The dust waits at the parking point.
    void park();
    bool open() const { return gate_.open(); }

private:
    vel::ParticleSystem* dust_ = nullptr;
    common::Throttle gate_;
};

}  // namespace view
