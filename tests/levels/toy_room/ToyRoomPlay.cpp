#include "ToyRoomPlay.hpp"

#include <vector>

#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"

namespace toy_room_test {

using L = ToyRoomView;
using Robot = toy_room::RobotClose;
using Car = toy_room::CarClose;
using Joker = toy_room::JokerClose;

namespace {

// Carried things ride this far above the finger: the toys; the balls and the close-ups' junk
// ride at the finger.
constexpr vel::Vec2 kToyLift{0, 40};
constexpr vel::Vec2 kNoLift{0, 0};

}  // namespace

vel::Vec2 ToyRoomPlay::world(vel::Vec2 levelPoint) const {
    return toWorld(l_, levelPoint);
}

void ToyRoomPlay::boxToys() {
    ASSERT_EQ(l_->stage(), L::kToyBox);
    seconds(2.1);  // the first ToolCome at 1 s, the toy box's entry 1 s
    const view::BinTrip& trip = l_->parts().toyBoxTrip;
    for (int k = 1; k <= toy_room::kBoxToyCount; ++k) {
        EXPECT_TRUE(carryOnto(l_->parts().boxItems[static_cast<std::size_t>(k - 1)],
                              l_->frame.arrow, kToyLift, [&trip] { return trip.holding(); }))
            << "toy " << k;
        seconds(0.7);  // its copy's hop into the box
        EXPECT_EQ(trip.binned(), k);
    }
    EXPECT_EQ(l_->stage(), L::kShelf);
    seconds(1.6);  // the box leaves; the floor toys come alive
}

void ToyRoomPlay::shelfToys() {
    ASSERT_EQ(l_->stage(), L::kShelf);
    const view::GhostCarry& shelf = l_->parts().shelf;
    for (int k = 1; k <= toy_room::kShelfToyCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_TRUE(carryOnto(l_->parts().floorToys[i], l_->parts().shelfGhosts[i], kToyLift,
                              [&shelf] { return shelf.holding(); }))
            << "floor toy " << k;
    }
    EXPECT_EQ(shelf.placed(), toy_room::kShelfToyCount);
    EXPECT_EQ(l_->stage(), L::kRepairs);
    seconds(1.1);
}

void ToyRoomPlay::openRobot() {
    tap(worldCentre(l_->parts().roomRobot));
    seconds(1.0);
    ASSERT_TRUE(robotPopup().isOpen());
    seconds(3.05);  // the pop-in; the bin comes 2 s after the opening, in 1 s
}

// The robot's tool t in play, shown, and the hand free (the last tool's exit is over).
void ToyRoomPlay::waitForRobotTool(int t) {
    const view::PanelTools& panel = robotParts().panel;
    waitFor([&] { return panel.ready(t) && panel.tools.drag().idle(); }, 3.0);
    ASSERT_TRUE(panel.ready(t)) << "robot tool " << t;
}

void ToyRoomPlay::rubWithRobotTool(int t, vel::Sprite* dirt) {
    const view::PanelTools& panel = robotParts().panel;
    waitForRobotTool(t);
    seconds(1.0);  // it grows in
    down(worldCentre(panel.tool(t)));
    frames(1);
    ASSERT_TRUE(panel.held()) << "robot tool " << t;
    rubWhile(worldCentre(dirt), 100, [dirt] { return !common::isCleaned(dirt); });
    EXPECT_TRUE(common::isCleaned(dirt)) << "robot tool " << t;
    up(world({500, 500}));
    frames(1);
}

void ToyRoomPlay::placeRobotTool(int t, const vel::Node* ghost) {
    const view::PanelTools& panel = robotParts().panel;
    waitForRobotTool(t);
    seconds(0.4);  // it grows in
    EXPECT_TRUE(carryOnto(panel.tool(t), ghost, kNoLift, [&panel] { return panel.held(); }))
        << "robot tool " << t;
    EXPECT_TRUE(panel.finished(t)) << "robot tool " << t << " not fitted";
}

void ToyRoomPlay::binAll(const std::vector<vel::Sprite*>& items, const char* what) {
    const view::BinTrip& bin = l_->parts().popupBinTrip;
    const int before = bin.binned();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(carryOnto(items[i], l_->frame.arrow, kNoLift, [&bin] { return bin.holding(); }))
            << what << " " << i + 1;
        seconds(0.7);  // its copy's hop into the bin
    }
    EXPECT_EQ(bin.binned(), before + static_cast<int>(items.size())) << what;
}

void ToyRoomPlay::robotPieces() {
    const toy_room::RobotParts& p = robotParts();
    binAll({p.brokenPieces[0], p.brokenPieces[1], p.brokenPieces[2]}, "broken piece");
}

