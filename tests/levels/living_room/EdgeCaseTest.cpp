// The living room's edge cases: junk that waits for the dustbin, the lamps in either order and
// tapped twice, a toy on another toy's ghost, the rings after a placed toy, the spray's release
// that silences everything, the floor remover's finger below its floor, the wall paint's crack
// baked once and its stamps above the finger's own path, the cup tapped twice, and the jigsaw:
// pieces that wait for their pop-in, a piece on another's place, a tap released where it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "Detail.hpp"
#include "LivingRoomPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Sprite.hpp"

namespace living_room_test {
namespace {

using L = LivingRoomCleanView;

// The spray's looped sound while it is held.
constexpr const char* kSprayLoop = "HV_spray.mp3";

class LivingRoomEdgeTest : public vel::testing::ViewLevelTest<LivingRoomCleanView> {};

TEST_F(LivingRoomEdgeTest, TheJunkFallsInButWaitsForTheDustbin) {
    seconds(1.1);
    for (int k = 1; k <= living_room::kJunkCount; ++k) {
        EXPECT_EQ(level->parts().junk[static_cast<std::size_t>(k - 1)]->getPosition(),
                  living_room::junkHome(k))
            << "fallen by 1.1 s";
    }
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 8);
    tap(worldCentre(level->parts().junk[0]));
    EXPECT_FALSE(level->parts().bin.holding());
    seconds(2.5 - 1.1 - 4.0 / 60);  // two frames before the dustbin's arrival
    down(worldCentre(level->parts().junk[0]));
    frames(1);
    EXPECT_FALSE(level->parts().bin.holding()) << "the dustbin is still on its way";
    up(worldCentre(level->parts().junk[0]));
    seconds(0.1);
    down(worldCentre(level->parts().junk[0]));
    frames(1);
    EXPECT_TRUE(level->parts().bin.holding());
    up(worldCentre(level->parts().junk[0]));
    frames(1);
}

TEST_F(LivingRoomEdgeTest, LampsLightInEitherOrderAndASecondTapDoesNothing) {
    jumpTo(L::kLamps);
    tap(worldCentre(level->parts().lamps[1]));
    EXPECT_EQ(level->parts().lamps[1]->pictureName(), "LRoom_Lamp_2.png");
    EXPECT_TRUE(level->parts().lamps[1]->isFlippedX()) << "lamp 2 stays mirrored";
    const int praises = static_cast<int>(driver->playedEffects().size());
    tap(worldCentre(level->parts().lamps[1]));
    EXPECT_EQ(static_cast<int>(driver->playedEffects().size()), praises) << "nothing at all";
    EXPECT_EQ(level->stage(), L::kLamps);
    tap(worldCentre(level->parts().lamps[0]));
    EXPECT_EQ(level->stage(), L::kFloorToys);
}

TEST_F(LivingRoomEdgeTest, AToyOnAnotherGhostGoesHomeAndRingsComeBackOnlyThen) {
    jumpTo(L::kFloorToys);
    LivingRoomPlay play(level);
    vel::Sprite* toy3 = level->parts().floorToys[2];
    const vel::Vec2 home3 = toy3->getPosition();
    // Toy 3 over toy 1's ghost (its path keeps clear of its own): nothing; released, home at
    // once.
    drag(worldCentre(toy3), worldCentre(level->parts().ghosts[0]), 6);
    EXPECT_EQ(toy3->getPosition(), home3);
    EXPECT_FALSE(level->parts().ghosts[2]->isVisible());
    seconds(0.8);
    EXPECT_TRUE(level->frame.rings.at(3)->isVisible()) << "rings back after a miss";
    // Toy 1 placed: no rings come back for the others.
    drag(worldCentre(level->parts().floorToys[0]), worldCentre(level->parts().ghosts[0]), 8);
    EXPECT_EQ(level->parts().ghosts[0]->getOpacity(), common::kTakeable);
    EXPECT_FALSE(level->parts().floorToys[0]->isVisible());
    seconds(0.8);
    for (int i = 1; i <= living_room::kToyCount; ++i) {
        EXPECT_FALSE(level->frame.rings.at(i)->isVisible()) << i;
    }
    EXPECT_EQ(level->stage(), L::kFloorToys);
}

TEST_F(LivingRoomEdgeTest, TheSpraysReleaseSilencesEveryEffectAndTheTowelsDoesNot) {
    jumpTo(L::kTools, L::kSpray);
    vel::Sprite* spray = level->parts().tray.tool(L::kSpray);
    down(worldCentre(spray));
    frames(1);
    EXPECT_TRUE(effectPlaying(kSprayLoop));
    EXPECT_TRUE(level->parts().sprayEffect->isActive());
    level->Random_Vocal();
    const unsigned praise = level->praise.lastId();
    up(worldCentre(spray));
    frames(1);
    EXPECT_FALSE(effectPlaying(kSprayLoop));
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(praise)) << "praise clips included";
    EXPECT_FALSE(level->parts().sprayEffect->isActive());
    EXPECT_EQ(spray->pictureName(), "NewTool_Spray_1.png");

