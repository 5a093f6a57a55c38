// The stage switch (its sound on every call, the blocks, the one-shot timer that a new call
// replaces), the even praise draw that stops the praise before it, and the level end, which runs
// once per visit while a plain burst runs every time.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

class SwitchTest : public FrameTest {
protected:
    // The entry starts the first timed call, due after 1.5 s, so a test that counts calls must
    // allow for it.
    void SetUp() override {
        FrameTest::SetUp();
        level = open(livingRoomParams());
        ASSERT_NE(level, nullptr);
    }
};

TEST_F(SwitchTest, EveryCallSoundsAndRunsTheBlockOfTheStageInTheCounter) {
    view::StageSwitch& s = level->frame.stages;
    std::vector<int> ran;
    s.on(7, [&] { ran.push_back(7); });
    s.on(
        8, [&] { ran.push_back(8); }, nullptr);  // a stage that makes no sound
    // Sets the counter without running a block or making a sound; that is left to `ToolCome`. Of
    // the three calls below, those at stages 7 and 9 sound and the one at 8 does not, hence + 2.
    s.jumpTo(7);
    const int sounds = playCount(common::asset::kPanelEntry);
    s.ToolCome();
    s.jumpTo(9);  // no block: the sound alone
    s.ToolCome();
    s.jumpTo(8);
    s.ToolCome();
    EXPECT_EQ(ran, (std::vector<int>{7, 8}));
    EXPECT_EQ(playCount(common::asset::kPanelEntry), sounds + 2);
}

TEST_F(SwitchTest, TheFirstCallComesAfterItsDelayAndALaterOneReplacesAPendingOne) {
    view::StageSwitch& s = level->frame.stages;
    EXPECT_EQ(s.calls(), 0);
    // Two frames short of 1.5 s at 60 frames a second, so that the call is pinned to its moment
    // from both sides.
    seconds(1.5 - 2.0 / 60);
    EXPECT_EQ(s.calls(), 0);
    seconds(2.0 / 60);
    EXPECT_EQ(s.calls(), 1) << "1.5 s after the entry";
    s.comeAfter(1.0f);
    seconds(0.5);
    // Replaces a call due at 1.0 s with one due at 1.5 s. At 1.1 s the old one would have run, so
    // an unchanged count shows that it is gone; at 1.6 s the new one has run, once.
    s.comeAfter(1.0f);
    seconds(0.6);
    EXPECT_EQ(s.calls(), 1) << "the pending call was replaced";
    EXPECT_TRUE(s.pending());
    seconds(0.5);
    EXPECT_EQ(s.calls(), 2);
    EXPECT_FALSE(s.pending());
    s.nextStage();
    EXPECT_EQ(s.calls(), 3) << "no delay: at once";
    EXPECT_EQ(s.stage(), 1);
}

TEST_F(SwitchTest, ASwitchToAnyStageAndToolComesAtOnceOrAfterItsDelay) {
    view::StageSwitch& s = level->frame.stages;
    std::vector<std::pair<int, int>> ran;  // (stage, tool) of each block's run
    for (int stage : {2, 5}) {
        // Notes the counters as the block sees them, which shows that both are set before it runs.
        s.on(stage, [&s, &ran] { ran.emplace_back(s.stage(), s.toolIndex()); });
    }
    seconds(1.6);  // past the first call
    const int calls = s.calls();
    s.switchTo(5, 3);  // back over stages in between, and the tool with it: at once
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{5, 3}}));
    s.switchTo(2, 4, 1.5f);
    EXPECT_EQ(s.stage(), 2) << "the counters at once";
    EXPECT_EQ(s.toolIndex(), 4);
    seconds(1.5 - 2.0 / 60);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(s.pending());
    seconds(3.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{5, 3}, {2, 4}}));
    EXPECT_EQ(s.calls(), calls + 2);
}

TEST_F(SwitchTest, ThePraiseIsDrawnEvenlyAndStopsTheOneBefore) {
    std::map<std::string, int> drawn;
    unsigned last = 0;
    for (int i = 0; i < 500; ++i) {
        level->frame.Random_Vocal();
        const unsigned id = level->praise.lastId();
        // No clip comes before the first draw, so there is nothing to check on that round.
        if (last != 0) {
            EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(last));
        }
        EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(id));
        last = id;
    }
    for (const std::string& f : driver->playedEffects()) ++drawn[f];
    for (const char* clip : common::asset::kPraise) {
        // The bounds lie 40 either side of 100, wide enough for chance over 500 draws. A clip that
        // was not drawn at all reads as 0 and fails here.
        EXPECT_GT(drawn[clip], 60) << clip;
        EXPECT_LT(drawn[clip], 140) << clip;
    }
}

TEST_F(SwitchTest, TheLevelEndRunsOncePerVisitAndABurstEveryTime) {
    // A global that may already have been raised, so the test compares with its value at the
    // start.
    const int completions = RateUsInt;
    level->frame.Tool_Complete_Particle({300, 200}, false);
    EXPECT_EQ(playCount(common::asset::kBurstSound), 1);
    EXPECT_EQ(level->frame.burst->getPosition(), (vel::Vec2{300, 200}));
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_8"));

    level->frame.Tool_Complete_Particle({512, 384}, true);
    // Repeated on purpose: the completion count, the done mark and the ending sound below must
    // show a single run.
    level->frame.Tool_Complete_Particle({512, 384}, true);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_8"));
    EXPECT_EQ(RateUsInt, completions + 1);
    EXPECT_EQ(isPlayAreaDone[8], 1);
    EXPECT_EQ(playCount("ending particle.mp3"), 1);
    EXPECT_TRUE(level->frame.shower->isActive());
    EXPECT_EQ(level->frame.shower->getPosition(), (vel::Vec2{512, 384 + 500}));
    // Gives the setting panel time to move its home button out to the right of the gear.
    seconds(0.6);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
}

}  // namespace
}  // namespace view_test
