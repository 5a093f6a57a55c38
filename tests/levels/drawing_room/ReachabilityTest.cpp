// The placeholder sizes keep every target of the drawing room reachable: every tap and pick has a
// point on the screen that no panel button covers; every tool's hit node can meet each of its
// targets with the finger on the screen at or above the level's floor of 150; the junk and the
// broken letters can meet the arrow over the dustbin, the box letters their outlines, the tubes
// their silhouettes (the first one under the hit node being their own), the numbers their slots,
// the word cards their shapes; in the colouring popup every swatch can be scrolled into the
// strip's view and tapped, and the page's board lies within the strokes' and the bucket's reach.
// The sizes are read through the engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "Detail.hpp"
#include "DrawingRoomPlay.hpp"
#include "FloodFillSprite.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"

namespace drawing_room_test {
namespace {

using L = DrawingRoomView;

// Opened 2.6 s ago: the junk has fallen, the dustbin is in.
class DrawingRoomReachTest : public vel::testing::ViewReachTest<DrawingRoomView> {
protected:
    void expectTappable(const vel::Node* target) {
        EXPECT_TRUE(hasFreePoint(worldBox(target), panelButtons))
            << target->pictureName() << " cannot be touched";
    }

    // The finger's reach in `space`: the window, at or above the level's floor (which the level
    // applies in every space).
    vel::Rect fingers(const vel::Node* space) const {
        const vel::Vec2 lo = space->convertToNodeSpace({0, 0});
        const vel::Vec2 hi = space->convertToNodeSpace({1024, 768});
        const float floor = std::max(lo.y, L::kFingerFloor);
        return {{lo.x, floor}, {hi.x - lo.x, hi.y - floor}};
    }