    // The towel: its release lets the praise play on.
    level->parts().tray.tool(L::kSpray)->setVisible(false);
    jumpTo(L::kTools, L::kTowel);
    vel::Sprite* towel = level->parts().tray.tool(L::kTowel);
    down(worldCentre(towel));
    frames(1);
    level->Random_Vocal();
    up(worldCentre(towel));
    frames(1);
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()));
}

TEST_F(LivingRoomEdgeTest, AFingerBelowTheFloorRemoversFloorDragsAtTheFloor) {
    jumpTo(L::kTools, L::kFloorRemover);
    down(worldCentre(level->parts().tray.tool(L::kFloorRemover)));
    frames(1);
    move({400, 100});
    frames(1);
    EXPECT_EQ(level->frame.hitNode->getPosition(), (vel::Vec2{400, 0}));
    EXPECT_EQ(level->parts().tray.tool(L::kFloorRemover)->getPosition(), (vel::Vec2{400, 150}));
    up({400, 100});
    frames(1);
}

TEST_F(LivingRoomEdgeTest, TheCrackIsBakedOnceAndStampedAboveTheFingersOwnPath) {
    jumpTo(L::kTools, L::kWallPaint);
    vel::Sprite* paint = level->parts().tray.tool(L::kWallPaint);
    vel::RenderTexture* canvas = level->parts().wall.canvas.texture();
    auto alpha = [canvas](vel::Vec2 p) {
        return canvas->readPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a;
    };
    EXPECT_EQ(alpha({523, 502}), 0) << "transparent until the first pick";
    down(worldCentre(paint));
    frames(1);
    EXPECT_FALSE(level->parts().wallCrack->isVisible());
    EXPECT_GT(alpha({523, 502}), 0) << "the crack (translucent dirt) baked";
    const std::uint8_t beside = alpha({520, 440});
    EXPECT_GT(beside, 0);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 5.0f);
    // A stroke along y 380 of the finger erases along y 500.
    for (int x = 460; x <= 590; x += 10) {
        move({static_cast<float>(x), 380});
        frames(1);
    }
    EXPECT_EQ(alpha({520, 500}), 0);
    EXPECT_EQ(alpha({520, 440}), beside) << "the hit node is 120 above, but so are the stamps";
    up({590, 380});
    frames(1);
    EXPECT_EQ(paint->getPosition(), common::designPoint(273, 183));
    // Picked again: nothing is baked twice; the erased track stays.
    down(worldCentre(paint));
    frames(1);
    EXPECT_EQ(alpha({520, 500}), 0);
    // With the finger at y 40 the stamps land at y 160, the hit node at 100 + 120.
    move({700, 40});
    frames(1);
    move({704, 40});
    frames(1);
    EXPECT_EQ(level->frame.hitNode->getPosition(), (vel::Vec2{704, 220}));
    up({704, 40});
    frames(1);
}

