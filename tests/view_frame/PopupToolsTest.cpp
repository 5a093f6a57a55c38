// The panel tools of a close-up on the test level, with the level at 1 and at 0.8 across: the
// layer standing in the level with the tools over it, the tools one at a time (dimmed until
// brought, the first usable once its fade ends while it still grows, a done tool neither dragged
// nor parked during its exit), the release, the fitting that closes the close-up, touches
// during and after the closing, which reach nothing, and tools that wait unseen. (The close-up's
// own opening and closing are the kit's, tested in tests/common.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestPopup.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

class PopupToolsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(GetParam());
        ASSERT_NE(level, nullptr);
        seconds(1.1);  // past the background's first delay (an input lock in one set)
    }
    // Builds the close-up (first in the level's routes) and runs `s` seconds.
    TestPopup& build(double s = 0.0) {
        popup = std::make_unique<TestPopup>(*level);
        level->touches.routes.first({popup.get()});
        popup->build();
        if (s > 0) seconds(s);
        return *popup;
    }
    // A popup point as the window shows it.
    vel::Vec2 at(vel::Vec2 popupPoint) const { return toWorld(popup->layer(), popupPoint); }
    vel::Vec2 place(int t) const { return at(TestPopup::kPlaces[t - 1]); }
    // The towel's finger for a hit node on `p` (the towel has no offsets).
    void wipe(vel::Vec2 p, int moves) {
        for (int i = 0; i < moves; ++i) {
            move(at(p + vel::Vec2{static_cast<float>(i % 2), 0}));
            frames(1);
        }
    }
    // Tool 1 (the towel) taken and both dirts wiped; the finger stays down.
    void wipeBoth() {
        down(place(1));
        frames(1);
        ASSERT_TRUE(popup->panel.held());
        wipe(TestPopup::kDirts[0], 6);
        wipe(TestPopup::kDirts[1], 6);
    }

    std::unique_ptr<TestPopup> popup;
};

TEST_P(PopupToolsTest, TheLayerStandsInTheLevelWithTheToolsOverIt) {
    TestPopup& p = build();
    vel::Layer* layer = p.layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(p.isOpen());
    EXPECT_EQ(layer->getParent(), level);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f) << "no x scale of its own";
    ASSERT_EQ(layer->getChildren().front(), p.dimmer());
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(p.panel.tool(t)->getLocalZOrder(), 4);
        EXPECT_EQ(p.panel.tool(t)->getPosition(),
                  common::designPoint(TestPopup::kPlaces[t - 1].x, TestPopup::kPlaces[t - 1].y));
        EXPECT_EQ(p.panel.tool(t)->getScaleX(), 0.0f) << "it grows in with the rest";
    }
    EXPECT_EQ(p.panel.carried(1)->getPosition(), common::kParkingPoint);
    EXPECT_EQ(p.panel.carried(1)->getLocalZOrder(), 10);
    seconds(1.6);
    EXPECT_EQ(p.poppedIns, 1);
    EXPECT_FALSE(p.opening());
    for (vel::Node* child : layer->getChildren()) {
        if (child == p.panel.tool(1) || child == p.dimmer()) continue;  // it pulses as well
        EXPECT_FLOAT_EQ(child->getScaleY(), 1.0f) << child->pictureName();
    }
}

TEST_P(PopupToolsTest, TheFirstToolAnswersOnceItsFadeEndsWhileItStillGrows) {
    TestPopup& p = build(0.4);
    down(place(1));
    frames(1);
    EXPECT_FALSE(p.panel.held()) << "still fading in";
    up(place(1));
    frames(1);
    seconds(0.15);
    EXPECT_EQ(p.panel.tool(1)->getOpacity(), 255);
    EXPECT_GT(p.panel.tool(1)->getScaleX(), 0.0f);
    down(place(1));
    frames(1);
    EXPECT_TRUE(p.panel.held());
    EXPECT_EQ(p.panel.tool(1)->getTag(), common::kInHand);
    EXPECT_FALSE(p.panel.tool(1)->isVisible()) << "the copy is carried instead";
    EXPECT_EQ(playCount("Tap Button.mp3"), 1);
    // The copy at the touch + (0, 30) at the pick.
    EXPECT_LT(p.panel.carried(1)->getPosition().distance(p.layer()->convertToNodeSpace(place(1)) +
                                                         vel::Vec2{0, 30}),
              0.01f);
}

