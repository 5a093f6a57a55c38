// The junk into the dustbin: the drop in the middle of the drag, the hop and the fall behind the
// bin's front, the overlapping pieces (the lower number is taken), a binned piece that is never
// taken again, a release that flies the piece home, the finger floor, and the hand-over to the
// tools after the eleventh piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BigRoomPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"

namespace big_room_test {
namespace {

// Opens the level and waits out its start lock before each test, so that the first touch already
// counts.
class ClutterTest : public vel::testing::OpenLevelTest<Phase_6> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        BigRoomPlay(level).start();
    }
    vel::Sprite* piece(int k) const { return level->parts().junk[static_cast<std::size_t>(k - 1)]; }
    vel::Sprite* binArrow() const { return level->room().arrows.at(Phase_6::kBinArrow); }
};

TEST_F(ClutterTest, APickBlinksLiftsThePieceAndShowsTheBinArrow) {
    const vel::Vec2 at = worldCentre(piece(5));
    down(at);
    frames(1);
    ASSERT_TRUE(level->parts().junkCarry.drag().held());
    EXPECT_EQ(level->pickedNumber(), 5);
    EXPECT_EQ(playCount("Tap Button.mp3"), 1);
    EXPECT_EQ(piece(5)->getPosition(), (at + vel::Vec2{0, 60}));
    EXPECT_EQ(piece(5)->getLocalZOrder(), 20);
    EXPECT_LT(piece(5)->getOpacity(), 255);  // the blink
    EXPECT_FALSE(level->room().arrows.at(5)->isVisible());
    EXPECT_TRUE(binArrow()->isVisible());
    EXPECT_EQ(binArrow()->getPosition(),
              (level->parts().dustbin->getPosition() + vel::Vec2{0, 120}));
    EXPECT_FALSE(level->panel->gearButton()->isVisible());
    seconds(0.3);
    EXPECT_EQ(piece(5)->getOpacity(), 255);
}

TEST_F(ClutterTest, ThePieceDropsInTheMiddleOfTheDragTheMomentItsBoxMeetsTheArrow) {
    down(worldCentre(piece(2)));
    frames(1);
    // The pick has just shown the arrow at its place, so its box is read now and not before.
    const vel::Rect arrow = worldBox(binArrow());
    // The 30 by 30 drop box starts at the piece's centre, 60 above the finger: the last move that
    // leaves it just short of the arrow's box, and one more point.
    const vel::Vec2 shortOf{arrow.minX() - 31.0f, arrow.midY() - 60.0f};
    move(shortOf);
    frames(1);
    ASSERT_TRUE(level->parts().junkCarry.drag().held());
    // Clears the pick's sounds so that the list below holds the drop's alone, in order.
    driver->clearAudioCalls();
    // The drop box's right edge goes from minX - 31 + 30 = minX - 1 to minX + 1 and so overlaps
    // the arrow. No frame is stepped before the checks: the move itself must cause the drop.
    move(shortOf + vel::Vec2{2, 0});
    EXPECT_TRUE(level->parts().junkCarry.drag().dropping()) << "dropped during the drag";
    const std::vector<std::string> played = driver->playedEffects();
    EXPECT_EQ(played, (std::vector<std::string>{"particle 1.mp3", "put in dust bin.mp3"}));
    EXPECT_EQ(level->room().burst->getPosition(), binArrow()->getPosition());
    EXPECT_TRUE(level->room().burst->isActive());
    EXPECT_FALSE(binArrow()->isVisible());
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    // A single piece earns no praise; that is kept for the eleventh.
    EXPECT_EQ(praiseCount(), 0);
}

TEST_F(ClutterTest, ADroppedPieceHopsOverTheBinsFrontThenFallsBehindItAndIsGone) {
    BigRoomPlay play(level);
    const vel::Vec2 arrowAt = level->parts().dustbin->getPosition() + vel::Vec2{0, 120};
    play.binPiece(3);
    ASSERT_TRUE(level->parts().junkCarry.drag().dropping());
    vel::Sprite* p = piece(3);
    EXPECT_EQ(p->getPositionX(), arrowAt.x);
    // While it hops it stays over the bin's front; it falls behind it.
    float top = 0;
    bool overWhileHopping = true;
    // Sampled before each of 16 frames, about 0.27 s, which covers the rise to the top; the peak
    // may fall between two frames, hence the tolerance of 1.
    for (int f = 0; f < 16; ++f) {
        top = std::max(top, p->getPositionY());
        overWhileHopping = overWhileHopping && p->getLocalZOrder() == 20;
        frames(1);
    }
    EXPECT_NEAR(top, arrowAt.y + 20 + 100, 1.0f) << "a hop of 100 from 20 above the arrow";
    EXPECT_TRUE(overWhileHopping);
    seconds(0.05);
    EXPECT_EQ(p->getLocalZOrder(), 1);
    // Nothing is taken while the piece flies into the bin.
    tap(worldCentre(piece(4)));
    // The number stays at the piece in flight; a tap that took piece 4 would have made it 4.
    EXPECT_EQ(level->pickedNumber(), 3);
    seconds(0.7);
    // The fall ends 100 below the arrow's place, after two full turns, with the piece shrunk to
    // nothing.
    EXPECT_EQ(p->getScaleX(), 0.0f);
    EXPECT_NEAR(p->getRotation(), 720.0f, 1e-3f);
    EXPECT_EQ(p->getPosition(), (arrowAt - vel::Vec2{0, 100}));
    EXPECT_TRUE(level->parts().junkCarry.drag().idle());
    EXPECT_EQ(level->parts().itemsInBin, 1);
}

