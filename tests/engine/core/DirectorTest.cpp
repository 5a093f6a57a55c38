#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.hpp"
#include "vel/Actions.hpp"
#include "vel/Events.hpp"
#include "vel/Node.hpp"
#include "vel/Time.hpp"

namespace vel {
namespace {

// A scene that counts its lifecycle calls.
class CountingScene : public Scene {
public:
    static CountingScene* create() {
        auto* s = new CountingScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Scene::cleanup();
    }
    int enters = 0, exits = 0, cleanups = 0;
};

class DirectorTest : public testing_core::CoreTest {
protected:
    Director& d = Director::instance();
    std::vector<SceneSwitchEvent> events_;
    void observe() {
        d.setSceneSwitchObserver("test",
                                 [this](const SceneSwitchEvent& e) { events_.push_back(e); });
    }
};

TEST_F(DirectorTest, TheFirstSceneRunsFromTheNextFrame) {
    observe();
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.getNextScene(), a);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].kind, SceneSwitch::Run);
    EXPECT_EQ(events_[0].leaving, nullptr);
    EXPECT_EQ(events_[0].entering, a);
    EXPECT_TRUE(events_[0].accepted);
    step();
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(a->enters, 1);
    EXPECT_TRUE(a->isRunning());

    d.runWithScene(CountingScene::create());  // a scene already runs
    EXPECT_FALSE(events_.back().accepted);
    EXPECT_TRUE(logged("already runs"));
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheFrameBoundaryAndCleansTheOldScene) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    observe();
    CountingScene* b = CountingScene::create();
    RefPtr<CountingScene> keepA(a);
    int oldFired = 0;
    a->scheduleEvery([&](float) { ++oldFired; }, 0, "old");
    bool stillOldDuringFrame = false;
    bool stoppedAtTheRequest = false;
    a->runAction(act::call([&] {
        d.replaceScene(b);
        stillOldDuringFrame = d.getRunningScene() == a;
        stoppedAtTheRequest = !a->isRunning();
    }));
    Node* child = Node::create();
    a->addChild(child);
    int childFired = 0;
    child->runAction(act::call([&] { ++childFired; }));
    step();
    EXPECT_TRUE(stillOldDuringFrame);
    EXPECT_TRUE(stoppedAtTheRequest);
    EXPECT_EQ(d.getRunningScene(), b);
    // The rest of the request's frame ran none of a's pending steps: not the child's action
    // after the request, not the timer that was due.
    EXPECT_EQ(childFired, 0);
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(a->cleanups, 1);
    EXPECT_EQ(b->enters, 1);
    step(10);
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(keepA->referenceCount(), 1u);  // the director let it go
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].kind, SceneSwitch::Replace);
    EXPECT_EQ(events_[0].leaving, a);
    EXPECT_EQ(events_[0].entering, b);
    EXPECT_TRUE(events_[0].accepted);
}

TEST_F(DirectorTest, ReplacingWithTheSceneAlreadyWaitingChangesNothing) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    observe();
    CountingScene* b = CountingScene::create();
    d.replaceScene(b);
    d.replaceScene(b);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_TRUE(events_[0].accepted);
    EXPECT_FALSE(events_[1].accepted);
    d.replaceScene(nullptr);
    EXPECT_FALSE(events_.back().accepted);
    step();
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(b->enters, 1);
    d.replaceScene(b);  // the running scene itself
    EXPECT_FALSE(events_.back().accepted);
}

