/*
 * Tells the time since the epoch, either from the system clock or from a simulated one: a base
 * second plus ticks added by advance() and onFrame(). Those two do nothing while the system clock
 * is in use, and each switch of mode starts the ticks from zero.
 */
#include <chrono>

#include "vel/Time.hpp"

namespace vel {

WallClock& WallClock::instance() {
    static auto* clock = new WallClock();
    return *clock;
}

std::int64_t WallClock::nowSeconds() const {
    if (simulated_) return baseSeconds_ + elapsedTicks_ / kTicksPerSecond;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

std::int64_t WallClock::nowMicroseconds() const {
    if (simulated_) {
        constexpr std::int64_t kMicrosPerSecond = 1'000'000;
        // Whole seconds are split off first, so the remainder times a million stays small and the
        // division loses less than a microsecond.
        const std::int64_t whole = elapsedTicks_ / kTicksPerSecond;
        const std::int64_t part = elapsedTicks_ % kTicksPerSecond;
        return (baseSeconds_ + whole) * kMicrosPerSecond +
               part * kMicrosPerSecond / kTicksPerSecond;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void WallClock::setSimulated(std::int64_t epochSeconds) {
    simulated_ = true;
    baseSeconds_ = epochSeconds;
    elapsedTicks_ = 0;
}

void WallClock::useSystemClock() {
    simulated_ = false;
    baseSeconds_ = 0;
    elapsedTicks_ = 0;
}

void WallClock::advance(double seconds) {
    if (simulated_) elapsedTicks_ += toTicks(seconds);
}

void WallClock::onFrame(Ticks dt) {
    if (simulated_ && dt > 0) elapsedTicks_ += dt;
}

}  // namespace vel