TEST_F(ClutterTest, WhereTwoPiecesOverlapTheLowerNumberIsTakenThoughTheHigherIsDrawnAbove) {
    const vel::Rect one = worldBox(piece(1));
    const vel::Rect three = worldBox(piece(3));
    ASSERT_TRUE(one.intersectsRect(three)) << "the placeholder sizes make them overlap";
    ASSERT_GT(piece(3)->getLocalZOrder(), piece(1)->getLocalZOrder());
    // The middle of the shared part: the larger of the lower edges and the smaller of the upper
    // ones, halved. Edges 0 to 100 and 60 to 140 share 60 to 100, which gives 80.
    const vel::Vec2 both{
        (std::max(one.minX(), three.minX()) + std::min(one.maxX(), three.maxX())) / 2,
        (std::max(one.minY(), three.minY()) + std::min(one.maxY(), three.maxY())) / 2};
    down(both);
    frames(1);
    ASSERT_TRUE(level->parts().junkCarry.drag().held());
    EXPECT_EQ(level->pickedNumber(), 1);
    up(both);
    // Let go away from the bin, piece 1 flies home, and it must be there before binPiece reads its
    // centre.
    seconds(0.6);
    // Once piece 1 is in the bin the same point takes piece 3.
    BigRoomPlay(level).binPiece(1);
    seconds(1.05);
    down(both);
    frames(1);
    ASSERT_TRUE(level->parts().junkCarry.drag().held());
    EXPECT_EQ(level->pickedNumber(), 3);
}

TEST_F(ClutterTest, ABinnedPieceAtScaleZeroIsNeverTakenEvenExactlyOnItsPoint) {
    BigRoomPlay play(level);
    play.binPiece(11);
    seconds(1.05);
    vel::Sprite* p = piece(11);
    ASSERT_EQ(p->getScaleX(), 0.0f);
    // At scale zero the piece's box has no size left, so its own position, taken to world
    // coordinates, is the one point a touch could still hit.
    const vel::Vec2 point = toWorld(p->getParent(), p->getPosition());
    down(point);
    frames(1);
    EXPECT_TRUE(level->parts().junkCarry.drag().idle());
    up(point);
    frames(1);
    EXPECT_EQ(level->parts().itemsInBin, 1);
}

TEST_F(ClutterTest, AReleaseShortOfTheBinFliesThePieceHomeWhereItCanBeTakenAgain) {
    vel::Sprite* p = piece(6);
    const vel::Vec2 home = p->getPosition();
    down(worldCentre(p));
    frames(1);
    // This puts the piece at (400, 560), still clear of the arrow, so it is the release that ends
    // the drag.
    move({400, 500});
    frames(1);
    up({400, 500});
    frames(1);
    EXPECT_TRUE(level->parts().junkCarry.drag().dropping());
    EXPECT_FALSE(binArrow()->isVisible());
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    seconds(0.2);
    tap(worldCentre(piece(7)));
    EXPECT_EQ(level->pickedNumber(), 6) << "nothing is taken before it is home";
    seconds(0.35);
    EXPECT_TRUE(level->parts().junkCarry.drag().idle());
    EXPECT_EQ(p->getPosition(), home);
    EXPECT_EQ(p->getLocalZOrder(), 6);
    EXPECT_TRUE(level->room().arrows.at(6)->isVisible());
    EXPECT_EQ(level->room().arrows.at(6)->getPosition(), (home + vel::Vec2{0, 20}));
    BigRoomPlay(level).binPiece(6);
    seconds(1.05);
    EXPECT_EQ(level->parts().itemsInBin, 1);
}

TEST_F(ClutterTest, APieceDraggedLowStaysAt210) {
    down(worldCentre(piece(8)));
    frames(1);
    move({300, 40});
    frames(1);
    // The finger's 40 is raised to 150, and the piece rides 60 above that: 150 + 60 = 210.
    EXPECT_FLOAT_EQ(piece(8)->getPositionY(), 210.0f);
    EXPECT_FLOAT_EQ(level->touches.point().y, 150.0f);
}

TEST_F(ClutterTest, AfterTheEleventhPieceTheDustbinLeavesAndTheSprayBottleComesIn) {
    BigRoomPlay play(level);
    // The loop stands here in place of binAll, which would wait past the change of stage that is
    // checked below.
    for (int k = 1; k <= 11; ++k) {
        play.binPiece(k);
        seconds(1.05);
    }
    EXPECT_EQ(praiseCount(), 1) << "one praise, for the eleventh";
    // The count starts over at the eleventh piece, so it can't tell afterwards how many are in the
    // bin.
    EXPECT_EQ(level->parts().itemsInBin, 0);
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    // The stage must change between 0.9 and 1.0 s after the wait for the last piece.
    seconds(0.9);
    EXPECT_EQ(level->parts().stage, Phase_6::kClutter);
    seconds(0.1);
    EXPECT_EQ(level->parts().stage, Phase_6::kTools);
    EXPECT_GT(level->parts().clutterLayer->getPositionX(), 2999.0f);
    EXPECT_EQ(level->pickedNumber(), 0);
    seconds(0.5);
    EXPECT_EQ(level->parts().tools[Phase_6::kSpray - 1]->getPosition(), (vel::Vec2{512, 384}));
    // The towel waits one screen width to the right: 512 + 1024 = 1536.
    EXPECT_EQ(level->parts().tools[Phase_6::kTowel - 1]->getPosition(), (vel::Vec2{1536, 384}));
    // The 2.5 s lock is still on.
    tap(worldCentre(level->parts().tools[Phase_6::kSpray - 1]));
    // The bottle already stands in place, so only the lock can refuse this tap; after 0.9 s more
    // the same pick succeeds.
    EXPECT_TRUE(level->room().toolSet.drag().idle());
    seconds(0.9);
    play.pickTool(Phase_6::kSpray);
}

}  // namespace
}  // namespace big_room_test