TEST_F(LivingRoomEdgeTest, TheWallIsDoneAfterThirtyMovesAndTheCanvasClears) {
    jumpTo(L::kTools, L::kWallPaint);
    LivingRoomPlay play(level);
    down(worldCentre(level->parts().tray.tool(L::kWallPaint)));
    frames(1);
    // Held still over the crack: one checkpoint a move at the most.
    const vel::Vec2 over =
        play.fingerFor(L::kWallPaint, level->parts().wall.checkpoints.at(7)->getPosition());
    rubWhile(over, 3, [] { return true; });
    EXPECT_LE(level->parts().wall.touched(), 3);
    play.paintWall();
    ASSERT_TRUE(level->parts().wall.done());
    EXPECT_EQ(level->parts().wall.touched(), 30);
    vel::RenderTexture* canvas = level->parts().wall.canvas.texture();
    for (const vel::Vec2 p : {vel::Vec2{440, 400}, vel::Vec2{600, 600}, vel::Vec2{523, 502}}) {
        EXPECT_EQ(canvas->readPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a, 0)
            << "even where the crack was never rubbed";
    }
    EXPECT_EQ(level->frame.burst->getPosition(), level->parts().wallCrack->getPosition());
    up(over);
    seconds(1.1);
    EXPECT_EQ(level->stage(), L::kLamps);
}

TEST_F(LivingRoomEdgeTest, TheCupOpensItsCloseUpOnce) {
    jumpTo(L::kTeaCup);
    tap(worldCentre(level->parts().teaCup));
    tap(worldCentre(level->parts().teaCup));
    seconds(0.5);
    EXPECT_TRUE(level->parts().popup->isOpen());
    EXPECT_EQ(playCount("put sound.mp3"), 1);
    int layers = 0;
    for (vel::Node* child : level->getChildren()) {
        layers += child == level->parts().popup->layer() ? 1 : 0;
    }
    EXPECT_EQ(layers, 1);
}

class LivingRoomJigsawTest : public LivingRoomEdgeTest {
protected:
    void SetUp() override {
        LivingRoomEdgeTest::SetUp();
        jumpTo(L::kTeaCup);
        tap(worldCentre(level->parts().teaCup));
        seconds(3.8);
        LivingRoomPlay(level).wipeCup();
        ASSERT_EQ(level->stage(), L::kJigsaw);
    }
};

TEST_F(LivingRoomJigsawTest, PiecesGoOnlyOnTheirOwnPlacesAndATapIsJudgedWhereItLifts) {
    const living_room::TeaCupParts& p = level->parts().popup->parts();
    LivingRoomPlay play(level);
    // Piece 4 over piece 5's place: back in the tray, still active.
    play.dropPiece(4, p.targets[4]->getPosition());
    EXPECT_EQ(p.jigsaw.placed(), 0);
    EXPECT_TRUE(p.trayPieces[3]->isVisible());
    EXPECT_EQ(p.copies[3]->getPosition(), common::kParkingPoint);
    // The hit node was left over piece 5's place; a tap on piece 5 lifted in the tray is a miss.
    ASSERT_TRUE(
        level->frame.hitNode->getBoundingBox().intersectsRect(p.targets[4]->getBoundingBox()));
    tap(worldCentre(p.trayPieces[4]));
    EXPECT_EQ(p.jigsaw.placed(), 0);
    EXPECT_TRUE(p.trayPieces[4]->isVisible());
    // Placed by its own place: the target fades in.
    play.dropPiece(5, p.targets[4]->getPosition());
    EXPECT_EQ(p.jigsaw.placed(), 1);
    EXPECT_EQ(p.trayPieces[4]->getOpacity(), 0);
    seconds(0.6);
    EXPECT_EQ(p.targets[4]->getOpacity(), 255);
}

TEST_F(LivingRoomEdgeTest, ThePiecesWaitForTheirPopIn) {
    jumpTo(L::kTeaCup);
    tap(worldCentre(level->parts().teaCup));
    seconds(3.8);
    const living_room::TeaCupParts& p = level->parts().popup->parts();
    // Before stage 5 the pieces wait at 254 (and at scale 0 across).
    p.trayPieces[0]->setScaleX(1.0f);
    tap(worldCentre(p.trayPieces[0]));
    EXPECT_FALSE(p.jigsaw.holding());
    EXPECT_TRUE(p.trayPieces[0]->isVisible());
}

TEST_F(LivingRoomEdgeTest, LeavingWithTheSprayInHandStopsItsLoopAndLetsItGo) {
    jumpTo(L::kTools, L::kSpray);
    vel::Sprite* spray = level->parts().tray.tool(L::kSpray);
    down(worldCentre(spray));
    frames(1);
    ASSERT_TRUE(effectPlaying(kSprayLoop));
    seconds(0.5);  // the panel's own lock at creation is over
    vel::testing::expectLeavingSilences<L>(level->panel, kSprayLoop);
}

}  // namespace
}  // namespace living_room_test
