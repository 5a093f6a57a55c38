#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "vel/Layer.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

using NodeTree = testing_core::CoreTest;

std::vector<Node*> kids(Node* n) {
    return n->getSortedChildren();
}

TEST_F(NodeTree, ChildrenKeepInsertionOrderAndSortByZThenArrival) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(d, -1);

    EXPECT_EQ(root->getChildren(), (std::vector<Node*>{a, b, c, d}));
    EXPECT_EQ(kids(root), (std::vector<Node*>{d, b, a, c}));

    // A new z counts as a new arrival: a now draws above c, which already had z 1...
    a->setLocalZOrder(0);
    a->setLocalZOrder(1);
    EXPECT_EQ(kids(root), (std::vector<Node*>{d, b, c, a}));
    // ...but setting the same z again changes nothing.
    c->setLocalZOrder(1);
    EXPECT_EQ(kids(root), (std::vector<Node*>{d, b, c, a}));
    // Insertion order is untouched ("every child but the first" stays stable).
    EXPECT_EQ(root->getChildren().front(), a);
}

TEST_F(NodeTree, FindRemoveAndCleanup) {
    Node* root = Node::create();
    root->retain();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, std::string("bee"));
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("bee"), b);
    EXPECT_EQ(a->getParent(), root);

    // A child with a parent cannot be added twice.
    Node* other = Node::create();
    other->addChild(a);
    EXPECT_EQ(a->getParent(), root);
    EXPECT_TRUE(logged("already has a parent"));

    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    b->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), nullptr);
    root->release();
}

TEST_F(NodeTree, EnteringTheRunningSceneRunsTheWholeSubtree) {
    Scene* scene = runScene();
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    EXPECT_EQ(leaf->getScene(), scene);

    RefPtr<Node> keep(branch);
    branch->removeFromParentAndCleanup(false);
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(leaf->getScene(), nullptr);
}

TEST_F(NodeTree, EachNodeHasASerialOfItsOwnNeverGivenAgain) {
    Node* a = Node::create();
    Node* b = Node::create();
    EXPECT_GT(a->serial(), 0u);
    EXPECT_GT(b->serial(), a->serial());  // in order of making
    const std::uint64_t gone = a->serial(), last = b->serial();
    AutoreleasePool::instance().drain();  // both freed: a node made now may take an address of
                                          // theirs, not a serial
    Node* c = Node::create();
    EXPECT_NE(c->serial(), gone);
    EXPECT_GT(c->serial(), last);
}

TEST_F(NodeTree, ClassNameIsTheUnqualifiedDynamicType) {
    EXPECT_EQ(Node::create()->className(), "Node");
    EXPECT_EQ(Layer::create()->className(), "Layer");
    EXPECT_EQ(LayerColor::create({1, 2, 3, 4})->className(), "LayerColor");
    EXPECT_EQ(Scene::create()->className(), "Scene");
}

TEST_F(NodeTree, StateReadsBackExactlyAsSet) {
    Node* n = Node::create();
    for (std::uint8_t o : {255, 254, 253, 150, 0}) {
        n->setOpacity(o);
        EXPECT_EQ(n->getOpacity(), o);
    }
    for (float r : {360.0f, 720.0f, -45.0f, 359.5f}) {
        n->setRotation(r);
        EXPECT_EQ(n->getRotation(), r);
    }
}

}  // namespace
}  // namespace vel
