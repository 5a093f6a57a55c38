// Close-ups: the drop in and the fly-away close (or the removal without a flight), a popup inside
// a popup, the close button's bounce and abandon, the rule that a close either abandons or lets
// the finish stand, the modal routing of touches; the tools' slides; the level-2 jigsaw's side
// panel leaving; and the random delays' range.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"
#include "common/TapTarget.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "shell/Effects.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

// A close-up with a close button at (900, 695) and one tap target at (300, 300).
class TestCloseUp : public common::CloseUp {
public:
    vel::Layer* build(vel::Node* parent, const common::PopupSpec& spec, common::ArrowPool* arrows) {
        vel::Layer* l = open(parent, spec);
        lendArrows(arrows);
        button = vel::Sprite::create("test_close.png");
        button->setPosition({900, 695});
        l->addChild(button);
        setCloseButton(button);
        target = vel::Sprite::create("test_target.png");
        target->setPosition({300, 300});
        l->addChild(target);
        tap.setup({l, {target}});
        tap.onTap = [this](int) { ++taps; };
        routes.otherwise({closeButtonPiece(), &tap});
        return l;
    }
    using CloseUp::showArrow;

    void abandoned() override { ++abandons; }
    void forget() override {
        ++forgets;
        button = target = nullptr;
    }

    vel::Sprite* button = nullptr;
    vel::Sprite* target = nullptr;
    common::TapTarget tap;
    int taps = 0;
    int abandons = 0;
    int forgets = 0;
};

class CloseUpTest : public StageFixture {
protected:
    bool touch(vel::Vec2 p) { return closeUp.began(Finger(p, TouchPhase::Began, layer, 150)); }
    TestCloseUp closeUp;
    common::ArrowPool arrows;
};

TEST_F(CloseUpTest, DropsInAndFliesAwayThenForgetsItsLayer) {
    vel::Layer* popup = closeUp.build(layer, {15}, nullptr);
    EXPECT_TRUE(closeUp.up());
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(popup->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.8f);
    EXPECT_EQ(popup->getPositionY(), 5000.0f);
    frames(1);
    EXPECT_EQ(playCount(common::asset::kPopupOpenSound), 1);
    seconds(0.1);
    EXPECT_NEAR(popup->getPositionY(), 0.0f, 1e-3f);

    EXPECT_TRUE(closeUp.close());
    EXPECT_FALSE(closeUp.close()) << "one close at a time";
    seconds(0.05);
    EXPECT_TRUE(closeUp.isOpen()) << "the flags stay up while it flies away";
    EXPECT_TRUE(isPlayAreaPopupOpen);
    seconds(0.1);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_FALSE(closeUp.closing());
    EXPECT_EQ(closeUp.layer(), nullptr);
    EXPECT_EQ(closeUp.forgets, 1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(common::asset::kPopupCloseSound), 1);
    EXPECT_FALSE(closeUp.close()) << "nothing left to close";
}

TEST_F(CloseUpTest, WithoutAFlightItIsGoneFromTheNextFrameWithoutASound) {
    closeUp.build(layer, {15, 5000.0f, 0.0f, 0.4f, true, true, false}, nullptr);
    frames(1);
    EXPECT_NEAR(closeUp.layer()->getPositionY(), 0.0f, 1e-3f) << "a drop of no time";
    driver->clearAudioCalls();
    EXPECT_TRUE(closeUp.close());
    EXPECT_FALSE(isPlayAreaPopupOpen) << "cleared at once";
    EXPECT_TRUE(closeUp.isOpen()) << "the open flag goes with the layer";
    frames(1);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(common::asset::kPopupCloseSound), 0);
}

TEST_F(CloseUpTest, ACloseUpStillUpWhenItsSceneGoesTakesTheFlagDownWithIt) {
    closeUp.build(layer, {15}, nullptr);
    seconds(0.2);
    ASSERT_TRUE(isPlayAreaPopupOpen);
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen) << "the next screen's panel would be dead";
}

TEST_F(CloseUpTest, APopupInsideAPopupLeavesThePlayAreaFlagAndScaleToTheOuter) {
    vel::Layer* outer = closeUp.build(layer, {15}, nullptr);
    TestCloseUp inner;
    vel::Layer* innerLayer = inner.build(outer, {15, 5000.0f, 0.1f, 0.4f, false, false}, nullptr);
    EXPECT_FLOAT_EQ(innerLayer->getScaleX(), 1.0f);
    seconds(0.2);
    inner.close();
    seconds(0.2);
    EXPECT_FALSE(inner.isOpen());
    EXPECT_TRUE(closeUp.isOpen());
    EXPECT_TRUE(isPlayAreaPopupOpen) << "the outer popup is still up";
    EXPECT_EQ(outer->getChildrenCount(), 2u) << "the outer's own two nodes";
}

