// The phase levels' tools coming in, pulsing and leaving, and an item's fall into a bin.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Pick.hpp"
#include "phase_frame/BinFall.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "vel/Actions.hpp"

namespace {

TEST_F(StageFixture, ToolSlidesInPulsesAndStopsPulsingWhenPicked) {
    // The tool starts one screen width of 1024 to the right of its target, so the slide runs
    // leftwards.
    vel::Sprite* tool = sprite("test_tool.png", {1536, 384});
    const common::Scale2 rest = common::layoutScale();
    common::setScale(tool, rest);
    phase::enterTool(tool, {512, 384}, rest);
    seconds(0.5);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
    EXPECT_NEAR(tool->getPositionX(), 512.0f, 0.5f);
    seconds(0.3);
    // The default pulse first shrinks the tool below its resting scale, unlike a pulse given a
    // factor above 1.
    EXPECT_LT(tool->getScaleX(), rest.x);  // pulsing
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    tool->stopAllActions();  // what a pick of a pulsing tool does
    // Stopping the actions freezes the tool at whatever size the pulse had reached, so the resting
    // scale has to be put back by hand.
    common::setScale(tool, rest);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(tool->getScaleX(), rest.x);
    EXPECT_FLOAT_EQ(tool->getScaleY(), rest.y);
}

TEST_F(StageFixture, ToolExitGoesHomeThenParksThenCallsBack) {
    vel::Sprite* tool = sprite("test_tool.png", {300, 300});
    bool done = false;
    tool->runAction(phase::toolExit({512, 384}, [&] { done = true; }));
    // The exit takes between 0.4 and 0.6 s in all. The callback comes after the parking, so
    // whoever waits for it finds the tool already out of the way.
    seconds(0.4);
    EXPECT_FALSE(done);
    seconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(tool->getPosition(), common::kParkingPoint);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
}

TEST_F(StageFixture, AFallHopsOntoTheArrowFallsSpinningAndVanishes) {
    // Level 3's form: no hop during the fall, a spin longer than the fall, no landing callback.
    vel::Sprite* item = sprite("test_item.png", {300, 300});
    phase::FallSpec trip;
    trip.arrowAt = {904, 251};
    trip.landAt = {904, 101};
    trip.hopHeight = 100.0f;
    trip.fallHeight = 0.0f;
    trip.spinSeconds = 0.7f;
    bool done = false;
    item->runAction(phase::fallIntoBin(trip, nullptr, [&] { done = true; }));
    frames(1);
    EXPECT_NEAR(item->getPositionX(), 904.0f, 1e-3f);  // on the arrow at once
    // The hop takes 0.3 s and the fall 0.5 s, but the 0.7 s spin starts with the fall and ends
    // only at 1.0 s. The item has therefore landed at 0.8 s while the callback still waits for the
    // longer of the two.
    seconds(0.3 + 0.5);
    EXPECT_FALSE(done);  // the spin still turns
    EXPECT_NEAR(item->getPositionY(), 101.0f, 1e-3f);
    seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(item->getScaleX(), 0.0f);
    // The rotation is left at two full turns and is not brought back to 0.
    EXPECT_NEAR(item->getRotation(), 720.0f, 1e-3f);
}

TEST_F(StageFixture, AFallRunsItsAfterHopStepBetweenTheHopAndTheFall) {
    vel::Sprite* item = sprite("test_item.png", {300, 300});
    item->setLocalZOrder(20);
    phase::FallSpec trip;
    trip.arrowAt = {905, 270};
    trip.landAt = {905, 150};
    trip.hopHeight = 100.0f;
    trip.fallHeight = 0.0f;
    trip.spinSeconds = 0.7f;
    // The step drops the item's order from 20 to 1 between the hop and the fall, so it hops in
    // front and falls behind whatever is drawn in between.
    trip.afterHop = [item] { item->setLocalZOrder(1); };
    item->runAction(phase::fallIntoBin(trip, nullptr, nullptr));
    // The checks stand on both sides of the hop's end at 0.3 s: at 0.25 s the order is still 20,
    // at 0.35 s it is 1.
    seconds(0.25);
    EXPECT_EQ(item->getLocalZOrder(), 20);
    EXPECT_GT(item->getPositionY(), 270.0f) << "hopping";
    seconds(0.1);
    EXPECT_EQ(item->getLocalZOrder(), 1);
    seconds(0.7);
    EXPECT_EQ(item->getPosition(), (vel::Vec2{905, 150}));
    EXPECT_EQ(item->getScaleX(), 0.0f);
}

TEST_F(StageFixture, AToolPulseOfItsOwnEasesToItsFactorAndBack) {
    vel::Sprite* tool = sprite("test_tool.png", {-919, 410});
    const common::Scale2 rest = common::layoutScale();
    common::setScale(tool, rest);
    // The entry waits 1 s and slides for 0.5 s with easing 0.2; the pulse grows to 1.1 times the
    // resting scale in 0.7 s and shrinks back in as long.
    phase::enterTool(tool, {105, 410}, rest, {1.0f, 0.5f, 0.2f}, {1.1f, 0.7f, 0.5f, 0.5f});
    seconds(1.25);  // halfway, eased out at 0.2: 0.5^5 of the way
    // The tool has covered only 1024 * 0.03125 = 32 points at half its time, so it stands near x
    // -887 and makes most of the way at the end.
    EXPECT_NEAR(tool->getPositionX(), -919.0f + 1024.0f * 0.03125f, 0.5f);
    seconds(0.25);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{105, 410}));
    seconds(0.35);  // half the growth, eased out at 0.5: a quarter of it
    // A quarter of the growth of 0.1 is 0.025, hence the factor 1.025.
    EXPECT_NEAR(tool->getScaleX(), rest.x * 1.025f, 1e-3f);
    seconds(0.35);
    EXPECT_NEAR(tool->getScaleX(), rest.x * 1.1f, 1e-4f);
    EXPECT_NEAR(tool->getScaleY(), rest.y * 1.1f, 1e-4f);
    seconds(0.7);
    EXPECT_NEAR(tool->getScaleX(), rest.x, 1e-4f);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u) << "entry and pulse are one action";
}

