// The scoop and the mower: the scoop's rings and arrow at its pick, one heap a load (a loaded
// scoop leaves the others alone), the load kept through a release, the scoop busy beside the
// trolley while the heap jumps in and back at its place when it lands, and its exit with the
// trolley's after the sixth; the mower's one tuft a move, its 2 s lock, a praise after every tuft,
// its turn while held and its exit still turned; a tool taken while it slides in; the finger's
// floor; and the cut's loop, which stops when the level goes.
#include <gtest/gtest.h>

#include "Detail.hpp"
#include "GardenPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace garden_test {
namespace {

using L = GardenView;

constexpr const char* kCutSound = "GrassCut.mp3";

class ScoopTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        jumpTo(L::kTools, L::kScoop);
    }
    vel::Sprite* scoop() const { return level->parts().tray.tool(L::kScoop); }
    vel::Sprite* poop(int k) const { return level->parts().poops[static_cast<std::size_t>(k - 1)]; }
    vel::Vec2 onPoop(int k) const {
        return GardenPlay(level).fingerFor(L::kScoop, poop(k)->getPosition());
    }
    vel::Vec2 onArrow() const {
        return GardenPlay(level).fingerFor(L::kScoop, level->frame.arrow->getPosition());
    }
};

TEST_F(ScoopTest, ThePickLightsTheRingsOfTheHeapsLeftAndALoadShowsTheArrowInstead) {
    GardenPlay play(level);
    play.scoopPoop(1);
    play.pickTool(L::kScoop);
    seconds(0.8);  // the rings' delay and their first blink
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "heap 1 is in the trolley";
    for (int k = 2; k <= garden::kPoopCount; ++k) {
        EXPECT_TRUE(level->frame.rings.at(k)->isVisible()) << k;
    }
    EXPECT_FALSE(level->frame.arrow->isVisible());
    move(onPoop(2));
    frames(1);
    EXPECT_TRUE(level->parts().scoopLoad->isVisible());
    EXPECT_FALSE(poop(2)->isVisible());
    EXPECT_TRUE(level->frame.arrow->isVisible());
    EXPECT_LT(level->frame.arrow->getPosition().distance(common::designPoint(218, 277)), 1.5f)
        << "a frame of its pulse";
    EXPECT_FALSE(level->frame.rings.at(3)->isVisible()) << "all rings out";
    EXPECT_EQ(playCount(common::asset::kPutSound), 2);

    // Released loaded: the load stays, the arrow goes; picked again: the arrow, no ring.
    up(onPoop(2));
    frames(1);
    EXPECT_TRUE(level->parts().scoopLoad->isVisible());
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_EQ(scoop()->getPosition(), common::designPoint(713, 160));
    play.pickTool(L::kScoop);
    seconds(0.8);
    EXPECT_TRUE(level->frame.arrow->isVisible());
    for (int k = 1; k <= garden::kPoopCount; ++k) {
        EXPECT_FALSE(level->frame.rings.at(k)->isVisible()) << k;
    }
    // Over another heap, loaded: it is left alone.
    move(onPoop(3));
    frames(1);
    EXPECT_TRUE(poop(3)->isVisible());
    EXPECT_EQ(playCount(common::asset::kPutSound), 2);
    up(onPoop(3));
    frames(1);
}

