// The toy room's mended faults: a second finger never takes a second thing of a family while one
// is in the hand (the toys, the floor toys, the balls, the robot's pieces and chips, the car's
// wheels); one drag of the car's new wheel fits one wheel, whatever places it crosses; the
// helicopter's sound stops when the level goes while it is held.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ToyRoomPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace toy_room_test {
namespace {

using L = ToyRoomView;
using Car = toy_room::CarClose;

// A family of things carried one at a time: how the test brings the level to it, its things
// (two are enough), and whether its piece has one in the hand.
struct Family {
    std::string name;
    int stage = -1;  // the stage jumped to first (none: from the opening)
    std::function<void(ToyRoomView*, ToyRoomPlay&)> reach;
    std::function<std::vector<vel::Sprite*>(ToyRoomView*, ToyRoomPlay&)> things;
    std::function<bool(ToyRoomView*)> holding;
};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

std::vector<Family> families() {
    return {
        {.name = "TheToysForTheBox",
         .reach = [](ToyRoomView*, ToyRoomPlay&) { seconds(2.1); },
         .things = [](ToyRoomView* l, ToyRoomPlay&) -> std::vector<vel::Sprite*> {
             return {l->parts().boxItems[0], l->parts().boxItems[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().toyBoxTrip.holding(); }},
        {.name = "TheFloorToys",
         .reach = [](ToyRoomView*, ToyRoomPlay& play) { play.boxToys(); },
         .things = [](ToyRoomView* l, ToyRoomPlay&) -> std::vector<vel::Sprite*> {
             return {l->parts().floorToys[0], l->parts().floorToys[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().shelf.holding(); }},
        {.name = "TheBalls",
         .stage = L::kBalls,
         .reach =
             [](ToyRoomView*, ToyRoomPlay& play) {
                 tap(play.world({237, 407}));
                 seconds(3.5);
             },
         .things = [](ToyRoomView* l, ToyRoomPlay&) -> std::vector<vel::Sprite*> {
             return {l->parts().balls[0], l->parts().balls[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().ballCarry.holding(); }},
        {.name = "TheRobotsBrokenPieces",
         .stage = L::kRepairs,
         .reach = [](ToyRoomView*, ToyRoomPlay& play) { play.openRobot(); },
         .things = [](ToyRoomView*, ToyRoomPlay& play) -> std::vector<vel::Sprite*> {
             return {play.robotParts().brokenPieces[0], play.robotParts().brokenPieces[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().popupBinTrip.holding(); }},
        {.name = "TheRobotsChips",
         .stage = L::kRepairs,
         .reach =
             [](ToyRoomView*, ToyRoomPlay& play) {
                 play.openRobot();
                 play.robotPieces();
                 play.robotBody();
                 play.robotTaps();
                 play.robotLimbs();
                 tap(worldCentre(play.robotParts().circuit));
                 seconds(2.05);
             },
         .things = [](ToyRoomView*, ToyRoomPlay& play) -> std::vector<vel::Sprite*> {
             return {play.robotParts().dirtyChips[0], play.robotParts().dirtyChips[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().popupBinTrip.holding(); }},
        {.name = "TheCarsWheels",
         .stage = L::kRepairs,
         .reach =
             [](ToyRoomView*, ToyRoomPlay& play) {
                 play.openRobot();
                 play.robot();
                 play.openCar();
                 play.carTowel();
             },
         .things = [](ToyRoomView*, ToyRoomPlay& play) -> std::vector<vel::Sprite*> {
             return {play.carParts().damagedWheels[0], play.carParts().damagedWheels[1]};
         },
         .holding = [](ToyRoomView* l) { return l->parts().popupBinTrip.holding(); }},
    };
}

class SecondFingerTest : public OpenToyRoomTest, public ::testing::WithParamInterface<Family> {};

TEST_P(SecondFingerTest, LeavesTheHeldThingToTheFirstAndTakesNoOther) {
    const Family& family = GetParam();
    ToyRoomPlay play(level);
    if (family.stage >= 0) jumpTo(family.stage);
    family.reach(level, play);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<vel::Sprite*> things = family.things(level, play);
    vel::Sprite* first = things[0];
    vel::Sprite* second = things[1];
    const vel::Vec2 firstHome = first->getPosition();
    const vel::Vec2 secondHome = second->getPosition();
    const int secondZ = second->getLocalZOrder();
    ASSERT_TRUE(common::isTakeable(second));

    down(worldCentre(first), 0);
    frames(1);
    ASSERT_TRUE(family.holding(level));
    move(worldCentre(first) + vel::Vec2{30, 30}, 0);
    frames(1);
    const vel::Vec2 held = first->getPosition();

    // A second finger on the other one, then moving: nothing of it is taken.
    down(worldCentre(second), 1);
    frames(1);
    move(worldCentre(second) + vel::Vec2{-40, 20}, 1);
    frames(1);
    EXPECT_EQ(second->getPosition(), secondHome);
    EXPECT_EQ(second->getLocalZOrder(), secondZ);
    EXPECT_TRUE(common::isTakeable(second)) << "not marked in the hand";
    EXPECT_EQ(first->getPosition(), held) << "the second finger does not move the first thing";
    up(worldCentre(second), 1);
    frames(1);
    EXPECT_TRUE(family.holding(level)) << "the first finger still holds its thing";

    // The first finger's release takes its thing home; then the other may be taken.
    up(worldCentre(first), 0);
    frames(1);
    seconds(0.5);
    EXPECT_FALSE(family.holding(level));
    EXPECT_TRUE(common::isTakeable(first));
    // Home again (a floor toy where its idle action has taken it since).
    EXPECT_LT(first->getPosition().distance(firstHome),
              family.name == "TheFloorToys" ? 30.0f : 0.5f);
    EXPECT_EQ(second->getPosition(), secondHome);
    down(worldCentre(second), 0);
    frames(1);
    EXPECT_TRUE(family.holding(level));
    up(worldCentre(second), 0);
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(Families, SecondFingerTest, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             return info.param.name;
                         });

TEST_F(OpenToyRoomTest, OneDragOfTheNewWheelFitsOneWheelWhateverPlacesItCrosses) {
    ToyRoomPlay play(level);
    jumpTo(L::kRepairs);
    play.openRobot();
    play.robot();
    play.openCar();
    play.carTowel();
    play.carWheels();
    play.fitCarParts();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::CarParts& p = play.carParts();
    const view::PanelTools& panel = p.panel;
    waitFor([&] { return panel.ready(Car::kNewWheel); }, 2.0);
    const auto fitted = [&p] {
        int n = 0;
        for (const vel::Sprite* ghost : p.wheelGhosts) n += common::isTakeable(ghost) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(fitted(), 0);
    // One drag over every place, one after the other, and back over them.
    vel::Vec2 finger = worldCentre(panel.tool(Car::kNewWheel));
    down(finger);
    frames(1);
    ASSERT_TRUE(panel.held());
    for (const int g : {2, 3, 1, 3, 2}) {
        const vel::Vec2 to = worldCentre(p.wheelGhosts[static_cast<std::size_t>(g - 1)]);
        moveWhile(finger, to, 12, [] { return true; });
        finger = to;
    }
    up(finger);
    frames(1);
    EXPECT_EQ(fitted(), 1) << "a wheel each drag";
    EXPECT_FALSE(panel.finished(Car::kNewWheel));
    // The others each take a drag of their own.
    for (const int g : {3, 1}) play.newWheel(g);
    EXPECT_EQ(fitted(), 3);
    EXPECT_TRUE(panel.finished(Car::kNewWheel));
}

TEST_F(OpenToyRoomTest, TheHelicoptersSoundStopsWhenTheLevelGoesWhileItIsHeld) {
    ToyRoomPlay play(level);
    play.boxToys();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* helicopter = level->parts().floorToys[toy_room::kHelicopter - 1];
    down(worldCentre(helicopter), 0);
    frames(1);
    ASSERT_TRUE(level->parts().shelf.holding());
    ASSERT_TRUE(effectPlaying("HelicopterSound.mp3"));
    EXPECT_EQ(common::loopsOf(level), 1);
    vel::testing::expectLeavingSilences<ToyRoomView>(level->panel, "HelicopterSound.mp3");
}

TEST_F(OpenToyRoomTest, TheHelicoptersSoundStopsAtItsReleaseAndItsPlacement) {
    ToyRoomPlay play(level);
    play.boxToys();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* helicopter = level->parts().floorToys[toy_room::kHelicopter - 1];
    down(worldCentre(helicopter), 0);
    frames(1);
    ASSERT_TRUE(effectPlaying("HelicopterSound.mp3"));
    up(worldCentre(helicopter), 0);
    frames(1);
    EXPECT_FALSE(effectPlaying("HelicopterSound.mp3"));
    EXPECT_EQ(common::loopsOf(level), 0);
    EXPECT_EQ(helicopter->pictureName(), "Toy_Floor_Toy_4.png");
    seconds(0.5);
    EXPECT_TRUE(play.carryOnto(helicopter, level->parts().shelfGhosts[toy_room::kHelicopter - 1],
                               vel::Vec2{0, 40},
                               [this] { return level->parts().shelf.holding(); }));
    EXPECT_FALSE(effectPlaying("HelicopterSound.mp3"));
    EXPECT_EQ(common::loopsOf(level), 0);
}

}  // namespace
}  // namespace toy_room_test