void ToyRoomPlay::robotBody() {
    rubWithRobotTool(Robot::kBodyTowel, robotParts().bodyDirtTowel);
    rubWithRobotTool(Robot::kBodyBrush, robotParts().bodyDirtBrush);
}

void ToyRoomPlay::robotTaps() {
    const toy_room::RobotParts& p = robotParts();
    for (int k = 4; k <= 6; ++k) {
        tap(worldCentre(p.brokenPieces[static_cast<std::size_t>(k - 1)]));
        EXPECT_FALSE(p.brokenPieces[static_cast<std::size_t>(k - 1)]->isVisible())
            << "piece " << k << " mended";
    }
}

void ToyRoomPlay::robotLimbs() {
    const toy_room::RobotParts& p = robotParts();
    for (int t = Robot::kFirstHand; t <= Robot::kLeg; ++t) {
        placeRobotTool(t, p.newPieces[static_cast<std::size_t>(t - Robot::kFirstHand)]);
    }
}

void ToyRoomPlay::robotCircuit() {
    const toy_room::RobotParts& p = robotParts();
    tap(worldCentre(p.circuit));
    seconds(2.05);  // the chips 1 s later, the bin in 1 s more
    binAll({p.dirtyChips.begin(), p.dirtyChips.end()}, "dirty chip");
    rubWithRobotTool(Robot::kCircuitTowel, p.circuitDirtTowel);
    rubWithRobotTool(Robot::kCircuitBrush, p.circuitDirtBrush);
    for (int t = Robot::kFirstChip; t <= Robot::kLastChip; ++t) {
        placeRobotTool(t, p.chipGhosts[static_cast<std::size_t>(t - Robot::kFirstChip)]);
    }
    seconds(1.6);  // the circuit's close-up shrinks away; the front part comes
}

void ToyRoomPlay::robot() {
    robotPieces();
    robotBody();
    robotTaps();
    robotLimbs();
    robotCircuit();
    placeRobotTool(Robot::kFrontPart, robotParts().frontGhost);
    seconds(2.6);  // the fade, the shrink and the hand-over
    EXPECT_FALSE(robotPopup().isOpen());
    seconds(1.0);  // the car answers once the hand shows at it
}

void ToyRoomPlay::openCar() {
    tap(worldCentre(l_->parts().roomCar));
    seconds(1.0);
    ASSERT_TRUE(carPopup().isOpen());
    seconds(0.6);  // the towel fades in
}

void ToyRoomPlay::carTowel() {
    const toy_room::CarParts& p = carParts();
    down(worldCentre(p.panel.tool(Car::kTowel)));
    frames(1);
    ASSERT_TRUE(p.panel.held());
    rubWhile(worldCentre(p.dirt), 100, [&p] { return !common::isCleaned(p.dirt); });
    EXPECT_TRUE(common::isCleaned(p.dirt));
    up(world({500, 500}));
    frames(1);
    seconds(1.3);  // the bin comes in 0.2 s later, in 1 s
}

void ToyRoomPlay::carWheels() {
    const toy_room::CarParts& p = carParts();
    binAll({p.damagedWheels.begin(), p.damagedWheels.end()}, "wheel");
}

void ToyRoomPlay::fitCarParts() {
    const view::PanelTools& panel = carParts().panel;
    for (int t = Car::kFirstPart; t <= Car::kSecondPart; ++t) {
        waitFor([&] { return panel.ready(t); }, 2.0);
        EXPECT_TRUE(carryOnto(panel.tool(t),
                              carParts().partGhosts[static_cast<std::size_t>(t - Car::kFirstPart)],
                              kNoLift, [&panel] { return panel.held(); }))
            << "car part " << t;
    }
}

void ToyRoomPlay::newWheel(int g) {
    const toy_room::CarParts& p = carParts();
    const view::PanelTools& panel = p.panel;
    waitFor([&] { return panel.ready(Car::kNewWheel); }, 2.0);
    EXPECT_TRUE(carryOnto(panel.tool(Car::kNewWheel),
                          p.wheelGhosts[static_cast<std::size_t>(g - 1)], kNoLift,
                          [&panel] { return panel.held(); }))
        << "wheel place " << g;
    EXPECT_TRUE(common::isTakeable(p.wheelGhosts[static_cast<std::size_t>(g - 1)]));
    frames(1);
}

void ToyRoomPlay::car() {
    carTowel();
    carWheels();
    fitCarParts();
    // A wheel each drag: the place nearest the panel first, so that no drag crosses another.
    for (const int g : {2, 3, 1}) newWheel(g);
    seconds(2.1);  // the shrink, the fade, the hand-over
    EXPECT_FALSE(carPopup().isOpen());
}

