// Level 5 played from its creation to its completion record through the real touch path, and
// opened through the level table.
#include <gtest/gtest.h>

#include "BigRoomPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace big_room_test {
namespace {

TEST_F(BigRoomTest, PlaysThroughToTheCompletionRecordAndTheHomeButtonsHighlight) {
    Phase_6* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completionsBefore = RateUsInt;
    BigRoomPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().stage, Phase_6::kDone);
    EXPECT_EQ(level->parts().wallFlags, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(level->parts().sofaFlag, 1);
    EXPECT_EQ(level->parts().sofaCount, 11);
    EXPECT_EQ(level->parts().floorDirt->getOpacity(), 0);

    // The record comes 1.5 s after the mop's last rub (0.5 s of which the play has waited).
    seconds(0.95);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_5"));
    seconds(0.1);
    vel::testing::expectCompletionRecord(5, completionsBefore);
    vel::testing::expectLevelEndShow(level->room().shower);

    // The panel has opened; its home button pulses from 0.5 s after the record.
    vel::testing::expectHomeHighlightHalfASecondLater(level->panel);

    // Nothing is taken any more.
    for (vel::Sprite* tool : level->parts().tools) {
        tap(worldCentre(tool));
        EXPECT_FALSE(level->room().toolSet.drag().held());
    }
    vel::testing::expectRecordKeptOnDisk(5);
}

TEST_F(BigRoomTest, LevelSelectOpensLevelFiveThroughItsTable) {
    Phase_6* level = openScene<Phase_6>(createLevelScene(5));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->parts().stage, Phase_6::kClutter);
}

}  // namespace
}  // namespace big_room_test
