// What a callback may do to its own node, safely: stop or start its actions, remove the node,
// schedule timers, switch scenes. Run under the sanitizers, these also catch use after free.
#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "vel/ActionManager.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

// Counts its own destruction.
class Tracked : public Node {
public:
    static Tracked* create(int* deaths) {
        auto* t = new Tracked();
        t->deaths_ = deaths;
        t->autorelease();
        return t;
    }
    ~Tracked() override { ++*deaths_; }
    int value = 42;

private:
    int* deaths_ = nullptr;
};

class CallbackSafety : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = runScene();
    }
    Scene* scene_ = nullptr;
    int deaths_ = 0;
};

TEST_F(CallbackSafety, StopAllInsideACallbackEndsTheSequenceThere) {
    Node* n = Node::create();
    scene_->addChild(n);
    Node* child = Node::create();
    n->addChild(child);
    bool later = false;
    int timerCalls = 0;
    n->scheduleEvery([&](float) { ++timerCalls; }, 1.0f / 60, "tick");
    child->runAction(act::moveBy(0.5f, {30, 0}));
    n->runAction(act::rotateBy(1, 360));
    n->runAction(act::sequence(act::delay(0.1f), act::call([&] { n->stopAllActions(); }),
                               act::call([&] { later = true; }), act::moveBy(1, {100, 0})));
    step(40);
    EXPECT_FALSE(later);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(n->getRotation(), 36.0f, 1e-3);  // stopped with everything else at 0.1 s
    EXPECT_EQ(timerCalls, 40);                   // timers are not actions
    EXPECT_EQ(child->getPositionX(), 30.0f);     // nor are the children's actions
}

TEST_F(CallbackSafety, ACallbackMayRestartActionsOnItsOwnNode) {
    Node* n = Node::create();
    scene_->addChild(n);
    int rounds = 0;
    std::function<void()> arm = [&] {
        ++rounds;
        n->stopAllActions();
        if (rounds < 3) n->runAction(act::sequence(act::delay(0.1f), act::call(arm)));
    };
    n->runAction(act::call(arm));
    step(30);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CallbackSafety, ANodeRemovedInItsOwnCallbackStaysValidUntilItReturns) {
    Tracked* t = Tracked::create(&deaths_);
    scene_->addChild(t);
    int seen = 0;
    bool after = false;
    t->runAction(act::sequence(act::delay(0.05f), act::call([&] {
                                   t->removeFromParent();
                                   seen = t->value;  // still alive here
                                   t->setPosition(1, 2);
                               }),
                               act::call([&] { after = true; })));
    step(3);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(deaths_, 1);  // released once the callback returned
    EXPECT_FALSE(after);    // removal cleans up: nothing more of it runs

    // The same with removeSelf in a sequence.
    Tracked* u = Tracked::create(&deaths_);
    scene_->addChild(u);
    u->runAction(act::sequence(act::removeSelf(), act::call([&] { after = true; })));
    step();
    EXPECT_EQ(deaths_, 2);
    EXPECT_FALSE(after);
}

TEST_F(CallbackSafety, ATimerMayRemoveItsNodeAndOthers) {
    Tracked* a = Tracked::create(&deaths_);
    Tracked* b = Tracked::create(&deaths_);
    scene_->addChild(a);
    scene_->addChild(b);
    int bCalls = 0;
    a->scheduleOnce(
        [&](float) {
            b->removeFromParent();  // b's own timer, due later this frame, must not fire
            a->removeFromParent();
            a->value = 7;
        },
        0.05f, "a");
    b->scheduleEvery([&](float) { ++bCalls; }, 1.0f / 60, "b");
    step(10);
    EXPECT_EQ(deaths_, 2);
    EXPECT_EQ(bCalls, 2);  // frames 1 and 2; frame 3's call came after the removal
}

TEST_F(CallbackSafety, ACallbackMaySwitchScenesAndScheduleTimers) {
    Scene* next = Scene::create();
    int fired = 0;
    scene_->runAction(act::call([&] {
        Director::instance().replaceScene(next);
        scene_->scheduleOnce([&](float) { ++fired; }, 0, "never");
        next->scheduleOnce([&](float) { ++fired; }, 0, "soon");
    }));
    step();
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    step(3);
    EXPECT_EQ(fired, 1);  // only the new scene's timer; the old scene was cleaned up
}

TEST_F(CallbackSafety, AReleasedNodesActionsAndTimersNeverRun) {
    int calls = 0;
    {
        Tracked* loose = Tracked::create(&deaths_);
        loose->runAction(act::call([&] { ++calls; }));
        loose->scheduleOnce([&](float) { ++calls; }, 0, "k");
    }
    step(5);  // the pool frees it at the end of the first frame; it never ran
    EXPECT_EQ(deaths_, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 0u);
}

}  // namespace
}  // namespace vel
