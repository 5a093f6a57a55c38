// The placeholder sizes keep every target of the office's room reachable: every piece of litter,
// tool, book, tap target and the monitor has a point on the screen that no panel button covers;
// every room tool's hit node can meet each of its targets with the finger on the screen at or
// above the tool's floor, and the screwdriver's each cabinet screw; the litter can meet the arrow
// over the dustbin and each book the shelf. The sizes are read through the engine from the
// level's own nodes. (The close-ups' reach is played through in the playthrough test.)
#include <gtest/gtest.h>

#include <vector>

#include "Detail.hpp"
#include "OfficePlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "vel/Sprite.hpp"

namespace office_test {
namespace {

// Opened 2.6 s ago: the dustbin is in.
class OfficeReachTest : public vel::testing::ViewReachTest<OfficeView> {
protected:
    void expectTappable(const vel::Node* target) {
        EXPECT_TRUE(hasFreePoint(worldBox(target), panelButtons))
            << target->pictureName() << " cannot be touched";
    }

    // Whether `hit`, standing at a finger on the screen at or above `floor` plus `offset`, can
    // meet `target`'s box (in the level layer).
    void expectHitReaches(vel::Sprite* hit, vel::Vec2 offset, float floor, vel::Rect box,
                          const char* name) {
        const vel::Rect fingers{{0, floor}, {1024, 768 - floor}};
        EXPECT_TRUE(meetsFrom(hit, offset, fingers, box))
            << name << " at " << box.center().x << ", " << box.center().y << " is out of reach";
    }
};

TEST_F(OfficeReachTest, EveryThingTakenOrTappedHasAFreePointOnTheScreen) {
    const office::Parts& parts = level->parts();
    for (vel::Sprite* piece : parts.litter) expectTappable(piece);
    for (vel::Sprite* book : parts.tableBooks) expectTappable(book);
    // The tools at their rest places (one at a time in the room), and the screwdriver.
    for (int t = 1; t <= parts.roomTools.count(); ++t) {
        parts.roomTools.tool(t)->setPosition(common::designPoint(parts.roomTools.row(t).rest));
        expectTappable(parts.roomTools.tool(t));
    }
    parts.screwdriver->setPosition(common::designPoint(office::kDriverRest));
    expectTappable(parts.screwdriver);
    // The targets grown in (they wait at scale 0 for their stage), and the monitor.
    for (vel::Sprite* target : parts.tapTargets) {
        target->setScale(common::designScale());
        expectTappable(target);
    }
    expectTappable(parts.monitor);
    expectTappable(parts.cabinetLayers[1]);
}

TEST_F(OfficeReachTest, EveryRoomToolsHitNodeReachesEachOfItsTargets) {
    const office::Parts& parts = level->parts();
    vel::Sprite* hit = level->frame.hitNode;
    for (int t = 1; t <= parts.roomTools.count(); ++t) {
        const view::ToolRow& row = parts.roomTools.row(t);
        if (row.hitScale) common::setScale(hit, *row.hitScale);
        const std::vector<vel::Sprite*> targets = parts.roomTools.targets(t);
        ASSERT_FALSE(targets.empty()) << "tool " << t;
        for (vel::Sprite* target : targets) {
            expectHitReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor,
                             target->getBoundingBox(), target->pictureName().c_str());
        }
    }
}

TEST_F(OfficeReachTest, TheScrewdriversHitNodeReachesEveryCabinetScrew) {
    const office::Screwdriver& driver = *level->parts().cabinetDriver;
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(1.0f);
    for (const vel::Sprite* screw : driver.spec().kinds[0].screws) {
        expectHitReaches(hit, driver.spec().grip.hitFromFinger(), driver.spec().fingerFloor,
                         screw->getBoundingBox(), screw->pictureName().c_str());
    }
}

TEST_F(OfficeReachTest, LitterReachesTheArrowAndBooksTheShelf) {
    const office::Parts& parts = level->parts();
    // The arrow at the small end of its pulse; a piece rides 40 above the finger, kept at 100.
    const vel::Rect arrow = boxKeptOver(level->frame.arrow, 60);
    const vel::Rect fingers{{0, 100}, {1024, 668}};
    for (vel::Sprite* piece : parts.litter) {
        EXPECT_TRUE(meetsFrom(piece, {0, 40}, fingers, arrow)) << piece->pictureName();
    }
    // A book is shelved where a 10 by 10 square at the finger (kept at 150) meets shelf book 1.
    const vel::Rect shelf = parts.shelfBooks[0]->getBoundingBox();
    const vel::Vec2 finger = clampTo(shelf.center(), {{0, 150}, {1024, 618}});
    const vel::Rect square{finger, common::windowSize(10, 10)};
    EXPECT_TRUE(square.intersectsRect(shelf)) << "the shelf is out of the books' reach";
}

}  // namespace
}  // namespace office_test
