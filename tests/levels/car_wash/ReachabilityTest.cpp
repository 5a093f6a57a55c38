// The placeholder sizes keep every target of the car wash reachable: every pick and tap has a
// point on the screen that no panel button covers (the blower, the shower and the welder reach
// into the window from outside it); every tool's hit node (at its scale then: 1.2 from the brush
// on, 1 again for the polish towel) can meet each of its targets with the finger on the screen at
// or above the tool's floor, and the towel and the sponge with their own boxes; the junk can meet
// the arrow over the dustbin. The sizes are read through the engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "CarWashPlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace car_wash_test {
namespace {

using L = CarCleanView;

class CarWashReachTest : public vel::testing::ViewReachTest<CarCleanView> {
protected:
    const car_wash::Parts& parts() const { return level->parts(); }

    void expectTappable(const vel::Node* target) {
        EXPECT_TRUE(hasFreePoint(worldBox(target), panelButtons))
            << target->pictureName() << " cannot be touched";
    }
    // The fingers on the screen at or above `floor`, in the level's space (the layer is 0.8
    // across, so the screen's width covers more of it: this keeps to the screen's own).
    static vel::Rect fingers(float floor) { return {{0, floor}, {1024, 768 - floor}}; }

    // Whether `moving`, standing at a finger at or above `floor` plus `offset`, can meet
    // `target`'s box.
    void expectReaches(vel::Sprite* moving, vel::Vec2 offset, float floor,
                       const vel::Node* target) {
        const vel::Rect box = target->getBoundingBox();
        EXPECT_TRUE(meetsFrom(moving, offset, fingers(floor), box))
            << moving->pictureName() << " cannot reach " << target->pictureName() << " at "
            << box.center().x << ", " << box.center().y;
    }
    // Tool t's hit node at `scale` reaches each of `targets`.
    void expectHitReaches(const view::ToolRow& row, common::Scale2 scale,
                          const std::vector<vel::Sprite*>& targets) {
        vel::Sprite* hit = level->frame.hitNode;
        common::setScale(hit, scale);
        ASSERT_FALSE(targets.empty()) << row.picture;
        for (const vel::Sprite* target : targets) {
            expectReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor, target);
        }
    }
};

constexpr common::Scale2 kBrushScale{1.2f, 1.2f};
constexpr common::Scale2 kOne{1.0f, 1.0f};

TEST_F(CarWashReachTest, EveryThingTakenOrTappedHasAFreePointOnTheScreen) {
    for (vel::Sprite* j : parts().junk) expectTappable(j);
    // The tools at their rest places (one at a time over the car).
    for (int t = 1; t <= parts().tray.count(); ++t) {
        parts().tray.tool(t)->setPosition(common::designPoint(parts().tray.row(t).rest));
        expectTappable(parts().tray.tool(t));
    }
    for (int t = 1; t <= parts().plateTools.count(); ++t) {
        parts().plateTools.tool(t)->setPosition(common::designPoint(car_wash::kPlateToolRest));
        expectTappable(parts().plateTools.tool(t));
    }
    expectTappable(parts().hintHand);
    expectTappable(parts().doneButton);
    // The thumbnails on the open panel.
    parts().tyres.layer()->setPosition({0, 0});
    for (vel::Sprite* thumb : parts().thumbs) expectTappable(thumb);
}

TEST_F(CarWashReachTest, EveryTrayToolsHitNodeReachesEachOfItsTargets) {
    const view::ToolTray& tray = parts().tray;
    // The blower before the brush set the hit node's scale; the others after it.
    expectHitReaches(tray.row(L::kBlower), kOne,
                     {parts().dustBits.begin(), parts().dustBits.end()});
    expectHitReaches(tray.row(L::kShower), kBrushScale,
                     {parts().foams.begin(), parts().foams.end()});
    std::vector<vel::Sprite*> crack;
    for (int k = 1; k <= parts().crack.checkpoints.size(); ++k) {
        crack.push_back(parts().crack.checkpoints.at(k));
    }
    expectHitReaches(tray.row(L::kWelder), kBrushScale, crack);
    expectHitReaches(tray.row(L::kWaterMachine), kBrushScale,
                     {parts().puddles.begin(), parts().puddles.end()});
    expectHitReaches(tray.row(L::kFloorTool), kBrushScale,
                     {parts().floorDusts.begin(), parts().floorDusts.end()});
    expectHitReaches(tray.row(L::kPolishTowel), kOne, {parts().drops.begin(), parts().drops.end()});
}

TEST_F(CarWashReachTest, ThePlatesToolsReachTheirTargets) {
    const view::PanelTools& plate = parts().plateTools;
    expectHitReaches(plate.row(L::kBrush), kBrushScale,
                     {parts().brushDirts.begin(), parts().brushDirts.end()});
    expectHitReaches(plate.row(L::kSoap), kBrushScale,
                     {parts().foams.begin(), parts().foams.end()});
    expectHitReaches(plate.row(L::kPunch), kBrushScale,
                     {parts().dents.begin(), parts().dents.end()});
    // The sponge rubs with its in-hand picture's own box, at the finger.
    expectReaches(plate.carried(L::kSponge), {0, 0}, car_wash::kPlateFloor, parts().spongeDirt);
}

TEST_F(CarWashReachTest, TheTowelsOwnBoxReachesEveryDrop) {
    vel::Sprite* towel = parts().tray.tool(L::kTowel);
    for (const vel::Sprite* drop : parts().drops) {
        expectReaches(towel, {0, 0}, car_wash::kPlateFloor, drop);
    }
}

TEST_F(CarWashReachTest, EveryPieceOfJunkReachesTheArrow) {
    // The arrow at the small end of its pulse; a carried piece rides 40 above the finger.
    const vel::Rect arrow = boxKeptOver(level->frame.arrow, 60);
    for (vel::Sprite* j : parts().junk) {
        EXPECT_TRUE(meetsFrom(j, {0, 40}, fingers(100), arrow)) << j->pictureName();
    }
}

}  // namespace
}  // namespace car_wash_test
