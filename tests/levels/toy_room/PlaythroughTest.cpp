// Level 11 played from its scene's creation to its completion record through the real touch
// path: the toy box, the shelf, the robot, the car and the joker in their fixed order, and the
// balls in the order the seeded clock gives.
#include <gtest/gtest.h>

#include "ToyRoomPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace toy_room_test {
namespace {

TEST_F(ToyRoomTest, PlaysThroughToTheCompletionRecord) {
    ToyRoomView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    ToyRoomPlay play(level);

    play.boxToys();
    ASSERT_FALSE(HasFatalFailure());
    play.shelfToys();
    ASSERT_FALSE(HasFatalFailure());
    play.openRobot();
    play.robot();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().roomRobot->pictureName(), "Toy_Repair_Robot_2.png");
    play.openCar();
    play.car();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().roomCar->pictureName(), "Toy_Repair_Car_2.png");
    play.openJoker();
    play.joker();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_11"));
    play.balls();

    vel::testing::expectCompletionRecord(11, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_EQ(level->parts().sideDoor->pictureName(), "Toy_SideDoor_1.png") << "closed again";
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(11);
}

}  // namespace
}  // namespace toy_room_test
