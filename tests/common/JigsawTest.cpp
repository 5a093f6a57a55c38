// The jigsaw: picks from the tray, the snap test, the return flight, placing and completion,
// the tray order, and a popup that goes away under a piece in hand.
#include <gtest/gtest.h>

#include <vector>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Jigsaw.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"

namespace {

class JigsawTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        burst = vel::ParticleSystem::create("test_burst.plist");
        layer->addChild(burst);
        build(3);
    }

    void build(int n) {
        popup = vel::Layer::create();
        layer->addChild(popup);
        std::vector<common::JigsawPiece> pieces;
        for (int k = 1; k <= n; ++k) {
            common::JigsawPiece p;
            p.slotPlace = {300.0f + 150.0f * k, 500.0f};
            p.trayPlace = {300.0f + 150.0f * k, 200.0f};
            p.slot = sprite("test_piece.png", p.slotPlace, popup);
            p.slot->setVisible(false);
            p.drag = sprite("test_piece.png", common::kParkingPoint, popup);
            p.tray = sprite("test_tray.png", p.trayPlace, popup);
            pieces.push_back(p);
        }
        common::JigsawRules rules;
        rules.burstRunner = layer;
        rules.burst = burst;
        jigsaw.begin(std::move(pieces), rules);
        jigsaw.onPlaced = [this] { ++placedCalls; };
        jigsaw.onComplete = [this] { ++completions; };
    }

    // Picks piece k and snaps it into its slot; then lets the snap run.
    void place(int k) {
        const vel::Vec2 tray = jigsaw.piece(k).tray->getPosition();
        ASSERT_TRUE(jigsaw.pick(tray, home));
        ASSERT_TRUE(jigsaw.follow(jigsaw.piece(k).slotPlace - vel::Vec2{0, 50}));
        seconds(1.0);
    }

    vel::ParticleSystem* burst = nullptr;
    vel::Layer* popup = nullptr;
    common::Jigsaw jigsaw;
    vel::Vec2 home;
    int placedCalls = 0;
    int completions = 0;
};

TEST_F(JigsawTest, SnapNeedsBothCentresWithinThirty) {
    vel::Sprite* slot = sprite("test_piece.png", {500, 500});
    vel::Sprite* piece = sprite("test_piece.png", {530, 470});
    EXPECT_TRUE(common::snapReached(piece, slot));  // exactly 30 still snaps
    piece->setPosition({531, 500});
    EXPECT_FALSE(common::snapReached(piece, slot));
    piece->setPosition({470, 529});
    EXPECT_TRUE(common::snapReached(piece, slot));
}

TEST_F(JigsawTest, PickedPieceFollowsTheFingerRaisedBy50) {
    ASSERT_TRUE(jigsaw.pick({450, 200}, home));
    EXPECT_EQ(jigsaw.inHand(), 1);
    EXPECT_EQ(home, (vel::Vec2{450, 200}));
    EXPECT_FALSE(jigsaw.piece(1).tray->isVisible());
    EXPECT_FALSE(jigsaw.pick({600, 200}, home));  // one piece at a time
    EXPECT_FALSE(jigsaw.follow({300, 300}));
    EXPECT_EQ(jigsaw.piece(1).drag->getPosition(), (vel::Vec2{300, 350}));
}