TEST_F(ScoopTest, WhileTheHeapJumpsInTheScoopWaitsBusyAndComesBackWhenItLands) {
    GardenPlay play(level);
    play.pickTool(L::kScoop);
    move(onPoop(4));
    frames(1);
    const int drops = playCount(common::asset::kDustbinDrop);
    const int bursts = playCount(common::asset::kBurstSound);
    move(onArrow());
    frames(1);
    EXPECT_EQ(playCount(common::asset::kDustbinDrop), drops + 1);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_FALSE(level->parts().scoopLoad->isVisible());
    EXPECT_EQ(scoop()->getPosition(), common::designPoint(272, 381));
    EXPECT_EQ(scoop()->getOpacity(), common::kUsed);
    EXPECT_EQ(scoop()->getTag(), common::kFree);
    EXPECT_TRUE(level->parts().trolleyPoops[0]->isVisible()) << "the trolley's first heap";
    // The finger's later moves do nothing; lifted and down again on the scoop: not taken.
    move(onPoop(5));
    frames(1);
    EXPECT_TRUE(poop(5)->isVisible());
    up(onPoop(5));
    frames(1);
    tap(worldCentre(scoop()));  // two frames: five since the unload
    EXPECT_FALSE(level->parts().tray.held());
    EXPECT_EQ(scoop()->getPosition(), common::designPoint(272, 381));
    // It lands 0.6 s after the unload.
    seconds(0.6 - 6.0 / 60);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts);
    EXPECT_EQ(scoop()->getOpacity(), common::kUsed);
    frames(2);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1);
    EXPECT_EQ(level->parts().scoop.landed(), 1);
    EXPECT_EQ(level->frame.burst->getPosition(), level->parts().trolley->getPosition());
    EXPECT_TRUE(level->parts().trolleySmells[0]->isActive());
    EXPECT_EQ(scoop()->getPosition(), common::designPoint(713, 160));
    EXPECT_EQ(scoop()->getOpacity(), common::kTakeable);
    EXPECT_EQ(scoop()->getNumberOfRunningActions(), 1) << "pulsing";
}

TEST_F(ScoopTest, AfterTheSixthHeapTheScoopAndThenTheTrolleyLeaveAndTheMowerComes) {
    GardenPlay play(level);
    for (int k = 1; k < garden::kPoopCount; ++k) play.scoopPoop(k);
    ASSERT_FALSE(HasFatalFailure());
    const int praisesBefore = praises();
    play.pickTool(L::kScoop);
    move(onPoop(6));
    frames(1);
    move(onArrow());
    frames(1);
    up(onArrow());
    frames(1);
    const vel::Vec2 trolleyAt = level->parts().trolley->getPosition();
    ASSERT_TRUE(waitFor(
        [this] {
            return level->parts().scoop.landed() == 6 &&
                   level->parts().trolleySmells[5]->isActive();
        },
        1.0));
    EXPECT_EQ(praises(), praisesBefore + 1) << "one praise, after the sixth only";
    EXPECT_EQ(level->toolIndex(), L::kMower);
    EXPECT_EQ(scoop()->getOpacity(), common::kUsed);
    seconds(0.55);
    EXPECT_FLOAT_EQ(scoop()->getPositionX(), -500.0f);
    EXPECT_EQ(level->parts().trolley->getPosition(), trolleyAt) << "it waits 1 s";
    seconds(1.0);
    EXPECT_EQ(level->parts().trolley->getPosition(), (trolleyAt - vel::Vec2{1500, 0}));
    EXPECT_GT(level->parts().tray.tool(L::kMower)->getNumberOfRunningActions(), 1)
        << "the mower on its way in, a second after the landing";
}

TEST_F(ScoopTest, AToolTakenWhileItSlidesInStaysInHandAndGoesToItsPlaceAtTheRelease) {
    level->unscheduleAllCallbacks();
    level->frame.stages.jumpTo(L::kTools, L::kFloorTool);
    level->ToolCome();
    seconds(0.4);
    vel::Sprite* tool = level->parts().tray.tool(L::kFloorTool);
    const vel::Vec2 rest = common::designPoint(920, 336);
    ASSERT_GT(tool->getPosition().distance(rest), 1.0f) << "still sliding";
    down(worldCentre(tool));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    move(toWorld(level, {500, 400}));
    frames(1);
    seconds(1.0);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{500, 400})) << "the entry stopped";
    up(toWorld(level, {500, 400}));
    frames(1);
    EXPECT_EQ(tool->getPosition(), rest);
}

TEST_F(ScoopTest, AFingerBelowTheFloorHoldsTheToolAtY150) {
    GardenPlay play(level);
    play.pickTool(L::kScoop);
    move(toWorld(level, {400, 90}));
    frames(1);
    EXPECT_EQ(scoop()->getPosition(), (vel::Vec2{400, 150}));
    EXPECT_EQ(level->frame.hitNode->getPosition(), (vel::Vec2{400, 80}));
    up(toWorld(level, {400, 90}));
    frames(1);
}

class MowerTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        jumpTo(L::kTools, L::kMower);
    }
    vel::Sprite* mower() const { return level->parts().tray.tool(L::kMower); }
    vel::Sprite* tuft(int k) const {
        return level->parts().grassTufts[static_cast<std::size_t>(k - 1)];
    }
    vel::Vec2 onTuft(int k) const {
        return GardenPlay(level).fingerFor(L::kMower, tuft(k)->getPosition());
    }
};

