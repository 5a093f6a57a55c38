// The side panel of tools: the strip and its icons sliding in, taking a tool by its icon, the
// tool's flight back onto its icon, and finished tools that can no longer be taken.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "bathroom_repair/ToolStrip.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"

namespace {

class ToolStripTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        panel.create(layer, "test_strip.png", {945, 465},
                     {{"test_icon_1.png", {935, 650}}, {"test_icon_2.png", {935, 450}}});
    }

    // The icons are in place and bright once the strip, the stagger, the fades are over.
    void slideInFully() {
        panel.slideIn();
        seconds(0.5 + 0.2 + 1.2 + 0.05);
    }

    bathroom_repair::ToolStrip panel;
    common::DragState drag;
};

TEST_F(ToolStripTest, WaitsOffTheScreenWithItsIconsShiftedRight) {
    EXPECT_FLOAT_EQ(panel.layer()->getPositionX(), 1024.0f);
    EXPECT_EQ(panel.icon(1)->getPosition(), (vel::Vec2{1435, 650}));
    EXPECT_EQ(panel.icon(2)->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(panel.icon(1)->getScaleX(), common::layoutScale().x);
    EXPECT_EQ(panel.icon(1)->getOpacity(), 255);
}

TEST_F(ToolStripTest, SlidesInThenBringsTheIconsInOneByOne) {
    panel.slideIn();
    seconds(0.5);
    EXPECT_NEAR(panel.layer()->getPositionX(), 0.0f, 0.01f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
    frames(1);
    // Icon 1 starts 0.1 s after the strip's arrival, icon 2 0.2 s after.
    seconds(0.12);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 2);
    EXPECT_LT(panel.icon(1)->getOpacity(), 255);
    seconds(0.1);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 3);
    // Not takeable while it moves and fades.
    EXPECT_EQ(panel.iconAt(panel.icon(1)->getPosition(), drag), 0);
    seconds(1.2);
    EXPECT_NEAR(panel.icon(1)->getPositionX(), 935.0f, 0.01f);
    EXPECT_NEAR(panel.icon(2)->getPositionX(), 935.0f, 0.01f);
    EXPECT_EQ(panel.icon(2)->getOpacity(), 255);
    EXPECT_EQ(panel.iconAt({935, 650}, drag), 1);
    EXPECT_EQ(panel.iconAt({935, 450}, drag), 2);
    EXPECT_EQ(panel.iconAt({600, 450}, drag), 0);
}

TEST_F(ToolStripTest, NoIconIsTakenWhileSomethingIsHeld) {
    slideInFully();
    drag.take();
    EXPECT_EQ(panel.iconAt({935, 650}, drag), 0);
}

TEST_F(ToolStripTest, TakingHidesTheIconAndTheStripAndGivesTheDragHome) {
    slideInFully();
    EXPECT_EQ(panel.take(2), (vel::Vec2{935, 450}));
    EXPECT_FALSE(panel.icon(2)->isVisible());
    EXPECT_FALSE(panel.layer()->isVisible());
    panel.showStrip();
    EXPECT_TRUE(panel.layer()->isVisible());
    EXPECT_FALSE(panel.icon(2)->isVisible());  // it waits for its tool
}

TEST_F(ToolStripTest, AReleasedToolFliesHomeThenItsIconShows) {
    slideInFully();
    vel::Sprite* tool = sprite("test_tool.png", {400, 300});
    const vel::Vec2 home = panel.take(1);
    bool done = false;
    panel.returnTool(tool, 1, home, [&] { done = true; });
    seconds(0.45);
    EXPECT_FALSE(done);
    EXPECT_FALSE(panel.icon(1)->isVisible());
    seconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(panel.icon(1)->isVisible());
    EXPECT_EQ(tool->getPosition(), common::kParkingPoint);
}

TEST_F(ToolStripTest, AFinishedToolsIconDimsAndIsNeverTakenAgain) {
    slideInFully();
    panel.finish(1);
    EXPECT_FALSE(panel.finished(1));
    EXPECT_EQ(panel.iconAt({935, 650}, drag), 0);  // its delay runs
    seconds(0.55);
    EXPECT_TRUE(panel.finished(1));
    EXPECT_EQ(panel.icon(1)->getOpacity(), 150);
    EXPECT_EQ(panel.iconAt({935, 650}, drag), 0);
    EXPECT_EQ(panel.iconAt({935, 450}, drag), 2);
    // What the level's rub tools ask of each icon.
    EXPECT_FALSE(panel.takes(1, {935, 650}));
    EXPECT_TRUE(panel.takes(2, {935, 450}));
    EXPECT_FALSE(panel.takes(2, {935, 650}));
}

TEST_F(ToolStripTest, SlidesOutToTheRight) {
    slideInFully();
    driver->clearAudioCalls();
    panel.slideOut();
    seconds(0.85);
    EXPECT_NEAR(panel.layer()->getPositionX(), 1024.0f, 0.01f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
}

}  // namespace
