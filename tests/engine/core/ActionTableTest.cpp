// The action manager's table: a node's actions keep their order as they come and go, and the
// table may grow while a frame's update walks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/ActionManager.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class ActionTable : public testing_core::NodeInSceneTest {};

// A node's actions step in the order they were added, as they come and go: the first and the
// later ones are kept apart inside the manager, so exercise each way between them.
TEST_F(ActionTable, ANodesActionsKeepTheirOrderAsTheyComeAndGo) {
    std::string order;
    const auto ticker = [&order](char name) {
        auto a = act::repeatForever(
            act::sequence(act::delay(1.0f / 60), act::call([&order, name] { order += name; })));
        a->setTag(name);
        return a;
    };
    const auto frame = [&] {
        order.clear();
        step();
        return order;
    };
    node_->runAction(ticker('A'));
    node_->runAction(ticker('B'));
    node_->runAction(ticker('C'));
    EXPECT_EQ(frame(), "ABC");
    node_->stopActionByTag('A');  // the first goes: the next takes its place
    EXPECT_EQ(frame(), "BC");
    node_->runAction(ticker('D'));
    EXPECT_EQ(frame(), "BCD");
    node_->stopActionByTag('B');
    node_->stopActionByTag('C');
    node_->stopActionByTag('D');
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    node_->runAction(ticker('E'));
    node_->runAction(ticker('F'));
    EXPECT_EQ(frame(), "EF");
    node_->stopActionByTag('F');
    EXPECT_EQ(frame(), "E");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

// A step that starts actions on many new nodes grows the manager's table while it is being
// walked: the walk goes on safely and the new actions start on the next frame.
TEST_F(ActionTable, ActionsStartedOnManyNewNodesDuringAStepStartNextFrame) {
    std::vector<Node*> born;
    node_->runAction(act::sequence(act::delay(1.0f / 60), act::call([&] {
                                       for (int i = 0; i < 500; ++i) {
                                           Node* n = Node::create();
                                           scene_->addChild(n);
                                           n->runAction(act::moveBy(2.0f / 60, {2, 0}));
                                           born.push_back(n);
                                       }
                                   }),
                                   act::moveBy(1.0f / 60, {0, 5})));
    step();
    ASSERT_EQ(born.size(), 500u);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.0f);
    EXPECT_EQ(born.back()->getPositionX(), 0.0f);
    step();
    EXPECT_FLOAT_EQ(node_->getPositionY(), 5.0f);
    EXPECT_FLOAT_EQ(born.front()->getPositionX(), 1.0f);
    step();
    EXPECT_FLOAT_EQ(born.back()->getPositionX(), 2.0f);
    EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 0u);
}

}  // namespace
}  // namespace vel
