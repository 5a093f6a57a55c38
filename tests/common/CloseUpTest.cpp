// Close-ups with their own tools: the close-up's flags through its open, fly-away close and
// removal without a flight; the tools' slides in and out, the tap bounce and the flight home; the
// level-2 jigsaw's side panel leaving; and the random delays' range.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"
#include "common/RandomRange.hpp"

namespace {

TEST_F(StageFixture, CloseUpOpensClosesAndForgetsItsLayer) {
    common::CloseUp closeUp;
    vel::Layer* popup = common::openCloseUp(layer, closeUp, {15});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(closeUp.up());
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(popup->getLocalZOrder(), 15);
    seconds(0.2);

    int closed = 0;
    EXPECT_TRUE(common::closeCloseUp(closeUp, [&] { ++closed; }));
    EXPECT_FALSE(common::closeCloseUp(closeUp, [&] { ++closed; })) << "one close at a time";
    seconds(0.05);
    EXPECT_TRUE(closeUp.open);
    seconds(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(closeUp.open);
    EXPECT_FALSE(closeUp.closing);
    EXPECT_EQ(closeUp.layer, nullptr);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(common::closeCloseUp(closeUp)) << "nothing left to close";
}

TEST_F(StageFixture, DroppedCloseUpIsGoneFromTheNextFrameWithoutASound) {
    common::CloseUp closeUp;
    common::openCloseUp(layer, closeUp, {15, 5000.0f, 0.0f, 0.4f, true, true});
    frames(1);
    EXPECT_NEAR(closeUp.layer->getPositionY(), 0.0f, 1e-3f) << "a drop of no time";
    driver->clearAudioCalls();

    bool closed = false;
    EXPECT_TRUE(common::dropCloseUp(closeUp, [&] { closed = true; }));
    EXPECT_FALSE(isPlayAreaPopupOpen) << "cleared at once";
    EXPECT_TRUE(closeUp.open) << "the open flag goes with the layer";
    frames(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(closeUp.open);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(common::asset::kPopupCloseSound), 0);
}

TEST_F(StageFixture, ToolsSlideInAndOutByTheirDistance) {
    vel::Sprite* tool = sprite("test_tool.png", {1904, 320});
    common::slideToolIn(tool, 1.1f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 0);
    seconds(0.7);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 880.0f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);

    int started = 0;
    int ended = 0;
    common::slideToolOut(
        tool, 0.6f, [&] { ++started; }, [&] { ++ended; });
    seconds(0.65);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 2);
}

TEST_F(StageFixture, BounceAndFlightHomeEndWhereTheyShould) {
    vel::Sprite* tool = sprite("test_tool.png", {500, 500});
    int bounced = 0;
    tool->runAction(common::bounce(1.0f, [&] { ++bounced; }));
    seconds(0.1);
    EXPECT_LT(tool->getScaleX(), 1.0f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f);
    EXPECT_EQ(bounced, 1);

    bool home = false;
    tool->runAction(common::flyHome({100, 200}, [&] { home = true; }));
    seconds(0.45);
    EXPECT_FALSE(home);
    seconds(0.1);
    EXPECT_TRUE(home);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{100, 200}));
}

TEST_F(StageFixture, SidePanelSlidesAwayThenCallsBack) {
    vel::Sprite* panel = sprite("test_panel.png", {100, 424});
    bool gone = false;
    common::slidePanelAway(panel, {}, [&] { gone = true; });
    seconds(0.25);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100.0f);
    seconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), -400.0f, 1e-3f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
}

TEST_F(StageFixture, RandomDelaysStayInTheirRangeAndUseAllThirtyTwoBits) {
    bool high = false;
    bool odd = false;
    for (int i = 0; i < 200; ++i) {
        const double d = common::randomBetween(0.5, 1.0);
        EXPECT_GE(d, 0.5);
        EXPECT_LE(d, 1.0);
        const std::uint32_t r = common::random32();
        high = high || r >= 0x80000000u;
        odd = odd || (r & 1u) != 0;
    }
    EXPECT_TRUE(high);
    EXPECT_TRUE(odd);
}

}  // namespace