TEST_F(JigsawTest, OnlyItsOwnSlotTakesAPiece) {
    ASSERT_TRUE(jigsaw.pick({450, 200}, home));
    EXPECT_FALSE(jigsaw.follow(jigsaw.piece(2).slotPlace - vel::Vec2{0, 50}));
    ASSERT_TRUE(jigsaw.release(home));
    seconds(0.2);
    EXPECT_FALSE(jigsaw.piece(1).tray->isVisible());  // still flying back
    seconds(0.2);
    EXPECT_TRUE(jigsaw.piece(1).tray->isVisible());
    EXPECT_EQ(jigsaw.piece(1).drag->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(jigsaw.drag().idle());
    EXPECT_EQ(jigsaw.placed(), 0);
}

TEST_F(JigsawTest, SnappedPiecesArePlacedAndTheLastCompletes) {
    place(2);
    EXPECT_TRUE(jigsaw.piece(2).slot->isVisible());
    EXPECT_EQ(jigsaw.placed(), 1);
    EXPECT_EQ(placedCalls, 1);
    EXPECT_EQ(playCount(common::asset::kPuzzlePut), 1);
    EXPECT_EQ(playCount(common::asset::kParticleSound), 1);
    EXPECT_EQ(burst->getPosition(), jigsaw.piece(2).slotPlace);
    EXPECT_FALSE(jigsaw.pick(jigsaw.piece(2).trayPlace, home));  // its tray picture is gone
    place(1);
    EXPECT_EQ(completions, 0);
    place(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(jigsaw.placed(), 3);
}

TEST_F(JigsawTest, PopupGoneUnderAHeldPieceEndsTheDrag) {
    ASSERT_TRUE(jigsaw.pick({450, 200}, home));
    jigsaw.end();
    popup->removeFromParent();
    frames(1);
    EXPECT_TRUE(jigsaw.drag().idle());
    EXPECT_FALSE(jigsaw.follow({400, 400}));
    EXPECT_FALSE(jigsaw.release(home));
}

TEST_F(JigsawTest, BurstAfterASnapSurvivesThePopupGoing) {
    ASSERT_TRUE(jigsaw.pick({450, 200}, home));
    ASSERT_TRUE(jigsaw.follow(jigsaw.piece(1).slotPlace - vel::Vec2{0, 50}));
    const vel::Vec2 slot = jigsaw.piece(1).slotPlace;
    jigsaw.end();
    popup->removeFromParent();  // the slot piece is freed before the burst's 0.5 s delay
    seconds(0.6);
    EXPECT_EQ(burst->getPosition(), slot);
    EXPECT_EQ(placedCalls, 0);
}

TEST_F(JigsawTest, TrayOrderMovesPicturesNotTheirPlaces) {
    const int order[3] = {3, 1, 2};
    common::applyTrayOrder(jigsaw, order);
    EXPECT_EQ(jigsaw.piece(1).tray->getPosition(), jigsaw.piece(3).trayPlace);
    EXPECT_EQ(jigsaw.piece(2).tray->getPosition(), jigsaw.piece(1).trayPlace);
    EXPECT_EQ(jigsaw.piece(3).trayPlace, (vel::Vec2{750, 200}));
}

TEST_F(JigsawTest, TrayOrderOddsOverASeededRun) {
    // Identity 1/2, order A 1/3, order B 1/6.
    const int identity[1] = {1}, a[1] = {2}, b[1] = {3};
    int counts[4] = {};
    vel::Random::instance().seed(2024);
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) ++counts[common::drawTrayOrder(identity, a, b)[0]];
    EXPECT_NEAR(counts[1] / double(runs), 1.0 / 2, 0.01);
    EXPECT_NEAR(counts[2] / double(runs), 1.0 / 3, 0.01);
    EXPECT_NEAR(counts[3] / double(runs), 1.0 / 6, 0.01);
}

TEST_F(JigsawTest, IntroFlightsLandInOrderAndShowTheTray) {
    for (int k = 1; k <= 3; ++k) jigsaw.piece(k).slot->setVisible(true);
    for (int k = 1; k <= 3; ++k) jigsaw.piece(k).tray->setScale(0.0f);
    common::FlightStyle flight;
    common::flyPiecesToTray(jigsaw, flight);
    // Piece k starts after 0.7 + 0.1 k s and lands 0.6 s later (the longest of its moves).
    EXPECT_FALSE(jigsaw.pick(jigsaw.piece(1).trayPlace, home));  // tray pictures at scale 0
    seconds(1.35);
    EXPECT_EQ(jigsaw.introCounter(), 1);
    seconds(0.1);
    EXPECT_EQ(jigsaw.introCounter(), 2);
    EXPECT_FALSE(jigsaw.piece(1).slot->isVisible());
    EXPECT_EQ(jigsaw.piece(1).slot->getPosition(), jigsaw.piece(1).slotPlace);
    EXPECT_FLOAT_EQ(jigsaw.piece(1).tray->getScaleX(), common::designScale());
    seconds(0.3);
    EXPECT_EQ(jigsaw.introCounter(), 4);
    EXPECT_TRUE(jigsaw.pick(jigsaw.piece(3).trayPlace, home));
}

// The flight's move, hop and turn run together: the hop rides on top of the eased move all the
// way (it is not lost under the move).
TEST_F(JigsawTest, AnIntroFlightHopsOverItsMoveIntoTheTray) {
    for (int k = 1; k <= 3; ++k) jigsaw.piece(k).slot->setVisible(true);
    common::FlightStyle flight;
    common::flyPiecesToTray(jigsaw, flight);
    const common::JigsawPiece& p = jigsaw.piece(1);
    const float dy = p.trayPlace.y - p.slotPlace.y;
    // Piece 1 sets off at 0.8 s; 0.15 s in, the move (0.3 s, ease-out 0.2) and the hop (0.6 s,
    // 100 high) are each partway.
    seconds(0.95);
    EXPECT_NEAR(p.slot->getPositionX(), p.slotPlace.x, 0.01f);
    EXPECT_NEAR(p.slot->getPositionY(),
                p.slotPlace.y + dy * vel::ease::out(0.5f, 0.2f) + 100.0f * 4 * 0.25f * 0.75f,
                0.05f);
    // 0.3 s in the move has ended on the tray place and the hop is at its top.
    seconds(0.15);
    EXPECT_NEAR(p.slot->getPositionX(), p.trayPlace.x, 0.01f);
    EXPECT_NEAR(p.slot->getPositionY(), p.trayPlace.y + 100.0f, 0.05f);
}

}  // namespace

