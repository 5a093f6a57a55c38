// The toy room's close-ups, each step machine on its own: a touch while the robot's close-up
// opens, a tool out of order, a wrong part on a ghost, touches into the car's shrinking layer,
// the seam's end once, and an item of the joker's list chosen only by a tap once it has scrolled.
#include <gtest/gtest.h>

#include "ToyRoomPlay.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace toy_room_test {
namespace {

using L = ToyRoomView;
using Robot = toy_room::RobotClose;
using Car = toy_room::CarClose;
using Joker = toy_room::JokerClose;

class ToyRoomPopupTest : public OpenToyRoomTest {
protected:
    void SetUp() override {
        OpenToyRoomTest::SetUp();
        jumpTo(L::kRepairs);
    }
    // Down on `at`, a frame; whether `held()`; then up there and a frame.
    template <class F>
    bool takes(vel::Vec2 at, F held) {
        down(at);
        frames(1);
        const bool took = held();
        up(at);
        frames(1);
        return took;
    }
};

TEST_F(ToyRoomPopupTest, TheRobotsPiecesWaitUntilItsBinIsIn) {
    ToyRoomPlay robot(level);
    const view::BinTrip& bin = level->parts().popupBinTrip;
    tap(worldCentre(level->parts().roomRobot));
    seconds(1.0);
    ASSERT_TRUE(robot.robotPopup().isOpen());
    vel::Sprite* piece = robot.robotParts().brokenPieces[0];
    // While it grows in and while the bin comes, the pieces are not taken.
    for (const double wait : {0.3, 1.2, 1.0}) {
        seconds(wait);
        EXPECT_FALSE(takes(worldCentre(piece), [&bin] { return bin.holding(); }));
        EXPECT_FALSE(common::isTakeable(piece));
    }
    seconds(0.6);  // 3.1 s after the opening: the bin is in
    EXPECT_TRUE(common::isTakeable(piece));
    EXPECT_TRUE(takes(worldCentre(piece), [&bin] { return bin.holding(); }));
}

TEST_F(ToyRoomPopupTest, TheRobotsToolsAnswerOnlyInTheirTurn) {
    ToyRoomPlay robot(level);
    robot.openRobot();
    robot.robotPieces();
    ASSERT_FALSE(HasFatalFailure());
    const view::PanelTools& panel = robot.robotParts().panel;
    robot.waitForRobotTool(Robot::kBodyTowel);
    seconds(1.0);
    // The brush before the towel's dirt is clean: not taken.
    EXPECT_FALSE(
        takes(worldCentre(panel.tool(Robot::kBodyBrush)), [&panel] { return panel.held(); }));
    EXPECT_EQ(panel.index(), Robot::kBodyTowel);
    EXPECT_TRUE(
        takes(worldCentre(panel.tool(Robot::kBodyTowel)), [&panel] { return panel.held(); }));
    // The cleaned towel leaves the panel for good, away to the right.
    robot.rubWithRobotTool(Robot::kBodyTowel, robot.robotParts().bodyDirtTowel);
    const float placeX = panel.tool(Robot::kBodyTowel)->getPositionX();
    seconds(1.0);
    EXPECT_NEAR(panel.tool(Robot::kBodyTowel)->getPositionX(), placeX + 1500.0f, 1.0f);
    EXPECT_TRUE(common::isUsed(panel.tool(Robot::kBodyTowel)));
}

TEST_F(ToyRoomPopupTest, ARobotsHandOnAnotherHandsGhostIsNotFitted) {
    ToyRoomPlay robot(level);
    robot.openRobot();
    robot.robotPieces();
    robot.robotBody();
    robot.robotTaps();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::RobotParts& r = robot.robotParts();
    const view::PanelTools& panel = r.panel;
    robot.waitForRobotTool(Robot::kFirstHand);
    seconds(0.4);
    const vel::Vec2 place = panel.tool(Robot::kFirstHand)->getPosition();
    // The first hand over the second hand's ghost: held on, then home again at the release.
    EXPECT_FALSE(robot.carryOnto(panel.tool(Robot::kFirstHand), r.newPieces[1], vel::Vec2{0, 0},
                                 [&panel] { return panel.held(); }));
    EXPECT_FALSE(panel.finished(Robot::kFirstHand));
    EXPECT_FALSE(r.newPieces[0]->isVisible()) << "its ghost hides again";
    EXPECT_LT(panel.tool(Robot::kFirstHand)->getPosition().distance(place), 0.5f);
    robot.placeRobotTool(Robot::kFirstHand, r.newPieces[0]);
    EXPECT_TRUE(panel.finished(Robot::kFirstHand));
}

TEST_F(ToyRoomPopupTest, ACarsPartOnTheOtherPartsGhostIsNotFitted) {
    ToyRoomPlay car(level);
    car.openRobot();
    car.robot();
    car.openCar();
    car.carTowel();
    car.carWheels();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::CarParts& c = car.carParts();
    const view::PanelTools& panel = c.panel;
    waitFor([&] { return panel.ready(Car::kFirstPart); }, 2.0);
    // The first part over the second's ghost (its upper right, clear of its own ghost): held on.
    const vel::Vec2 from = worldCentre(panel.tool(Car::kFirstPart));
    const vel::Vec2 over = car.world({500, 330});
    down(from);
    frames(1);
    ASSERT_TRUE(panel.held());
    moveWhile(from, over, 12, [] { return true; });
    ASSERT_TRUE(panel.tool(Car::kFirstPart)
                    ->getBoundingBox()
                    .intersectsRect(c.partGhosts[1]->getBoundingBox()));
    EXPECT_TRUE(panel.held());
    up(over);
    frames(1);
    EXPECT_FALSE(panel.finished(Car::kFirstPart));
    EXPECT_FALSE(common::isTakeable(c.partGhosts[1]));
    // Nor is the second part taken before the first is on.
    EXPECT_FALSE(
        takes(worldCentre(panel.tool(Car::kSecondPart)), [&panel] { return panel.held(); }));
    car.fitCarParts();
    EXPECT_TRUE(panel.finished(Car::kSecondPart));
}

TEST_F(ToyRoomPopupTest, TouchesIntoTheCarsShrinkingLayerDoNothing) {
    ToyRoomPlay car(level);
    car.openRobot();
    car.robot();
    car.openCar();
    car.carTowel();
    car.carWheels();
    car.fitCarParts();
    for (const int g : {2, 3}) car.newWheel(g);
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::CarParts& c = car.carParts();
    const int toySounds = playCount("ToySound.mp3");
    car.newWheel(1);
    // While it shrinks, every touch on what it shows finds nothing to take.
    for (int f = 0; f < 6; ++f) {
        seconds(0.3);
        for (const vel::Sprite* node :
             {c.panel.tool(Car::kNewWheel), c.panel.tool(Car::kTowel), c.wheelGhosts[0], c.floor}) {
            EXPECT_FALSE(takes(worldCentre(node), [&c] { return c.panel.held(); }));
        }
    }
    seconds(0.5);
    EXPECT_FALSE(car.carPopup().isOpen());
    EXPECT_EQ(level->parts().roomCar->pictureName(), "Toy_Repair_Car_2.png");
    EXPECT_EQ(playCount("ToySound.mp3"), toySounds) << "no toy of the room answered";
    car.openJoker();
    EXPECT_TRUE(car.jokerPopup().isOpen()) << "the joker's turn, once";
}

TEST_F(ToyRoomPopupTest, TheSeamsEndComesOnceAndTheListChoosesOnlyByATap) {
    ToyRoomPlay joker(level);
    joker.openRobot();
    joker.robot();
    joker.openCar();
    joker.car();
    joker.openJoker();
    joker.jokerCut();
    joker.jokerPatch();
    joker.stapleSeam();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::JokerParts& j = joker.jokerParts();
    EXPECT_EQ(playCount("Stapler Sound Effect.mp3"), toy_room::kStapleCount);
    // The stapler has gone: a touch where it stood and over the last mark staples nothing more.
    const vel::Sprite* last = j.stapleMarks[toy_room::kStapleCount - 1];
    down(worldCentre(j.panel.tool(Joker::kStapler)));
    frames(1);
    EXPECT_FALSE(j.panel.held());
    move(worldCentre(last));
    frames(1);
    up(worldCentre(last));
    frames(1);
    seconds(2.1);
    EXPECT_EQ(playCount("Stapler Sound Effect.mp3"), toy_room::kStapleCount);
    for (const vel::Sprite* thumb : j.mainThumbs) {
        EXPECT_FLOAT_EQ(thumb->getScale(), 1.0f);
        EXPECT_TRUE(common::isTakeable(thumb));
    }

    // The first category: its list takes no touch while it slides in and scrolls.
    const vel::Sprite* cloth = j.clothes[0];
    const int before = cloth->getOpacity();
    ASSERT_NE(before, 255);
    tap(worldCentre(j.mainThumbs[0]));
    seconds(1.8);
    tap(joker.subThumbAt(5));
    EXPECT_EQ(cloth->getOpacity(), before) << "a tap while the list scrolls";
    seconds(0.8);
    // A drag on the list scrolls it and chooses nothing; a tap, wherever the list stands, does.
    const vel::Vec2 from = joker.subThumbAt(5);
    down(from);
    frames(1);
    moveWhile(from, from + vel::Vec2{0, 60}, 6, [] { return true; });
    up(from + vel::Vec2{0, 60});
    frames(1);
    EXPECT_EQ(cloth->getOpacity(), before) << "a drag";
    seconds(1.0);
    tap(joker.subThumbAt(5));
    EXPECT_EQ(cloth->getOpacity(), 255);
}

}  // namespace
}  // namespace toy_room_test
