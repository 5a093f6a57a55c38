// Rectangle hit tests, points and boxes carried between a layer and a scaled one, opacity
// arithmetic held within 0 to 255, and the pick test without a drag state.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/Pick.hpp"
#include "common/Rects.hpp"
#include "common/Rub.hpp"
#include "vel/Actions.hpp"

namespace {

TEST_F(StageFixture, RectFromCentreStartsAtTheBoxCentre) {
    vel::Sprite* s = sprite("test_item.png", {300, 200});  // 64 x 64 placeholder
    s->setScale(0.8f, 1.3f);
    const vel::Rect r = common::rectFromCentre(s, common::windowSize(80, 80));
    EXPECT_FLOAT_EQ(r.origin.x, 300.0f);
    EXPECT_FLOAT_EQ(r.origin.y, 200.0f);
    EXPECT_FLOAT_EQ(r.size.width, 80.0f);
    EXPECT_FLOAT_EQ(r.size.height, 80.0f);
}

TEST(Rects, TouchingEdgesMeetAndAGapDoesNot) {
    const vel::Rect basin{{383, 236}, {70, 70}};
    struct Case {
        vel::Vec2 origin;
        bool meet;
    };
    const Case cases[] = {
        {{303, 156}, true},      // corners touch
        {{453, 306}, true},      // the other corners touch
        {{302.9f, 200}, false},  // wholly to the left
        {{453.1f, 200}, false},  // wholly to the right
        {{400, 155.9f}, false},  // wholly below
        {{400, 306.1f}, false},  // wholly above
        {{380, 230}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::rectsMeet({c.origin, {80, 80}}, basin), c.meet)
            << c.origin.x << ", " << c.origin.y;
    }
}

TEST_F(StageFixture, PointsAndBoxesCarryIntoALayerScaledAcross) {
    // A close-up layer at 0.8 across about the window's middle, dropped 20 lower.
    vel::Layer* popup = vel::Layer::create();
    popup->setScaleX(0.8f);
    popup->setPositionY(-20.0f);
    layer->addChild(popup);
    // The popup's point (347, 400) shows at (380, 380) in the level layer, and back.
    const vel::Vec2 shown = common::pointInSpace({347, 400}, popup, layer);
    EXPECT_NEAR(shown.x, 380.0f, 1e-3f);
    EXPECT_NEAR(shown.y, 380.0f, 1e-3f);
    const vel::Vec2 back = common::pointInSpace({380, 380}, layer, popup);
    EXPECT_NEAR(back.x, 347.0f, 1e-3f);
    EXPECT_NEAR(back.y, 400.0f, 1e-3f);
    // A 48 by 48 box of the level layer spans 60 of the popup's points across.
    const vel::Rect box = common::rectInSpace({{356, 356}, {48, 48}}, layer, popup);
    EXPECT_NEAR(box.minX(), 317.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 60.0f, 1e-3f);
    EXPECT_NEAR(box.minY(), 376.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 48.0f, 1e-3f);
    // Turned a quarter, the box of the corners is still upright: 8 by 20 becomes 20 by 8.
    popup->setRotation(90.0f);
    const vel::Rect turned = common::rectInSpace({{0, 0}, {10, 20}}, popup, layer);
    EXPECT_NEAR(turned.size.width, 20.0f, 1e-2f);
    EXPECT_NEAR(turned.size.height, 8.0f, 1e-2f);
}

TEST_F(StageFixture, FixedPlaceStandsAtItsDesignPoint) {
    const vel::Rect tap = common::designRect(602, 599, 100, 100);
    EXPECT_EQ(tap.origin, (vel::Vec2{602, 599}));
    EXPECT_EQ(tap.size, (vel::Size{100, 100}));
}

TEST_F(StageFixture, AddOpacityHoldsWithinTheEightBitRange) {
    vel::Sprite* foam = sprite("test_foam.png", {0, 0});
    foam->setOpacity(0);
    int last = 0;
    for (int step = 0; step < 155; ++step) {
        const int now = common::addOpacity(foam, 2);
        EXPECT_GE(now, last);  // never wraps back down
        last = now;
    }
    EXPECT_EQ(foam->getOpacity(), 255);
    EXPECT_EQ(common::addOpacity(foam, -300), 0);
    EXPECT_EQ(foam->getOpacity(), 0);
    EXPECT_EQ(common::addOpacity(foam, 100), 100);
}

TEST_F(StageFixture, CanTakeNeedsTheBoxNoActionAndWhereAskedOpacity255) {
    const common::PickNeeds takeable{true, true, false};
    const common::PickNeeds still{true, false, false};
    vel::Sprite* item = sprite("test_item.png", {300, 200});   // box 268..332, 168..232
    EXPECT_TRUE(common::canTake(item, {268, 168}, takeable));  // edges count
    EXPECT_FALSE(common::canTake(item, {267, 200}, takeable));
    item->setOpacity(254);
    EXPECT_FALSE(common::canTake(item, {300, 200}, takeable));
    EXPECT_TRUE(common::canTake(item, {300, 200}, still));
    item->setOpacity(255);
    item->runAction(vel::act::delay(0.4f));
    EXPECT_FALSE(common::canTake(item, {300, 200}, takeable));
    EXPECT_TRUE(common::canTake(item, {300, 200}, {false, true, false}));
    seconds(0.5);
    EXPECT_TRUE(common::canTake(item, {300, 200}, takeable));
    item->setVisible(false);
    EXPECT_FALSE(common::canTake(item, {300, 200}, {true, true, true}));
}

}  // namespace
