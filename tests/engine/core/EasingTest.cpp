/*
 * Checks the easing functions twice: as plain functions from progress to value, and as wrappers
 * around actions that move a node. The curve table feeds a single loop that tests both ends, one
 * known value and the shape of each curve. The action tests put a node in a running scene, start a
 * wrapped action and advance frames with the fixture's step, then read the node's state and its
 * count of running actions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CoreFixture.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

struct Curve {
    const char* name;
    std::function<float(float)> f;
    // True claims that no sample falls below the one before it. False claims nothing, so a curve
    // that merely might dip can carry it without failing.
    bool monotonic;
    float at;      // a mid point
    float expect;  // the curve's value there
};

// The power rows can be worked by hand. In raises t to the rate, so 0.5 at rate 2 gives 0.25. Out
// uses 1 / rate, so 0.25 at rate 2 gives 0.25^0.5 = 0.5, and 0.5 at rate 0.2 gives 0.5^5 =
// 0.03125.
const Curve kCurves[] = {
    {"in rate 2", [](float t) { return ease::in(t, 2); }, true, 0.5f, 0.25f},
    {"in rate 3", [](float t) { return ease::in(t, 3); }, true, 0.5f, 0.125f},
    {"out rate 2", [](float t) { return ease::out(t, 2); }, true, 0.25f, 0.5f},
    {"out rate 0.2", [](float t) { return ease::out(t, 0.2f); }, true, 0.5f, 0.03125f},
    // Rates below 1 are taken as they are, not as 1: out at 0.5 is t squared, in at 0.4 and 0.5
    // are roots.
    {"out rate 0.5", [](float t) { return ease::out(t, 0.5f); }, true, 0.5f, 0.25f},
    {"in rate 0.5", [](float t) { return ease::in(t, 0.5f); }, true, 0.25f, 0.5f},
    {"in rate 0.4", [](float t) { return ease::in(t, 0.4f); }, true, 0.5f, 0.757858283f},
    {"inOut rate 2", [](float t) { return ease::inOut(t, 2); }, true, 0.25f, 0.125f},
    {"inOut rate 2 middle", [](float t) { return ease::inOut(t, 2); }, true, 0.5f, 0.5f},
    {"backIn", ease::backIn, false, 0.5f, -0.0876975f},
    {"backOut", ease::backOut, false, 0.5f, 1.0876975f},
    {"backInOut", ease::backInOut, false, 0.5f, 0.5f},
    {"elasticIn", [](float t) { return ease::elasticIn(t, 0.3f); }, false, 0.5f, -0.015625f},
    {"elasticOut", [](float t) { return ease::elasticOut(t, 0.3f); }, false, 0.5f, 1.015625f},
    {"elasticOut early", [](float t) { return ease::elasticOut(t, 0.3f); }, false, 0.1f, 1.25f},
    {"elasticInOut", [](float t) { return ease::elasticInOut(t, 0.3f); }, false, 0.75f, 1.0078125f},
    {"sineIn", ease::sineIn, true, 0.5f, 1.0f - std::sqrt(0.5f)},
    {"sineOut", ease::sineOut, true, 0.5f, std::sqrt(0.5f)},
    {"sineInOut", ease::sineInOut, true, 0.5f, 0.5f},
    {"exponentialIn", ease::exponentialIn, true, 0.5f, 0.03125f},
    {"exponentialOut", ease::exponentialOut, true, 0.5f, 0.96875f},
    {"exponentialInOut", ease::exponentialInOut, true, 0.5f, 0.5f},
    {"bounceOut", ease::bounceOut, false, 0.5f, 0.765625f},
    {"bounceIn", ease::bounceIn, false, 0.5f, 0.234375f},
    {"bounceInOut", ease::bounceInOut, false, 0.5f, 0.5f},
};

// The ends are compared with no tolerance because an eased action has to land exactly on its
// target. Only the point between them is allowed 1e-5 of rounding.
TEST(Easing, EveryCurveEndsExactlyAndHitsItsKnownValues) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0.0f), 0.0f);
        EXPECT_EQ(c.f(1.0f), 1.0f);
        EXPECT_NEAR(c.f(c.at), c.expect, 1e-5);
        float prev = c.f(0.0f);
        bool rising = true;
        for (int i = 1; i <= 1000; ++i) {
            const float v = c.f(static_cast<float>(i) / 1000.0f);
            ASSERT_TRUE(std::isfinite(v));
            // The slack of 1e-6 keeps float rounding between two close samples from counting as a
            // fall.
            if (v < prev - 1e-6f) rising = false;
            prev = v;
        }
        if (c.monotonic) {
            EXPECT_TRUE(rising);
        }
    }
}

// Only finiteness is asked for here, not a particular value. A plain power would fail at t = 0
// with rate -1, since 0 raised to 1 / -1 is infinite.
TEST(Easing, BadParametersStayFinite) {
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_TRUE(std::isfinite(ease::in(t, 0.0f)));
        EXPECT_TRUE(std::isfinite(ease::out(t, -1.0f)));
        EXPECT_TRUE(std::isfinite(ease::elasticOut(t, 0.0f)));
        EXPECT_TRUE(std::isfinite(ease::elasticInOut(t, NAN)));
    }
}

using EasedActions = testing_core::CoreTest;

TEST_F(EasedActions, EasedMovesLandExactlyAndOvershootOnTheWay) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(act::easeBackOut(act::moveTo(0.5f, {100, 0})));
    // The largest x has to be collected frame by frame, as the overshoot is gone again by the time
    // the move ends.
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        step();
        most = std::max(most, n->getPositionX());
    }
    EXPECT_GT(most, 100.0f);  // back-out overshoots
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A zero duration leaves no progress to divide by, so one step must complete all three parts,
// including the wrapped call, which has no length of its own.
TEST_F(EasedActions, EasingAZeroLengthActionAppliesAtOnce) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    bool after = false;
    n->runAction(act::sequence(act::easeElasticInOut(act::moveTo(0, {40, 50})),
                               act::easeIn(act::scaleTo(0, 3), 2.0f),
                               act::easeExponentialOut(act::call([&] { after = true; }))));
    step();
    EXPECT_EQ(n->getPosition(), Vec2(40, 50));
    EXPECT_EQ(n->getScaleX(), 3.0f);
    EXPECT_TRUE(after);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EasedActions, EasingASequenceRunsEveryPartOnce) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    // At rate 2 the eased progress passes 0.5 halfway through, where the call sits between the two
    // equal moves. The count shows that crossing this boundary fires it once, neither skipped nor
    // repeated.
    int calls = 0;
    n->runAction(
        act::easeInOut(act::sequence(act::moveTo(0.25f, {10, 0}), act::call([&] { ++calls; }),
                                     act::moveTo(0.25f, {10, 10})),
                       2.0f));
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
}

}  // namespace
}  // namespace vel
