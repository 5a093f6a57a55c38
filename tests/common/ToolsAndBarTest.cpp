// Throttles, tool entry and exit with the idle pulse, the progress bar and the arrow pool.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Pick.hpp"
#include "common/ProgressBar.hpp"
#include "common/Throttle.hpp"
#include "vel/Actions.hpp"
#include "vel/ProgressTimer.hpp"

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

// ---- the bar's fractional steps and its coming in ------------------------------------------

struct BarSum {
    double step;
    int rubs;
    float expect;  // the bar then, never above 100 on the way
};

TEST_F(StageFixture, ProgressBarsFractionalStepsNeverSumPastAHundred) {
    common::ProgressBar bar;
    bar.create(layer, {1470, 445}, 2);
    const BarSum sums[] = {
        {3.3333333333, 30, 100.0f},  // thirty drops: about 100
        {3.3333333333, 31, 100.0f},  // one more stays at 100
        {0.64, 155, 99.2f},          // the window's dirt or the big room's floor
        {0.64, 157, 100.0f},         // 100.48 is held at 100
        {0.48, 208, 99.84f},         // four cobwebs of 52 rubs
        {0.114, 858, 97.81f},        // eleven sofa dusts of 78 rubs
    };
    for (const BarSum& c : sums) {
        bar.set(0.0f);
        for (int i = 0; i < c.rubs; ++i) {
            bar.add(static_cast<float>(c.step));
            ASSERT_LE(bar.percent(), 100.0f) << c.step << " x " << i + 1;
            ASSERT_GE(bar.percent(), 0.0f);
        }
        EXPECT_NEAR(bar.percent(), c.expect, 0.01f) << c.step << " x " << c.rubs;
    }
}

TEST_F(StageFixture, ABarComesInOnceAndKeepsItsPercentWhileItStandsIn) {
    common::ProgressBar bar;
    bar.create(layer, {1470, 445}, 2);
    const common::ProgressBar::Entry right{{970, 445}, -500.0f};
    bar.add(40.0f);
    bar.comeIn(right);
    EXPECT_EQ(bar.percent(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(bar.back()->getPosition(), (vel::Vec2{970, 445}));
    bar.add(12.0f);
    bar.comeIn(right);  // the same tool picked again
    EXPECT_EQ(bar.percent(), 12.0f);
    EXPECT_EQ(bar.back()->getNumberOfRunningActions(), 0u);

    // Out after a delay; then in on the left from its own start, or from where it stands.
    bar.slideBy(500.0f, 0.3f, 0.5f);
    seconds(0.45);
    EXPECT_EQ(bar.back()->getPositionX(), 970.0f);
    seconds(0.4);
    EXPECT_EQ(bar.back()->getPositionX(), 1470.0f);
    bar.comeIn({{50, 380}, 500.0f});
    EXPECT_EQ(bar.back()->getPosition(), (vel::Vec2{-450, 380}));
    seconds(0.5);
    EXPECT_EQ(bar.back()->getPosition(), (vel::Vec2{50, 380}));
    bar.back()->setPosition({1470, 445});
    bar.add(30.0f);
    bar.comeIn({{970, 445}, -500.0f, false});
    EXPECT_EQ(bar.percent(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(bar.back()->getPosition(), (vel::Vec2{970, 445}));
}

}  // namespace