void ToyRoomPlay::openJoker() {
    tap(world({767, 480}));
    seconds(1.0);
    ASSERT_TRUE(jokerPopup().isOpen());
    seconds(1.6);  // the pop-in
}

void ToyRoomPlay::stapleSeam() {
    const toy_room::JokerParts& p = jokerParts();
    const view::PanelTools& panel = p.panel;
    waitFor([&] { return panel.ready(Joker::kStapler); }, 2.0);
    down(worldCentre(panel.tool(Joker::kStapler)));
    frames(1);
    ASSERT_TRUE(panel.held());
    for (int k = 1; k <= toy_room::kStapleCount; ++k) {
        const vel::Sprite* mark = p.stapleMarks[static_cast<std::size_t>(k - 1)];
        // The stapler's hit node stands 75 left of and 15 above the finger.
        const vel::Vec2 finger = worldCentre(mark) + world({75, -15}) - world({0, 0});
        rubWhile(finger, 60, [mark] { return !common::isUsed(mark); });
        EXPECT_TRUE(common::isUsed(mark)) << "mark " << k;
    }
    up(world({500, 500}));
    frames(1);
}

vel::Vec2 ToyRoomPlay::subThumbAt(int j) const {
    return worldCentre(jokerParts().subThumbs[static_cast<std::size_t>(j - 1)]);
}

void ToyRoomPlay::dress(int m, int j, bool last) {
    const toy_room::JokerParts& p = jokerParts();
    tap(worldCentre(p.mainThumbs[static_cast<std::size_t>(m - 1)]));
    EXPECT_EQ(p.dressCategory, m);
    seconds(2.6);  // the list slides in and scrolls to its bottom
    tap(subThumbAt(j));
    EXPECT_EQ(p.clothes[static_cast<std::size_t>(m - 1)]->getOpacity(), 255) << "category " << m;
    seconds(0.35);
    if (last) return;
    tap(worldCentre(p.categoryDoneButton));
    seconds(2.1);  // the list slides off, the thumbs come back
}

void ToyRoomPlay::jokerCut() {
    const view::PanelTools& panel = jokerParts().panel;
    down(worldCentre(panel.tool(Joker::kCutter)));
    frames(1);
    ASSERT_TRUE(panel.held());
    const vel::Vec2 from = worldCentre(panel.tool(Joker::kCutter));
    moveWhile(from, world({353, 211}), 12, [&panel] { return panel.held(); });
    EXPECT_FALSE(panel.held()) << "the cut";
    up(world({353, 211}));
    frames(1);
    seconds(2.6);  // the snips, the patch board, the patch fades in
}

void ToyRoomPlay::jokerPatch() {
    const view::PanelTools& panel = jokerParts().panel;
    EXPECT_TRUE(carryOnto(panel.tool(Joker::kPatch), jokerParts().patchGhost, kNoLift, [&panel] {
        return panel.held();
    })) << "the patch";
}

void ToyRoomPlay::jokerRepair() {
    jokerCut();
    jokerPatch();
    stapleSeam();
    seconds(2.1);  // the board shrinks away, the category thumbs grow in
}

void ToyRoomPlay::joker() {
    const toy_room::JokerParts& p = jokerParts();
    jokerRepair();
    for (int m = 1; m <= toy_room::kClothCount; ++m) dress(m, 5, m == toy_room::kClothCount);
    ASSERT_TRUE(p.finishDoneButton->isVisible());
    tap(worldCentre(p.finishDoneButton));
    seconds(2.1);  // the shrink, the fade, the hand-over
    EXPECT_FALSE(jokerPopup().isOpen());
    EXPECT_EQ(l_->stage(), L::kBalls);
    seconds(1.1);
}

void ToyRoomPlay::balls() {
    ASSERT_EQ(l_->stage(), L::kBalls);
    tap(world({237, 407}));
    seconds(3.4);  // the balls jump out and wait on their spots
    const view::GhostCarry& carry = l_->parts().ballCarry;
    for (int k = 1; k <= toy_room::kBallCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_TRUE(carryOnto(l_->parts().balls[i], l_->parts().ballGhosts[i], kNoLift,
                              [&carry] { return carry.holding(); }))
            << "ball " << k;
    }
    EXPECT_EQ(carry.placed(), toy_room::kBallCount);
    seconds(1.1);  // the door closes, the level ends
}

void ToyRoomPlay::all() {
    boxToys();
    shelfToys();
    openRobot();
    robot();
    openCar();
    car();
    openJoker();
    joker();
    balls();
}

}  // namespace toy_room_test
