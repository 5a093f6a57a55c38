// Level 2 played from `Phase_3::createScene` to its completion record through the real touch
// path, its three close-ups in two different orders.
#include <gtest/gtest.h>

#include "BathroomPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"

namespace bathroom_test {
namespace {

// Plays the whole level in two close-up orders and checks that either one ends in the same
// completion record. Each of those tests notes the completion and flush counts before playing,
// finishes the three close-ups, then hands both counts to this function, which must run right
// after the last one. It checks the saved flag, the globals and the end shower first, lets 0.6 s
// pass for the panel to unfold, and reads the record back from disk last. A further test opens the
// level through the level table and checks its analytics and starting layout.
void expectCompletionRecord(Phase_3* level, int completionsBefore, std::uint64_t flushesBefore) {
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_2"));
    EXPECT_GT(vel::Store::instance().flushCount(), flushesBefore);
    EXPECT_EQ(isPlayAreaDone[2], 1);
    EXPECT_EQ(RateUsInt, completionsBefore + 1);
    vel::testing::expectLevelEndShow(level->parts().shower);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    seconds(0.6);
    // The panel opened: home and sound unfolded to the right of the gear; home pulses.
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    EXPECT_GT(panel->soundButton()->getPositionX(), panel->homeButton()->getPositionX());
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);
    // Reopened from disk, the record is there.
    vel::testing::expectRecordKeptOnDisk(2);
}

// The saved flag is read after each of the first two close-ups, so a record written too early
// fails here and not only at the end.
TEST_F(BathroomTest, ToiletBathtubBasinEndsWithTheCompletionRecord) {
    Phase_3* level = openBathroom();
    ASSERT_NE(level, nullptr);
    // RateUsInt is a global that is not assumed to start at 0, so only its growth by one is
    // checked.
    const int completionsBefore = RateUsInt;
    const std::uint64_t flushesBefore = vel::Store::instance().flushCount();
    BathroomPlay play(level);

    play.toilet();
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_2"));
    play.bathtub();
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_2"));
    play.basin();

    expectCompletionRecord(level, completionsBefore, flushesBefore);
}

// The bathtub comes last here, so the end must not depend on which close-up finishes the set; the
// silent end sound after two shows that nothing ended early.
TEST_F(BathroomTest, BasinToiletBathtubAlsoEndsWithTheCompletionRecord) {
    Phase_3* level = openBathroom();
    ASSERT_NE(level, nullptr);
    const int completionsBefore = RateUsInt;
    const std::uint64_t flushesBefore = vel::Store::instance().flushCount();
    BathroomPlay play(level);

    play.basin();
    play.toilet();
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 0);
    play.bathtub();

    expectCompletionRecord(level, completionsBefore, flushesBefore);
}

TEST_F(BathroomTest, LevelSelectOpensTheBathroomAsLevelTwoWithItsAnalytics) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    // Cleared before the scene is made, so the two calls checked below come from opening this
    // level alone.
    analytics->clearCalls();
    vel::Scene* scene = createLevelScene(2);
    ASSERT_NE(scene, nullptr);
    vel::Director::instance().replaceScene(scene);
    frames(1);
    Phase_3* level = runningLayer<Phase_3>();
    ASSERT_NE(level, nullptr);
    const auto calls = analytics->calls();
    // Stops the test here if the count is wrong, since the next lines index both calls; the screen
    // call must come before the event.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "BathRoomCleanView"}));
    EXPECT_EQ(calls[1], (plat::AnalyticsCall{
                            .op = "event",
                            .name = "Level2",
                            .params = {{"item_id", "Lid.2"}, {"item_name", "BathRoomCleanView"}}}));
    EXPECT_EQ(level->panel->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(level->parts().arrows.at(k)->isVisible());
    EXPECT_EQ(level->parts().arrows.at(4)->getPosition(), common::kParkingPoint);
    // The hotspots are hidden from the start yet still take taps, as their boxes and arrows decide
    // that, not their visibility.
    EXPECT_FALSE(level->parts().toiletHotspot->isVisible());
    EXPECT_FALSE(level->parts().bathtubHotspot->isVisible());
    EXPECT_EQ(level->parts().background->getOpacity(), 255);
}

}  // namespace
}  // namespace bathroom_test