TEST_P(PopupToolsTest, OnlyTheToolInPlayCanBeTakenAndItsExitIsNotDisturbed) {
    TestPopup& p = build(1.6);
    // Tool 2 waits dimmed: nothing takes it, and the touch is the close-up's (modal).
    down(place(2));
    frames(1);
    EXPECT_FALSE(p.panel.held());
    up(place(2));
    frames(1);
    wipeBoth();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(common::isCleaned(p.dirts[0]));
    EXPECT_TRUE(common::isCleaned(p.dirts[1]));
    EXPECT_EQ(p.dirts[1]->getPosition(), common::kParkingPoint) << "cleaned and parked";
    // The work is done: dimmed and free at once.
    EXPECT_TRUE(p.panel.finished(1));
    EXPECT_EQ(p.panel.tool(1)->getOpacity(), common::kGhost);
    EXPECT_EQ(p.panel.tool(1)->getTag(), common::kFree);
    vel::Sprite* copy = p.panel.carried(1);
    const vel::Vec2 leaving = copy->getPosition();
    // A move during the exit's delay does not drag the copy; the release does not park it.
    move(at({200, 200}));
    frames(1);
    EXPECT_EQ(copy->getPosition(), leaving);
    up(at({200, 200}));
    frames(1);
    EXPECT_NE(copy->getPosition(), common::kParkingPoint);
    down(place(1));
    frames(1);
    EXPECT_FALSE(p.panel.held()) << "a finished tool is not taken again";
    up(place(1));
    frames(1);
    EXPECT_EQ(p.index, 1) << "tool 2 comes at the exit's end step";
    seconds(1.0);
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(copy->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(p.panel.tool(1)->isVisible());
    EXPECT_EQ(p.panel.tool(1)->getNumberOfRunningActions(), 0u) << "its pulse stopped";
    EXPECT_EQ(p.index, 2);
    EXPECT_EQ(p.panel.tool(2)->getOpacity(), 255);
    EXPECT_GT(p.panel.tool(2)->getNumberOfRunningActions(), 0u) << "pulsing";
}

TEST_P(PopupToolsTest, AReleaseBeforeTheWorkIsDonePutsTheToolBackUsable) {
    TestPopup& p = build(1.6);
    down(place(1));
    frames(1);
    wipe(TestPopup::kDirts[0], 2);
    up(at(TestPopup::kDirts[0]));
    frames(1);
    EXPECT_FALSE(p.panel.held());
    EXPECT_EQ(p.panel.carried(1)->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(p.panel.tool(1)->isVisible());
    EXPECT_EQ(p.panel.tool(1)->getOpacity(), 255);
    EXPECT_EQ(p.panel.tool(1)->getTag(), common::kFree);
    EXPECT_GT(p.panel.tool(1)->getNumberOfRunningActions(), 0u) << "still pulsing";
    EXPECT_EQ(p.dirts[0]->getOpacity(), 155) << "what was wiped stays wiped";

    // The part, dragged itself: back at its place at once, pulsing again from scale 1.
    wipeBoth();
    up(at({200, 200}));
    frames(1);
    seconds(1.0);
    ASSERT_EQ(p.index, 2);
    down(place(2));
    frames(1);
    ASSERT_TRUE(p.panel.held());
    EXPECT_FLOAT_EQ(p.panel.tool(2)->getScaleX(), 1.0f) << "its pulse stopped at the pick";
    EXPECT_EQ(p.panel.tool(2)->getPosition(),
              common::designPoint(TestPopup::kPlaces[1].x, TestPopup::kPlaces[1].y))
        << "it stays where it was taken until the finger moves";
    EXPECT_TRUE(p.ghost->isVisible());
    move(at({400, 300}));
    frames(1);
    EXPECT_EQ(p.panel.tool(2)->getPosition(), p.layer()->convertToNodeSpace(at({400, 330})));
    up(at({400, 300}));
    frames(1);
    EXPECT_EQ(p.panel.tool(2)->getPosition(),
              common::designPoint(TestPopup::kPlaces[1].x, TestPopup::kPlaces[1].y));
    EXPECT_FALSE(p.ghost->isVisible());
    EXPECT_GT(p.panel.tool(2)->getNumberOfRunningActions(), 0u);
}

// A part carried by a sprite of the close-up's own: seen at the pick in the tool's place, parked at
// a release, and left where the finger put it when the part is fitted.
TEST_P(PopupToolsTest, APartsCarrierIsSeenAtThePickParkedAtAReleaseAndStaysWhenFitted) {
    popup = std::make_unique<TestPopup>(*level);
    popup->partHasCarrier = true;
    level->touches.routes.first({popup.get()});
    popup->build();
    seconds(1.6);
    TestPopup& p = *popup;
    ASSERT_NE(p.carrier, nullptr);
    EXPECT_EQ(p.panel.carried(2), p.carrier);
    wipeBoth();
    up(at({200, 200}));
    frames(1);
    seconds(1.0);
    ASSERT_EQ(p.index, 2);
    down(place(2));
    frames(1);
    ASSERT_TRUE(p.panel.held());
    EXPECT_FALSE(p.panel.tool(2)->isVisible()) << "the carrier is carried instead";
    EXPECT_TRUE(p.carrier->isVisible());
    EXPECT_NE(p.carrier->getPosition(), common::kParkingPoint);
    move(at({400, 300}));
    frames(1);
    up(at({400, 300}));
    frames(1);
    EXPECT_EQ(p.carrier->getPosition(), common::kParkingPoint) << "parked at the release";
    EXPECT_TRUE(p.panel.tool(2)->isVisible());
    // Taken again and fitted onto the ghost: the part is used up, its carrier stays.
    down(place(2));
    frames(1);
    ASSERT_TRUE(p.panel.held());
    move(at(TestPopup::kGhost));
    frames(1);
    EXPECT_EQ(p.panel.tool(2)->getOpacity(), 0);
    EXPECT_EQ(p.panel.tool(2)->getPosition(), common::kParkingPoint);
    EXPECT_NE(p.carrier->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(p.carrier->isVisible());
    up(at(TestPopup::kGhost));
    frames(1);
}

TEST_P(PopupToolsTest, TheFittedPartClosesTheCloseUpWhichKeepsItsLayerAtScaleZero) {
    TestPopup& p = build(1.6);
    wipeBoth();
    up(at({200, 200}));
    frames(1);
    seconds(1.0);
    down(place(2));
    frames(1);
    move(at(TestPopup::kGhost - vel::Vec2{0, 30}));
    frames(1);
    EXPECT_TRUE(p.panel.finished(2)) << "fitted";
    EXPECT_EQ(p.panel.tool(2)->getOpacity(), common::kCleaned);
    EXPECT_EQ(p.panel.tool(2)->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(p.closing());
    up(at(TestPopup::kGhost));
    frames(1);

    seconds(1.55);
    EXPECT_EQ(p.layer()->getScaleX(), 0.0f);
    EXPECT_TRUE(p.isOpen()) << "the open flag stays set over the pause";
    EXPECT_EQ(p.handOvers, 0);
    seconds(0.5);
    EXPECT_FALSE(p.isOpen());
    EXPECT_TRUE(p.closed());
    EXPECT_EQ(p.handOvers, 1);
    ASSERT_NE(p.layer(), nullptr);
    EXPECT_EQ(p.layer()->getParent(), level) << "the layer stays in the level";
    seconds(2.0);
    EXPECT_EQ(p.handOvers, 1);
    EXPECT_EQ(p.layer()->getScaleX(), 0.0f);
}

TEST_P(PopupToolsTest, TouchesDuringAndAfterTheClosingReachNothing) {
    TestPopup& p = build(1.6);
    wipeBoth();
    up(at({200, 200}));
    frames(1);
    seconds(1.0);
    p.panel.bring(3);  // a usable tool, to show that nothing in the shrunk layer is reached
    p.index = 2;
    down(place(2));
    frames(1);
    move(at(TestPopup::kGhost - vel::Vec2{0, 30}));
    frames(1);
    up(at(TestPopup::kGhost));
    frames(1);
    ASSERT_TRUE(p.closing());
    p.index = 3;
    seconds(1.6);  // step A, and the shrink to 0: the flag is still set
    ASSERT_TRUE(p.isOpen());
    ASSERT_EQ(p.layer()->getScaleX(), 0.0f);

    const vel::Vec2 into = p.layer()->convertToNodeSpace(toWorld(level, {940, 180}));
    EXPECT_TRUE(vel::isUnreachable(into));
    EXPECT_TRUE(std::isfinite(into.x) && std::isfinite(into.y));
    const int taps = playCount("Tap Button.mp3");
    const int calls = level->frame.stages.calls();
    for (const vel::Vec2 where :
         {vel::Vec2{940, 180}, vel::Vec2{512, 384}, vel::Vec2{0, 0}, vel::Vec2{433, 348}}) {
        const vel::Vec2 w = toWorld(level, where);
        down(w);
        frames(1);
        move(w + vel::Vec2{30, -40});
        frames(1);
        up(w + vel::Vec2{30, -40});
        frames(1);
    }
    EXPECT_FALSE(p.panel.held()) << "the usable tool in the shrunk layer is out of reach";
    EXPECT_EQ(playCount("Tap Button.mp3"), taps);
    EXPECT_EQ(level->frame.stages.calls(), calls);
    EXPECT_EQ(level->frame.hitNode->getPosition(), common::kParkingPoint);
    seconds(0.5);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(p.handOvers, 1);
    // Closed: the touch goes on to the level's own pieces.
    EXPECT_FALSE(p.began(
        common::Finger(toWorld(level, {940, 180}), common::TouchPhase::Began, level, 0.0f)));
}

// Panel tools that wait unseen (the toy room's robot): not dimmed, and the tool in play is taken
// only once it is shown.
class HiddenToolsTest : public PopupToolsTest {
protected:
    void SetUp() override {
        PopupToolsTest::SetUp();
        const common::RubToolSpec spec = view::toolSpec({.fingerFloor = 150,
                                                         .rub = view::rubRule(4),
                                                         .doneBeforeClean = false,
                                                         .silencesAtEnd = false});
        panel.setup({.frame = &level->frame, .popup = level, .index = &index, .waitsHidden = true});
        panel.add({.tool = {.picture = "test_popup_part.png", .rest = {600, 300}, .spec = spec}});
        panel.add({.tool = {.picture = "test_popup_spare.png", .rest = {600, 500}, .spec = spec}});
        panel.makeCopies();
        level->touches.routes.first({&panel});
    }
    bool takes(vel::Vec2 p) {
        down(world(p));
        frames(1);
        const bool held = panel.held();
        up(world(p));
        frames(1);
        return held;
    }
    view::PanelTools panel;
    int index = 1;
};

TEST_P(HiddenToolsTest, ToolsWaitUnseenAndTheOneInPlayIsTakenOnlyOnceShown) {
    for (int t = 1; t <= 2; ++t) {
        EXPECT_FALSE(panel.tool(t)->isVisible());
        EXPECT_EQ(panel.tool(t)->getOpacity(), 255) << "not dimmed";
        EXPECT_EQ(panel.tool(t)->getTag(), common::kFree);
    }
    panel.bring(1);
    EXPECT_FALSE(panel.ready(1));
    EXPECT_FALSE(takes({600, 300})) << "in play but unseen";
    panel.tool(1)->setVisible(true);
    panel.tool(2)->setVisible(true);
    EXPECT_TRUE(panel.ready(1));
    EXPECT_FALSE(takes({600, 500})) << "shown, but not in play";
    EXPECT_TRUE(takes({600, 300}));
    EXPECT_TRUE(panel.tool(1)->isVisible()) << "back at its place, shown";
    EXPECT_EQ(panel.tool(1)->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenToolsTest,
                         ::testing::Values(livingRoomParams(), carParams()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Levels, PopupToolsTest, ::testing::Values(livingRoomParams(), carParams()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace view_test
