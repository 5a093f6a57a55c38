// Level 13 played from its scene's creation to its completion record through the real touch
// path: the junk, the blower, the plate's brush and soap, the shower, the towel, the sponge, the
// welder's canvas, the punch tool, the water machine, the floor tool, the polish's canvas and a
// tyre chosen from the panel.
#include <gtest/gtest.h>

#include "CarWashPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace car_wash_test {
namespace {

TEST_F(CarWashTest, PlaysThroughToTheCompletionRecord) {
    CarCleanView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    CarWashPlay play(level);

    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    play.blowDust();
    ASSERT_FALSE(HasFatalFailure());
    play.brushDirt();
    ASSERT_FALSE(HasFatalFailure());
    play.showFoams();
    ASSERT_FALSE(HasFatalFailure());
    play.rinseFoams();
    ASSERT_FALSE(HasFatalFailure());
    play.wipeDrops();
    ASSERT_FALSE(HasFatalFailure());
    play.spongeDirt();
    ASSERT_FALSE(HasFatalFailure());
    play.weldCrack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(level->parts().crackPicture->isVisible()) << "the crack went into its canvas";
    play.punchDents();
    ASSERT_FALSE(HasFatalFailure());
    play.dryPuddles();
    ASSERT_FALSE(HasFatalFailure());
    play.sweepFloor();
    ASSERT_FALSE(HasFatalFailure());
    play.polishCar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(level->parts().polishOverlay->isVisible());
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_13"));
    play.chooseTyre(3);

    vel::testing::expectCompletionRecord(13, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_EQ(level->parts().tyreOverlay->pictureName(), "CarClean_Tyre_3.png");
    EXPECT_EQ(level->parts().tyre, 3);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(13);
}

}  // namespace
}  // namespace car_wash_test
