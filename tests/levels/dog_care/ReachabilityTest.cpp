// The placeholder sizes keep every target of the dog care level reachable, in each of its three
// scenes: every tap and pick has a point on the screen that no panel button covers; every tool's
// hit node (or the hand's own box) can meet each of its targets with the finger on the screen at
// or above the floor of 150; the junk can meet the arrow over its dustbin and the scoop's load the
// arrow over the trolley; the shower can reach the rinse's window over the dog. The sizes are read
// through the engine from the scenes' own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "Bath.hpp"
#include "DogCare.hpp"
#include "House.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "Yard.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"

namespace dog_care_test {
namespace {

using namespace vel::testing::play;

// Opened 2.6 s ago.
template <class L>
class ReachTest : public vel::testing::ViewReachTest<L> {
protected:
    // The screen's fingers in the layer's space at or above the floor (the layer is 0.8 across).
    vel::Rect fingers(float floor = dog_care::kFingerFloor) const {
        const vel::Vec2 low = this->level->convertToNodeSpace({0, floor});
        const vel::Vec2 high = this->level->convertToNodeSpace({1024, 768});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    void expectTappable(const vel::Node* target) {
        EXPECT_TRUE(hasFreePoint(worldBox(target), this->panelButtons))
            << target->pictureName() << " cannot be touched";
    }
    // Whether `moving`, standing at a finger at or above the floor plus `offset`, can meet
    // `target`'s box (both in the layer's space).
    void expectReaches(vel::Node* moving, vel::Vec2 offset, const vel::Node* target,
                       float floor = dog_care::kFingerFloor) {
        const vel::Rect box = target->getBoundingBox();
        EXPECT_TRUE(meetsFrom(moving, offset, fingers(floor), box))
            << target->pictureName() << " at " << box.center().x << ", " << box.center().y
            << " is out of reach of " << moving->pictureName();
    }
    // Every tool of `tray` at its rest place has a free point, and its hit node (at its row's
    // scale) meets each of its targets.
    void expectToolsReach(const view::ToolTray& tray) {
        vel::Sprite* hit = this->level->frame.hitNode;
        for (int t = 1; t <= tray.count(); ++t) {
            const view::ToolRow& row = tray.row(t);
            tray.tool(t)->setPosition(common::designPoint(row.rest));
            expectTappable(tray.tool(t));
            if (row.hitScale) common::setScale(hit, *row.hitScale);
            const bool ownBox = row.spec.hitBy == common::HitBy::ToolBox;
            for (const vel::Sprite* target : tray.targets(t)) {
                if (ownBox) {
                    expectReaches(tray.tool(t), row.spec.grip.toolOffset, target);
                } else {
                    expectReaches(hit, row.spec.grip.hitFromFinger(), target);
                }
            }
        }
    }
    // The scoop (tool t of `tray`, the tool of `trip`): its hit node meets each pile, and with a
    // load the arrow over the trolley at the small end of its pulse.
    void expectScoopReaches(const view::ToolTray& tray, int t, const view::ScoopTrip& trip) {
        vel::Sprite* hit = this->level->frame.hitNode;
        const vel::Vec2 offset = tray.row(t).spec.grip.hitFromFinger();
        ASSERT_EQ(trip.count(), static_cast<int>(trip.spec().targets.size()));
        for (const vel::Sprite* pile : trip.spec().targets) expectReaches(hit, offset, pile);
        vel::Sprite* arrow = this->level->frame.arrow;
        ASSERT_TRUE(trip.spec().arrowAt.has_value());
        arrow->setPosition(common::designPoint(*trip.spec().arrowAt));
        EXPECT_TRUE(meetsFrom(hit, offset, fingers(), boxKeptOver(arrow, 60)))
            << "the arrow over the trolley is out of reach of the scoop";
    }
    // Each item of `bin`, carried 40 above the finger, meets the arrow at the small end of its
    // pulse, where the dustbin's entry puts it.
    void expectJunkReachesTheArrow(const view::BinTrip& bin,
                                   const std::vector<vel::Sprite*>& junk) {
        vel::Sprite* arrow = this->level->frame.arrow;
        if (bin.spec().arrowAt) arrow->setPosition(common::designPoint(*bin.spec().arrowAt));
        const vel::Rect box = boxKeptOver(arrow, 60);
        for (vel::Sprite* item : junk) {
            expectTappable(item);
            EXPECT_TRUE(meetsFrom(item, bin.spec().holdOffset, fingers(), box))
                << item->pictureName();
        }
    }
};

using YardReachTest = ReachTest<DogCleanPlayArea>;
using HouseReachTest = ReachTest<DogHouseClean>;
using BathReachTest = ReachTest<DogCleaning>;

TEST_F(YardReachTest, TheToolsReachTheirDirtAndTheJunkTheArrow) {
    const dog_care::YardParts& p = level->parts();
    expectToolsReach(p.tray);
    expectScoopReaches(p.tray, DogCleanPlayArea::kScoop, p.scoopTrip);
    expectJunkReachesTheArrow(p.bin, {p.junk.begin(), p.junk.end()});
    common::markTakeable(p.dogHouse);
    expectTappable(p.dogHouse);
    expectTappable(p.dog.body);
}

TEST_F(HouseReachTest, TheToolsReachTheirDirtAndCheckpointsAndTheJunkTheArrow) {
    const dog_care::HouseParts& p = level->parts();
    expectToolsReach(p.tray);
    expectScoopReaches(p.tray, DogHouseClean::kHouseScoop, p.scoopTrip);
    vel::Sprite* hit = level->frame.hitNode;
    common::setScale(hit, *p.tray.row(DogHouseClean::kWallBrush).hitScale);
    for (int k = 1; k <= p.wall.checkpoints.size(); ++k) {
        expectReaches(hit, {0, 0}, p.wall.checkpoints.at(k));
    }
    expectJunkReachesTheArrow(p.bin, {p.junk.begin(), p.junk.end()});
}

TEST_F(HouseReachTest, TheDecorationIconsAndDoneCanBeTapped) {
    jumpTo(DogHouseClean::kHouseDecorations);
    const dog_care::HouseParts& p = level->parts();
    for (const vel::Sprite* icon : p.icons) expectTappable(icon);
    expectTappable(p.doneButton);
}

TEST_F(BathReachTest, TheToolsReachTheDogAndTheJunkTheArrow) {
    const dog_care::BathParts& p = level->parts();
    expectToolsReach(p.tray);
    // The bottle's hit node each drop; the shower the middle of the rinse's window.
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(1.0f);
    for (const vel::Sprite* drop : p.drops) expectReaches(hit, {0, 0}, drop);
    EXPECT_TRUE(fingers().containsPoint({372, 418})) << "the rinse's window under a finger";
    expectJunkReachesTheArrow(p.bin, {p.junk.begin(), p.junk.end()});
}

}  // namespace
}  // namespace dog_care_test
