// Leaving the big room through the panel's home button while something is in hand: the spray
// bottle's loop stops with the level, and a piece of junk in hand goes with it.
#include <gtest/gtest.h>

#include "BigRoomPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "shell/LevelScreen.hpp"

namespace big_room_test {
namespace {

TEST_F(BigRoomTest, GoingHomeWithTheSprayBottleInHandStopsItsLoop) {
    Phase_6* level = openAtTools();
    ASSERT_NE(level, nullptr);
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kSpray);
    play.rubSpot(Phase_6::kSpray, 0, 10);
    ASSERT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_EQ(common::loopsOf(level), 1);
    vel::testing::expectLeavingSilences<Phase_6>(level->panel, "spray.mp3");
}

TEST_F(BigRoomTest, GoingHomeWithAPieceInHandLeavesNothingBehind) {
    Phase_6* level = openLevel();
    ASSERT_NE(level, nullptr);
    BigRoomPlay(level).start();
    down(worldCentre(level->parts().junk[3]));
    frames(1);
    ASSERT_TRUE(level->parts().junkCarry.drag().held());
    vel::testing::goHomeThroughPanel(level->panel);
    EXPECT_EQ(runningLayer<Phase_6>(), nullptr);
    move({700, 300});
    frames(1);
    up({700, 300});
    seconds(2.0);
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace big_room_test
