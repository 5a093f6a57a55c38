/*
 * Pins down how actions spend time: what carries over between parts, on which frame an action
 * ends, and in which order nodes step. Some tests start an action by hand and feed it ticks; a
 * negative result from its step means it still runs, a positive one is the time it did not need.
 * The others hand actions to a node and let the fixture advance whole frames through the manager.
 * The expected numbers rest on 60000 ticks to a second and 1000 to a frame, so half a second is
 * exactly 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/ActionManager.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class ActionTiming : public testing_core::NodeInSceneTest {};

// Drives an action by hand with uneven steps.
Ticks drive(Action& a, Node* target, std::initializer_list<Ticks> steps) {
    a.start(target);
    // With no steps at all this stays negative, which reads as still running.
    Ticks r = -1;
    for (Ticks dt : steps) r = a.step(dt);
    return r;
}

TEST_F(ActionTiming, SequenceCarriesLeftoverTimeAcrossUnevenSteps) {
    // Two moves of 1 s by 600 points each: position = ticks travelled / 100.
    auto seq = act::sequence(act::moveBy(1, {600, 0}), act::moveBy(1, {0, 600}));
    seq->start(node_);
    struct Step {
        Ticks dt;
        float x, y;
    };
    // The second step crosses no boundary, the third does: 700 + 25000 + 40000 = 65700 ticks, so
    // the first move takes 60000 and the other 5700 go to the second, giving y = 57. The last row
    // stops at 119999, one tick short of the end.
    const Step steps[] = {{700, 7, 0},       {25000, 257, 0},   {40000, 600, 57},
                          {13, 600, 57.13f}, {19287, 600, 250}, {34999, 600, 599.99f}};
    for (const Step& s : steps) {
        EXPECT_LT(seq->step(s.dt), 0);
        EXPECT_NEAR(node_->getPositionX(), s.x, 1e-2);
        EXPECT_NEAR(node_->getPositionY(), s.y, 1e-2);
    }
    EXPECT_EQ(seq->step(5), 4);  // one tick was needed, four come back
    // Compared exactly, unlike the rows above: the end must be the target itself, with no rounding
    // left over from the uneven steps.
    EXPECT_EQ(node_->getPosition(), Vec2(600, 600));
}

TEST_F(ActionTiming, InstantPartsInARowAllApplyWithinTheStep) {
    std::vector<int> order;
    auto seq =
        act::sequence(act::delay(0.01f), act::call([&] { order.push_back(1); }), act::place({5, 5}),
                      act::call([&] { order.push_back(2); }), act::moveBy(0.01f, {60, 0}));
    // The delay takes 600 of the 900 ticks and the calls and the place take none, so 300 of the
    // move's 600 remain: half of 60 points, counted from the x of 5 that the place has just set.
    EXPECT_LT(drive(*seq, node_, {900}), 0);  // 300 ticks into the move
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NEAR(node_->getPositionX(), 5 + 30, 1e-4);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestMember) {
    auto sp = act::spawn(act::moveBy(0.5f, {10, 0}), act::delay(1.0f), act::rotateBy(0.25f, 90));
    EXPECT_EQ(sp->duration(), toTicks(1.0));
    // At 30000 ticks the move ends exactly and the rotation has been over since 15000; both must
    // hold their end values while the delay keeps the spawn alive.
    EXPECT_LT(drive(*sp, node_, {30000}), 0);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_EQ(node_->getRotation(), 90.0f);
    // 30000 + 30500 is 500 past the 60000 of the longest member, and that excess is handed back.
    EXPECT_EQ(sp->step(30500), 500);
}

TEST_F(ActionTiming, RepeatPassesCarryTimeAndLandExactly) {
    // 8 passes of 750 ticks in 6 frames of 1000.
    node_->runAction(act::repeat(act::moveBy(0.0125f, {1, 0}), 8));
    step(5);
    // 5000 ticks make six whole passes and 500 ticks of the seventh, so x is 6.67. Dropping the
    // leftover at each pass would lose time here and miss the end on frame six.
    EXPECT_NEAR(node_->getPositionX(), 5000.0f / 750.0f, 1e-4);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_FLOAT_EQ(node_->getPositionX(), 8.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatOfTheMaximumCountNeitherOverflowsNorEnds) {
    int calls = 0;
    auto body = act::sequence(act::delay(0.5f), act::call([&] { ++calls; }));
    auto rep = act::repeat(std::move(body), 4294967295u);
    // 30000 ticks times 4294967295 is about 1.3e14, far beyond 32 bits, so the product has to be
    // formed in 64.
    EXPECT_EQ(rep->duration(), toTicks(0.5) * 4294967295LL);
    node_->runAction(std::move(rep));
    step(300);
    // 300 frames are five seconds, or ten passes of half a second.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);

    // Nested maximum repeats saturate to endless instead of wrapping round.
    auto huge = act::repeat(act::repeat(act::delay(3600), 4294967295u), 4294967295u);
    // The inner repeat is about 9.3e17 ticks and still fits in 64 bits; multiplying by the count
    // once more does not.
    EXPECT_EQ(huge->duration(), kForever);
    EXPECT_LT(drive(*huge, node_, {1000, 1000}), 0);
}

TEST_F(ActionTiming, ZeroLengthBodiesRepeatOncePerFrame) {
    int calls = 0;
    // A body without length uses up no time, so a repeat that went on while time was left would
    // run through all its passes at once, and an endless one would never return. One pass a frame
    // prevents both.
    node_->runAction(act::repeat(act::call([&] { ++calls; }), 3));
    step();
    EXPECT_EQ(calls, 1);
    step(5);
    // Five more frames add just two calls, since the count of three is then used up.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    int ticks = 0;
    node_->runAction(act::repeatForever(act::sequence(act::call([&] { ++ticks; }), act::show())));
    step(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ActionTiming, ADelayEndsOnExactlyTheFrameItsTimeIsUp) {
    bool fired = false;
    node_->runAction(act::sequence(act::delay(0.5f), act::call([&] { fired = true; })));
    step(29);
    EXPECT_FALSE(fired);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_TRUE(fired);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);  // stops counting on the frame it ends
}

TEST_F(ActionTiming, AnEndlessActionAtTheEndOfASequenceRunsAndCounts) {
    node_->runAction(act::sequence(act::delay(0.1f), act::repeatForever(act::rotateBy(1, 360))));
    step(66);  // 6 frames of delay, then 60 of turning
    EXPECT_NEAR(node_->getRotation(), 360.0f, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ActionsStartedDuringAnUpdateStepFromTheNextFrame) {
    Node* other = Node::create();
    scene_->addChild(other);
    // The new action lasts exactly one frame, so if it were stepped in the frame that started it,
    // the node would already stand at 10.
    node_->runAction(act::call([&] { other->runAction(act::moveBy(1.0f / 60, {10, 0})); }));
    step();
    EXPECT_EQ(other->getPositionX(), 0.0f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(other->getPositionX(), 10.0f);
}

// Nodes step in the order they first got an action; a node whose actions all went and that gets
// one again steps after those still running, whether its old place was swept away yet or not.
TEST_F(ActionTiming, NodesStepInTheOrderTheyGotTheirActions) {
    std::string order;
    Node* nodes[4] = {};
    // Each pass lasts one frame, so every running node adds its letter once a frame and the string
    // shows the stepping order.
    const auto ticker = [&order](char name) {
        return act::repeatForever(
            act::sequence(act::delay(1.0f / 60), act::call([&order, name] { order += name; })));
    };
    for (int i = 0; i < 4; ++i) {
        nodes[i] = Node::create();
        scene_->addChild(nodes[i]);
        nodes[i]->runAction(ticker(static_cast<char>('A' + i)));
    }
    const auto frameOrder = [&] {
        order.clear();
        step();
        return order;
    };
    EXPECT_EQ(frameOrder(), "ABCD");
    nodes[0]->stopAllActions();  // one of four gone: its place waits
    // Having lost its last action, the node does not get its old turn back but queues behind D.
    nodes[0]->runAction(ticker('A'));
    EXPECT_EQ(frameOrder(), "BCDA");
    nodes[1]->stopAllActions();  // two of five gone: swept
    nodes[2]->stopAllActions();
    EXPECT_EQ(frameOrder(), "DA");
    nodes[1]->runAction(ticker('B'));
    EXPECT_EQ(frameOrder(), "DAB");
    EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 3u);
}

TEST_F(ActionTiming, ActionsWaitUntilTheirNodeRuns) {
    // The reference keeps the node alive through the ten frames before the scene takes it.
    RefPtr<Node> offstage(Node::create());  // not in a tree yet: keep it
    offstage->runAction(act::moveBy(0.5f, {30, 0}));
    step(10);
    EXPECT_EQ(offstage->getPositionX(), 0.0f);
    EXPECT_EQ(offstage->getNumberOfRunningActions(), 1u);
    scene_->addChild(offstage.get());
    // Thirty frames are the move's full length, so arriving at 30 shows that none of the time
    // spent offstage was counted.
    step(30);
    EXPECT_EQ(offstage->getPositionX(), 30.0f);

    // A paused node's actions stand still; only its own, not its children's.
    Node* child = Node::create();
    node_->addChild(child);
    node_->runAction(act::moveBy(1, {60, 0}));
    child->runAction(act::moveBy(1, {60, 0}));
    node_->pause();
    step(30);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    EXPECT_EQ(child->getPositionX(), 30.0f);
    node_->resume();
    step(60);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
}

TEST_F(ActionTiming, MoveByIsIncremental) {
    node_->runAction(act::moveBy(1, {100, 0}));
    node_->runAction(act::moveBy(0.5f, {0, 40}));
    node_->runAction(act::moveBy(1, {-30, 10}));
    step(60);
    // Moves running together add their deltas: x is 100 - 30 and y is 40 + 10. This works because
    // each applies only its change since the last step rather than a position computed from its
    // start.
    EXPECT_NEAR(node_->getPositionX(), 70, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 50, 1e-3);

    // A position set while a move-by runs sticks: the move goes on from there.
    node_->setPosition(0, 0);
    node_->runAction(act::moveBy(1, {60, 0}));
    step(30);
    node_->setPosition(node_->getPositionX(), 500);
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 500, 1e-3);

    // Jump-by adds up the same way and lands on its delta.
    node_->setPosition(0, 0);
    node_->runAction(act::jumpBy(0.5f, {0, 0}, 50, 1));
    node_->runAction(act::moveBy(0.5f, {20, 0}));
    step(15);
    EXPECT_NEAR(node_->getPositionY(), 50, 1e-3);  // the top of the arc
    step(15);
    EXPECT_NEAR(node_->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTiming, EveryIntervalActionLandsExactly) {
    node_->setRotation(30);
    node_->setOpacity(10);
    node_->runAction(act::spawn(act::moveTo(0.3f, {13.7f, -2.1f}), act::scaleTo(0.3f, 0.8f, 1.3f),
                                act::rotateBy(0.3f, 333.3f), act::fadeTo(0.3f, 253),
                                act::tintTo(0.3f, 1, 2, 3)));
    step(18);
    EXPECT_EQ(node_->getPosition(), Vec2(13.7f, -2.1f));
    EXPECT_EQ(node_->getScaleX(), 0.8f);
    EXPECT_EQ(node_->getScaleY(), 1.3f);
    // Rotation is not wrapped into one turn: 30 + 333.3 stays 363.3.
    EXPECT_FLOAT_EQ(node_->getRotation(), 363.3f);
    EXPECT_EQ(node_->getOpacity(), 253);
    EXPECT_EQ(node_->getColor(), (Color3B{1, 2, 3}));

    node_->runAction(act::sequence(act::scaleBy(0.1f, 2), act::jumpTo(0.2f, {5, 5}, 80, 3),
                                   act::fadeOut(0.1f), act::fadeIn(0.1f)));
    // The four parts last 0.5 s together, which is these 30 frames; the scale doubles from the 0.8
    // reached above.
    step(30);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.6f);
    EXPECT_EQ(node_->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionTiming, RotateToTurnsTheShortWay) {
    node_->runAction(act::rotateTo(0.5f, 720));
    step(30);
    // A difference beyond half a turn is shortened by one turn, and only once: 720 from 0 becomes
    // 360, not 0.
    EXPECT_EQ(node_->getRotation(), 360.0f);  // one full turn
    node_->runAction(act::repeat(act::rotateTo(0.5f, 720), 3));
    step(15);
    // The node stands at 360 when the repeat starts, which counts as 0, so halfway through the
    // first pass it shows 180 and not 540.
    EXPECT_NEAR(node_->getRotation(), 180.0f, 1e-3);  // each pass starts again from 0
    step(75);
    EXPECT_EQ(node_->getRotation(), 360.0f);
    node_->setRotation(350);
    node_->runAction(act::rotateTo(0.1f, 10));
    step(6);
    EXPECT_EQ(node_->getRotation(), 370.0f);  // 20 degrees on, not 340 back
}

TEST_F(ActionTiming, BlinkEndsVisible) {
    node_->runAction(act::blink(0.5f, 3));
    bool hidden = false;
    for (int i = 0; i < 30; ++i) {
        step();
        hidden = hidden || !node_->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(node_->isVisible());
    node_->setVisible(false);
    node_->runAction(act::blink(1, 1));
    // Three quarters through its single blink the action still runs, so the node is visible
    // although it was hidden at the start.
    step(45);
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionTiming, SpeedAndTargetedActions) {
    node_->runAction(act::speed(act::moveBy(1, {60, 0}), 2));
    // At double speed the one-second move needs only 30 frames.
    step(30);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    Node* other = Node::create();
    // The action gives up its reference when it ends; without this one the node would be gone
    // before its position is read below.
    other->retain();  // not in the tree: the targeted action works on it all the same
    node_->runAction(act::targeted(other, act::moveBy(0.5f, {0, 9})));
    EXPECT_EQ(other->referenceCount(), 3u);  // ours, the pool's and the action's
    step(30);
    EXPECT_EQ(other->getPositionY(), 9.0f);
    EXPECT_EQ(other->referenceCount(), 1u);
    other->release();
}

TEST_F(ActionTiming, TagsFindAndStopActions) {
    auto a = act::moveBy(1, {1, 0});
    a->setTag(5);
    // The pointer returned only identifies the action; ownership has moved to the node's running
    // actions.
    Action* handle = node_->runAction(std::move(a));
    auto b = act::moveBy(1, {1, 0});
    b->setTag(5);
    node_->runAction(std::move(b));
    node_->runAction(act::delay(1));
    EXPECT_EQ(node_->getActionByTag(5), handle);
    // Stops the first match alone, so the second action with tag 5 and the delay remain.
    node_->stopActionByTag(5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    node_->stopAllActionsByTag(5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node_->getActionByTag(5), nullptr);
    // The delay was never given a tag, and -1 finds it.
    Action* d = node_->getActionByTag(-1);
    node_->stopAction(d);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ClonesRunIndependently) {
    auto proto = act::sequence(act::moveBy(0.5f, {10, 0}), act::rotateBy(0.5f, 90));
    Node* other = Node::create();
    scene_->addChild(other);
    // The prototype itself is never started; each clone keeps its own progress and target.
    node_->runAction(proto->clone());
    other->runAction(proto->clone());
    step(60);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_EQ(other->getRotation(), 90.0f);
}

}  // namespace
}  // namespace vel
