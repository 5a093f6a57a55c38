// Level 8 played from its scene's creation to its completion record through the real touch path:
// the dustbin trip, all six tools, the lamps, the floor toys, the tea cup's towel and jigsaw.
#include <gtest/gtest.h>

#include "LivingRoomPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace living_room_test {
namespace {

TEST_F(LivingRoomTest, PlaysThroughToTheCompletionRecord) {
    LivingRoomCleanView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    LivingRoomPlay play(level);

    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    play.useTools();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(level->parts().wallCrack->isVisible()) << "the crack went into the canvas";
    play.lightLamps();
    play.placeToys();
    ASSERT_FALSE(HasFatalFailure());
    play.openCup();
    play.wipeCup();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_8"));
    play.solveJigsaw();

    vel::testing::expectCompletionRecord(8, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_EQ(level->parts().teaCup->pictureName(), "LRoom_TeaCup_2.png");
    EXPECT_FALSE(level->parts().popup->isOpen());
    EXPECT_EQ(level->parts().popup->layer()->getPositionX(), -1000.0f) << "slid away, kept";
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(8);
}

}  // namespace
}  // namespace living_room_test
