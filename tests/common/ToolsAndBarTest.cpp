// Throttles, tool entry and exit with the idle pulse, the progress bar and the arrow pool.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/DustbinTrip.hpp"
#include "common/Layout.hpp"
#include "common/Pick.hpp"
#include "common/ProgressBar.hpp"
#include "common/Throttle.hpp"
#include "common/Tool.hpp"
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

TEST_F(StageFixture, TripRunsItsAfterHopStepBetweenTheHopAndTheFall) {
    vel::Sprite* item = sprite("test_item.png", {300, 300});
    item->setLocalZOrder(20);
    common::TripSpec trip;
    trip.arrowAt = {905, 270};
    trip.landAt = {905, 150};
    trip.hopHeight = 100.0f;
    trip.fallHeight = 0.0f;
    trip.spinSeconds = 0.7f;
    trip.afterHop = [item] { item->setLocalZOrder(1); };
    item->runAction(common::tripAction(trip, nullptr, nullptr));
    seconds(0.25);
    EXPECT_EQ(item->getLocalZOrder(), 20);
    EXPECT_GT(item->getPositionY(), 270.0f) << "hopping";
    seconds(0.1);
    EXPECT_EQ(item->getLocalZOrder(), 1);
    seconds(0.7);
    EXPECT_EQ(item->getPosition(), (vel::Vec2{905, 150}));
    EXPECT_EQ(item->getScaleX(), 0.0f);
}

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

// ---- a pulse of a level's own, and the pick of a pulsing tool -------------------------------

TEST_F(StageFixture, AToolPulseOfItsOwnEasesToItsFactorAndBack) {
    vel::Sprite* tool = sprite("test_tool.png", {-919, 410});
    const common::Scale2 rest = common::layoutScale();
    common::setScale(tool, rest);
    common::enterTool(tool, {105, 410}, rest, {1.0f, 0.5f, 0.2f}, {1.1f, 0.7f, 0.5f, 0.5f});
    seconds(1.25);  // halfway, eased out at 0.2: 0.5^5 of the way
    EXPECT_NEAR(tool->getPositionX(), -919.0f + 1024.0f * 0.03125f, 0.5f);
    seconds(0.25);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{105, 410}));
    seconds(0.35);  // half the growth, eased out at 0.5: a quarter of it
    EXPECT_NEAR(tool->getScaleX(), rest.x * 1.025f, 1e-3f);
    seconds(0.35);
    EXPECT_NEAR(tool->getScaleX(), rest.x * 1.1f, 1e-4f);
    EXPECT_NEAR(tool->getScaleY(), rest.y * 1.1f, 1e-4f);
    seconds(0.7);
    EXPECT_NEAR(tool->getScaleX(), rest.x, 1e-4f);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u) << "entry and pulse are one action";
}

TEST_F(StageFixture, APickOfOneActionTakesASlidingOrPulsingToolOnly) {
    const common::PickNeeds oneAction{false, false, false, true};
    vel::Sprite* tool = sprite("test_tool.png", {-919, 410});
    const vel::Vec2 at{105, 410};
    EXPECT_FALSE(common::canTake(tool, {-919, 410}, oneAction)) << "runs nothing";
    common::enterTool(tool, at, common::layoutScale(), {0.0f, 0.5f, 0.2f});
    seconds(0.4);
    EXPECT_TRUE(common::canTake(tool, tool->getPosition(), oneAction)) << "sliding in";
    seconds(2.0);
    EXPECT_TRUE(common::canTake(tool, at, oneAction)) << "pulsing";
    tool->runAction(vel::act::sequence(vel::act::delay(0.6f), vel::act::place({2000, 410})));
    EXPECT_FALSE(common::canTake(tool, at, oneAction)) << "a step of its own beside the pulse";
    tool->stopAllActions();
    tool->runAction(vel::act::moveTo(0.5f, at));  // a flight home
    EXPECT_TRUE(common::canTake(tool, at, oneAction));
    seconds(0.5);
    EXPECT_FALSE(common::canTake(tool, at, oneAction)) << "a finished flight counts no more";
}

}  // namespace
