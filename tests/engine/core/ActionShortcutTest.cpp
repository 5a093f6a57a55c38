// Sequences and repeats step their running part directly while no boundary lies within a step.
// That must change nothing: each tree here runs beside a copy whose leaves are wrapped in a speed
// of 1 (a speed never lets its parent past it, so the copy always walks the whole tree), with the
// same uneven steps, and every step's result and the node's whole state must agree.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class ActionShortcut : public testing_core::NodeInSceneTest {};

using Wrap = std::function<ActionPtr(ActionPtr)>;

struct Tree {
    const char* name;
    std::function<ActionPtr(const Wrap&)> build;
};

// Trees of the shapes the levels run, and nestings that put a part several layers down.
const std::vector<Tree>& trees() {
    static const std::vector<Tree> all = {
        {"repeat of a sequence of moves",
         [](const Wrap& w) {
             return act::repeat(
                 act::sequence(w(act::moveBy(0.5f, {0, -30})), w(act::moveBy(0.5f, {0, 30}))), 3);
         }},
        {"endless sequence with a delay, a call and eased moves",
         [](const Wrap& w) {
             return act::repeatForever(
                 act::sequence(w(act::delay(0.3f)), w(act::call([] {})),
                               w(act::easeElasticInOut(act::moveBy(1, {5, 0}))),
                               w(act::easeBackIn(act::moveBy(1, {-5, 0})))));
         }},
        {"repeat of a spawn",
         [](const Wrap& w) {
             return act::repeat(act::spawn(w(act::blink(0.5f, 3)), w(act::rotateBy(0.7f, 90))), 4);
         }},
        {"sequence of a repeat and a fade",
         [](const Wrap& w) {
             return act::sequence(
                 act::repeat(act::sequence(w(act::scaleTo(0.2f, 0.5f)), w(act::scaleTo(0.3f, 1))),
                             2),
                 w(act::fadeTo(0.4f, 30)));
         }},
        {"repeats inside sequences inside a repeat",
         [](const Wrap& w) {
             return act::repeat(
                 act::sequence(act::repeat(w(act::moveBy(0.1f, {3, 1})), 3), w(act::delay(0.05f)),
                               act::sequence(w(act::rotateTo(0.25f, 200)), w(act::fadeIn(0.1f)))),
                 2);
         }},
        {"an eased sequence (driven by fractions)",
         [](const Wrap& w) {
             return act::easeInOut(act::sequence(w(act::moveBy(0.3f, {9, 0})),
                                                 act::repeat(w(act::rotateBy(0.2f, 45)), 2)),
                                   2);
         }},
        {"a sped-up repeat of a sequence",
         [](const Wrap& w) {
             return act::speed(act::repeat(act::sequence(w(act::tintTo(0.2f, 10, 20, 30)),
                                                         w(act::jumpBy(0.3f, {4, 0}, 6, 2))),
                                           3),
                               1.5f);
         }},
    };
    return all;
}

// Steps that end parts exactly, just before and just after their ends, and within them.
const std::vector<Ticks> kSteps = {1000, 1000, 999,  1,     0,    17000, 12000, 1000,  3001,
                                   6000, 5999, 1,    30000, 250,  1000,  1000,  41234, 7,
                                   1000, 2000, 9000, 60000, 1000, 99999, 1000,  1000};

struct State {
    Ticks left;
    Vec2 position;
    float scaleX, scaleY, rotation;
    std::uint8_t opacity;
    Color3B color;
    bool visible, done;
    bool operator==(const State&) const = default;
};

State stateOf(Ticks left, const Node* n, const Action& a) {
    return {left,           n->getPosition(), n->getScaleX(),
            n->getScaleY(), n->getRotation(), n->getOpacity(),
            n->getColor(),  n->isVisible(),   a.isDone()};
}

class Pair {
public:
    Pair(const Tree& tree, Node* parent) {
        for (Node*& n : nodes_) {
            n = Node::create();
            parent->addChild(n);
        }
        direct_ = tree.build([](ActionPtr a) { return a; });
        walked_ = tree.build([](ActionPtr a) { return act::speed(std::move(a), 1); });
    }
    void start() {
        direct_->start(nodes_[0]);
        walked_->start(nodes_[1]);
    }
    // Steps both; false (with a note) when they disagree.
    ::testing::AssertionResult step(Ticks dt) {
        const State a = stateOf(direct_->step(dt), nodes_[0], *direct_);
        const State b = stateOf(walked_->step(dt), nodes_[1], *walked_);
        if (a == b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "step " << dt << ": left " << a.left << " vs " << b.left << ", position ("
               << a.position.x << ", " << a.position.y << ") vs (" << b.position.x << ", "
               << b.position.y << "), scale " << a.scaleX << "x" << a.scaleY << " vs " << b.scaleX
               << "x" << b.scaleY << ", rotation " << a.rotation << " vs " << b.rotation
               << ", opacity " << int(a.opacity) << " vs " << int(b.opacity) << ", visible "
               << a.visible << " vs " << b.visible << ", done " << a.done << " vs " << b.done;
    }
    void stop() {
        direct_->stop();
        walked_->stop();
    }
    bool sameNodes() const {
        return stateOf(0, nodes_[0], *direct_) == stateOf(0, nodes_[1], *walked_);
    }

private:
    Node* nodes_[2] = {};
    ActionPtr direct_, walked_;
};

TEST_F(ActionShortcut, SteppingThePartDirectlyChangesNothing) {
    for (const Tree& tree : trees()) {
        SCOPED_TRACE(tree.name);
        Pair pair(tree, scene_);
        pair.start();
        for (Ticks dt : kSteps) ASSERT_TRUE(pair.step(dt));
    }
}

TEST_F(ActionShortcut, AStopOrARestartPartWayChangesNothing) {
    for (const Tree& tree : trees()) {
        SCOPED_TRACE(tree.name);
        Pair pair(tree, scene_);
        pair.start();
        for (std::size_t i = 0; i < 9; ++i) ASSERT_TRUE(pair.step(kSteps[i]));
        pair.start();  // from the beginning again, from where the nodes now stand
        for (std::size_t i = 0; i < 12; ++i) ASSERT_TRUE(pair.step(kSteps[i]));
        pair.stop();
        EXPECT_TRUE(pair.sameNodes());
        for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(pair.step(kSteps[i]));
    }
}

// Through the manager: a node stopped from inside a part's step ends there, shortcut or not.
TEST_F(ActionShortcut, AStopFromInsideAPartEndsTheWholeTree) {
    int calls = 0;
    node_->runAction(act::repeatForever(act::sequence(act::moveBy(0.1f, {1, 0}), act::call([&] {
                                                          if (++calls == 3) node_->stopAllActions();
                                                      }))));
    step(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 3.0f);
}

}  // namespace
}  // namespace vel
