// The placeholder sizes keep every target of the playground reachable: every tap and pick has a
// point on the screen that no panel button covers; every tray tool's hit node can meet each of its
// targets (the ride hammer the rings over rides 6 to 9) with the finger on the screen at or above
// the tool's floor; the junk can meet the arrow; and in each close-up every panel tool's hit node
// its targets, its junk the arrow and its parts their ghosts. The sizes are read through the
// engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "Detail.hpp"
#include "PlaygroundPlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace playground_test {
namespace {

using L = PlayGround;

class PlaygroundReachTest : public vel::testing::ViewReachTest<PlayGround> {
protected:
    void expectTappable(const vel::Node* target, std::vector<vel::Rect> covers = {}) {
        covers.insert(covers.end(), panelButtons.begin(), panelButtons.end());
        EXPECT_TRUE(hasFreePoint(worldBox(target), covers))
            << target->pictureName() << " cannot be touched";
    }

    // Whether `hit`, standing at a finger on the screen at or above `floor` plus `offset`, can
    // meet `box` (a box of the level layer).
    void expectHitReaches(vel::Sprite* hit, vel::Vec2 offset, float floor, const vel::Rect& box,
                          const std::string& what) {
        const vel::Rect fingers{{0, floor}, {1024, 768 - floor}};
        EXPECT_TRUE(meetsFrom(hit, offset, fingers, box))
            << what << " at " << box.center().x << ", " << box.center().y << " is out of reach";
    }

    // Opens ride n's close-up and runs it to `step`, its tools grown in.
    const view::StepPopup& openAt(int n, int step) {
        jumpTo(L::kBench + n - 1);
        level->OfficePopupOpen(n);
        seconds(0.4);
        for (int s = 2; s <= step; ++s) level->PopupTooEffect(n, s);
        seconds(2.5);
        return level->parts().popup;
    }

    // Every panel tool of the open close-up: tappable, and its hit node reaching its targets.
    void expectPanelReaches(const view::StepPopup& popup, int from, int to) {
        vel::Sprite* hit = level->frame.hitNode;
        for (int t = from; t <= to; ++t) {
            const view::ToolRow& row = popup.panel.row(t);
            expectTappable(popup.panel.tool(t));
            if (row.hitScale) common::setScale(hit, *row.hitScale);
            for (vel::Sprite* target : popup.panel.targets(t)) {
                expectHitReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor,
                                 worldBox(target), target->pictureName());
            }
        }
    }
};

TEST_F(PlaygroundReachTest, EveryThingTakenOrTappedHasAFreePointOnTheScreen) {
    const playground::Parts& parts = level->parts();
    for (vel::Sprite* j : parts.junk) expectTappable(j);
    for (int n = 1; n <= 5; ++n) expectTappable(parts.rides[static_cast<std::size_t>(n - 1)]);
    for (int t = 1; t <= parts.tray.count(); ++t) {
        parts.tray.tool(t)->setPosition(common::designPoint(parts.tray.row(t).rest));
        expectTappable(parts.tray.tool(t));
    }
}

TEST_F(PlaygroundReachTest, EveryTrayToolsHitNodeReachesEachOfItsTargets) {
    const playground::Parts& parts = level->parts();
    vel::Sprite* hit = level->frame.hitNode;
    for (int t = 1; t <= parts.tray.count(); ++t) {
        const view::ToolRow& row = parts.tray.row(t);
        if (row.hitScale) common::setScale(hit, *row.hitScale);
        if (t == L::kHammerTool) {
            for (int c = 6; c <= 9; ++c) {
                vel::Sprite* ring = level->frame.rings.at(c);
                ring->setPosition(common::designPoint(playground::kHammerPoints[c - 6]));
                expectHitReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor,
                                 ring->getBoundingBox(), "ring " + std::to_string(c));
            }
            continue;
        }
        ASSERT_FALSE(parts.tray.targets(t).empty()) << "tool " << t;
        for (vel::Sprite* target : parts.tray.targets(t)) {
            expectHitReaches(hit, row.spec.grip.hitFromFinger(), row.spec.fingerFloor,
                             target->getBoundingBox(), target->pictureName());
        }
    }
}

