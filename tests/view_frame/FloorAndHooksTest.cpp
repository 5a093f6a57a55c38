// What a level adds to the frame's parts: a finger floor of its own for every piece without one,
// the dustbin trip's pick and home hooks, its pick sound and the hook of the bin out again, a tray
// that advances the stages on its exits, and the squash.
#include <gtest/gtest.h>

#include <vector>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

TEST_F(FrameTest, ALevelFloorRaisesEveryMoveButNotTheRelease) {
    for (const float floor : {0.0f, 150.0f}) {
        FrameParams p = livingRoomParams();
        // A floor of 0 stands for no floor: the move to y 60 is then read at 60, while with 150
        // the same move is read at 150.
        p.frame.fingerFloor = floor;
        level = open(p);
        ASSERT_NE(level, nullptr);
        down(world({500, 400}));
        frames(1);
        move(world({500, 60}));
        frames(1);
        EXPECT_FLOAT_EQ(level->touches.point().y, floor > 0.0f ? floor : 60.0f);
        // The release repeats the move's own window point, so a reading that drops from 150 back
        // to 60 can come only from the release going past the floor.
        up(world({500, 60}));
        frames(1);
        EXPECT_FLOAT_EQ(level->touches.point().y, 60.0f) << "no floor at the release";
    }
}

TEST_F(FrameTest, TheDustbinTripTellsItsPicksAndItsItemsHomeAgain) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    std::vector<int> picks, homes;
    level->bin.onPick = [&](int k) { picks.push_back(k); };
    level->bin.onHome = [&](int k) { homes.push_back(k); };
    seconds(2.7);  // the first call, the dustbin's entry
    const vel::Vec2 junk2 = world(TestLevel::junkAt(2));
    down(junk2);
    frames(1);
    EXPECT_EQ(picks, std::vector<int>{2});
    EXPECT_TRUE(homes.empty());
    // This point is away from the arrow, so letting go here is a miss and sends the piece home
    // instead of into the bin. The hooks count from 1: junk[1] is reported as 2.
    move(world({700, 400}));
    frames(1);
    up(world({700, 400}));
    frames(1);
    EXPECT_EQ(homes, std::vector<int>{2});
    EXPECT_EQ(level->junk[1]->getPosition(), TestLevel::junkAt(2)) << "home before the hook";
}

TEST_F(FrameTest, TheDustbinTripPicksWithItsSoundAndTellsWhenTheBinIsOutAgain) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    view::BinTripSpec spec{.dustbin = level->dustbin,
                           .rest = {116, 132},
                           .items = {level->junk.begin(), level->junk.end()},
                           .copies = {level->copies.begin(), level->copies.end()},
                           .pickSound = "test_pick.mp3"};
    level->bin.setup(level->frame, spec);
    int outs = 0;
    level->bin.onGone = [&] {
        ++outs;
        // The check sits inside the hook because it is about order: looked at after the test's
        // waits, the copy would be hidden whichever came first.
        EXPECT_FALSE(level->copies[0]->isVisible()) << "after what the leaving hides";
    };
    seconds(2.7);  // the first call, the dustbin's entry
    for (int k = 1; k <= 2; ++k) {
        const vel::Vec2 from = world(TestLevel::junkAt(k));
        down(from);
        frames(1);
        ASSERT_TRUE(level->bin.holding()) << "junk " << k;
        EXPECT_EQ(playCount("test_pick.mp3"), k);
        // The finger aims 40 below the arrow's centre because the piece rides above the finger,
        // and it is the piece that has to meet the arrow.
        const vel::Vec2 to = vel::testing::worldCentre(level->frame.arrow) - vel::Vec2{0, 40};
        moveWhile(from, to, 8, [this] { return level->bin.holding(); });
        up(to);
        frames(1);
        seconds(0.7);  // the copy's jump
    }
    EXPECT_EQ(playCount(common::asset::kTapSound), 0) << "the level's pick sound in its place";
    EXPECT_EQ(level->bin.binned(), 2);
    // The 0.7 s wait above covers a jump of about 0.6 s and 0.1 s more, so this makes 1.4 s since
    // the landing, short of the 1.0 + 0.5 = 1.5 s the leaving takes; the next 0.2 s passes it.
    seconds(1.3);  // 1.4 s after the last landing
    EXPECT_EQ(outs, 0) << "still leaving: a second, then half a second's move";
    seconds(0.2);
    EXPECT_EQ(outs, 1);
    seconds(2.0);
    EXPECT_EQ(outs, 1);
}

TEST_F(FrameTest, ATrayThatAdvancesOnExitBringsTheNextToolThenTheNextStage) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    view::StageSwitch& s = level->frame.stages;
    s.jumpTo(1);
    level->tray.advanceOnExit();
    const int calls = s.calls();
    // The exit is reported by hand, so no tool has to be rubbed or moved first.
    level->tray.afterExit(1);
    EXPECT_EQ(s.toolIndex(), 2);
    EXPECT_EQ(s.stage(), 1);
    EXPECT_EQ(s.calls(), calls + 1) << "ToolCome at once";
    // With no tool after 2 the index stays, and the stage goes from 1 to 2 instead, again with one
    // call.
    level->tray.afterExit(2);
    EXPECT_EQ(s.toolIndex(), 2) << "the last tool's exit leaves the index";
    EXPECT_EQ(s.stage(), 2);
    EXPECT_EQ(s.calls(), calls + 2);
}

TEST_F(FrameTest, TheSquashEndsAtScaleOneAfterThreeSteps) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    vel::Sprite* s = level->dirts[0][0];
    s->runAction(view::squash(0.15f));  // nine frames a step
    // The waits match the step's length, so the scale is read just where a step ends: wide and
    // flat, then narrow and tall, then 1.
    seconds(0.15);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.05f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.98f);
    seconds(0.15);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.98f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.05f);
    seconds(0.15);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace view_test