TEST_F(DirectorTest, PushPausesTheCoveredSceneAndPopResumesItWhereItStopped) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    Node* guard = Node::create();
    a->addChild(guard);
    int fired = 0;
    int timerCalls = 0;
    CountingScene* sub = CountingScene::create();
    RefPtr<CountingScene> keepSub(sub);  // read after the director let it go
    // From inside an update: the delay starts on the next frame, and the push covers the scene
    // at this frame's boundary, so not one tick of the delay passes before the pop.
    guard->runAction(act::call([&] {
        guard->runAction(act::sequence(act::delay(1.0f), act::call([&] { ++fired; })));
        guard->scheduleEvery([&](float) { ++timerCalls; }, 0.5f, "t");
        d.pushScene(sub);
    }));
    step();
    EXPECT_EQ(d.getRunningScene(), sub);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->cleanups, 0);
    EXPECT_EQ(d.getSceneStack(), (std::vector<Scene*>{a, sub}));
    step(600);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(guard->getNumberOfRunningActions(), 1u);

    observe();
    d.popScene();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].kind, SceneSwitch::Pop);
    EXPECT_EQ(events_[0].leaving, sub);
    EXPECT_EQ(events_[0].entering, a);
    step();  // the boundary: a enters again
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(sub->cleanups, 1);
    step(59);
    EXPECT_EQ(fired, 0);  // the whole second was still left
    EXPECT_EQ(timerCalls, 1);
    step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timerCalls, 2);
}

TEST_F(DirectorTest, ReplacingEverySceneLeavesOnlyTheNewOneAndCleansTheCoveredOnes) {
    CountingScene* hub = CountingScene::create();
    CountingScene* sub = CountingScene::create();
    CountingScene* next = CountingScene::create();
    // Read after the director let them go (and `next` is not handed over before a frame ends).
    RefPtr<CountingScene> keepHub(hub), keepSub(sub), keepNext(next);
    d.runWithScene(hub);
    step();
    d.pushScene(sub);
    step();
    observe();
    d.replaceAllScenes(next);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].kind, SceneSwitch::Replace);
    EXPECT_EQ(events_[0].leaving, sub);
    EXPECT_EQ(events_[0].entering, next);
    EXPECT_EQ(d.getSceneStack(), (std::vector<Scene*>{next}));
    EXPECT_EQ(hub->cleanups, 1) << "the covered hub goes at once";
    step();
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_EQ(sub->cleanups, 1);
    EXPECT_EQ(hub->enters, 1) << "never uncovered again";
    // With one scene it is a plain replace.
    CountingScene* last = CountingScene::create();
    d.replaceAllScenes(last);
    step();
    EXPECT_EQ(d.getSceneStack(), (std::vector<Scene*>{last}));
}

TEST_F(DirectorTest, PopWithOneSceneLeftIsRefused) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    observe();
    d.popScene();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_FALSE(events_[0].accepted);
    EXPECT_TRUE(logged("only one scene left"));
    step();
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(a->exits, 0);
}

TEST_F(DirectorTest, ObserversAreCalledInKeyOrderAndReplacedOrRemovedByKey) {
    std::vector<std::string> calls;
    d.setSceneSwitchObserver("first", [&](const SceneSwitchEvent&) { calls.push_back("first"); });
    d.setSceneSwitchObserver("second", [&](const SceneSwitchEvent&) { calls.push_back("second"); });
    d.runWithScene(CountingScene::create());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    d.setSceneSwitchObserver("first", [&](const SceneSwitchEvent&) { calls.push_back("again"); });
    d.replaceScene(CountingScene::create());
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "second"}));

    calls.clear();
    d.setSceneSwitchObserver("second", {});
    d.replaceScene(CountingScene::create());
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

TEST_F(DirectorTest, RequestsWithinOneFrameAddUp) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    // Push then replace: the pushed scene is replaced, the covered one stays in the stack.
    CountingScene* b = CountingScene::create();
    RefPtr<CountingScene> keepB(b);
    CountingScene* c = CountingScene::create();
    d.pushScene(b);
    d.replaceScene(c);
    step();
    EXPECT_EQ(d.getSceneStack(), (std::vector<Scene*>{a, c}));
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(a->cleanups, 0);
    EXPECT_EQ(b->enters, 0);
    // Push then pop: nothing changes for the running scene.
    d.pushScene(CountingScene::create());
    d.popScene();
    step();
    EXPECT_EQ(d.getRunningScene(), c);
    EXPECT_EQ(c->exits, 0);
}

