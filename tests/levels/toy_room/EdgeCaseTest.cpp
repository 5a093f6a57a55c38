// The toy room's edge cases: the finger floor under a toy and a ball, a missed ball back on its
// own spot, the side door's one tap, the toys that share a slot in the box, the car's dirt clean
// on the 62nd rub, and the robot's missed hand and leg.
#include <gtest/gtest.h>

#include "ToyRoomPlay.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace toy_room_test {
namespace {

using L = ToyRoomView;
using Robot = toy_room::RobotClose;
using Car = toy_room::CarClose;

// The finger is sent down to y 40, but a touch is raised to the level's floor of 150 and the toy
// rides 40 above the finger, so it must stand at 150 + 40 = 190.
TEST_F(OpenToyRoomTest, AToyDraggedLowRidesAtTheFloorAndForty) {
    ToyRoomPlay play(level);
    seconds(2.1);
    vel::Sprite* toy = level->parts().boxItems[0];
    down(worldCentre(toy));
    frames(1);
    ASSERT_TRUE(level->parts().toyBoxTrip.holding());
    move(play.world({600, 40}));
    frames(1);
    EXPECT_FLOAT_EQ(toy->getPositionY(), 190.0f);
    up(play.world({600, 40}));
    frames(1);
}

// Each test here starts with the side door's one tap already spent and the balls out. The tapped
// point is the middle of the door's rectangle: 177 + 120 / 2 = 237 across and 342 + 130 / 2 = 407
// up.
class BallsOutTest : public OpenToyRoomTest {
protected:
    void SetUp() override {
        OpenToyRoomTest::SetUp();
        jumpTo(L::kBalls);
        tap(ToyRoomPlay(level).world({237, 407}));
        seconds(3.5);
    }
};

TEST_F(BallsOutTest, ABallDraggedLowRidesAtTheFloorAndAMissedOneGoesBackToItsSpot) {
    ToyRoomPlay play(level);
    vel::Sprite* ball = level->parts().balls[0];
    down(worldCentre(ball));
    frames(1);
    ASSERT_TRUE(level->parts().ballCarry.holding());
    EXPECT_TRUE(level->parts().ballGhosts[0]->isVisible()) << "its slot shows";
    move(play.world({600, 40}));
    frames(1);
    // A ball has no lift above the finger, so it stops at the floor itself, 150, where a toy stops
    // at 190.
    EXPECT_FLOAT_EQ(ball->getPositionY(), 150.0f);
    up(play.world({600, 40}));
    frames(1);
    // Spots are numbered from 1 and the array from 0, so balls[0] belongs to ballSpot(1).
    EXPECT_EQ(ball->getPosition(), level->ballSpot(1)) << "its spot, not its slot";
    EXPECT_EQ(ball->getLocalZOrder(), 10);
    EXPECT_FALSE(level->parts().ballGhosts[0]->isVisible());
}

TEST_F(BallsOutTest, TheSideDoorAnswersOneTapOnly) {
    // The one sound counted here comes from the tap in SetUp; the tap below must leave the count
    // at 1.
    EXPECT_EQ(playCount("Washing mashine door open.mp3"), 1);
    EXPECT_FALSE(level->parts().doorTap.armed());
    tap(ToyRoomPlay(level).world({237, 407}));
    seconds(0.5);
    EXPECT_EQ(playCount("Washing mashine door open.mp3"), 1);
    for (int k = 1; k <= toy_room::kBallCount; ++k) {
        EXPECT_EQ(level->parts().balls[static_cast<std::size_t>(k - 1)]->getPosition(),
                  level->ballSpot(k))
            << "ball " << k << " thrown once";
    }
}

TEST_F(OpenToyRoomTest, ToysThreeAndSevenShareTheirSlotInTheBox) {
    const toy_room::Parts& p = level->parts();
    EXPECT_EQ(p.boxItemsInBox[2]->getPosition(), p.boxItemsInBox[6]->getPosition());
    for (std::size_t i = 0; i < p.boxItemsInBox.size(); ++i) {
        for (std::size_t j = i + 1; j < p.boxItemsInBox.size(); ++j) {
            // Indices 2 and 6 are toys 3 and 7. As j starts above i, each pair comes up once, and
            // this one order is enough to skip the shared slot.
            if (i == 2 && j == 6) continue;
            EXPECT_NE(p.boxItemsInBox[i]->getPosition(), p.boxItemsInBox[j]->getPosition())
                << i + 1 << " and " << j + 1;
        }
    }
}

TEST_F(OpenToyRoomTest, TheCarsDirtIsCleanOnTheSixtySecondRub) {
    jumpTo(L::kRepairs);
    ToyRoomPlay car(level);
    // The close-ups come in a fixed order, so the robot is played to its end before the car can be
    // opened.
    car.openRobot();
    car.robot();
    car.openCar();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::CarParts& c = car.carParts();
    down(worldCentre(c.panel.tool(Car::kTowel)));
    frames(1);
    ASSERT_TRUE(c.panel.held());
    // The condition is constant, so nothing but the count ends the rubbing. The finger stays down
    // from the towel's taking through all 62 rubs.
    EXPECT_EQ(rubWhile(worldCentre(c.dirt), 61, [] { return true; }), 61);
    // This fits a loss of 4 a rub from 255: 255 - 61 * 4 = 11, which does not yet count as clean.
    EXPECT_EQ(c.dirt->getOpacity(), 11);
    EXPECT_FALSE(common::isCleaned(c.dirt));
    rubWhile(worldCentre(c.dirt), 1, [] { return true; });
    EXPECT_TRUE(common::isCleaned(c.dirt));
    up(worldCentre(c.dirt));
    frames(1);
    // The towel is home, and is not taken again.
    seconds(0.5);
    down(worldCentre(c.panel.tool(Car::kTowel)));
    frames(1);
    EXPECT_FALSE(c.panel.held());
    up(worldCentre(c.panel.tool(Car::kTowel)));
    frames(1);
}

TEST_F(OpenToyRoomTest, ARobotsMissedHandShowsItsHandAgainAndAMissedLegKeepsItsPiece) {
    jumpTo(L::kRepairs);
    ToyRoomPlay robot(level);
    robot.openRobot();
    robot.robotPieces();
    robot.robotBody();
    robot.robotTaps();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::RobotParts& r = robot.robotParts();
    const view::PanelTools& panel = r.panel;
    // Takes tool t, checks that its ghost shows, and lets go away from the ghosts. The lambda
    // returns nothing because ASSERT_TRUE leaves by a plain return.
    const auto miss = [&](int t) {
        robot.waitForRobotTool(t);
        seconds(0.4);
        down(worldCentre(panel.tool(t)));
        frames(1);
        ASSERT_TRUE(panel.held()) << "robot tool " << t;
        // Hands and leg have consecutive tool numbers, so the first hand maps to ghost 0 and the
        // leg to ghost 2.
        EXPECT_TRUE(r.newPieces[static_cast<std::size_t>(t - Robot::kFirstHand)]->isVisible());
        move(robot.world({700, 650}));
        frames(1);
        up(robot.world({700, 650}));
        frames(1);
    };
    miss(Robot::kFirstHand);
    EXPECT_EQ(panel.tool(Robot::kFirstHand)->pictureName(), "Robot_PanelTool_Hand.png");
    EXPECT_FALSE(r.newPieces[0]->isVisible());
    // Tools answer only in their turn, so both hands must be fitted before the leg can be tried.
    robot.placeRobotTool(Robot::kFirstHand, r.newPieces[0]);
    robot.placeRobotTool(Robot::kSecondHand, r.newPieces[1]);
    miss(Robot::kLeg);
    EXPECT_EQ(panel.tool(Robot::kLeg)->pictureName(), "Robot_Popup_Use_Itm_3.png");
    // Unlike a hand's ghost, which hides after a miss, this one remains visible, and the leg can
    // still be fitted on it.
    EXPECT_TRUE(r.newPieces[2]->isVisible()) << "the leg's ghost stays";
    robot.placeRobotTool(Robot::kLeg, r.newPieces[2]);
    EXPECT_TRUE(panel.finished(Robot::kLeg));
}

}  // namespace
}  // namespace toy_room_test