TEST_F(MowerTest, ItTurnsWhenTakenAndStraightensAtTheRelease) {
    GardenPlay play(level);
    play.pickTool(L::kMower);
    seconds(0.3);
    EXPECT_FLOAT_EQ(mower()->getRotation(), -90.0f);
    seconds(0.5);
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible()) << "rings over the tufts";
    up(worldCentre(mower()));
    frames(1);
    EXPECT_FLOAT_EQ(mower()->getRotation(), 0.0f);
    EXPECT_EQ(mower()->getNumberOfRunningActions(), 1) << "the pulse alone";
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible());
}

TEST_F(MowerTest, OneTuftAMoveThenLockedTwoSecondsWhileItFalls) {
    GardenPlay play(level);
    play.pickTool(L::kMower);
    // Tufts 8 and 9 overlap: a move over both cuts the first in order only.
    const vel::Vec2 both = play.fingerFor(L::kMower, {350, 150});
    move(both);
    frames(1);
    EXPECT_EQ(level->parts().tuftsCut, 1);
    EXPECT_EQ(tuft(8)->getLocalZOrder(), 20);
    EXPECT_EQ(tuft(9)->getLocalZOrder(), 0);
    EXPECT_EQ(mower()->getPosition(), (tuft(8)->getPosition() + vel::Vec2{40, 0}));
    EXPECT_EQ(mower()->getOpacity(), common::kUsed);
    EXPECT_TRUE(effectPlaying(kCutSound));
    const int praisesBefore = praises();
    move(onTuft(9));
    frames(1);
    EXPECT_EQ(level->parts().tuftsCut, 1) << "the finger lets it go at the cut";
    up(onTuft(9));
    frames(1);
    // The mower cuts with its two frames; the tuft shakes, turns and falls below the bottom edge.
    seconds(0.2);  // 14 frames since the cut
    EXPECT_EQ(mower()->pictureName(), "GardenView_GrassCutting_2.png");
    seconds(1.7);  // 116
    EXPECT_FLOAT_EQ(tuft(8)->getPositionY(), -200.0f);
    EXPECT_TRUE(tuft(8)->isVisible()) << "never hidden";
    tap(worldCentre(mower()));  // 119
    EXPECT_FALSE(level->parts().tray.held()) << "locked";
    EXPECT_EQ(mower()->getOpacity(), common::kUsed);
    EXPECT_EQ(praises(), praisesBefore);
    frames(1);  // 2 s after the cut
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_FALSE(effectPlaying(kCutSound));
    EXPECT_EQ(level->frame.burst->getPosition(), tuft(8)->getPosition());
    EXPECT_EQ(mower()->getOpacity(), common::kTakeable);
    EXPECT_EQ(mower()->getPosition(), common::designPoint(928, 317));
    EXPECT_FLOAT_EQ(mower()->getRotation(), 0.0f);
    EXPECT_EQ(mower()->pictureName(), garden::kMowerPicture);
    play.pickTool(L::kMower);
    up(worldCentre(mower()));
    frames(1);
}

TEST_F(MowerTest, NineTuftsNinePraisesAndItLeavesStillTurned) {
    GardenPlay play(level);
    const int praisesBefore = praises();
    for (int k = 1; k <= garden::kTuftCount; ++k) play.cutTuft(k);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(praises(), praisesBefore + 9);
    seconds(0.5);
    EXPECT_FLOAT_EQ(mower()->getPositionX(), -500.0f);
    EXPECT_FLOAT_EQ(mower()->getRotation(), -90.0f);
    EXPECT_EQ(level->stage(), L::kFirstBin);
}

TEST_F(MowerTest, TheCutsLoopStopsWhenTheLevelGoesWhileTheFingerIsDown) {
    GardenPlay play(level);
    play.pickTool(L::kMower);
    move(onTuft(1));
    frames(1);
    seconds(0.5);  // the panel's own lock at the level's opening
    ASSERT_TRUE(effectPlaying(kCutSound));
    vel::testing::expectLeavingSilences<GardenView>(level->panel, kCutSound);
}

}  // namespace
}  // namespace garden_test
