// The tongs and the dustbin: the tongs' catch (the first piece in order under the hit node, one a
// move), the loaded tongs held through a release at 253 and the arrow at once at the next pick,
// the drop onto the arrow only when loaded, the tongs busy over the bin until they are home, and
// after the fifth piece the tongs leaving from over the bin; the junk that waits for the dustbin,
// the miss home with the rings back 0.2 s later, the drop's squash without a burst at the landing,
// and the hand-over to the skimmer jar.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

class TongsTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        seconds(1.1);  // the tongs are in
        play = std::make_unique<PoolPlay>(level);
    }
    vel::Sprite* tongs() const { return level->parts().tools[0]; }
    const view::ScoopTrip& trip() const { return level->parts().tongs; }
    bool held() const { return level->parts().tongsTray.held(); }
    vel::Vec2 onArrow() const {
        return play->world(level->frame.arrow->getPosition() - kTongsLift);
    }

    std::unique_ptr<PoolPlay> play;
};

TEST_F(TongsTest, TheHitNodeCatchesTheFirstPieceInOrderOneAMove) {
    const swimming_pool::Parts& p = level->parts();
    down(worldCentre(tongs()));
    frames(1);
    ASSERT_TRUE(held());
    // Empty tongs show the rings over the litter left, 0.1 s later (and blinking 0.5 s).
    seconds(0.65);
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible());
    EXPECT_TRUE(level->frame.rings.at(5)->isVisible());
    EXPECT_FALSE(level->frame.arrow->isVisible());
    // Pieces 2 and 3 both under the hit node: piece 2 is caught, piece 3 stays in the water.
    p.litter[2]->setPosition(p.litter[1]->getPosition());
    move(play->fingerFor(kTongsHit, p.litter[1]->getPosition()));
    frames(1);
    EXPECT_EQ(trip().loaded(), 2);
    EXPECT_FALSE(p.litter[1]->isVisible());
    EXPECT_TRUE(p.litter[2]->isVisible());
    EXPECT_EQ(tongs()->getOpacity(), common::kMarked);
    EXPECT_EQ(tongs()->pictureName(), "Swimming_Tool_Pakad_2.png");
    EXPECT_EQ(playCount(common::asset::kPutSound), 1);
    EXPECT_TRUE(level->frame.arrow->isVisible());
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "the rings hide at the catch";
    // Loaded, the tongs catch nothing more.
    move(play->fingerFor(kTongsHit, p.litter[2]->getPosition()) + vel::Vec2{1, 0});
    frames(1);
    EXPECT_EQ(trip().loaded(), 2);
    EXPECT_TRUE(p.litter[2]->isVisible());
}

TEST_F(TongsTest, LoadedTongsGoHomeHoldingThePieceAndShowTheArrowAtTheNextPick) {
    const swimming_pool::Parts& p = level->parts();
    down(worldCentre(tongs()));
    frames(1);
    move(play->fingerFor(kTongsHit, p.litter[0]->getPosition()));
    frames(1);
    ASSERT_EQ(trip().loaded(), 1);
    up(play->world({500, 500}));
    frames(1);
    EXPECT_FALSE(held());
    EXPECT_EQ(tongs()->getPosition(), common::designPoint(swimming_pool::toolRest(L::kTongs)));
    EXPECT_EQ(tongs()->getOpacity(), common::kMarked) << "still holding it";
    EXPECT_EQ(tongs()->pictureName(), "Swimming_Tool_Pakad_1.png");
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_GT(tongs()->getNumberOfRunningActions(), 0u) << "pulsing again";

    down(worldCentre(tongs()));
    frames(1);
    ASSERT_TRUE(held()) << "taken at 253";
    EXPECT_TRUE(level->frame.arrow->isVisible()) << "at once";
    EXPECT_FALSE(level->frame.rings.at(2)->isVisible());
    move(onArrow());
    frames(1);
    EXPECT_EQ(trip().dropped(), 1);
    EXPECT_EQ(tongs()->getTag(), common::kFree) << "dropped: out of the finger";
    EXPECT_EQ(playCount(common::asset::kDustbinDrop), 1);
    up(onArrow());
    frames(1);
}

TEST_F(TongsTest, EmptyTongsOverTheArrowDropNothing) {
    down(worldCentre(tongs()));
    frames(1);
    move(onArrow());
    frames(1);
    EXPECT_TRUE(held());
    EXPECT_EQ(playCount(common::asset::kDustbinDrop), 0);
    up(onArrow());
    frames(1);
}

TEST_F(TongsTest, ADropSendsTheTongsOverTheBinBusyUntilTheyAreHome) {
    const swimming_pool::Parts& p = level->parts();
    down(worldCentre(tongs()));
    frames(1);
    move(play->fingerFor(kTongsHit, p.litter[3]->getPosition()));
    frames(1);
    move(onArrow());
    frames(1);
    EXPECT_EQ(tongs()->getPosition(), common::designPoint(131, 391));
    EXPECT_TRUE(common::isUsed(tongs()));
    EXPECT_EQ(tongs()->pictureName(), "Swimming_Tool_Pakad_Open.png");
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_TRUE(p.smallBinCopies[3]->isVisible()) << "its copy jumps in";
    EXPECT_EQ(level->frame.burst->getPosition(), p.smallBin->getPosition());
    // The finger's later moves and release do nothing to them.
    move(play->world({500, 500}));
    frames(1);
    EXPECT_EQ(tongs()->getPosition(), common::designPoint(131, 391));
    up(play->world({500, 500}));
    frames(1);
    // Not taken while busy over the bin.
    tap(worldCentre(tongs()));
    EXPECT_FALSE(held());
    seconds(0.6);
    EXPECT_EQ(trip().landed(), 1);
    seconds(1.0);
    EXPECT_EQ(tongs()->getPosition(), common::designPoint(swimming_pool::toolRest(L::kTongs)));
    EXPECT_TRUE(common::isTakeable(tongs()));
}

