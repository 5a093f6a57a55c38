// Playing the swimming pool through the real touch path: the test driver's finger at window
// points (the whole layer is 0.8 across, so every level point goes through the layer's scale),
// its clock stepped in frames of 1/60 s, and the stages played one after another with the
// geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "Detail.hpp"
#include "LevelTest.hpp"
#include "SkimmerJar.hpp"
#include "Trowel.hpp"
#include "swimming_pool/SwimmingPool.hpp"
#include "view_frame/ViewLevel.hpp"

namespace swimming_pool_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

using L = SwimmingPool;

// The hit node from the finger, tool by tool (the tray's from their rows).
inline constexpr vel::Vec2 kTongsHit{-30.0f, -100.0f};
inline constexpr vel::Vec2 kJarHit{-10.0f, -80.0f};
inline constexpr vel::Vec2 kTrowelHit{-50.0f, 0.0f};
// The tongs from the finger, and a carried piece of junk.
inline constexpr vel::Vec2 kTongsLift{0.0f, 40.0f};
inline constexpr vel::Vec2 kJunkLift{0.0f, 40.0f};

class PoolPlay {
public:
    explicit PoolPlay(SwimmingPool* level) : l_(level) {}

    void fishLitter();
    void binJunk();
    void skimDust();
    // The five rub tools, each from its entry to the next one's.
    void useRubTools();
    void fillCracks();
    void decorate();
    void all();

    // The window point of a level point.
    vel::Vec2 world(vel::Vec2 levelPoint) const { return toWorld(l_, levelPoint); }
    // The window point of the finger that puts a hit node `hit` from it onto `target` (a level
    // point).
    vel::Vec2 fingerFor(vel::Vec2 hit, vel::Vec2 target) const { return world(target - hit); }
    // Waits until tool k stands still at its rest place and may be taken.
    void waitForTool(int k);
    // With the tongs (empty, at rest): catches litter item k and drops it onto the arrow.
    void binLitter(int k);
    // Carries junk item k onto the arrow over the dustbin (and lifts the finger).
    void carryJunk(int k);
    // Uses tray tool t on all its targets, from the pick to its exit.
    void useRubTool(int t);
    // The trowel dips into the tub and then fills crack c.
    void dipAndFill(int c);
    // Taps icon k of the decoration panel.
    void tapIcon(int k);

    const swimming_pool::Parts& parts() const { return l_->parts(); }
    vel::Sprite* tool(int k) const { return parts().tools[static_cast<std::size_t>(k - 1)]; }

private:
    SwimmingPool* l_;
};

// The level tests' fixture with the pool opened on demand, and with it opened before each test.
using PoolTest = vel::testing::LevelTestOf<SwimmingPool>;

}  // namespace swimming_pool_test
