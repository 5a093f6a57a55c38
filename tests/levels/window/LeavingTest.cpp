// Leaving the window through the panel's home button with the spray bottle in hand: its loop
// stops with the level, and the finger still down goes on harmlessly into level select.
#include <gtest/gtest.h>

#include "WindowPlay.hpp"
#include "common/LoopedSounds.hpp"

namespace window_test {
namespace {

TEST_F(WindowTest, GoingHomeWithTheSprayBottleInHandStopsItsLoop) {
    Phase_7* level = openLevel();
    ASSERT_NE(level, nullptr);
    WindowPlay play(level);
    play.start();
    play.useTool(Phase_7::kDuster);
    play.useTool(Phase_7::kTowel);
    play.pickTool(Phase_7::kSpray);
    play.rubSpot(Phase_7::kSpray, 0, 10);
    ASSERT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_EQ(common::loopsOf(level), 1);
    vel::testing::expectLeavingSilences<Phase_7>(level->panel, "spray.mp3");
}

}  // namespace
}  // namespace window_test