// A replace and then one back to the running scene within a frame undo each other: the scene
// that stopped at the first request goes on where it was.
TEST_F(DirectorTest, AReplaceUndoneWithinTheFrameLetsTheSceneGoOn) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(act::moveBy(1.0f, {60, 0}));
    step(30);
    d.replaceScene(CountingScene::create());
    EXPECT_FALSE(a->isRunning());
    d.replaceScene(a);
    step();
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(a->cleanups, 0);
    EXPECT_NEAR(mover->getPositionX(), 30.0f, 1e-3);  // the frame of the requests was lost
    step(31);
    EXPECT_NEAR(mover->getPositionX(), 60.0f, 1e-3);
}

// A popped scene stops at the request too.
TEST_F(DirectorTest, APoppedSceneStopsAtTheRequest) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    CountingScene* sub = CountingScene::create();
    RefPtr<CountingScene> keepSub(sub);
    d.pushScene(sub);
    step();
    int fired = 0;
    sub->runAction(act::call([&] { d.popScene(); }));
    Node* child = Node::create();
    sub->addChild(child);
    child->runAction(act::call([&] { ++fired; }));
    step();
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sub->exits, 1);
    EXPECT_EQ(sub->cleanups, 1);
}

TEST_F(DirectorTest, FadeTransitionShowsTheStoppedSceneRunsTheNewOneThenReplacesItself) {
    CountingScene* a = CountingScene::create();
    RefPtr<CountingScene> keepA(a);  // read after the fade let it go
    d.runWithScene(a);
    step();
    int aTimer = 0;
    a->scheduleEvery([&](float) { ++aTimer; }, 0, "a");
    CountingScene* b = CountingScene::create();
    Node* mover = Node::create();
    b->addChild(mover);
    mover->runAction(act::moveBy(0.25f, {15, 0}));
    int touches = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) { return ++touches, true; };
    d.getEventDispatcher().addTouchListener(l, b);

    observe();
    TransitionFade* fade = TransitionFade::create(0.5f, b);
    d.replaceScene(fade);
    step();  // the fade enters; it takes a over and starts b
    EXPECT_EQ(d.getRunningScene(), fade);
    EXPECT_EQ(fade->getOutScene(), a);
    EXPECT_EQ(fade->getInScene(), b);
    EXPECT_FALSE(a->isRunning());  // a stopped at the replace; the fade only shows it
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->enters, 1);
    d.getOpenGLView()->handleTouchBegan(0, 10, 10);
    d.getOpenGLView()->handleTouchEnded(0, 10, 10);
    EXPECT_EQ(touches, 0);  // dispatch ignores both scenes during the fade

    step(15);
    EXPECT_EQ(mover->getPositionX(), 15.0f);  // b's actions ran during the fade
    EXPECT_NEAR(fade->getProgress(), 0.5f, 1e-6);
    step(14);
    EXPECT_EQ(d.getRunningScene(), fade);
    step();  // the 30th frame: the fade asks for the ordinary replace, applied at this boundary
    EXPECT_EQ(d.getRunningScene(), b);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].kind, SceneSwitch::Replace);
    EXPECT_EQ(events_[1].leaving, fade);
    EXPECT_EQ(events_[1].entering, b);
    EXPECT_TRUE(events_[1].accepted);
    EXPECT_EQ(b->enters, 1);  // not entered a second time
    EXPECT_EQ(a->cleanups, 1);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(aTimer, 0);  // a ran nothing of its own through the fade
    d.getOpenGLView()->handleTouchBegan(0, 10, 10);
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, AFadeReplacedBeforeItsEndEndsBothScenes) {
    CountingScene* a = CountingScene::create();
    RefPtr<CountingScene> keepA(a);
    d.runWithScene(a);
    step();
    CountingScene* b = CountingScene::create();
    RefPtr<CountingScene> keepB(b);
    d.replaceScene(TransitionFade::create(1.0f, b));
    step(10);
    CountingScene* c = CountingScene::create();
    d.replaceScene(c);
    step();
    EXPECT_EQ(d.getRunningScene(), c);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->cleanups, 1);
}