TEST_F(TongsTest, AfterTheFifthPieceTheTongsLeaveFromOverTheBin) {
    for (int k = 1; k <= 4; ++k) {
        play->binLitter(k);
        ASSERT_FALSE(HasFatalFailure());
    }
    play->binLitter(5);
    seconds(0.7);  // the fifth copy has landed, the tongs still wait over the bin
    EXPECT_EQ(trip().landed(), 5);
    const vel::Vec2 overBin = common::designPoint(131, 391);
    seconds(0.6);
    EXPECT_EQ(tongs()->getPosition(), overBin + vel::Vec2(-800, 0));
    EXPECT_TRUE(common::isUsed(tongs()));
    // The small bin leaves 1 s after the landing (0.5 s), then the dustbin comes 1 s later.
    EXPECT_EQ(level->stage(), L::kLitter);
    seconds(1.0);
    EXPECT_EQ(level->parts().smallBin->getPosition(),
              common::designPoint(swimming_pool::kBinRest) + vel::Vec2(-800, 0));
    EXPECT_EQ(level->stage(), L::kJunk);
    EXPECT_EQ(level->frame.stages.calls(), 1);
    seconds(1.0);
    EXPECT_EQ(level->frame.stages.calls(), 2);
}

using BinTest = TongsTest;

TEST_F(BinTest, TheJunkWaitsForTheDustbin) {
    level->frame.stages.jumpTo(L::kJunk);
    level->ToolCome();
    const vel::Sprite* j = level->parts().junk[0];
    seconds(0.5);
    tap(worldCentre(j));
    EXPECT_FALSE(level->parts().bin.holding()) << "the dustbin is still sliding in";
    EXPECT_TRUE(common::isUsed(j));
    seconds(0.6);
    EXPECT_TRUE(common::isTakeable(j));
    seconds(0.65);  // 0.1 s later, and the ring's first blink
    EXPECT_TRUE(level->frame.rings.at(16)->isVisible());
}

TEST_F(BinTest, AMissGoesHomeAndTheRingsComeBackLater) {
    jumpTo(L::kJunk);
    const swimming_pool::Parts& p = level->parts();
    const vel::Vec2 home = p.junk[4]->getPosition();
    down(worldCentre(p.junk[4]));
    frames(1);
    ASSERT_TRUE(p.bin.holding());
    EXPECT_EQ(p.junk[4]->getLocalZOrder(), 30);
    EXPECT_TRUE(level->frame.arrow->isVisible());
    move(play->world({500, 500}));
    frames(1);
    EXPECT_EQ(p.junk[4]->getPosition(), vel::Vec2(500, 540));
    up(play->world({500, 500}));
    frames(1);
    EXPECT_EQ(p.junk[4]->getPosition(), home);
    EXPECT_EQ(p.junk[4]->getLocalZOrder(), 0);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_FALSE(level->frame.rings.at(5)->isVisible());
    seconds(0.15);
    EXPECT_FALSE(level->frame.rings.at(5)->isVisible()) << "0.2 s later";
    seconds(0.6);  // and its first blink
    EXPECT_TRUE(level->frame.rings.at(5)->isVisible());
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible());
}

TEST_F(BinTest, ADropSquashesTheBinAndItsLandingsMakeNoBurst) {
    jumpTo(L::kJunk);
    const swimming_pool::Parts& p = level->parts();
    play->carryJunk(1);
    EXPECT_FALSE(p.junk[0]->isVisible());
    EXPECT_EQ(p.junk[0]->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(p.binCopies[0]->isVisible());
    frames(8);
    EXPECT_NE(p.dustbin->getScaleX(), 1.0f) << "squashing";
    seconds(0.7);
    EXPECT_EQ(p.bin.binned(), 1);
    EXPECT_EQ(p.dustbin->getScaleX(), 1.0f);
    EXPECT_EQ(playCount(common::asset::kBurstSound), 0);
}

TEST_F(BinTest, TheLastLandingHandsOverToTheSkimmerJar) {
    jumpTo(L::kJunk);
    for (int k = 1; k <= swimming_pool::kJunkCount; ++k) {
        play->carryJunk(k);
        ASSERT_FALSE(HasFatalFailure());
        seconds(0.7);
    }
    EXPECT_EQ(level->stage(), L::kJunk);
    const int calls = level->frame.stages.calls();
    // The dustbin leaves 1 s later in 0.5 s; the jar comes 1 s after that.
    seconds(1.5 + 1.0 - 0.15);
    EXPECT_EQ(level->frame.stages.calls(), calls);
    seconds(0.2);
    EXPECT_EQ(level->frame.stages.calls(), calls + 1);
    EXPECT_EQ(level->stage(), L::kTools);
    EXPECT_EQ(level->toolIndex(), L::kJar);
}

}  // namespace
}  // namespace swimming_pool_test
