// Engine time. The frame clock counts integer ticks so that timings are exact: with 60000 ticks a
// second, a 1/60 s frame is 1000 ticks and every duration given in hundredths of a second is a
// whole number of ticks, so a 0.5 s delay ends on exactly the 30th frame and repeating timers
// never drift.
#pragma once

#include <cmath>
#include <cstdint>

namespace vel {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 60000;
inline constexpr Ticks kTicksPerFrame = kTicksPerSecond / 60;

// Seconds to ticks, rounded to the nearest tick; negative durations count as 0.
inline Ticks toTicks(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

inline constexpr double toSeconds(Ticks t) {
    return static_cast<double>(t) / static_cast<double>(kTicksPerSecond);
}

// The wall clock that "seconds since the epoch" readings come from (the ad cadence). By default it
// follows the system clock; tests and scripts switch it to a simulated clock that they set and
// advance, and that also advances with every simulated frame.
class WallClock {
public:
    static WallClock& instance();

    // Whole seconds since the epoch.
    std::int64_t nowSeconds() const;
    // Microseconds since the epoch (the simulated clock: its seconds plus its ticks, whole
    // microseconds), for seeds that must differ from one run to the next yet repeat under a
    // simulated clock.
    std::int64_t nowMicroseconds() const;

    // Switches to the simulated clock starting at `epochSeconds`.
    void setSimulated(std::int64_t epochSeconds);
    void useSystemClock();
    bool isSimulated() const { return simulated_; }
    // Moves the simulated clock forward (no effect on the system clock).
    void advance(double seconds);
    // Called by the director once per frame with the frame's ticks.
    void onFrame(Ticks dt);

private:
    bool simulated_ = false;
    std::int64_t baseSeconds_ = 0;
    Ticks elapsedTicks_ = 0;
};

}  // namespace vel