TEST_F(DirectorTest, FrameOrderEngineThreadCallsFirstAndStoppedAnimationDoesNothing) {
    CountingScene* a = CountingScene::create();
    d.runWithScene(a);
    step();
    std::vector<std::string> order;
    a->runAction(act::repeatForever(act::call([&] { order.push_back("action"); })));
    d.runOnEngineThread([&] { order.push_back("queued"); });
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "action"}));

    const auto frames = d.getFrameCount();
    const Ticks time = d.getTime();
    d.stopAnimation();
    d.runOnEngineThread([&] { order.push_back("later"); });
    step(5);
    EXPECT_EQ(d.getFrameCount(), frames);
    EXPECT_EQ(d.getTime(), time);
    EXPECT_EQ(order.size(), 2u);
    d.startAnimation();
    step();
    EXPECT_EQ(order.back(), "action");
    EXPECT_EQ(order[2], "later");
    EXPECT_EQ(d.getTime(), time + kTicksPerFrame);
}

TEST_F(DirectorTest, SimulatedWallClockAdvancesWithFrames) {
    WallClock& clock = WallClock::instance();
    clock.setSimulated(1'700'000'000);
    step(59);
    EXPECT_EQ(clock.nowSeconds(), 1'700'000'000);
    step();
    EXPECT_EQ(clock.nowSeconds(), 1'700'000'001);
    clock.advance(3600);
    EXPECT_EQ(clock.nowSeconds(), 1'700'003'601);
    clock.useSystemClock();
    EXPECT_GT(clock.nowSeconds(), 1'600'000'000);
}

TEST_F(DirectorTest, SimulatedWallClockCountsMicrosecondsOfItsFrames) {
    WallClock& clock = WallClock::instance();
    clock.setSimulated(1'700'000'000);
    EXPECT_EQ(clock.nowMicroseconds(), 1'700'000'000'000'000);
    step(3);  // 3000 ticks: 50000 microseconds
    EXPECT_EQ(clock.nowMicroseconds(), 1'700'000'000'050'000);
    step(57);
    EXPECT_EQ(clock.nowMicroseconds(), 1'700'000'001'000'000);
    EXPECT_EQ(clock.nowSeconds(), 1'700'000'001);
    step();  // a frame is 16666 whole microseconds past the second
    EXPECT_EQ(clock.nowMicroseconds(), 1'700'000'001'016'666);
    clock.useSystemClock();
    const std::int64_t a = clock.nowMicroseconds();
    EXPECT_GT(a, 1'600'000'000'000'000);
    EXPECT_LE(a / 1'000'000, clock.nowSeconds());
}

TEST_F(DirectorTest, WindowSizeAndViewConversions) {
    EXPECT_EQ(d.getWinSize(), Size(1024, 768));
    EXPECT_EQ(d.convertToGL({100, 18}), Vec2(100, 750));
    EXPECT_EQ(d.convertToUI({100, 750}), Vec2(100, 18));
    d.reset();
    d.setSurfaceSize({1920, 1080});
    EXPECT_EQ(d.getWinSize(), Size(1920, 1080));  // pixels until a design size is set
    d.setOpenGLView(GLView::create("v"));
    EXPECT_EQ(d.getOpenGLView()->getFrameSize(), Size(1920, 1080));
    d.getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_EQ(d.getWinSize(), Size(1024, 768));
    EXPECT_EQ(d.getWinSizeInPixels(), Size(1920, 1080));
    EXPECT_FLOAT_EQ(d.getOpenGLView()->getScaleX(), 1.875f);
    EXPECT_FLOAT_EQ(d.getOpenGLView()->getScaleY(), 1.40625f);
}

}  // namespace
}  // namespace vel
