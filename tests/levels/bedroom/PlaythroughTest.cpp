// Level 1 played from its first touch to its completion record through the real touch path.
#include <gtest/gtest.h>

#include "BedroomPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"

namespace bedroom_test {
namespace {

TEST_F(BedroomTest, PlaysThroughToTheCompletionRecord) {
    Phase_1* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completionsBefore = RateUsInt;
    const std::uint64_t flushesBefore = vel::Store::instance().flushCount();

    BedroomPlay(level).all();

    EXPECT_EQ(level->parts().stage, Phase_1::kDone);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_1"));
    EXPECT_GT(vel::Store::instance().flushCount(), flushesBefore);
    EXPECT_EQ(isPlayAreaDone[1], 1);
    EXPECT_EQ(RateUsInt, completionsBefore + 1);
    vel::testing::expectLevelEndShow(level->parts().shower);
    seconds(0.6);
    // The panel opened: home and sound unfolded to the right of the gear.
    const SettingPanel* panel = level->panel;
    EXPECT_FLOAT_EQ(panel->homeButton()->getScaleX(), panel->gearButton()->getScaleX());
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    EXPECT_GT(panel->soundButton()->getPositionX(), panel->homeButton()->getPositionX());
    // Reopened from disk, the record is there.
    vel::testing::expectRecordKeptOnDisk(1);
}

}  // namespace
}  // namespace bedroom_test
