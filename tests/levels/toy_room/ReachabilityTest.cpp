// The placeholder sizes keep every target of the toy room reachable: every tap and pick has a
// point on the screen that no panel button covers; every carried thing can meet the arrow or its
// ghost, and every tool's hit node (or a part's own box) each of its targets, with the finger on
// the screen at or above the level's floor of 150. The sizes are read through the engine from the
// level's own nodes; the close-ups' things are judged in their own space.
#include <gtest/gtest.h>

#include <vector>

#include "Reach.hpp"
#include "ToyRoomPlay.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "vel/Sprite.hpp"

namespace toy_room_test {
namespace {

using L = ToyRoomView;
using Robot = toy_room::RobotClose;
using Car = toy_room::CarClose;

// Every touch is raised to this before any test.
constexpr float kFloor = 150.0f;
// The toys ride this far above the finger; everything else rides at it.
constexpr vel::Vec2 kToyLift{0, 40};

class ToyRoomReachTest : public vel::testing::ViewReachTest<ToyRoomView> {
protected:
    // Where a finger on the screen can be, in `space`, at or above the floor.
    vel::Rect fingers(const vel::Node* space) const {
        const vel::Vec2 low = space->convertToNodeSpace({0, kFloor});
        const vel::Vec2 high = space->convertToNodeSpace({1024, 768});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    // `target`'s box in the space of `moving`'s parent.
    static vel::Rect boxFor(const vel::Node* moving, const vel::Node* target) {
        return common::rectInSpace(target->getBoundingBox(), target->getParent(),
                                   moving->getParent());
    }
    void expectTappable(const vel::Node* node) {
        EXPECT_TRUE(hasFreePoint(worldBox(node), panelButtons))
            << node->pictureName() << " cannot be touched";
    }
    void expectTappable(vel::Rect levelRect) {
        const vel::Rect world{toWorld(level, {levelRect.minX(), levelRect.minY()}),
                              {levelRect.size.width * level->getScaleX(), levelRect.size.height}};
        EXPECT_TRUE(hasFreePoint(world, panelButtons));
    }
    // `moving`, at a finger plus `offset`, meets `target` (a box in `moving`'s parent's space).
    void expectMeets(vel::Sprite* moving, vel::Vec2 offset, vel::Rect target, const char* what) {
        EXPECT_TRUE(meetsFrom(moving, offset, fingers(moving->getParent()), target))
            << what << ": " << moving->pictureName() << " cannot meet its target at "
            << target.center().x << ", " << target.center().y;
    }
    // The arrow at the small end of its pulse, in `moving`'s parent's space.
    vel::Rect arrowFor(const vel::Node* moving) const {
        const vel::Rect world = boxKeptOver(level->frame.arrow, 60);
        const vel::Vec2 low = moving->getParent()->convertToNodeSpace(world.origin);
        const vel::Vec2 high = moving->getParent()->convertToNodeSpace(
            {world.origin.x + world.size.width, world.origin.y + world.size.height});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    // The hit node, at a finger plus panel tool t's grip, meets each of `targets`.
    void expectHitReaches(const view::PanelTools& panel, int t,
                          const std::vector<const vel::Node*>& targets) {
        vel::Sprite* hit = level->frame.hitNode;
        hit->setScale(1.0f);
        for (const vel::Node* target : targets) {
            expectMeets(hit, panel.row(t).spec.grip.hitFromFinger(), boxFor(hit, target), "tool");
        }
    }
    // Each panel tool at its place, at its full size, can be touched.
    void expectPanelTappable(const view::PanelTools& panel) {
        for (int t = 1; t <= panel.count(); ++t) {
            panel.tool(t)->setScale(1.0f);
            expectTappable(panel.tool(t));
        }
    }
};

TEST_F(ToyRoomReachTest, TheRoomsThingsCanBeTouchedAndCarried) {
    const toy_room::Parts& p = level->parts();
    for (vel::Sprite* toy : p.boxItems) {
        expectTappable(toy);
        expectMeets(toy, kToyLift, arrowFor(toy), "toy box");
    }
    for (std::size_t k = 0; k < p.floorToys.size(); ++k) {
        expectTappable(p.floorToys[k]);
        expectMeets(p.floorToys[k], kToyLift, boxFor(p.floorToys[k], p.shelfGhosts[k]), "shelf");
    }
    for (const vel::Sprite* toy : {p.roomRobot, p.roomCar}) expectTappable(toy);
    expectTappable(common::designRect(714, 391, 106, 180));  // the joker's rectangle
    expectTappable(common::designRect(177, 342, 120, 130));  // the side door's
    for (int k = 1; k <= toy_room::kBallCount; ++k) {
        vel::Sprite* ball = p.balls[static_cast<std::size_t>(k - 1)];
        ball->setPosition(level->ballSpot(k));
        expectTappable(ball);
        expectMeets(ball, {0, 0}, boxFor(ball, p.ballGhosts[static_cast<std::size_t>(k - 1)]),
                    "ball");
    }
}

TEST_F(ToyRoomReachTest, TheRobotsPiecesToolsAndChipsReachTheirTargets) {
    jumpTo(L::kRepairs);
    ToyRoomPlay robot(level);
    robot.openRobot();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::RobotParts& r = robot.robotParts();
    for (int k = 1; k <= toy_room::kRobotPieceCount; ++k) {
        vel::Sprite* piece = r.brokenPieces[static_cast<std::size_t>(k - 1)];
        expectTappable(piece);
        if (k <= 3) expectMeets(piece, {0, 0}, arrowFor(piece), "robot's bin");
    }
    for (vel::Sprite* chip : r.dirtyChips) {
        chip->setScale(1.0f);
        expectTappable(chip);
        expectMeets(chip, {0, 0}, arrowFor(chip), "chips' bin");
    }
    expectTappable(r.circuit);
    expectPanelTappable(r.panel);
    expectHitReaches(r.panel, Robot::kBodyTowel, {r.bodyDirtTowel});
    expectHitReaches(r.panel, Robot::kBodyBrush, {r.bodyDirtBrush});
    expectHitReaches(r.panel, Robot::kCircuitTowel, {r.circuitDirtTowel});
    expectHitReaches(r.panel, Robot::kCircuitBrush, {r.circuitDirtBrush});
    for (int t = Robot::kFirstHand; t <= Robot::kLeg; ++t) {
        expectHitReaches(r.panel, t,
                         {r.newPieces[static_cast<std::size_t>(t - Robot::kFirstHand)]});
    }
    for (int t = Robot::kFirstChip; t <= Robot::kLastChip; ++t) {
        expectHitReaches(r.panel, t,
                         {r.chipGhosts[static_cast<std::size_t>(t - Robot::kFirstChip)]});
    }
    expectHitReaches(r.panel, Robot::kFrontPart, {r.frontGhost});
}

TEST_F(ToyRoomReachTest, TheCarsTowelWheelsAndPartsReachTheirTargets) {
    jumpTo(L::kRepairs);
    ToyRoomPlay car(level);
    car.openRobot();
    car.robot();
    car.openCar();
    ASSERT_FALSE(HasFatalFailure());
    const toy_room::CarParts& c = car.carParts();
    expectPanelTappable(c.panel);
    expectHitReaches(c.panel, Car::kTowel, {c.dirt});
    for (vel::Sprite* wheel : c.damagedWheels) {
        expectTappable(wheel);
        expectMeets(wheel, {0, 0}, arrowFor(wheel), "car's bin");
    }
    // A part's own box meets its ghost.
    for (int t = Car::kFirstPart; t <= Car::kSecondPart; ++t) {
        vel::Sprite* tool = c.panel.tool(t);
        expectMeets(tool, c.panel.row(t).spec.grip.toolOffset,
                    boxFor(tool, c.partGhosts[static_cast<std::size_t>(t - Car::kFirstPart)]),
                    "car part");
    }
    vel::Sprite* wheel = c.panel.tool(Car::kNewWheel);
    for (const vel::Sprite* ghost : c.wheelGhosts) {
        expectMeets(wheel, c.panel.row(Car::kNewWheel).spec.grip.toolOffset, boxFor(wheel, ghost),
                    "new wheel");
    }
}

}  // namespace
}  // namespace toy_room_test
