// Level 3 played from its creation to its completion record through the real touch path, with
// the litter and the tools taken in different orders.
#include <gtest/gtest.h>

#include "RepairPlay.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"

namespace repair_test {
namespace {

// One playthrough's parameter: the litter numbers, 1 to 8, and the tool numbers, 1 to 4, in the
// order they are used. Each list must name all its numbers once, because the tools come in only
// after the eighth piece is binned and the test expects the work of all four tools to be done.
struct Order {
    std::vector<int> litter;
    std::vector<int> tools;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Order.
// Without it a failing case would show its parameter as raw bytes.
void PrintTo(const Order& o, std::ostream* os) {
    *os << "litter";
    for (int k : o.litter) *os << ' ' << k;
    *os << ", tools";
    for (int t : o.tools) *os << ' ' << t;
}

// RepairTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RepairPlaythrough : public RepairTest, public ::testing::WithParamInterface<Order> {};

TEST_P(RepairPlaythrough, PlaysToTheCompletionRecord) {
    Phase_2* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Read before any play, as the baseline that expectCompletionRecord gets at the end.
    const int completionsBefore = RateUsInt;
    seconds(1.6);  // the start lock
    RepairPlay play(level);
    play.binLitter(GetParam().litter);
    for (int t : GetParam().tools) play.useTool(t);
    // The loop stops short of kFloorWater, whose flag may already have moved on from 1 to 2.
    for (int f = bathroom_repair::kGreen; f < bathroom_repair::kFloorWater; ++f) {
        EXPECT_EQ(level->parts().familyDone[f], 1);
    }
    // The floor water's flag is 2 once the poll has armed the tap.
    EXPECT_GE(level->parts().familyDone[bathroom_repair::kFloorWater], 1);

    play.turnOnTap();
    EXPECT_EQ(level->parts().tap->pictureName(), "p2_tap_2.png");
    EXPECT_EQ(playCount("11shower_spa.mp3"), 1);
    EXPECT_TRUE(level->parts().pour->isActive());

    // This wait and the 0.1 s one below bracket the record: at 4.1 s the water and tap show their
    // last pictures but nothing is stored yet, and by 4.2 s it is.
    seconds(4.1);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_3"));
    EXPECT_EQ(level->parts().water->pictureName(), "ph2_water_4.png");
    EXPECT_EQ(level->parts().tap->pictureName(), "p2_tap_1.png");
    EXPECT_FALSE(level->parts().pour->isVisible());
    seconds(0.1);
    vel::testing::expectCompletionRecord(3, completionsBefore);
    vel::testing::expectLevelEndShow(level->parts().shower);
    // The side panel has left; the menu panel has opened and its home button pulses.
    EXPECT_GE(level->parts().sidePanel.layer()->getPositionX(), 1023.0f);
    seconds(0.6);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);
    // Reopened from disk, the record is there.
    vel::testing::expectRecordKeptOnDisk(3);
}

INSTANTIATE_TEST_SUITE_P(Orders, RepairPlaythrough,
                         ::testing::Values(Order{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4}},
                                           Order{{8, 7, 6, 5, 4, 3, 2, 1}, {4, 3, 1, 2}}));

TEST_F(RepairTest, LevelSelectOpensLevelThreeThroughItsTable) {
    vel::Scene* scene = createLevelScene(3);
    ASSERT_NE(scene, nullptr);
    vel::Director::instance().replaceScene(scene);
    frames(1);
    Phase_2* level = runningLayer<Phase_2>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->parts().stage, bathroom_repair::kLitterPhase);
}

TEST_F(RepairTest, CreationSendsTheLevelsAnalyticsAndParksWhatWaits) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    // Cleared just before the level opens, so the two calls counted below come from its creation
    // alone.
    analytics->clearCalls();
    Phase_2* level = openLevel();
    ASSERT_NE(level, nullptr);
    const auto calls = analytics->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "BathRoomRepairView"}));
    EXPECT_EQ(calls[1], (plat::AnalyticsCall{.op = "event",
                                             .name = "Level3",
                                             .params = {{"item_id", "Lid.3"},
                                                        {"item_name", "BathRoomRepairView"}}}));
    EXPECT_TRUE(level->panel != nullptr);
    // The product is -92.4, worked out in double and narrowed once to float for the comparison.
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    EXPECT_EQ(level->panel->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(level->parts().sidePanel.layer()->getPositionX(), 1024.0f);
    EXPECT_EQ(level->parts().water->getOpacity(), 0);
    for (vel::Sprite* tool : level->parts().tools) {
        EXPECT_EQ(tool->getPosition(), common::kParkingPoint);
    }
    EXPECT_FALSE(level->parts().pour->isActive());
    // The bin comes in between 1.0 s and 1.5 s.
    seconds(0.95);
    // At 0.95 s the bin must still be far off the screen; the next wait brings the time to 1.55 s,
    // just past its arrival.
    EXPECT_GT(level->parts().bin->getPositionX(), 2000.0f);
    seconds(0.6);
    EXPECT_NEAR(level->parts().bin->getPositionX(), 904.0f, 0.01f);
    // The front is a separate node that covers binned pieces, so it has to stop at the same x as
    // the bin.
    EXPECT_NEAR(level->parts().binFront->getPositionX(), 904.0f, 0.01f);
    EXPECT_EQ(playCount("Tool Entry & Exit 1.mp3"), 1);
}

}  // namespace
}  // namespace repair_test
