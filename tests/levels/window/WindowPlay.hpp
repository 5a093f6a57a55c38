// Playing the window through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s, and
// the tools used one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "RubPlay.hpp"
#include "window/Phase_7.hpp"

namespace window_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// Where a finger holding a tool may go at the window: y 120 or above.
inline constexpr vel::Rect kFingers{{0, 120}, {1023, 648}};

class WindowPlay {
public:
    explicit WindowPlay(Phase_7* level) : l_(level) {}

    // Waits until the duster rests and the start lock is over.
    void start();
    // Puts the finger down on tool t where it stands (a frame after).
    void pickTool(int t);
    // Rubs spot `s` (0-based) of tool t's task until it is clean; the moves it took.
    int rubSpot(int t, int s, int most = 400);
    // Picks tool t, cleans every spot of its task in order, lifts, and waits until the next tool
    // is in and the lock is over (for the last drop: until the towel is parked).
    void useTool(int t);
    void all();

private:
    Phase_7* l_;
};

using WindowTest = vel::testing::LevelTestOf<Phase_7>;

}  // namespace window_test