// A jigsaw whose drops are judged where the finger lifts, by a hit node of the level's: the
// placing, the miss, a piece that tests only its own slot, and a tap-release without a move,
// judged at the finger and not where an earlier drag left the hit node.
class JudgedJigsawTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        popup = vel::Layer::create();
        layer->addChild(popup);
        hit = sprite("test_hit.png", common::kParkingPoint);  // 64 by 64, in the level layer
        std::vector<common::JigsawPiece> pieces;
        for (int k = 1; k <= 2; ++k) {
            common::JigsawPiece p;
            p.slotPlace = {300.0f + 200.0f * k, 500.0f};
            p.trayPlace = {300.0f + 200.0f * k, 200.0f};
            p.slot = sprite("test_piece.png", p.slotPlace, popup);
            p.slot->setOpacity(0);
            p.drag = sprite("test_piece.png", common::kParkingPoint, popup);
            p.tray = sprite("test_tray.png", p.trayPlace, popup);
            pieces.push_back(p);
        }
        common::JigsawRules rules;
        rules.needsTakeable = true;
        rules.judgeByHitNode = hit;
        jigsaw.setSpace(popup, 100.0f);
        jigsaw.begin(std::move(pieces), rules);
        jigsaw.onSnap = [this](int k) { snapped.push_back(k); };
        jigsaw.onComplete = [this] { ++completions; };
    }
    using F = common::Finger;
    bool down(vel::Vec2 p) { return jigsaw.began(F(p, common::TouchPhase::Began, layer, 0)); }
    void move(vel::Vec2 p) { jigsaw.moved(F(p, common::TouchPhase::Moved, layer, 0)); }
    void up(vel::Vec2 p) { jigsaw.ended(F(p, common::TouchPhase::Ended, layer, 0)); }

    vel::Layer* popup = nullptr;
    vel::Sprite* hit = nullptr;
    common::Jigsaw jigsaw;
    std::vector<int> snapped;
    int completions = 0;
};

TEST_F(JudgedJigsawTest, ADropIsJudgedByTheHitNodeWhereTheFingerLifts) {
    common::JigsawPiece& one = jigsaw.piece(1);
    one.tray->setOpacity(254);
    EXPECT_FALSE(down(one.trayPlace)) << "a tray piece waiting at 254 is not taken";
    one.tray->setOpacity(255);
    ASSERT_TRUE(down(one.trayPlace));
    EXPECT_FALSE(one.tray->isVisible());
    EXPECT_EQ(one.drag->getPosition(), one.trayPlace) << "at the finger, no lift";
    EXPECT_EQ(hit->getPosition(), one.trayPlace);
    // Over piece 2's slot: only its own slot counts, the piece goes back to the tray at once.
    move(jigsaw.piece(2).slotPlace);
    EXPECT_TRUE(snapped.empty()) << "nothing is judged during the move";
    up(jigsaw.piece(2).slotPlace);
    EXPECT_TRUE(snapped.empty());
    EXPECT_TRUE(one.tray->isVisible());
    EXPECT_EQ(one.drag->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(jigsaw.drag().idle());

    ASSERT_TRUE(down(one.trayPlace));
    move({one.slotPlace.x, 50});  // under the floor: the piece and the hit node at 100
    EXPECT_EQ(one.drag->getPosition(), (vel::Vec2{one.slotPlace.x, 100}));
    move(one.slotPlace + vel::Vec2{20, -20});
    up(one.slotPlace + vel::Vec2{20, -20});
    EXPECT_EQ(snapped, (std::vector<int>{1}));
    EXPECT_EQ(one.tray->getOpacity(), 0);
    EXPECT_FALSE(one.tray->isVisible());
    EXPECT_EQ(one.drag->getPosition(), common::kParkingPoint);
    EXPECT_EQ(jigsaw.placed(), 1);
}

TEST_F(JudgedJigsawTest, ATapReleaseIsJudgedWhereTheFingerIs) {
    common::JigsawPiece& two = jigsaw.piece(2);
    // A drag of piece 1 ends over piece 2's slot, leaving the hit node there ...
    ASSERT_TRUE(down(jigsaw.piece(1).trayPlace));
    move(two.slotPlace);
    up(two.slotPlace);
    ASSERT_EQ(hit->getPosition(), two.slotPlace);
    // ... and a tap on piece 2 in the tray, lifted without a move, is a miss at the tray.
    ASSERT_TRUE(down(two.trayPlace));
    up(two.trayPlace);
    EXPECT_TRUE(snapped.empty());
    EXPECT_TRUE(two.tray->isVisible());
    EXPECT_EQ(hit->getPosition(), two.trayPlace);
    // Tapped on its slot it is placed: the last piece completes the jigsaw.
    ASSERT_TRUE(down(jigsaw.piece(1).trayPlace));
    up(jigsaw.piece(1).slotPlace);
    EXPECT_EQ(snapped, (std::vector<int>{1}));
    EXPECT_EQ(completions, 0);
    two.tray->setPosition(two.slotPlace);
    ASSERT_TRUE(down(two.slotPlace));
    up(two.slotPlace);
    EXPECT_EQ(snapped, (std::vector<int>{1, 2}));
    EXPECT_EQ(completions, 1);
}
