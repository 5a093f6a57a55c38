// Touch intake: the level, sub-layer and popup spaces, and the floor of touch moved.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/Popup.hpp"
#include "common/TouchIntake.hpp"

namespace {

using common::TouchPhase;

class TouchIntakeTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        bin = vel::Layer::create();
        layer->addChild(bin);
        bin->setPositionX(-1024.0f);  // a sub-layer that slid out to the left
        popup = vel::Layer::create();
        layer->addChild(popup);
        popup->setScaleX(0.8f);  // a popup at x scale CustomScaleX
    }

    common::TouchPoints take(vel::Vec2 world, TouchPhase phase, bool withPopup) {
        subs[0] = bin;
        return common::takeTouchAt(world, phase, {layer, subs, withPopup ? popup : nullptr});
    }

    vel::Layer* bin = nullptr;
    vel::Layer* popup = nullptr;
    const vel::Node* subs[1] = {};
};

TEST_F(TouchIntakeTest, ConvertsIntoEachSpace) {
    const common::TouchPoints p = take({612, 400}, TouchPhase::Began, true);
    EXPECT_EQ(p.level, (vel::Vec2{612, 400}));
    ASSERT_EQ(p.sub.size(), 1u);
    EXPECT_EQ(p.sub[0], (vel::Vec2{1636, 400}));
    ASSERT_TRUE(p.hasPopup);
    // The popup scales about the window's centre: 100 right of it is 125 in its own space.
    EXPECT_NEAR(p.popup.x, 637.0f, 1e-3f);
    EXPECT_NEAR(p.popup.y, 400.0f, 1e-3f);
}

TEST_F(TouchIntakeTest, MovedRaisesTheLevelPointAndWithItTheSubPoints) {
    const common::TouchPoints p = take({300, 40}, TouchPhase::Moved, true);
    EXPECT_EQ(p.level.y, 150.0f);
    EXPECT_EQ(p.sub[0].y, 150.0f);
    EXPECT_EQ(p.popup.y, 150.0f);
    EXPECT_EQ(p.level.x, 300.0f);  // x is untouched
}

TEST_F(TouchIntakeTest, BeganAndEndedKeepTheFingerBelowTheFloor) {
    const common::TouchPoints began = take({300, 40}, TouchPhase::Began, true);
    EXPECT_EQ(began.level.y, 40.0f);
    EXPECT_EQ(began.popup.y, 40.0f);
    const common::TouchPoints ended = take({300, 40}, TouchPhase::Ended, true);
    EXPECT_EQ(ended.level.y, 40.0f);
    EXPECT_TRUE(ended.sub.empty());  // touch ended converts into the level layer only
    EXPECT_FALSE(ended.hasPopup);
}

TEST_F(TouchIntakeTest, PopupPointFollowsThePopupWhileItDrops) {
    bool open = false;
    vel::Layer* dropping = common::openPopup(layer, open);
    EXPECT_TRUE(open);
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(dropping->getPositionY(), 5000.0f);
    const vel::Node* none[1] = {layer};
    auto high = common::takeTouchAt({512, 300}, TouchPhase::Began, {layer, none, dropping});
    EXPECT_NEAR(high.popup.y, -4700.0f, 1e-2f);  // a popup still above hits nothing
    seconds(0.1);
    auto landed = common::takeTouchAt({512, 300}, TouchPhase::Began, {layer, none, dropping});
    EXPECT_NEAR(landed.popup.y, 300.0f, 1e-2f);
}

}  // namespace
