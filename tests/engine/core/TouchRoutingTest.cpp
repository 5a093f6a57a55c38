/*
 * Feeds raw touches and keys to the view and checks which listeners hear them and in what order.
 * The listeners made by listen write their name and phase to log_, so an expected route is a list
 * of strings. A touch is offered to the front-most node first; those that return true from began
 * get its later phases, and a claimer that swallows ends the offering. Several tests change the
 * tree, the listeners or the dispatcher's switch from inside a callback, where order and lifetime
 * matter most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class TouchRouting : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = runScene();
    }
    EventDispatcher& events() { return Director::instance().getEventDispatcher(); }
    GLView& view() { return *Director::instance().getOpenGLView(); }

    // A node with a listener that logs "<name>:<phase>" and claims when `claim`.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow = false) {
        auto* l = TouchListener::create();
        l->swallowTouches = swallow;
        // The name is copied into each callback, because they run long after the caller's string
        // may be gone.
        l->onTouchBegan = [this, name, claim](Touch*) {
            log_.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { log_.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { log_.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*) { log_.push_back(name + ":cancelled"); };
        events().addTouchListener(l, node);
        return l;
    }
    // Among children of equal z the one added later draws in front, so in these tests it is also
    // asked first.
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // One touch with the same id throughout, so a listener that claims it logs three lines.
    void tap() {
        view().handleTouchBegan(0, 100, 100);
        view().handleTouchMoved(0, 110, 100);
        view().handleTouchEnded(0, 110, 100);
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(TouchRouting, OnlyClaimersGetTheRestOfTheTouch) {
    listen(child(scene_), "back", true);
    listen(child(scene_), "front", false);
    tap();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(TouchRouting, ASwallowingClaimerHidesTheTouchFromListenersBehind) {
    listen(child(scene_), "back", true);
    listen(child(scene_), "front", true, true);
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));

    // Swallowing only counts when the listener claims.
    log_.clear();
    // Drops the listeners but not their nodes, so the first pair cannot add to the log.
    events().clear();
    listen(child(scene_), "back2", true);
    listen(child(scene_), "front2", false, true);
    view().handleTouchBegan(0, 1, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"front2:began", "back2:began"}));
}

TEST_F(TouchRouting, PriorityIsDrawingOrderFrontMostFirst) {
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    Node* low = child(layer, -5);  // drawn before the layer itself
    Node* top = child(layer, 10);
    Node* mid = child(layer, 1);
    Node* topKid = child(top, 0);   // drawn after top
    Node* lowKid = child(low, -1);  // drawn before low
    Node* global = child(low, 0);
    global->setGlobalZOrder(1);  // above everything with global z 0
    const std::pair<Node*, const char*> all[] = {
        {layer, "layer"},   {low, "low"},       {top, "top"},      {mid, "mid"},
        {topKid, "topKid"}, {lowKid, "lowKid"}, {global, "global"}};
    for (auto [n, name] : all) {
        listen(n, name, false);
    }
    // No listener claims or swallows, so the touch visits all seven and the log shows the complete
    // order.
    view().handleTouchBegan(0, 5, 5);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"global:began", "topKid:began", "top:began", "mid:began",
                                        "layer:began", "low:began", "lowKid:began"}));
    // A new z counts as a new arrival.
    log_.clear();
    mid->setLocalZOrder(10);
    // Touch 0 was never ended, so a fresh id starts a separate touch. mid now shares z 10 with top
    // but arrived later, which puts it ahead of topKid and top, right behind global.
    view().handleTouchBegan(1, 5, 5);
    EXPECT_EQ(log_[1], "mid:began");
}

TEST_F(TouchRouting, TheEngineWideSwitchStopsAllTouchAndKeyDispatch) {
    listen(child(scene_), "a", true);
    int keys = 0;
    auto* k = KeyListener::create();
    k->onKeyReleased = [&](KeyCode) { ++keys; };
    events().addKeyListener(k, scene_);

    events().setEnabled(false);
    tap();
    view().handleKey(KeyCode::Back, false);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(keys, 0);

    events().setEnabled(true);
    tap();
    view().handleKey(KeyCode::Back, false);
    // Began, moved and ended of the single listener "a"; the tap made while switched off left
    // nothing to deliver later.
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(keys, 1);

    // Switched off by a began handler (a level tap): nothing more reaches anyone.
    log_.clear();
    auto* off = TouchListener::create();
    // This node is the newer child, so it is asked before "a". It claims without swallowing, so
    // only the switch keeps the touch from "a".
    off->onTouchBegan = [&](Touch*) {
        events().setEnabled(false);
        return true;
    };
    events().addTouchListener(off, child(scene_));
    tap();
    EXPECT_TRUE(log_.empty());
}

TEST_F(TouchRouting, ListenersFollowTheirNodesStateNotItsVisibility) {
    Node* n = child(scene_);
    listen(n, "n", true);
    n->setVisible(false);
    view().handleTouchBegan(0, 1, 1);
    // Being invisible does not stop a node from hearing touches.
    EXPECT_EQ(log_.size(), 1u);

    log_.clear();
    n->pause();
    view().handleTouchBegan(1, 1, 1);
    EXPECT_TRUE(log_.empty());
    n->resume();

    // This pauses just the listeners, while the node itself goes on running.
    events().pauseListenersForNode(n);
    view().handleTouchBegan(2, 1, 1);
    EXPECT_TRUE(log_.empty());
    events().resumeListenersForNode(n);

    RefPtr<Node> keep(n);
    n->removeFromParentAndCleanup(false);  // not running: no events, listener kept
    view().handleTouchBegan(3, 1, 1);
    EXPECT_TRUE(log_.empty());
    // Still registered, so adding the node back would let it hear touches again without a new
    // listener.
    EXPECT_EQ(events().touchListenerCount(), 1u);
    scene_->addChild(n);
    n->removeFromParent();  // cleanup removes it
    EXPECT_EQ(events().touchListenerCount(), 0u);
}

TEST_F(TouchRouting, ListenersAddedOrRemovedDuringADispatchAreHandledSafely) {
    Node* a = child(scene_);
    Node* b = child(scene_);
    TouchListener* back = listen(a, "back", true);
    auto* front = TouchListener::create();
    front->onTouchBegan = [&](Touch*) {
        log_.push_back("front:began");
        events().removeListener(back);  // skipped in this dispatch
        listen(b, "new", true);         // not called by this dispatch
        return false;
    };
    events().addTouchListener(front, b);
    view().handleTouchBegan(0, 1, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began"}));
    log_.clear();
    // The listener added during the first touch takes part from this one on. It sits on the same
    // node as front and was registered later, so its line comes second.
    view().handleTouchBegan(1, 1, 1);
    EXPECT_EQ(log_[1], "new:began");
}

TEST_F(TouchRouting, ANodeRemovedDuringDispatchStaysValidUntilItsCallbackReturns) {
    struct Holder : Node {
        int value = 9;
    };
    auto* h = new Holder();
    h->autorelease();
    scene_->addChild(h);
    Director::instance().mainLoop();  // the pool lets go of it: only the scene holds it now
    int seen = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        h->removeFromParent();
        // The removal has dropped the scene's reference, the last one the test knows of. Reading
        // the member is valid only because the dispatch holds the node until this callback
        // returns.
        seen = h->value;
        return true;
    };
    // Would overwrite the 9, so the check below also shows that this was not called.
    l->onTouchEnded = [&](Touch*) { seen = -1; };
    events().addTouchListener(l, h);
    tap();
    EXPECT_EQ(seen, 9);  // and the ended never reached the removed listener
    EXPECT_EQ(events().touchListenerCount(), 0u);
}

TEST_F(TouchRouting, TouchesArriveInViewAndWorldCoordinates) {
    auto& d = Director::instance();
    d.setSurfaceSize({2048, 1536});  // 2 pixels a point on both axes
    // Touches are stored by value, so each entry keeps the positions as they were at its own
    // event.
    std::vector<Touch> seen;
    auto* l = TouchListener::create();
    // The comma expression stores the touch and then returns true; without that claim no move
    // would follow.
    l->onTouchBegan = [&](Touch* t) { return seen.push_back(*t), true; };
    l->onTouchMoved = [&](Touch* t) { seen.push_back(*t); };
    events().addTouchListener(l, scene_);
    view().handleTouchBegan(3, 200, 100);
    view().handleTouchMoved(3, 300, 700);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].getId(), 3);
    EXPECT_EQ(seen[0].getLocationInView(), Vec2(100, 50));
    // The surface is 1024 by 768 points. View y runs down and world y runs up, so pixel (200, 100)
    // is (100, 50) in the view and 768 - 50 = 718 in the world. The move to (300, 700) gives x 150
    // and y 768 - 350 = 418.
    EXPECT_EQ(seen[0].getLocation(), Vec2(100, 718));
    EXPECT_EQ(seen[1].getLocation(), Vec2(150, 418));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(100, 718));
    // After a single move the previous and the start position are still the same point.
    EXPECT_EQ(seen[1].getStartLocation(), Vec2(100, 718));
    // A touch with no finite position is dropped with a log line.
    view().handleTouchMoved(3, NAN, 1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(logged("non-finite"));
}

TEST_F(TouchRouting, EveryKeyListenerOfARunningNodeGetsTheRelease) {
    std::vector<std::string> got;
    for (const char* name : {"a", "b"}) {
        auto* k = KeyListener::create();
        k->onKeyReleased = [&got, name](KeyCode key) {
            if (key == KeyCode::Back) got.push_back(name);
        };
        events().addKeyListener(k, child(scene_));
    }
    // Never added to a scene, so it is not running and its listener must stay silent.
    RefPtr<Node> offstage(Node::create());
    auto* k = KeyListener::create();
    k->onKeyReleased = [&](KeyCode) { got.push_back("offstage"); };
    events().addKeyListener(k, offstage.get());
    view().handleKey(KeyCode::Back, true);
    // The press alone calls nobody, as these listeners handle only the release.
    EXPECT_TRUE(got.empty());
    view().handleKey(KeyCode::Back, false);
    // Keys are not claimed as touches are: "a" hearing the release does not keep it from "b".
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TouchRouting, CoveredScenesGetNoTouches) {
    listen(child(scene_), "covered", true);
    Scene* top = Scene::create();
    Director::instance().pushScene(top);
    // One frame has to pass for the pushed scene to take over as the running one.
    step();
    listen(top, "top", true);
    tap();
    // The top listener does not swallow, so "covered" stays out of the log because of its scene
    // and not because the touch was used up.
    EXPECT_EQ(log_, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

}  // namespace
}  // namespace vel
