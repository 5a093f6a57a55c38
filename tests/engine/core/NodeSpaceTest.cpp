/*
 * Checks how a node's anchor, position, scale and rotation turn into its bounding box and into
 * conversions between node and world space. Most tests build small trees with box and compare the
 * results with hand-worked rectangles or with a trip there and back. The last two cover layers
 * scaled to zero, where no inverse exists and conversions give kUnreachablePoint instead. Hit
 * tests depend on that point lying outside the boxes they check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

using NodeSpace = testing_core::CoreTest;

// The position is where the anchor lands, not the lower left corner. With the default centre
// anchor, a 20 x 20 box at (100, 100) covers 90 to 110 on both axes.
Node* box(float w, float h, Vec2 pos, Vec2 anchor = {0.5f, 0.5f}) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    n->setPosition(pos);
    return n;
}

// Compares the four numbers separately, so a failure shows which one is off.
void expectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.origin.x, x, eps);
    EXPECT_NEAR(r.origin.y, y, eps);
    EXPECT_NEAR(r.size.width, w, eps);
    EXPECT_NEAR(r.size.height, h, eps);
}

TEST_F(NodeSpace, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rot;
        Rect expect;
    };
    // A 100 x 50 node standing at (200, 300).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"scaled 2 x 0.5", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"negative scale (flip)", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
        {"rotated 90 clockwise", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"rotated 45",
         {0.5f, 0.5f},
         1,
         1,
         45,
         {200 - 75 / std::sqrt(2.0f), 300 - 75 / std::sqrt(2.0f), 150 / std::sqrt(2.0f),
          150 / std::sqrt(2.0f)}},
        {"rotated about a corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = box(100, 50, {200, 300}, c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->getBoundingBox(), c.expect.origin.x, c.expect.origin.y, c.expect.size.width,
                   c.expect.size.height);
    }
}

// The box collapses onto the position, yet a point exactly there must not hit it. Otherwise a node
// scaled away could still be touched.
TEST_F(NodeSpace, ScaleZeroGivesAnEmptyBoxAtThePositionThatHitsNothing) {
    for (float rot : {0.0f, 30.0f}) {
        Node* n = box(100, 50, {200, 300});
        n->setRotation(rot);
        n->setScale(0);
        const Rect r = n->getBoundingBox();
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(r.origin, Vec2(200, 300));
        EXPECT_FALSE(r.containsPoint({200, 300}));
        EXPECT_FALSE(r.intersectsRect({0, 0, 1024, 768}));
        // One axis at 0 is enough, even rotated.
        n->setScale(1, 0);
        EXPECT_TRUE(n->getBoundingBox().isEmpty());
    }
}

// The box comes from geometry alone, so code that hit-tests has to check visibility itself.
TEST_F(NodeSpace, HiddenNodesKeepTheirBox) {
    Node* n = box(10, 10, {5, 5});
    n->setVisible(false);
    expectRect(n->getBoundingBox(), 0, 0, 10, 10);
}

TEST_F(NodeSpace, BoxIsInTheParentsSpace) {
    Node* parent = box(400, 400, {512, 384});
    parent->setScale(2);
    Node* child = box(20, 20, {100, 100});
    parent->addChild(child);
    // The parent's scale of 2 does not show here, since the box stops at the parent's space.
    expectRect(child->getBoundingBox(), 90, 90, 20, 20);
    // In world terms the child sits at parent-origin + 2 * (100, 100).
    const Vec2 w = child->convertToWorldSpaceAR({0, 0});
    // The parent is 800 wide once scaled, so its origin lies 400 left of 512, at 112. Twice the
    // child's 100 then gives 312, and the same steps give 184 for y.
    EXPECT_NEAR(w.x, 512 - 400 + 200, 1e-3);
    EXPECT_NEAR(w.y, 384 - 400 + 200, 1e-3);
}

TEST_F(NodeSpace, LayersAndScenesCoverTheWindowAndScaleAboutTheirAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    expectRect(layer->getBoundingBox(), 0, 0, 1024, 768);
    // Although the position is (0, 0), scaling works about the middle of the window: half of 1024
    // leaves 512, with (1024 - 512) / 2 = 256 free on the left and 192 below.
    layer->setScale(0.5f);
    expectRect(layer->getBoundingBox(), 256, 192, 512, 384);

    Scene* scene = Scene::create();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(0.9f);
    // The top edge stays at the top; the bottom edge rises by 10 % of the height.
    expectRect(scene->getBoundingBox(), 0, 768 * 0.1f, 1024, 768 * 0.9f);
}

TEST_F(NodeSpace, RoundTripsThroughAVerticallyScaledSceneAnchoredAtItsTopMiddle) {
    Scene* scene = Scene::create();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(0.9f);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* parent = box(300, 200, {600, 400});
    parent->setRotation(30);
    // Unequal scales combined with the child's own rotation below produce a shear, so undoing the
    // angles and scales one by one would not bring a point back. The full matrix has to be
    // inverted.
    parent->setScale(1.5f, 0.75f);
    layer->addChild(parent);
    Node* child = box(40, 40, {50, 60});
    child->setRotation(-70);
    parent->addChild(child);

    // A world point at the window's top stays at the top of the layer.
    const Vec2 top = layer->convertToNodeSpace({100, 768});
    EXPECT_NEAR(top.x, 100, 1e-3);
    EXPECT_NEAR(top.y, 768, 1e-3);
    // The bottom of the layer shows at 10 % of the window height.
    const Vec2 bottom = layer->convertToWorldSpace({0, 0});
    // The scene shrinks towards its top edge, so the bottom rises to 768 - 0.9 * 768 = 76.8.
    EXPECT_NEAR(bottom.y, 76.8f, 1e-3);
    // A world y of 384 is (384 - 76.8) / 0.9 in the layer.
    EXPECT_NEAR(layer->convertToNodeSpace({0, 384}).y, (384 - 76.8f) / 0.9f, 1e-3);

    // The last point lies outside the window, as conversions are not limited to what is visible.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{512, 384}, Vec2{1000, 20}, Vec2{-50, 900}}) {
        for (const Node* n : {static_cast<const Node*>(layer), static_cast<const Node*>(parent),
                              static_cast<const Node*>(child)}) {
            const Vec2 local = n->convertToNodeSpace(p);
            const Vec2 back = n->convertToWorldSpace(local);
            EXPECT_NEAR(back.x, p.x, 2e-3);
            EXPECT_NEAR(back.y, p.y, 2e-3);
            // The AR pair measures from the anchor instead of the lower left corner, and has to be
            // its own inverse too.
            const Vec2 localAR = n->convertToNodeSpaceAR(p);
            const Vec2 backAR = n->convertToWorldSpaceAR(localAR);
            EXPECT_NEAR(backAR.x, p.x, 2e-3);
            EXPECT_NEAR(backAR.y, p.y, 2e-3);
        }
    }
}

TEST_F(NodeSpace, ASingularChainGivesTheUnreachablePoint) {
    Layer* popup = Layer::create();
    Node* inside = box(100, 100, {512, 384});
    popup->addChild(inside);
    popup->setScale(0);
    // The node's own scale is still 1. A single zero scale in an ancestor is enough to make the
    // whole chain singular.
    EXPECT_FALSE(inside->isWorldInvertible());
    const Vec2 p = inside->convertToNodeSpace({512, 384});
    EXPECT_EQ(p, kUnreachablePoint);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(p));
    EXPECT_EQ(inside->convertToNodeSpaceAR({512, 384}), kUnreachablePoint);

    // Restoring the ancestor's scale must bring the answers back, so a result worked out while the
    // chain was singular may not linger.
    popup->setScale(1);
    EXPECT_TRUE(inside->isWorldInvertible());
    EXPECT_NE(inside->convertToNodeSpace({512, 384}), kUnreachablePoint);
}

TEST_F(NodeSpace, ATouchIntoALayerShrinkingToNothingHitsOnlyWhatIsDrawnUnderIt) {
    // A close-up shrinking away (back-in, so it first swells a little) about the window's middle,
    // with a piece away from that middle; the finger stays on the piece's first place.
    Scene* scene = runScene();
    Layer* popup = Layer::create();
    scene->addChild(popup);
    Node* piece = box(100, 100, {700, 500});
    popup->addChild(piece);
    popup->runAction(act::easeBackIn(act::scaleTo(0.5f, 0.0f)));
    const Vec2 finger{700, 500};
    bool hitOnce = false;
    // Runs past the end of the half-second action, so the comparison also covers frames in which
    // the layer is already at zero.
    for (int f = 0; f < 40; ++f) {
        step();
        const Vec2 p = popup->convertToNodeSpace(finger);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << f;
        const bool hit = piece->getBoundingBox().containsPoint(p);
        // The same question asked the other way round: the piece's box is carried out to the
        // window instead of the finger into the layer. The piece's centre is 188 from the middle
        // in x and its half width is 50, so the finger leaves it once 188 * (1 - s) exceeds 50 *
        // s, at a scale s just under 0.79.
        const Rect drawn = popup->nodeToWorldTransform().applyToRect(piece->getBoundingBox());
        EXPECT_EQ(hit, drawn.containsPoint(finger)) << "frame " << f;
        hitOnce = hitOnce || hit;
    }
    // Without a hit in some frame, the comparison above would pass even if both sides were false
    // throughout.
    EXPECT_TRUE(hitOnce);
    // The checks below need a scale of exactly zero, since a tiny one would still have an inverse.
    ASSERT_EQ(popup->getScaleX(), 0.0f);
    const Vec2 gone = popup->convertToNodeSpace(finger);
    EXPECT_EQ(gone, kUnreachablePoint);
    EXPECT_FALSE(piece->getBoundingBox().containsPoint(gone));
    // Carried back out, or moved by an offset first, it stays nowhere: it does not fold onto the
    // collapsed layer's place.
    EXPECT_EQ(popup->convertToWorldSpace(gone), kUnreachablePoint);
    EXPECT_EQ(popup->convertToWorldSpace(gone + Vec2{40, 150}), kUnreachablePoint);
    EXPECT_EQ(piece->convertToNodeSpace(popup->convertToWorldSpace(gone)), kUnreachablePoint);
    // One far coordinate is enough, whatever the other holds. A point merely well outside the
    // window, such as (-5000, -5000), still counts as a real place.
    EXPECT_TRUE(isUnreachable(Vec2{-1.0e9f, 150}));
    EXPECT_FALSE(isUnreachable(Vec2{-5000, -5000}));
}

}  // namespace
}  // namespace vel