TEST_F(PlaygroundReachTest, JunkReachesTheArrow) {
    const vel::Rect arrow = boxKeptOver(level->frame.arrow, 60);
    const vel::Rect fingers{{0, 150}, {1024, 618}};
    for (vel::Sprite* j : level->parts().junk) {
        EXPECT_TRUE(meetsFrom(j, {0, 40}, fingers, arrow)) << j->pictureName();
    }
}

TEST_F(PlaygroundReachTest, TheBenchsToolsReachTheirDirtAndItsPartsTheirPlaces) {
    const view::StepPopup& popup = openAt(L::kBenchRide, 2);
    expectPanelReaches(popup, 1, 2);
    level->PopupTooEffect(L::kBenchRide, 3);
    seconds(2.5);
    expectTappable(popup.panel.tool(3));
    expectTappable(popup.panel.tool(4));
    for (const vel::Sprite* ghost : level->parts().ride.ghosts) {
        EXPECT_TRUE(kScreen.containsPoint(worldBox(ghost).center())) << ghost->pictureName();
    }
}

TEST_F(PlaygroundReachTest, TheCrackedSlidesToolsReachTheirDirtAndCracks) {
    const view::StepPopup& popup = openAt(L::kSlideRide, 2);
    expectPanelReaches(popup, 1, 2);
    level->PopupTooEffect(L::kSlideRide, 3);
    seconds(2.5);
    expectPanelReaches(popup, 3, 4);
}

TEST_F(PlaygroundReachTest, TheNetStandsHammerReachesEachScrew) {
    const view::StepPopup& popup = openAt(L::kNetRide, 1);
    const vel::Rect arrow = boxKeptOver(level->frame.arrow, 60);
    vel::Sprite* hit = level->frame.hitNode;
    for (const vel::Sprite* j : popup.bin.spec().items) {
        expectTappable(j);
        expectHitReaches(hit, {0, 0}, 150, arrow, j->pictureName());
    }
    for (int t = 1; t <= 8; ++t) {
        if (t == 7) continue;
        expectHitReaches(hit, {0, 0}, 150, worldBox(level->parts().ride.ghosts[t - 1]),
                         "the place of part " + std::to_string(t));
    }
    const common::ToolGrip hammer = popup.panel.row(7).spec.grip;
    for (const vel::Sprite* screw : level->parts().ride.screws) {
        expectHitReaches(hit, hammer.hitFromFinger(), 100, worldBox(screw), "a screw");
    }
}

TEST_F(PlaygroundReachTest, TheHandleSlidesToolsReachTheirDirtSpotsAndHandles) {
    const view::StepPopup& popup = openAt(L::kHandleRide, 3);
    expectPanelReaches(popup, 1, 3);
    level->PopupTooEffect(L::kHandleRide, 4);
    seconds(2.5);
    expectPanelReaches(popup, 4, 5);
    vel::Sprite* hit = level->frame.hitNode;
    const common::ToolGrip hammer = popup.panel.row(6).spec.grip;
    expectHitReaches(hit, hammer.hitFromFinger(), 100, worldBox(level->parts().ride.frontHandle),
                     "the front handle");
    expectHitReaches(hit, hammer.hitFromFinger(), 100, worldBox(level->parts().ride.backHandle),
                     "the back handle");
}

TEST_F(PlaygroundReachTest, TheSwingsToolsReachTheirDirtAndItsPartsTheirPlaces) {
    const view::StepPopup& popup = openAt(L::kSwingRide, 3);
    expectPanelReaches(popup, 1, 2);
    vel::Sprite* hit = level->frame.hitNode;
    for (const vel::Sprite* ghost : level->parts().ride.ghosts) {
        expectHitReaches(hit, {0, 0}, 150, worldBox(ghost), ghost->pictureName());
    }
}

}  // namespace
}  // namespace playground_test
