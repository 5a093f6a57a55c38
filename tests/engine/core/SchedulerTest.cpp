/*
 * Steps a scene frame by frame and checks the exact frame on which timers and per-frame updates
 * call back. A frame is 1/60 s, or 1000 scheduler ticks, so expected frames follow from the delay
 * times 60. Callbacks add to a vector or a counter, and callFrames turns the growth of a vector
 * into frame numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.hpp"
#include "vel/Node.hpp"
#include "vel/Scheduler.hpp"

namespace vel {
namespace {

class SchedulerTest : public testing_core::NodeInSceneTest {
protected:
    // Frame numbers (counted from now, 1-based) at which `fn` gets called over `frames` frames.
    std::vector<int> callFrames(int frames, const std::vector<int>* calls) {
        std::vector<int> out;
        // Calls already in the vector count as frame 1, because counting starts from zero and not
        // from its present size.
        std::size_t seen = 0;
        for (int f = 1; f <= frames; ++f) {
            step();
            // Two calls within one frame put that frame's number in twice.
            for (; seen < calls->size(); ++seen) out.push_back(f);
        }
        return out;
    }
};

TEST_F(SchedulerTest, OneShotFiresOnceOnTheFrameItsDelayEnds) {
    std::vector<int> calls;
    std::vector<float> dts;
    node_->scheduleOnce(
        [&](float dt) {
            calls.push_back(1);
            dts.push_back(dt);
        },
        0.5f, "once");
    EXPECT_TRUE(node_->isScheduled("once"));
    EXPECT_EQ(callFrames(60, &calls), (std::vector<int>{30}));
    // The callback is given the whole 0.5 s it waited, not the length of the last frame.
    EXPECT_FLOAT_EQ(dts[0], 0.5f);
    EXPECT_FALSE(node_->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatingTimersLandOnExactMultiples) {
    std::vector<int> calls;
    node_->scheduleEvery([&](float) { calls.push_back(1); }, 0.35f, "every", 4);
    // 0.35 s is 21 frames. The count of 4 is the total number of calls: 200 frames would have room
    // for nine.
    EXPECT_EQ(callFrames(200, &calls), (std::vector<int>{21, 42, 63, 84}));

    // A first delay of its own, then the interval; endless until unscheduled.
    calls.clear();
    node_->scheduleEvery([&](float) { calls.push_back(1); }, 0.5f, "e2", kRepeatForever, 0.1f);
    // 0.1 s puts the first call on frame 6, and 0.5 s adds 30 frames for each one after it.
    EXPECT_EQ(callFrames(100, &calls), (std::vector<int>{6, 36, 66, 96}));
    node_->unschedule("e2");
    // These are the four old entries, all put on frame 1. A fifth would mean the timer outlived
    // its unschedule.
    EXPECT_EQ(callFrames(100, &calls).size(), 4u);
}

TEST_F(SchedulerTest, IntervalsShorterThanAFrameDoNotDrift) {
    int calls = 0;
    node_->scheduleEvery([&](float) { ++calls; }, 0.005f, "fast");  // 300 ticks
    step(3);
    EXPECT_EQ(calls, 10);  // 3000 ticks / 300
    step(300);
    // 300 frames are 300000 ticks, which makes 1000 more calls on top of the first 10.
    EXPECT_EQ(calls, 1010);

    int perFrame = 0;
    // An interval of zero means once a frame.
    node_->scheduleEvery([&](float) { ++perFrame; }, 0, "frame");
    step(7);
    EXPECT_EQ(perFrame, 7);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleOrReplaceItself) {
    int calls = 0;
    node_->scheduleEvery(
        [&](float) {
            if (++calls == 3) node_->unschedule("self");
        },
        0.1f, "self");
    step(100);
    EXPECT_EQ(calls, 3);

    // Re-arming the same key from inside its call restarts the count from then.
    std::vector<int> arms;
    // A named std::function, since the callback has to pass itself on. It is captured by
    // reference, so it must outlive the timers made from it.
    std::function<void(float)> rearm = [&](float) {
        arms.push_back(1);
        if (arms.size() < 3) node_->scheduleOnce(rearm, 0.2f, "rearm");
    };
    node_->scheduleOnce(rearm, 0.2f, "rearm");
    EXPECT_EQ(callFrames(60, &arms), (std::vector<int>{12, 24, 36}));
}

TEST_F(SchedulerTest, SchedulingAPendingKeyReplacesItAndRestartsItsTiming) {
    std::vector<int> a, b;
    node_->scheduleOnce([&](float) { a.push_back(1); }, 0.5f, "k");
    step(20);
    node_->scheduleOnce([&](float) { b.push_back(1); }, 0.5f, "k");
    // Frame 30 counted from the replacement. The first timer had only 10 frames left, so keeping
    // its timing would give 10.
    EXPECT_EQ(callFrames(60, &b), (std::vector<int>{30}));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, PausedTimeDoesNotCount) {
    std::vector<int> calls;
    node_->scheduleOnce([&](float) { calls.push_back(1); }, 1.0f, "k");
    step(20);
    node_->pause();
    step(500);
    EXPECT_TRUE(calls.empty());
    node_->resume();
    // 20 of the 60 frames passed before the pause, and the 500 paused ones add nothing.
    EXPECT_EQ(callFrames(60, &calls), (std::vector<int>{40}));
}

TEST_F(SchedulerTest, CleanedNodesNeverFireAndUpdatesRunEveryFrame) {
    struct Ticker : Node {
        int updates = 0;
        float last = 0;
        void update(float dt) override {
            ++updates;
            last = dt;
        }
    };
    auto* t = new Ticker();
    t->autorelease();
    scene_->addChild(t);
    t->scheduleUpdate();
    int fired = 0;
    t->scheduleOnce([&](float) { ++fired; }, 0.2f, "k");
    step(5);
    EXPECT_EQ(t->updates, 5);
    EXPECT_FLOAT_EQ(t->last, 1.0f / 60);
    // Removal drops the parent's reference, so this one keeps the node alive until it is added
    // again.
    RefPtr<Node> keep(t);
    t->removeFromParent();  // with cleanup
    scene_->addChild(t);    // even back in the tree, its timers and update are gone
    // The timer was due on frame 12 and 5 have passed, so 30 more would show it if it had
    // survived.
    step(30);
    EXPECT_EQ(t->updates, 5);
    EXPECT_EQ(fired, 0);
}

// Timers and updates added from inside a frame's callbacks wait for the next frame, and then run
// every frame as any other, frame after frame.
TEST_F(SchedulerTest, TimersAndUpdatesAddedDuringAFrameStartOnTheNextOne) {
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* t = new Ticker();
    t->autorelease();
    scene_->addChild(t);
    int everyFrame = 0;
    node_->scheduleOnce(
        [&](float) {
            t->scheduleUpdate();
            t->scheduleEvery([&](float) { ++everyFrame; }, 0, "frame");
        },
        1.0f / 60, "arm");
    step();  // the one-shot adds them
    EXPECT_EQ(t->updates, 0);
    EXPECT_EQ(everyFrame, 0);
    step(4);
    EXPECT_EQ(t->updates, 4);
    EXPECT_EQ(everyFrame, 4);
}

}  // namespace
}  // namespace vel
