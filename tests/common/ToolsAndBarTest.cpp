// Throttles, tool entry and exit with the idle pulse, the progress bar and the arrow pool.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/DustbinTrip.hpp"
#include "common/Layout.hpp"
#include "common/ProgressBar.hpp"
#include "common/Throttle.hpp"
#include "common/Tool.hpp"

namespace {

TEST_F(StageFixture, SoundThrottlePlaysAtMostOncePerItsTime) {
    common::Throttle throttle;
    throttle.create(layer, 0.42f);
    int played = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a rub every frame for one second
        if (throttle.play(common::asset::kWebClean)) ++played;
        frames(1);
    }
    EXPECT_EQ(played, 3);  // at 0, about 0.42 and about 0.84 s
    EXPECT_EQ(playCount(common::asset::kWebClean), 3);
    // Its guard is a node of its own: the owner runs nothing.
    EXPECT_NE(throttle.guard(), layer);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(StageFixture, EndRubbingEndsTheThrottleAndTheSounds) {
    common::Throttle throttle;
    throttle.on(layer, 0.42f);  // a throttle on a node the level names
    ASSERT_TRUE(throttle.play(common::asset::kWebClean));
    EXPECT_FALSE(throttle.open());
    vel::Audio::instance().playEffect("spray.mp3", true);
    common::endRubbing(throttle);
    EXPECT_TRUE(vel::Audio::instance().playingEffects().empty());
    EXPECT_TRUE(throttle.play(common::asset::kWebClean));
}

TEST_F(StageFixture, AThrottleHeldShutLetsNothingThroughUntilItsTimeIsOut) {
    common::Throttle throttle;
    throttle.create(layer, 0.42f);
    throttle.hold(0.1f);
    EXPECT_FALSE(throttle.play(common::asset::kWebClean));
    seconds(0.12);
    EXPECT_TRUE(throttle.play(common::asset::kWebClean));
    EXPECT_EQ(playCount(common::asset::kWebClean), 1);
}

TEST_F(StageFixture, ToolSlidesInPulsesAndStopsPulsingWhenPicked) {
    vel::Sprite* tool = sprite("test_tool.png", {1536, 384});
    const common::Scale2 rest = common::layoutScale();
    common::setScale(tool, rest);
    common::enterTool(tool, {512, 384}, rest);
    seconds(0.5);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
    EXPECT_NEAR(tool->getPositionX(), 512.0f, 0.5f);
    seconds(0.3);
    EXPECT_LT(tool->getScaleX(), rest.x);  // pulsing
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    tool->stopAllActions();  // what a pick of a pulsing tool does
    common::setScale(tool, rest);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(tool->getScaleX(), rest.x);
    EXPECT_FLOAT_EQ(tool->getScaleY(), rest.y);
}

TEST_F(StageFixture, ToolExitGoesHomeThenParksThenCallsBack) {
    vel::Sprite* tool = sprite("test_tool.png", {300, 300});
    bool done = false;
    tool->runAction(common::toolExit({512, 384}, [&] { done = true; }));
    seconds(0.4);
    EXPECT_FALSE(done);
    seconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(tool->getPosition(), common::kParkingPoint);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
}

TEST_F(StageFixture, ProgressBarFillsByStepsAndStopsAtFull) {
    common::ProgressBar bar;
    bar.create(layer, {-450, 380}, 2);
    EXPECT_EQ(bar.percent(), 0.0f);
    for (int i = 0; i < 117; ++i) bar.add(0.86f);  // three cobwebs of 39 rubs
    EXPECT_FLOAT_EQ(bar.percent(), 100.0f);
    bar.set(0);
    for (int i = 0; i < 155; ++i) bar.add(0.63f);  // the floor dust
    EXPECT_NEAR(bar.percent(), 97.65f, 0.01f);
    bar.slideBy(500.0f);
    seconds(0.5);
    EXPECT_NEAR(bar.back()->getPositionX(), 50.0f, 0.01f);
    EXPECT_EQ(bar.timer()->getParent(), bar.back());
}

TEST_F(StageFixture, ArrowsWaitParkedPointDownAndPulse) {
    common::ArrowPool arrows;
    arrows.create(layer, 3);
    EXPECT_EQ(arrows.size(), 3);
    EXPECT_EQ(arrows.at(2)->getPosition(), common::kParkingPoint);
    EXPECT_EQ(arrows.at(2)->getRotation(), 180.0f);
    EXPECT_EQ(arrows.at(2)->getLocalZOrder(), 19);
    EXPECT_FLOAT_EQ(arrows.at(2)->getScaleX(), 0.6f * 0.8f);
    arrows.show(2, {400, 400});
    EXPECT_TRUE(arrows.at(2)->isVisible());
    arrows.hide(2);
    EXPECT_FALSE(arrows.at(2)->isVisible());
    seconds(0.5);
    EXPECT_NEAR(arrows.at(1)->getScaleX(), 0.5f * 0.8f, 1e-4f);
    EXPECT_NEAR(arrows.at(1)->getScaleY(), 0.5f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(StageFixture, TripHopsOntoTheArrowFallsSpinningAndVanishes) {
    // Level 3's form: no hop during the fall, a spin longer than the fall, no landing callback.
    vel::Sprite* item = sprite("test_item.png", {300, 300});
    common::TripSpec trip;
    trip.arrowAt = {904, 251};
    trip.landAt = {904, 101};
    trip.hopHeight = 100.0f;
    trip.fallHeight = 0.0f;
    trip.spinSeconds = 0.7f;
    bool done = false;
    item->runAction(common::tripAction(trip, nullptr, [&] { done = true; }));
    frames(1);
    EXPECT_NEAR(item->getPositionX(), 904.0f, 1e-3f);  // on the arrow at once
    seconds(0.3 + 0.5);
    EXPECT_FALSE(done);  // the spin still turns
    EXPECT_NEAR(item->getPositionY(), 101.0f, 1e-3f);
    seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(item->getScaleX(), 0.0f);
    EXPECT_NEAR(item->getRotation(), 720.0f, 1e-3f);
}

}  // namespace