    // Whether `moving`, standing at a finger within reach plus `offset`, can meet `target` (a box
    // in the moving node's parent space). It is left where it was.
    bool canMeet(vel::Node* moving, vel::Vec2 offset, const vel::Rect& target) const {
        return meetsFrom(moving, offset, fingers(moving->getParent()), target);
    }
};

TEST_F(DrawingRoomReachTest, EveryThingTakenOrTappedInTheRoomHasAFreePointOnTheScreen) {
    for (vel::Sprite* j : level->parts().junk) expectTappable(j);
    for (vel::Sprite* c : level->parts().brokenLetters) expectTappable(c);
    expectTappable(level->parts().kid);
    expectTappable(level->parts().table);
    for (int t = 1; t <= level->parts().tray.count(); ++t) {
        const view::ToolRow& row = level->parts().tray.row(t);
        level->parts().tray.tool(t)->setPosition(common::designPoint(row.rest));
        expectTappable(level->parts().tray.tool(t));
    }
    // The puzzles' pieces where they are taken: the box letters at the hold point, the tubes on
    // the risen panel, the numbers on the floor spots.
    for (vel::Sprite* letter : level->parts().boxLetters) {
        letter->setPosition(drawing_room::letterHoldPoint());
        letter->setOpacity(255);
        expectTappable(letter);
    }
    for (int i = 0; i < L::kTubeCount; ++i) {
        vel::Sprite* tube = level->parts().panelTubes[static_cast<std::size_t>(i)];
        tube->setScale(1.0f);
        expectTappable(tube);
    }
    for (int s = 0; s < L::kNumberCount; ++s) {
        vel::Sprite* number = level->parts().looseNumbers[0];
        number->setPosition(drawing_room::floorSpot(s));
        expectTappable(number);
    }
    // The number box.
    EXPECT_TRUE(
        hasFreePoint({toWorld(level, common::designPoint(729, 224)), {160, 200}}, panelButtons));
}

TEST_F(DrawingRoomReachTest, EveryToolsHitNodeReachesEachOfItsTargets) {
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(1.0f);
    for (int t = 1; t <= level->parts().tray.count(); ++t) {
        const view::ToolRow& row = level->parts().tray.row(t);
        for (vel::Sprite* target : level->parts().tray.targets(t)) {
            EXPECT_TRUE(canMeet(hit, row.spec.grip.hitFromFinger(), target->getBoundingBox()))
                << "tool " << t << ": " << target->pictureName() << " is out of reach";
        }
    }
}

TEST_F(DrawingRoomReachTest, CarriedThingsReachTheirDropPlaces) {
    // The arrow at the small end of its pulse.
    const vel::Rect arrowWorld = boxKeptOver(level->frame.arrow, 60);
    const vel::Vec2 lo = level->convertToNodeSpace(arrowWorld.origin);
    const vel::Vec2 hi = level->convertToNodeSpace(
        arrowWorld.origin + vel::Vec2{arrowWorld.size.width, arrowWorld.size.height});
    const vel::Rect arrow{lo, {hi.x - lo.x, hi.y - lo.y}};
    for (vel::Sprite* j : level->parts().junk)
        EXPECT_TRUE(canMeet(j, {0, 40}, arrow)) << j->pictureName();
    for (vel::Sprite* c : level->parts().brokenLetters) {
        EXPECT_TRUE(canMeet(c, {0, 30}, arrow)) << c->pictureName();
    }
    // Box letters and tubes are judged by the hit node at the finger.
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(1.0f);
    for (vel::Sprite* outline : level->parts().letterOutlines) {
        EXPECT_TRUE(canMeet(hit, {0, 0}, outline->getBoundingBox())) << outline->pictureName();
    }
    for (int i = 0; i < L::kSilhouetteCount; ++i) {
        const vel::Sprite* own = level->parts().silhouettes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(canMeet(hit, {0, 0}, own->getBoundingBox()));
        // At its own silhouette's middle no earlier silhouette is under the hit node.
        hit->setPosition(own->getBoundingBox().center());
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(level->parts()
                             .silhouettes[static_cast<std::size_t>(j)]
                             ->getBoundingBox()
                             .intersectsRect(hit->getBoundingBox()))
                << "silhouettes " << j << " and " << i;
        }
    }
    for (int n = 0; n < L::kNumberCount; ++n) {
        vel::Sprite* number = level->parts().looseNumbers[static_cast<std::size_t>(n)];
        EXPECT_TRUE(
            canMeet(number, {0, 0},
                    level->parts().numberSlots[static_cast<std::size_t>(n)]->getBoundingBox()))
            << "number " << n;
    }
}

TEST_F(DrawingRoomReachTest, TheWordCardsReachTheirShapes) {
    level->create_KidsPopup();
    seconds(2.1);
    drawing_room::WordCards& p = *level->parts().wordCards;
    for (int i = 0; i < drawing_room::kCardCount; ++i) {
        vel::Sprite* card = p.parts().cards[static_cast<std::size_t>(i)];
        expectTappable(card);
        const vel::Sprite* shape = p.parts().shapes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(canMeet(card, {0, 0}, shape->getBoundingBox())) << "card " << i;
    }
}

TEST_F(DrawingRoomReachTest, TheColouringsButtonsSwatchesAndBoardAreWithinReach) {
    drawing_room::ColouringPopup& p = *level->parts().colouring;
    drawing_room::ChoicePopup& c = *level->parts().choice;
    c.layer()->setPosition(0, 0);
    c.parts().strip->setContentOffset({0, 0});
    for (int i = 1; i <= drawing_room::kThumbnails; ++i) {
        c.parts().strip->setContentOffset({-550.0f * static_cast<float>(i - 1), 0});
        expectTappable(c.parts().thumbnails[static_cast<std::size_t>(i - 1)]);
    }
    expectTappable(c.parts().done);
    p.layer()->setPosition(0, 0);
    for (vel::Sprite* back : p.parts().toolBacks) expectTappable(back);
    expectTappable(p.parts().stripUp);
    expectTappable(p.parts().stripDown);
    expectTappable(p.parts().eraser);
    expectTappable(p.parts().done);
    // Each swatch stands inside the strip's view at one of its two offsets.
    const vel::Size view = p.parts().strip->getViewSize();
    for (int col = 1; col <= drawing_room::kColours; ++col) {
        p.parts().strip->setContentOffset(col <= 5 ? vel::Vec2{0, -530} : vel::Vec2{0, 0});
        const vel::Vec2 at = p.parts().strip->convertToNodeSpace(
            worldCentre(p.parts().swatches[static_cast<std::size_t>(col - 1)]));
        EXPECT_TRUE(vel::Rect({0, 0}, view).containsPoint(at)) << "swatch " << col;
    }
    // The page's board: its middle on the screen, left of the bucket's x 700 and inside the
    // strokes' area (x 60 to 650, y 180 to 600).
    const MutableTexture* page = p.parts().fill->getMutableTexture();
    ASSERT_NE(page, nullptr);
    EXPECT_LE(page->getPixelsWide(), FloodFillSprite::kMaxWidth);
    EXPECT_LE(page->getPixelsHigh(), FloodFillSprite::kMaxHeight);
    int paper = 0;
    for (int y = 180; y <= 600; y += 10) {
        for (int x = 60; x <= 650; x += 10) {
            paper += page->pixelAt({static_cast<float>(x), static_cast<float>(768 - y)}) ==
                             vel::Color4B{255, 255, 255, 255}
                         ? 1
                         : 0;
        }
    }
    EXPECT_GT(paper, 43 * 60 / 2) << "most of the strokes' area is the page's paper";
    for (int y = 0; y < 768; y += 8) {
        EXPECT_EQ(page->pixelAt({700, static_cast<float>(y)}).a, 0) << "beyond x 700: clear";
    }
}

}  // namespace
}  // namespace drawing_room_test