TEST_F(CloseUpTest, WhileUpItTakesEveryTouchAndRoutesItToItsPieces) {
    EXPECT_FALSE(touch({300, 300})) << "not up: the touch goes on";
    closeUp.build(layer, {15}, nullptr);
    seconds(0.2);
    EXPECT_TRUE(touch({600, 100})) << "modal: a touch on nothing is still taken";
    EXPECT_EQ(closeUp.taps, 0);
    EXPECT_TRUE(touch(closeUp.layer()->convertToWorldSpace({300, 300})));
    EXPECT_EQ(closeUp.taps, 1);
}

TEST_F(CloseUpTest, TheCloseButtonBouncesOnceThenAbandonsHidingItsArrows) {
    arrows.create(layer, 3);
    closeUp.build(layer, {15}, &arrows);
    seconds(0.2);
    closeUp.showArrow(2, {400, 400});
    arrows.show(3, {100, 100});  // the room's own arrow
    EXPECT_TRUE(touch(closeUp.layer()->convertToWorldSpace({900, 695})));
    EXPECT_EQ(closeUp.state(), common::CloseUp::State::Abandoning);
    seconds(0.1);
    touch(closeUp.layer()->convertToWorldSpace({900, 695}));  // a second tap during the bounce
    seconds(0.25);
    EXPECT_EQ(closeUp.abandons, 1);
    EXPECT_EQ(playCount(common::asset::kBubblePop), 1);
    EXPECT_FALSE(arrows.at(2)->isVisible()) << "an abandoned close-up leaves no arrow of its own";
    EXPECT_TRUE(arrows.at(3)->isVisible());
    seconds(0.2);
    EXPECT_FALSE(closeUp.isOpen());
}

TEST_F(CloseUpTest, AnAbandonUnderWayMeansTheFinishDoesNotStand) {
    closeUp.build(layer, {15}, nullptr);
    seconds(0.2);
    touch(closeUp.layer()->convertToWorldSpace({900, 695}));
    EXPECT_FALSE(closeUp.finish()) << "the close was tapped first";
    seconds(0.5);
    EXPECT_EQ(closeUp.abandons, 1);
}

TEST_F(CloseUpTest, AFinishUnderWayMeansTheCloseButtonDoesNothing) {
    closeUp.build(layer, {15}, nullptr);
    seconds(0.2);
    EXPECT_TRUE(closeUp.finish());
    EXPECT_FALSE(closeUp.finish()) << "a close-up finishes once";
    touch(closeUp.layer()->convertToWorldSpace({900, 695}));
    seconds(0.5);
    EXPECT_EQ(closeUp.abandons, 0);
    EXPECT_EQ(playCount(common::asset::kBubblePop), 0);
    EXPECT_TRUE(closeUp.isOpen()) << "it closes when its last task says so";
}

TEST_F(CloseUpTest, AShutCloseUpKeepsItsLayerButTakesNoMoreTouches) {
    vel::Layer* popup =
        closeUp.build(layer, {0, 0.0f, 0.0f, 0.4f, false, true, true, nullptr, nullptr}, nullptr);
    frames(1);
    EXPECT_EQ(playCount(common::asset::kPopupOpenSound), 0) << "a close-up without its sound";
    popup->setScale(0.0f);  // as a close-up that shrank away
    closeUp.shut();
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(closeUp.layer(), popup);
    EXPECT_FALSE(touch({300, 300}));
    EXPECT_EQ(popup->getParent(), layer);
}

TEST_F(StageFixture, ToolsSlideInAndOutByTheirDistance) {
    vel::Sprite* tool = sprite("test_tool.png", {1904, 320});
    phase::slideToolIn(tool, 1.1f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 0);
    seconds(0.7);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 880.0f);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);

    int started = 0;
    int ended = 0;
    phase::slideToolOut(
        tool, 0.6f, [&] { ++started; }, [&] { ++ended; });
    seconds(0.65);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 2);
}

TEST_F(StageFixture, BounceEndsAtItsRestScale) {
    vel::Sprite* tool = sprite("test_tool.png", {500, 500});
    tool->runAction(fx::bounce(1.0f, 0.95f, 0.15f));
    seconds(0.1);
    EXPECT_LT(tool->getScaleX(), 1.0f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f);
    tool->runAction(fx::bounce({2.0f, 1.0f}, 1.1f, 0.15f));
    seconds(0.15);
    EXPECT_NEAR(tool->getScaleX(), 2.2f, 1e-3f);
    EXPECT_NEAR(tool->getScaleY(), 1.1f, 1e-3f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 2.0f);
}

TEST_F(StageFixture, SidePanelSlidesAwayThenCallsBack) {
    vel::Sprite* panel = sprite("test_panel.png", {100, 424});
    bool gone = false;
    common::slidePanelAway(panel, {}, [&] { gone = true; });
    seconds(0.25);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100.0f);
    seconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), -400.0f, 1e-3f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1);
}

}  // namespace
