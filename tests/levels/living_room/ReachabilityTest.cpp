// The placeholder sizes keep every target of the living room reachable: every tap and pick has a
// point on the screen that no panel button covers; every tool's hit node can meet each of its
// targets with the finger on the screen at or above the tool's floor; the junk and the toys can
// meet the arrow and their ghosts; the close-up's towel its spots, and the hit node at a release
// each piece's own target. The sizes are read through the engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "LivingRoomPlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace living_room_test {
namespace {

using L = LivingRoomCleanView;

// Opened 2.6 s ago: the junk has fallen, the dustbin is in.
class LivingRoomReachTest : public vel::testing::ViewReachTest<LivingRoomCleanView> {
protected:
    void expectTappable(const vel::Node* target, std::vector<vel::Rect> covers = {}) {
        covers.insert(covers.end(), panelButtons.begin(), panelButtons.end());
        EXPECT_TRUE(hasFreePoint(worldBox(target), covers))
            << target->pictureName() << " cannot be touched";
    }

    // Whether `hit`, standing at a finger on the screen at or above `floor` plus `offset`, can
    // meet `target`'s box.
    void expectHitReaches(vel::Sprite* hit, vel::Vec2 offset, float floor,
                          const vel::Node* target) {
        const vel::Rect fingers{{0, floor}, {1024, 768 - floor}};
        const vel::Rect box = target->getBoundingBox();
        EXPECT_TRUE(meetsFrom(hit, offset, fingers, box))
            << target->pictureName() << " at " << box.center().x << ", " << box.center().y
            << " is out of reach";
    }

    // Whether `carried`, held at a finger at or above `floor` plus `lift`, can meet `target`.
    void expectCarryReaches(vel::Sprite* carried, vel::Vec2 lift, float floor, vel::Rect target) {
        const vel::Rect fingers{{0, floor}, {1024, 768 - floor}};
        EXPECT_TRUE(meetsFrom(carried, lift, fingers, target)) << carried->pictureName();
    }
};

TEST_F(LivingRoomReachTest, EveryThingTakenOrTappedHasAFreePointOnTheScreen) {
    const living_room::Parts& parts = level->parts();
    for (vel::Sprite* j : parts.junk) expectTappable(j);
    for (vel::Sprite* lamp : parts.lamps) expectTappable(lamp);
    for (vel::Sprite* toy : parts.floorToys) expectTappable(toy);
    expectTappable(parts.teaCup);
    // The tools at their rest places (one at a time in the room).
    for (int t = 1; t <= parts.tray.count(); ++t) {
        const view::ToolRow& row = parts.tray.row(t);
        parts.tray.tool(t)->setPosition(common::designPoint(row.rest));
        expectTappable(parts.tray.tool(t));
    }
}

TEST_F(LivingRoomReachTest, EveryToolsHitNodeReachesEachOfItsTargets) {
    const living_room::Parts& parts = level->parts();
    vel::Sprite* hit = level->frame.hitNode;
    for (int t = 1; t <= parts.tray.count(); ++t) {
        const view::ToolRow& row = parts.tray.row(t);
        if (row.hitScale) common::setScale(hit, *row.hitScale);
        std::vector<vel::Sprite*> targets = parts.tray.targets(t);
        if (t == L::kWallPaint) {
            for (int k = 1; k <= parts.wall.checkpoints.size(); ++k) {
                targets.push_back(parts.wall.checkpoints.at(k));
            }
        }
        ASSERT_FALSE(targets.empty()) << "tool " << t;
        for (vel::Sprite* target : targets) {
            expectHitReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor, target);
        }
    }
}

TEST_F(LivingRoomReachTest, JunkReachesTheArrowAndToysTheirGhosts) {
    const living_room::Parts& parts = level->parts();
    // The arrow at the small end of its pulse.
    const vel::Rect arrow = boxKeptOver(level->frame.arrow, 60);
    for (vel::Sprite* j : parts.junk) expectCarryReaches(j, {0, 40}, 100, arrow);
    for (std::size_t k = 0; k < parts.floorToys.size(); ++k) {
        expectCarryReaches(parts.floorToys[k], {0, 0}, 100, parts.ghosts[k]->getBoundingBox());
    }
}

TEST_F(LivingRoomReachTest, TheCloseUpsTowelAndPiecesReachTheirTargets) {
    level->TeaCupPopup();
    seconds(3.2);
    living_room::TeaCupClose& cup = *level->parts().popup;
    const living_room::TeaCupParts& p = cup.parts();
    expectTappable(p.towel);
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(1.0f);  // the towel keeps the hit node as the wall paint left it, at least 1
    for (vel::Sprite* dirt : p.dirts) expectHitReaches(hit, {0, 0}, 100, dirt);
    cup.trayComes();
    seconds(1.2);
    common::setScale(hit, {5.0f, 1.0f});
    for (std::size_t k = 0; k < p.trayPieces.size(); ++k) {
        expectTappable(p.trayPieces[k]);
        // The drop is judged at the release, where no floor applies.
        expectHitReaches(hit, {0, 0}, 0, p.targets[k]);
        // Piece k's own target only: no other target shares its centre.
        for (std::size_t j = 0; j < p.targets.size(); ++j) {
            if (j == k) continue;
            EXPECT_FALSE(p.targets[j]->getBoundingBox().containsPoint(
                p.targets[k]->getBoundingBox().center()))
                << "targets " << k + 1 << " and " << j + 1;
        }
    }
}

}  // namespace
}  // namespace living_room_test