TEST_F(StageFixture, APickOfOneActionTakesASlidingOrPulsingToolOnly) {
    // With this need set, the pick counts the tool's running actions and wants exactly one: none
    // or two refuse it.
    const common::PickNeeds oneAction{false, false, false, true};
    vel::Sprite* tool = sprite("test_tool.png", {-919, 410});
    const vel::Vec2 at{105, 410};
    EXPECT_FALSE(common::canTake(tool, {-919, 410}, oneAction)) << "runs nothing";
    phase::enterTool(tool, at, common::layoutScale(), {0.0f, 0.5f, 0.2f});
    seconds(0.4);
    // The place passed in is where the tool is at this moment, since at 0.4 s of a 0.5 s slide it
    // has not reached its rest.
    EXPECT_TRUE(common::canTake(tool, tool->getPosition(), oneAction)) << "sliding in";
    seconds(2.0);
    EXPECT_TRUE(common::canTake(tool, at, oneAction)) << "pulsing";
    tool->runAction(vel::act::sequence(vel::act::delay(0.6f), vel::act::place({2000, 410})));
    EXPECT_FALSE(common::canTake(tool, at, oneAction)) << "a step of its own beside the pulse";
    tool->stopAllActions();
    // The flight starts and ends at the same place, so only the running action, not any movement,
    // makes the tool ready to take.
    tool->runAction(vel::act::moveTo(0.5f, at));  // a flight home
    EXPECT_TRUE(common::canTake(tool, at, oneAction));
    seconds(0.5);
    EXPECT_FALSE(common::canTake(tool, at, oneAction)) << "a finished flight counts no more";
}

}  // namespace
