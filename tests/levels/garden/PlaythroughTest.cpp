// Level 15 played from its scene's creation to its completion record through the real touch
// path: the scoop and the trolley, the mower, both dustbins, the spider remover, the floor tool
// and the towel; and opened from level select's table, which switched the event dispatch off.
#include <gtest/gtest.h>

#include "GardenPlay.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace garden_test {
namespace {

using L = GardenView;
using GardenOpenTest = vel::testing::LevelTestOf<GardenView>;

TEST_F(GardenOpenTest, PlaysThroughToTheCompletionRecord) {
    GardenView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    GardenPlay play(level);

    play.all();
    ASSERT_FALSE(HasFatalFailure());

    vel::testing::expectCompletionRecord(15, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(15);
}

TEST_F(GardenOpenTest, LevelSelectsTableOpensItAndItTakesTouchesThoughDispatchWasOff) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    analytics->clearCalls();
    // Level select switches the dispatch off at the tap that opens a level.
    vel::Director::instance().getEventDispatcher().setEnabled(false);
    GardenView* level = openScene<GardenView>(createLevelScene(15));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(vel::Director::instance().getEventDispatcher().isEnabled());
    const auto calls = analytics->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "GardenView"}));
    EXPECT_EQ(calls[1],
              (plat::AnalyticsCall{.op = "event",
                                   .name = "Level15",
                                   .params = {{"item_id", "Lid15"}, {"item_name", "GardenView"}}}));
    EXPECT_EQ(level->panel->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    EXPECT_FLOAT_EQ(level->panel->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);

    // The scoop, in 1 s, answers a finger.
    GardenPlay play(level);
    seconds(1.0);
    play.pickTool(L::kScoop);
    EXPECT_TRUE(level->parts().tray.held());
    up(worldCentre(level->parts().tray.tool(L::kScoop)));
    frames(1);
}

}  // namespace
}  // namespace garden_test
