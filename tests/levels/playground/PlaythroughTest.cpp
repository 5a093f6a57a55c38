// Level 16 played from its scene's creation to its completion record through the real touch path:
// the junk, the vacuum, the towel, the five close-ups in their order, the ride hammer on rides 6
// to 9 and the floor remover.
#include <gtest/gtest.h>

#include "PlaygroundPlay.hpp"
#include "shell/Globals.hpp"
#include "vel/Store.hpp"

namespace playground_test {
namespace {

TEST_F(PlaygroundTest, PlaysThroughToTheCompletionRecord) {
    PlayGround* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    PlaygroundPlay play(level);

    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    play.vacuum();
    ASSERT_FALSE(HasFatalFailure());
    play.towel();
    ASSERT_FALSE(HasFatalFailure());
    play.bench();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().rides[0]->pictureName(), "PlayGroundRitem_1_2.png");
    play.crackedSlide();
    ASSERT_FALSE(HasFatalFailure());
    play.netStand();
    ASSERT_FALSE(HasFatalFailure());
    play.handleSlide();
    ASSERT_FALSE(HasFatalFailure());
    play.swing();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(level->parts().swingDone->isVisible());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    play.hammerRides();
    ASSERT_FALSE(HasFatalFailure());
    for (int c = 6; c <= 9; ++c) {
        EXPECT_EQ(level->parts().rides[static_cast<std::size_t>(c - 1)]->pictureName(),
                  "PlayGroundRitem_" + std::to_string(c) + "_5.png");
    }
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_16"));
    play.floorRemover();

    vel::testing::expectCompletionRecord(16, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    vel::testing::expectRecordKeptOnDisk(16);
}

}  // namespace
}  // namespace playground_test
