// Level 6 played from its creation to its completion record through the real touch path, and
// opened through the level table.
#include <gtest/gtest.h>

#include "WindowPlay.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace window_test {
namespace {

TEST_F(WindowTest, PlaysThroughToTheCompletionRecordAndTheHomeButtonsHighlight) {
    Phase_7* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completionsBefore = RateUsInt;
    WindowPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().sprayedFlag, 1);
    EXPECT_EQ(level->parts().dropsWiped, window::kDropCount);
    for (vel::Sprite* drop : level->parts().drops) EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(level->parts().windowDirt->getOpacity(), 0);

    // The record comes 0.6 s after the last drop (0.5 s of which the play has waited).
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_6"));
    seconds(0.1);
    vel::testing::expectCompletionRecord(6, completionsBefore);
    vel::testing::expectLevelEndShow(level->room().shower);

    vel::testing::expectHomeHighlightHalfASecondLater(level->panel);

    // Every tool is parked: nothing is taken any more.
    for (vel::Sprite* tool : level->parts().tools) {
        EXPECT_EQ(tool->getPosition(), common::kParkingPoint);
    }
    tap({105, 410});
    EXPECT_FALSE(level->room().toolSet.drag().held());
    vel::testing::expectRecordKeptOnDisk(6);
}

TEST_F(WindowTest, LevelSelectOpensLevelSixThroughItsTable) {
    Phase_7* level = openScene<Phase_7>(createLevelScene(6));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->parts().sprayedFlag, 0);
}

}  // namespace
}  // namespace window_test
