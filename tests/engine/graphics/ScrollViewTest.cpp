// Scroll views: offsets, animated scrolling, dragging with bounce, clipping, shared touches.
#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

class ScrollViewTest : public GraphicsTest {
protected:
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    ScrollView* view = nullptr;
    int layerBegan = 0, layerMoved = 0, layerEnded = 0;

    void SetUp() override {
        GraphicsTest::SetUp();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        view = ScrollView::create({1024, 768});
        view->setContentSize({8000, 768});
        view->setDirection(ScrollView::Direction::Horizontal);
        layer->addChild(view, 4);
        // The screen's own listener, added after the view: it sees the same touches.
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) { return ++layerBegan, true; };
        l->onTouchMoved = [this](Touch*) { ++layerMoved; };
        l->onTouchEnded = [this](Touch*) { ++layerEnded; };
        Director::instance().getEventDispatcher().addTouchListener(l, layer);
        run(scene);
    }
    // View coordinates are y down.
    void drag(float x0, float x1, int steps) {
        auto& d = Director::instance().getEventDispatcher();
        d.touchBegan(1, {x0, 400});
        for (int i = 1; i <= steps; ++i) {
            d.touchMoved(1, {x0 + (x1 - x0) * static_cast<float>(i) / steps, 400});
            frame();
        }
        d.touchEnded(1, {x1, 400});
    }
};

TEST_F(ScrollViewTest, OffsetsImmediateAndAnimated) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(1024 - 8000, 0));
    view->setContentOffset({-(8000 - 1024), 0});
    EXPECT_EQ(view->getContentOffset(), Vec2(-6976, 0));
    view->setContentOffsetInDuration({0, 0}, 1.0f);
    frame(30);
    EXPECT_NEAR(view->getContentOffset().x, -3488, 1);
    frame(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // Zero seconds lands on the next frame.
    view->setContentOffsetInDuration({-500, 0}, 0.0f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frame();
    EXPECT_EQ(view->getContentOffset(), Vec2(-500, 0));
    // Children go into the container and move with the offset.
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, {255, 0, 0, 255}));
    s->setPosition(600, 300);
    view->addChild(s, 1);
    EXPECT_EQ(s->getParent(), view->getContainer());
    EXPECT_EQ(s->convertToWorldSpace({5, 5}), Vec2(100, 300));
}

TEST_F(ScrollViewTest, DragScrollsWithoutSwallowingAndBouncesBack) {
    view->setContentOffset({-3000, 0});
    drag(600, 400, 10);
    EXPECT_NEAR(view->getContentOffset().x, -3200, 1);
    EXPECT_EQ(layerBegan, 1);  // the screen saw the very same touch
    EXPECT_EQ(layerMoved, 10);
    EXPECT_EQ(layerEnded, 1);
    frame(120);  // the glide after release slows down and stops
    const float rest = view->getContentOffset().x;
    EXPECT_LT(rest, -3200);
    EXPECT_GT(rest, -3800);
    frame(10);
    EXPECT_EQ(view->getContentOffset().x, rest);

    // Dragging beyond the left edge rubber-bands, then bounces back inside.
    view->setContentOffset({-50, 0});
    drag(100, 400, 10);
    EXPECT_GT(view->getContentOffset().x, 0);
    EXPECT_LT(view->getContentOffset().x, 250);  // resisted past the edge
    frame(120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Direction: a horizontal view ignores vertical motion.
    auto& d = Director::instance().getEventDispatcher();
    view->setContentOffset({-1000, 0});
    d.touchBegan(2, {500, 300});
    d.touchMoved(2, {500, 100});
    d.touchEnded(2, {500, 100});
    EXPECT_EQ(view->getContentOffset(), Vec2(-1000, 0));
}

TEST_F(ScrollViewTest, TouchDisabledIgnoresDrags) {
    view->setContentOffset({-1000, 0});
    view->setTouchEnabled(false);
    drag(600, 300, 5);
    EXPECT_EQ(view->getContentOffset(), Vec2(-1000, 0));
    EXPECT_EQ(layerBegan, 1);
    view->setTouchEnabled(true);
    drag(600, 500, 5);
    EXPECT_LT(view->getContentOffset().x, -1050);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    ScrollView* strip = ScrollView::create({100, 100});
    strip->setContentSize({1000, 100});
    strip->setPosition(200, 200);
    layer->addChild(strip);
    Sprite* wide = Sprite::createWithTexture(solidTexture(300, 50, {0, 255, 0, 255}));
    wide->setAnchorPoint({0, 0});
    wide->setPosition(0, 0);
    strip->addChild(wide);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 250, 220).g, 255);
    EXPECT_EQ(at(fb, 310, 220).g, 0);  // beyond the view's right edge
    EXPECT_EQ(at(fb, 190, 220).g, 0);
    strip->setContentOffset({-150, 0});
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 295, 220).g, 255);
    EXPECT_EQ(at(fb, 205, 220).g, 255);
}

}  // namespace
}  // namespace veltest
