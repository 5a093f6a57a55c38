// Hand-overs between stages: the stage switch's next tool after a delay (or at once, as before),
// a stage and the tool index moved on together, and the dustbin trip's end once the bin is out
// (its `onGone`), with its landings bursting at the bin or, where a level says so, not.
#include <gtest/gtest.h>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

class HandOverTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(livingRoomParams());
        ASSERT_NE(level, nullptr);
        seconds(1.6);  // past the first `ToolCome`
    }
};

TEST_F(HandOverTest, TheNextToolComesAtOnceOrAfterItsDelay) {
    view::StageSwitch& s = level->frame.stages;
    s.jumpTo(5, 1);
    const int calls = s.calls();
    s.nextTool();
    EXPECT_EQ(s.toolIndex(), 2);
    EXPECT_EQ(s.calls(), calls + 1) << "no delay: at once";

    s.nextTool(1.0f);
    EXPECT_EQ(s.toolIndex(), 3) << "the index moves on at the call";
    EXPECT_EQ(s.calls(), calls + 1);
    EXPECT_TRUE(s.pending());
    seconds(1.0 - 2.0 / 60);
    EXPECT_EQ(s.calls(), calls + 1);
    seconds(3.0 / 60);
    EXPECT_EQ(s.calls(), calls + 2);
    EXPECT_EQ(s.stage(), 5) << "the stage stays";
}

TEST_F(HandOverTest, AStageAndTheToolMoveOnTogether) {
    view::StageSwitch& s = level->frame.stages;
    std::vector<std::pair<int, int>> ran;
    s.on(6, [&] { ran.emplace_back(s.stage(), s.toolIndex()); });
    s.jumpTo(5, 1);
    s.nextStageAndTool(0.5f);
    EXPECT_EQ(s.stage(), 6);
    EXPECT_EQ(s.toolIndex(), 2);
    EXPECT_TRUE(ran.empty());
    seconds(0.55);
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{6, 2}}));
    s.nextStageAndTool();
    EXPECT_EQ(s.stage(), 7);
    EXPECT_EQ(s.toolIndex(), 3);
    EXPECT_EQ(ran.size(), 1u) << "stage 7 has no block";
}

// One dustbin trip with the landings bursting at the bin (as before) or without a burst.
void binBoth(TestLevel* level, bool landingBursts) {
    view::BinTrip& bin = level->bin;
    view::BinTripSpec spec = bin.spec();
    spec.landingBursts = landingBursts;
    bin.setup(level->frame, spec);
    int allIn = 0;
    int gone = 0;
    bin.onAllIn = [&] { ++allIn; };
    bin.onGone = [&] {
        ++gone;
        EXPECT_FALSE(level->copies[0]->isVisible()) << "after the leaving hid the copies";
    };
    for (vel::Sprite* j : level->junk) ASSERT_TRUE(common::isTakeable(j));

    const vel::Vec2 above = toWorld(level, level->frame.arrow->getPosition() - vel::Vec2{0, 40});
    const int bursts = playCount(common::asset::kBurstSound);
    drag(toWorld(level, TestLevel::junkAt(1)), above, 6);
    seconds(0.7);
    ASSERT_EQ(bin.binned(), 1);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + (landingBursts ? 1 : 0));
    drag(toWorld(level, TestLevel::junkAt(2)), above, 6);
    seconds(0.7);
    ASSERT_EQ(bin.binned(), 2);
    EXPECT_EQ(allIn, 1);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + (landingBursts ? 2 : 0));

    // The leaving: its delay (1 s) and its move (0.5 s), then the end, once.
    seconds(1.5 - 0.15);
    EXPECT_EQ(gone, 0);
    seconds(0.2);
    EXPECT_EQ(gone, 1);
    EXPECT_LT(
        level->dustbin->getPosition().distance(common::designPoint(116, 132) + vel::Vec2{-500, 0}),
        0.01f);
    seconds(2.0);
    EXPECT_EQ(gone, 1);
}

TEST_F(HandOverTest, TheBinsEndComesOnceItIsOutAndItsLandingsBurstAsTheLevelSays) {
    seconds(1.0);  // the dustbin is in
    binBoth(level, true);
}

TEST_F(HandOverTest, ALevelsDustbinMayLandWithoutABurst) {
    seconds(1.0);
    binBoth(level, false);
}

}  // namespace
}  // namespace view_test
