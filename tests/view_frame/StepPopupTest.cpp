// The step popup on the test level, with the office's mouse and graphics card and the
// playground's bench and swing: the opening (the flag, the layer grown in 0.3 s, the layer the
// last popup left replaced), the panel tools coming in at their times, their arming (the pulse at
// once or after its delay, a tool grown through its pulse alone, other tags, no pulse, a pause in
// the pulse), a held tool's release, a tool's work done, the popup dustbin with a miss and the
// last part, the new-part snap, the close with its two callbacks, and the steps and types that do
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestStepPopups.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/PlayAreaFlag.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;
namespace asset = common::asset;

// One popup type with the values its level gives it.
struct PopupCase {
    // Used as the suffix of the generated test names through caseName, so it must be unique among
    // the cases and hold letters, digits or underscores alone, as GoogleTest demands.
    std::string name;
    Site site;
    int type;
    int otherType;  // the level's other popup here
    // The step that arms the towel (panel tool 1).
    int towelStep;
    // A step that brings panel tools in, when each comes (from the step's start), and the tool
    // it arms.
    int inStep;
    // Keep these in rising order of time. The test walks them with one running clock and waits the
    // difference, so a tool listed before an earlier one would give a negative wait.
    std::vector<view::ToolTime> comes;
    int armedThere;
    float pulseDelay;  // an armed tool's pulse starts this long after its arming
    int lastStep;
    // Seconds from the last step to callback A and the start of the shrink; the layer stays at
    // full size until then.
    float closeDelay;
};

std::string caseName(const ::testing::TestParamInfo<PopupCase>& info) {
    return info.param.name;
}

// Tool 1 comes in at 0.7 s but is armed with no pulse delay, so its scale has already left 0 by
// then. That is why the test of the arrival times skips the scale check for such a tool.
const PopupCase kMouse{.name = "Mouse",
                       .site = Site::Office,
                       .type = 1,
                       .otherType = 4,
                       .towelStep = 1,
                       .inStep = 1,
                       .comes = {{1, 0.7f}, {2, 0.9f}},
                       .armedThere = 1,
                       .pulseDelay = 0.0f,
                       .lastStep = 12,
                       .closeDelay = 0.5f};
const PopupCase kGraphicsCard{.name = "GraphicsCard",
                              .site = Site::Office,
                              .type = 4,
                              .otherType = 1,
                              .towelStep = 3,
                              .inStep = 5,
                              .comes = {{3, 1.1f}, {4, 1.3f}},
                              .armedThere = 3,
                              .pulseDelay = 0.0f,
                              .lastStep = 9,
                              .closeDelay = 2.5f};
// The armed tool's pulse delay equals its arrival time, 0.7 s, so tool 3 must still be at scale 0
// just before it comes in.
const PopupCase kBench{.name = "Bench",
                       .site = Site::Playground,
                       .type = 1,
                       .otherType = 5,
                       .towelStep = 1,
                       .inStep = 3,
                       .comes = {{3, 0.7f}, {4, 0.9f}},
                       .armedThere = 3,
                       .pulseDelay = 0.7f,
                       .lastStep = 6,
                       .closeDelay = 0.5f};
// The pulse delay of 0.7 s is longer than tool 3's arrival time of 0.5 s, so the tool grows in
// first and pulses afterwards.
const PopupCase kSwing{.name = "Swing",
                       .site = Site::Playground,
                       .type = 5,
                       .otherType = 1,
                       .towelStep = 2,
                       .inStep = 4,
                       .comes = {{3, 0.5f}, {4, 0.7f}},
                       .armedThere = 3,
                       .pulseDelay = 0.7f,
                       .lastStep = 7,
                       .closeDelay = 1.5f};

class StepPopupTest : public vel::testing::LevelTest {
protected:
    // Returns void because ASSERT_NE leaves the function with a bare return. Call it before any
    // other helper here, since they all work on popupLevel or on its popup.
    void openLevel(Site site) {
        const FrameParams params = site == Site::Office ? officeParams() : playgroundParams();
        vel::Scene* scene = vel::Scene::create();
        if (PopupLevel* l = vel::make<PopupLevel>(params, site)) scene->addChild(l);
        popupLevel = openScene<PopupLevel>(scene);
        ASSERT_NE(popupLevel, nullptr);
        // Past the background's first delay (an input lock) and the first `ToolCome`; on a stage
        // without a block.
        seconds(1.6);
        // The close later raises the counter to 21 and calls `ToolCome`, so tests compare the
        // stage and the number of calls with values taken after this point.
        popupLevel->frame.stages.jumpTo(20);
    }
    view::StepPopup& popup() const { return popupLevel->popup; }
    vel::Sprite* tool(int t) const { return popup().panel.tool(t); }
    // A point of the popup layer as the window shows it.
    vel::Vec2 at(vel::Vec2 popupPoint) const { return toWorld(popup().layer(), popupPoint); }
    // Two conversions: from the design's coordinates to the layer's, then from the layer's to the
    // window's, which is what the touch helpers expect.
    vel::Vec2 design(vel::Vec2 p) const { return at(common::designPoint(p)); }
    vel::Vec2 toolAt(int t) const { return at(tool(t)->getPosition()); }
    // Sums over all the praise clips because the clip is drawn at random; a test compares the sum
    // before and after instead of waiting for one name.
    int praises() const {
        int n = 0;
        for (const char* voice : asset::kPraise) n += playCount(voice);
        return n;
    }
    // Compares addresses without looking into the layer. A new layer could lie at the address of a
    // removed one, so this cannot prove that an old layer is gone.
    bool layerInLevel(const vel::Layer* layer) const {
        const auto& children = popupLevel->getChildren();
        return std::find(children.begin(), children.end(), layer) != children.end();
    }
    // The popup opened and grown in; the input free.
    void openGrown(int type) {
        // The growth takes 0.3 s; the extra 0.05 s covers the frames at its start and end, so that
        // the scale is final when this returns.
        popup().openPopup(type);
        seconds(0.35);
    }
    // Leaves the finger down after one frame. A test goes on with moveTo and ends the touch with
    // lift, so that a held tool can be checked in between.
    void pick(vel::Vec2 world) {
        down(world);
        frames(1);
    }
    void moveTo(vel::Vec2 world) {
        move(world);
        frames(1);
    }
    void lift(vel::Vec2 world) {
        up(world);
        frames(1);
    }

    // Null until openLevel has run; the helpers use it without a check.
    PopupLevel* popupLevel = nullptr;
};

class EveryPopupTest : public StepPopupTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    // The base set-up has to come first, because opening the level needs the test environment it
    // prepares. The popup itself is left closed for the test to open.
    void SetUp() override {
        StepPopupTest::SetUp();
        openLevel(GetParam().site);
    }
};

// ---- the opening ---------------------------------------------------------------------------

TEST_P(EveryPopupTest, OpeningRaisesTheFlagAndGrowsTheLayerInAThirdOfASecond) {
    const PopupCase& c = GetParam();
    ASSERT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(popup().type(), 0);
    // Sounds may have played since the level was entered, so the test counts from here instead of
    // from zero.
    const int growSounds = playCount(asset::kToolEntrySound);
    popup().openPopup(c.type);
    vel::Layer* layer = popup().layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_TRUE(common::holdsPlayAreaFlag(popupLevel)) << "held by the level";
    EXPECT_EQ(popup().type(), c.type) << "the popup's own flag";
    EXPECT_EQ(layer->getParent(), popupLevel);
    EXPECT_EQ(layer->getLocalZOrder(), 100);
    // Still exactly 0, as no frame has run since openPopup; the growth is an action that needs
    // frames to move the scale.
    EXPECT_EQ(layer->getScaleX(), 0.0f);
    // The first child is drawn first among equal z orders, so the dimmer lies behind the rest of
    // the popup.
    ASSERT_EQ(layer->getChildren().front(), popup().dimmer());
    EXPECT_EQ(popup().dimmer()->pictureName(), asset::kDimmer);
    EXPECT_EQ(popup().dimmer()->getPosition(), common::designPoint(512, 384));
    EXPECT_EQ(popup().framePicture()->getPosition(), common::designPoint(433, 348));
    EXPECT_EQ(popup().sidePanel()->getPosition(), common::designPoint(941, 348));
    for (int t = 1; t <= popup().panel.count(); ++t) {
        EXPECT_EQ(tool(t)->getLocalZOrder(), 10);
        EXPECT_EQ(tool(t)->getParent(), layer);
    }
    // The sound belongs to the growth action and not to openPopup itself, so it takes one frame to
    // be heard.
    frames(1);
    EXPECT_EQ(playCount(asset::kToolEntrySound), growSounds + 1) << "as the growth starts";
    // With the frame before it this is about 0.15 s, half of the 0.3 s growth, so the scale must
    // lie strictly between its ends. The 0.2 s further down brings the time to about 0.35 s, past
    // the end.
    seconds(0.13);
    EXPECT_GT(layer->getScaleX(), 0.0f);
    EXPECT_LT(layer->getScaleX(), common::designScale());
    seconds(0.2);
    EXPECT_FLOAT_EQ(layer->getScaleX(), common::designScale());
    EXPECT_FLOAT_EQ(layer->getScaleY(), common::designScale());
    EXPECT_EQ(popup().state(), common::CloseUp::State::Open);
    EXPECT_TRUE(popup().began(common::Finger(toWorld(popupLevel, {300, 700}),
                                             common::TouchPhase::Began, popupLevel, 0.0f)))
        << "modal: a touch on nothing is taken";
}

TEST_P(EveryPopupTest, TheNextPopupReplacesTheLayerTheLastOneLeft) {
    const PopupCase& c = GetParam();
    openGrown(c.type);
    vel::Layer* first = popup().layer();
    popup().runStep(c.type, c.lastStep);
    // After the close delay come a 0.2 s shrink and a 0.2 s pause, 0.4 s in all, which leaves 0.1
    // s to spare. For the mouse the wait is 0.5 + 0.5 = 1.0 s.
    seconds(c.closeDelay + 0.5);
    ASSERT_TRUE(popup().closed());
    EXPECT_EQ(popup().layer(), first) << "the closed popup's layer stays";
    EXPECT_TRUE(layerInLevel(first));
    EXPECT_EQ(first->getScaleX(), 0.0f);
    EXPECT_FALSE(isPlayAreaPopupOpen);

    // The old layer is marked: once it is gone no child of the level carries the mark (its
    // memory may be the new layer's).
    constexpr int kOldLayer = 7777;
    first->setTag(kOldLayer);
    popup().openPopup(c.otherType);
    vel::Layer* second = popup().layer();
    // No frame has run since openPopup, so the old layer must have gone within that call and not
    // at some later update.
    for (const vel::Node* child : popupLevel->getChildren()) {
        EXPECT_NE(child->getTag(), kOldLayer) << "removed with cleanup";
    }
    EXPECT_TRUE(layerInLevel(second));
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(popup().type(), c.otherType);
    seconds(0.35);
    EXPECT_FLOAT_EQ(second->getScaleX(), common::designScale());
}

// ---- the panel tools -----------------------------------------------------------------------

TEST_P(EveryPopupTest, ToolsComeInAtTheirTimesWithTheirSound) {
    const PopupCase& c = GetParam();
    // Opening a popup runs its step 1, so the arrival times of step 1 count from openPopup and
    // there must be no wait for the growth first.
    if (c.inStep == 1) {
        popup().openPopup(c.type);
    } else {
        openGrown(c.type);
        seconds(1.5);  // what step 1 brings has come
        popup().runStep(c.type, c.inStep);
    }
    // Taken after the step has started and the earlier tools have come, so that the sounds counted
    // from here belong to the listed tools.
    const int entries = playCount(asset::kPanelEntry);
    double now = 0.0;
    int come = 0;
    for (const view::ToolTime& t : c.comes) {
        // Checks 0.05 s before and 0.05 s after each arrival. For the mouse's 0.7 and 0.9 the
        // clock stops at 0.65, 0.75, 0.85 and 0.95, with 0, 1, 1 and 2 sounds heard.
        seconds(t.after - 0.05 - now);
        now = t.after - 0.05;
        EXPECT_EQ(playCount(asset::kPanelEntry), entries + come) << "tool " << t.tool;
        // An armed tool without a pulse delay already scales from the step's start, so scale 0
        // cannot be asked of it.
        if (t.tool != c.armedThere || c.pulseDelay > 0.0f) {
            EXPECT_EQ(tool(t.tool)->getScaleX(), 0.0f) << "tool " << t.tool << " still waits";
        }
        seconds(0.1);
        now += 0.1;
        ++come;
        EXPECT_EQ(playCount(asset::kPanelEntry), entries + come) << "tool " << t.tool;
    }
    // Time for the last tool to finish growing before its final scale is compared.
    seconds(0.35);
    for (const view::ToolTime& t : c.comes) {
        if (t.tool == c.armedThere) continue;  // its pulse scales it too
        EXPECT_FLOAT_EQ(tool(t.tool)->getScaleX(), common::designScale()) << "tool " << t.tool;
        EXPECT_EQ(tool(t.tool)->getTag(), common::kFree) << "come in, not armed";
    }
    EXPECT_EQ(tool(c.armedThere)->getTag(), common::kToolReady);
    EXPECT_EQ(popup().panel.armedTag(c.armedThere), common::kToolReady);
}

TEST_P(EveryPopupTest, AHeldToolsReleaseLocksTheInputAndTakesItHomeWithItsTag) {
    const PopupCase& c = GetParam();
    popup().openPopup(c.type);
    // Opening has already run step 1; the graphics card arms the towel at step 3 and the swing at
    // step 2, so these two need the call.
    if (c.towelStep != 1) popup().runStep(c.type, c.towelStep);
    // Long enough for the layer's growth and the towel's arrival, so that the tool stands at home
    // with its pulse running when it is picked.
    seconds(2.0);
    const int t = 1;
    vel::Sprite* held = tool(t);
    const vel::Vec2 home = held->getPosition();
    vel::Sprite* hand = popupLevel->hintHand;
    // The hand gets an endless action away from the parking point, so that finding it still and
    // parked after the pick proves that the pick did both.
    hand->setPosition({300, 300});
    hand->runAction(vel::act::repeatForever(vel::act::moveBy(1.0f, {10, 0})));
    view::DustPuff& puff = popup().dustPuff();
    // An accepted puff closes the throttle. The later check that the puff is open again therefore
    // shows that the release reset it, not that it was open all along.
    ASSERT_TRUE(puff.puffAt({500, 500})) << "the dust's throttle running";
    const int taps = playCount(asset::kTapSound);

    pick(at(home));
    ASSERT_TRUE(popup().panel.held());
    EXPECT_EQ(playCount(asset::kTapSound), taps + 1);
    // Tag and pulse are separate states: the pick ends the pulse and resets the scale the pulse
    // may have left below full size, while the tag goes on saying that the tool is armed.
    EXPECT_EQ(held->getTag(), common::kToolReady) << "its tag stays while it is held";
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u) << "its pulse stopped";
    EXPECT_FLOAT_EQ(held->getScaleX(), common::designScale()) << "back at 1 x";
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->getPosition(), common::kParkingPoint);
    moveTo(at(common::designPoint(700, 650)));
    EXPECT_EQ(held->getPosition(), common::designPoint(700, 650)) << "at the finger";

    lift(at(common::designPoint(700, 650)));
    EXPECT_FALSE(popup().panel.held());
    EXPECT_TRUE(common::isInputLocked(popupLevel->frame.background));
    EXPECT_TRUE(puff.open()) << "the popup's dust stopped";
    const vel::Vec2 dustAt =
        c.site == Site::Playground ? common::kParkingPoint : vel::Vec2{500, 500};
    EXPECT_EQ(popupLevel->dust->getPosition(), dustAt) << "and parked in the playground";
    // Covers the flight home but not the input lock. The pick that follows, about 0.34 s after the
    // release, must fail; after another 0.2 s and the two frames of pick and lift the lock has run
    // out and the same pick works.
    seconds(0.32);
    EXPECT_EQ(held->getPosition(), home);
    EXPECT_EQ(held->getTag(), common::kToolReady) << "it keeps its tag";
    EXPECT_EQ(popup().panel.armedTag(t), common::kToolReady);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u) << "at rest without its pulse";
    pick(at(home));
    EXPECT_FALSE(popup().panel.held()) << "the lock still runs";
    lift(at(home));
    seconds(0.2);
    EXPECT_FALSE(common::isInputLocked(popupLevel->frame.background));
    pick(at(home));
    EXPECT_TRUE(popup().panel.held()) << "picked again";
    lift(at(home));
}

TEST_P(EveryPopupTest, TheCloseRunsCallbackAThenShrinksThenCallbackB) {
    const PopupCase& c = GetParam();
    openGrown(c.type);
    vel::Layer* layer = popup().layer();
    view::StageSwitch& stages = popupLevel->frame.stages;
    const int stage = stages.stage();
    const int calls = stages.calls();
    const int bursts = playCount(asset::kBurstSound);
    // The room parts are looked up by popup type; callback B places the burst at this one.
    vel::Sprite* part = popupLevel->roomParts.at(c.type);

    popup().runStep(c.type, c.lastStep);
    EXPECT_EQ(popup().state(), common::CloseUp::State::Closing);
    // The waits add up from the last step. Beyond the close delay the checks stand at -0.05 s
    // (nothing yet), 0.02 s (callback A, shrink begun), 0.17 s (still shrinking), 0.22 s (scale 0)
    // and 0.42 s (callback B, due at 0.4 s). A change to one wait moves all the checks after it.
    seconds(c.closeDelay - 0.05);
    EXPECT_EQ(popupLevel->repairs, 0);
    EXPECT_FLOAT_EQ(layer->getScaleX(), common::designScale());
    seconds(0.07);
    EXPECT_EQ(popupLevel->repairs, 1) << "callback A after the delay";
    EXPECT_LT(layer->getScaleX(), common::designScale());
    seconds(0.15);
    EXPECT_GT(layer->getScaleX(), 0.0f);
    seconds(0.05);
    EXPECT_EQ(layer->getScaleX(), 0.0f) << "shrunk in 0.2 s";
    EXPECT_EQ(popup().dimmer()->getOpacity(), 255) << "the dimmer shrinks with the layer";
    // Shrunk is not yet closed: the flag and the type are released in callback B, so for 0.2 s an
    // invisible popup still counts as open.
    EXPECT_TRUE(isPlayAreaPopupOpen) << "the flags stay up over the pause";
    EXPECT_EQ(popup().type(), c.type);
    EXPECT_EQ(stages.calls(), calls);
    seconds(0.2);
    EXPECT_FALSE(isPlayAreaPopupOpen) << "callback B 0.2 s after the shrink";
    EXPECT_FALSE(common::holdsPlayAreaFlag(popupLevel));
    EXPECT_EQ(popup().type(), 0);
    EXPECT_TRUE(popup().closed());
    EXPECT_EQ(playCount(asset::kBurstSound), bursts + 1);
    EXPECT_EQ(popupLevel->frame.burst->getPosition(), part->getPosition())
        << "the burst at the room part";
    EXPECT_EQ(stages.stage(), stage + 1);
    EXPECT_EQ(stages.calls(), calls + 1) << "ToolCome";
    // Callback A must not run a second time when callback B does.
    EXPECT_EQ(popupLevel->repairs, 1);
    EXPECT_EQ(popup().layer(), layer);
    EXPECT_TRUE(layerInLevel(layer)) << "kept at scale 0 until the next popup";
    EXPECT_FALSE(popup().began(common::Finger(toWorld(popupLevel, {300, 700}),
                                              common::TouchPhase::Began, popupLevel, 0.0f)));
}

TEST_P(EveryPopupTest, StepsAndTypesThatAreNotDefinedDoNothing) {
    const PopupCase& c = GetParam();
    // Done before any popup is opened, so that a null layer shows that nothing was built.
    popup().openPopup(3);
    EXPECT_EQ(popup().layer(), nullptr) << "no popup of type 3";
    EXPECT_FALSE(isPlayAreaPopupOpen);
    openGrown(c.type);
    const std::size_t children = popup().layer()->getChildrenCount();
    popup().runStep(c.type, 99);
    // Step 1 exists for the other type, so this call is turned down for its type and not for its
    // number.
    popup().runStep(c.otherType, 1);  // not the open popup
    popup().runStep(c.type, 0);
    // Longer than the longest close delay of the cases, 2.5 s, so an action started by mistake
    // would have shown itself by the checks.
    seconds(3.0);
    // The opening may have recorded its own step 1; a second 1, or any other number, would mean
    // that one of the three calls got through.
    EXPECT_TRUE(popupLevel->stepsRun.empty() || popupLevel->stepsRun == std::vector<int>{1});
    EXPECT_EQ(popup().layer()->getChildrenCount(), children);
    EXPECT_EQ(popup().state(), common::CloseUp::State::Open);
    EXPECT_EQ(popup().type(), c.type);
}

INSTANTIATE_TEST_SUITE_P(TwoLevels, EveryPopupTest,
                         ::testing::Values(kMouse, kGraphicsCard, kBench, kSwing), caseName);

TEST_F(StepPopupTest, TheScreenPopupLaysItsOwnPictureInTheDimmersPlaceAndNoFrame) {
    openLevel(Site::Office);
    view::StageSwitch& stages = popupLevel->frame.stages;
    const int stage = stages.stage();
    openGrown(PopupLevel::kPcScreen);
    vel::Layer* layer = popup().layer();
    ASSERT_EQ(layer->getChildren().front(), popup().dimmer());
    EXPECT_EQ(popup().dimmer()->pictureName(), "PPcScreen_BG.png");
    EXPECT_EQ(popup().dimmer()->getPosition(), common::designPoint(512, 384));
    EXPECT_EQ(popup().framePicture(), nullptr);
    EXPECT_EQ(popup().sidePanel(), nullptr);
    // Index 1 comes right after the dimmer because this popup has neither frame nor side panel to
    // lie between them.
    EXPECT_EQ(layer->getChildren()[1]->pictureName(), "PScreenCpu_0.png") << "its content next";
    EXPECT_TRUE(isPlayAreaPopupOpen);
    // Step 4 closes this popup. The type has no repair to report, so only the second callback
    // leaves a trace, and the burst and the stage must still follow.
    popup().runStep(PopupLevel::kPcScreen, 4);
    seconds(0.95);
    EXPECT_EQ(popupLevel->repairs, 0) << "no callback A";
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(popupLevel->frame.burst->getPosition(),
              popupLevel->roomParts.at(PopupLevel::kPcScreen)->getPosition());
    EXPECT_EQ(stages.stage(), stage + 1);
}

// ---- arming --------------------------------------------------------------------------------

TEST_F(StepPopupTest, AnOfficeToolPulsesAtOnceToNineTenthsAndBackASecondEachWay) {
    openLevel(Site::Office);
    popup().openPopup(PopupLevel::kMouse);
    EXPECT_EQ(tool(1)->getTag(), common::kToolReady);
    EXPECT_EQ(tool(2)->getTag(), common::kFree);
    // The pulse starts from scale 0 at the opening and takes a second a leg: 0.9 at 1 s, 1.0 at 2
    // s, 0.9 again at 3 s and 1.0 at 4 s. The two checks fall on the ends of the third and fourth
    // legs.
    seconds(3.0);
    EXPECT_NEAR(tool(1)->getScaleX(), 0.9f, 0.01f) << "absolute, not x the design scale";
    seconds(1.0);
    EXPECT_NEAR(tool(1)->getScaleX(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(tool(2)->getScaleX(), common::designScale()) << "in, not pulsing";
}

TEST_F(StepPopupTest, APlaygroundToolNeverBroughtInGrowsThroughItsPulseAfterItsDelay) {
    openLevel(Site::Playground);
    openGrown(PopupLevel::kBench);
    popup().runStep(PopupLevel::kBench, 5);
    // The tag is set at once although the pulse waits, so the tool counts as armed while its scale
    // is still 0.
    EXPECT_EQ(tool(5)->getTag(), common::kToolReady);
    seconds(0.65);
    EXPECT_EQ(tool(5)->getScaleX(), 0.0f) << "unseen until its pulse starts";
    // Now 1.2 s after the step, 0.5 s into a pulse that began at 0.7 s: halfway from 0 to 0.9 is
    // 0.45, inside the two bounds. The next checks fall at about 1.72 s (0.9) and 2.72 s (1.0).
    seconds(0.55);
    EXPECT_GT(tool(5)->getScaleX(), 0.3f);
    EXPECT_LT(tool(5)->getScaleX(), 0.6f);
    seconds(0.52);
    EXPECT_NEAR(tool(5)->getScaleX(), 0.9f, 0.02f);
    seconds(1.0);
    EXPECT_NEAR(tool(5)->getScaleX(), 1.0f, 0.02f);
}

struct ArmingCase {
    const char* name;
    view::Arming how;
    // A plain pulse goes from 1.0 to 0.9 in the first second and back in the next, so it stands at
    // 0.95 after 1.5 s and at 0.9 after 3 s. With a rest of 0.5 s after each leg it waits at 0.9
    // until 1.5 s, is back at 1.0 at 2.5 s and rests there until 3 s.
    float scaleAt1_5;  // 1.5 s after the arming of a tool at 1 x
    float scaleAt3;
};

class ArmingTest : public StepPopupTest, public ::testing::WithParamInterface<ArmingCase> {};

TEST_P(ArmingTest, AToolIsArmedWithTheStepsTagAndPulse) {
    const ArmingCase& c = GetParam();
    openLevel(Site::Office);
    openGrown(PopupLevel::kMouse);
    // Lets the tools of step 1 finish coming in before step 6 sends them out again.
    seconds(5.0);
    popup().runStep(PopupLevel::kMouse, 6);  // 1 and 2 out; 3 to 7 in, 3 armed
    seconds(3.0);
    ASSERT_FLOAT_EQ(tool(6)->getScaleX(), common::designScale());
    // Step 6 brought tool 6 in without arming it, so its tag and pulse from here on come from this
    // call alone.
    popup().panel.arm(6, c.how);
    EXPECT_EQ(tool(6)->getTag(), c.how.tag);
    EXPECT_EQ(popup().panel.armedTag(6), c.how.tag);
    EXPECT_EQ(tool(6)->getNumberOfRunningActions(), c.how.pulses ? 1u : 0u);
    seconds(1.5);
    EXPECT_NEAR(tool(6)->getScaleX(), c.scaleAt1_5, 0.02f);
    seconds(1.5);
    EXPECT_NEAR(tool(6)->getScaleX(), c.scaleAt3, 0.02f);
    // Picked at the tag it was armed with (tool 3, armed too, lies elsewhere)..
    pick(toolAt(6));
    // With picks off the panel must leave the tool where it is although its tag matches; arming
    // and picking are separate choices.
    EXPECT_EQ(popup().panel.held(), c.how.picks);
    EXPECT_EQ(tool(6)->getTag(), c.how.tag) << "the level reads the tag while it is held";
    lift(toolAt(6));
    EXPECT_EQ(tool(6)->getTag(), c.how.tag);
    // The release of a held tool locks the input for a while. Without this wait the last pick
    // could fail because of the lock and prove nothing about the tag.
    seconds(1.0);
    tool(6)->setTag(common::kFree);  // the level's own end of the task
    pick(toolAt(6));
    EXPECT_FALSE(popup().panel.held()) << "no longer at its tag";
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ArmingTest,
    ::testing::Values(ArmingCase{"Pulse", {}, 0.95f, 0.9f},
                      ArmingCase{"NoPulse", {.pulses = false}, 1.0f, 1.0f},
                      ArmingCase{"PauseInThePulse", {.pulseRest = 0.5f}, 0.9f, 1.0f},
                      ArmingCase{"AnotherTag", {.tag = 20}, 0.95f, 0.9f},
                      ArmingCase{
                          "PickedByAPieceOfItsOwn", {.tag = 30, .picks = false}, 0.95f, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepPopupTest, AToolsWorkDoneGivesItTagZeroThePraiseAndThePlainWayHome) {
    openLevel(Site::Office);
    popup().openPopup(PopupLevel::kMouse);
    seconds(2.0);
    const std::vector<vel::Sprite*>& dirts = popup().panel.targets(1);
    ASSERT_EQ(dirts.size(), 1u);
    // The pointer is taken out of the panel's list, so the checks after the cleaning do not depend
    // on what the list holds by then.
    vel::Sprite* coverDirt = dirts.front();
    coverDirt->setOpacity(12);  // two rubs from clean
    const vel::Vec2 home = tool(1)->getPosition();
    const int praised = praises();
    pick(at(home));
    ASSERT_TRUE(popup().panel.held());
    moveTo(at(coverDirt->getPosition()));
    // Moved by one unit so that the finger moves again while the tool still covers the dirt; this
    // second rub takes the opacity to 0 and ends the work.
    moveTo(at(coverDirt->getPosition() + vel::Vec2{1, 0}));
    EXPECT_EQ(coverDirt->getOpacity(), 0) << "clean";
    EXPECT_EQ(coverDirt->getTag(), common::kToolReady) << "the level's mark of a clean dirt";
    EXPECT_EQ(tool(1)->getTag(), common::kFree) << "at once";
    EXPECT_EQ(popup().panel.armedTag(1), common::kFree);
    EXPECT_EQ(praises(), praised + 1);
    // The finger is still down here. The tool leaves it on its own as soon as the work is done,
    // without waiting for a release.
    const vel::Vec2 from = tool(1)->getPosition();
    seconds(0.15);
    const vel::Vec2 halfway = tool(1)->getPosition();
    // About half of the 0.3 s flight has passed, so a straight, even move must be near the middle
    // of the way; the 30 units allow for a frame more or less.
    EXPECT_NEAR(halfway.distance((from + home) * 0.5f), 0.0f, 30.0f) << "a plain move";
    seconds(0.2);
    EXPECT_EQ(tool(1)->getPosition(), home);
    lift(at(home));
    EXPECT_NE(std::find(popupLevel->stepsRun.begin(), popupLevel->stepsRun.end(), 2),
              popupLevel->stepsRun.end())
        << "the next step 0.3 s after the clean";
    EXPECT_EQ(popupLevel->cover->getTag(), common::kToolReady);
    // The towel works again at step 3, armed without its pulse.
    popup().runStep(PopupLevel::kMouse, 3);
    EXPECT_EQ(tool(1)->getTag(), common::kToolReady);
    // Armed by its tag alone, so the pick that follows shows that a tool needs no running pulse to
    // be taken.
    EXPECT_EQ(tool(1)->getNumberOfRunningActions(), 0u);
    seconds(0.6);
    pick(at(home));
    EXPECT_TRUE(popup().panel.held());
    lift(at(home));
}

// ---- the popup dustbin ---------------------------------------------------------------------

struct BinCase {
    const char* name;
    Site site;
    int type;
    // The step that brings the bin in and arms the junk. At 1 the opening runs it, so the test
    // must not call it again.
    int binStep;
    vel::Vec2 rest;
    vel::Vec2 arrowAt;
    // Where the carried item hangs relative to the finger; the finger must aim this far off the
    // arrow for the item itself to meet it.
    vel::Vec2 holdOffset;
    int homeZ;          // a missed item's z at once
    bool hidesItems;    // the bin's leaving hides the junk, not the copies
    int nextArmedTool;  // armed by the step after the bin's
};

class BinTest : public StepPopupTest, public ::testing::WithParamInterface<BinCase> {
protected:
    // The finger that drops the carried item on the arrow, where it stands now.
    vel::Vec2 onArrow(const BinCase& c) const {
        // Worked out anew at each call, because the arrow's pulse keeps moving it. The arrow
        // belongs to the level and not to the popup layer, hence the level's own conversion. For
        // the mouse the offset (0, 40) puts the finger 40 below the arrow.
        return toWorld(popupLevel, popupLevel->frame.arrow->getPosition()) - c.holdOffset;
    }
};

TEST_P(BinTest, TheBinComesTheJunkGoesInWithAMissAndTheLastPartBringsTheNextStep) {
    const BinCase& c = GetParam();
    openLevel(c.site);
    const int entries = playCount(asset::kPanelEntry);
    if (c.binStep == 1) {
        popup().openPopup(c.type);
    } else {
        openGrown(c.type);
        popup().runStep(c.type, c.binStep);
    }
    vel::Sprite* bin = popup().dustbin();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->getLocalZOrder(), 12);
    // A copy, so that the loops below keep the same parts in the same order whatever the level
    // does with its own list.
    const std::vector<vel::Sprite*> junk = popupLevel->junk;
    const vel::Sprite* arrow = popupLevel->frame.arrow;
    EXPECT_EQ(playCount(asset::kPanelEntry), entries) << "the bin's sound with its first step";
    frames(1);
    EXPECT_EQ(playCount(asset::kPanelEntry), entries + 1);
    // Placed there; its pulse moves it by up to 30 up or down.
    EXPECT_EQ(arrow->getPositionX(), common::designPoint(c.arrowAt).x);
    EXPECT_NEAR(arrow->getPositionY(), common::designPoint(c.arrowAt).y, 30.0f);
    EXPECT_FALSE(arrow->isVisible());
    for (const vel::Sprite* item : junk) EXPECT_EQ(item->getTag(), common::kToolReady);
    seconds(0.35);
    EXPECT_EQ(bin->getPosition(), common::designPoint(c.rest));
    seconds(0.2);
    // The rings are numbered from 1 and the junk from 0, so ring k marks part k - 1.
    for (int k = 1; k <= static_cast<int>(junk.size()); ++k) {
        const vel::Sprite* ring = popupLevel->frame.rings.at(k);
        EXPECT_EQ(ring->getPosition(), junk[static_cast<std::size_t>(k - 1)]->getPosition());
        EXPECT_GT(ring->getNumberOfRunningActions(), 0u) << "ring " << k << " blinks and turns";
    }

    // A miss: the lock, the flight home at the item's own z, the rings back.
    vel::Sprite* first = junk[0];
    const vel::Vec2 home = first->getPosition();
    pick(at(home));
    ASSERT_TRUE(popup().bin.holding());
    EXPECT_EQ(first->getLocalZOrder(), 15);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FALSE(popupLevel->frame.rings.at(1)->isVisible());
    EXPECT_EQ(popupLevel->frame.rings.at(1)->getNumberOfRunningActions(), 0u);
    // Far from the arrow, so the release counts as a miss.
    moveTo(design({700, 600}));
    lift(design({700, 600}));
    EXPECT_TRUE(common::isInputLocked(popupLevel->frame.background));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(first->getLocalZOrder(), c.homeZ);
    EXPECT_EQ(first->getTag(), common::kToolReady);
    seconds(0.15);
    EXPECT_NE(first->getPosition(), home) << "on its way home";
    seconds(0.2);
    EXPECT_EQ(first->getPosition(), home);
    EXPECT_GT(popupLevel->frame.rings.at(2)->getNumberOfRunningActions(), 0u) << "rings back";
    // Lets the input lock of the miss run out, or the first pick of the loop below would be
    // refused.
    seconds(0.2);

    // Every part onto the arrow, the last one last.
    const int drops = playCount(asset::kDustbinDrop);
    const int bursts = playCount(asset::kBurstSound);
    const int exits = playCount(asset::kPanelExit);
    const int praised = praises();
    for (std::size_t k = 0; k < junk.size(); ++k) {
        vel::Sprite* item = junk[k];
        pick(at(item->getPosition()));
        ASSERT_TRUE(popup().bin.holding()) << "part " << k + 1;
        // A stop away from the arrow first, to show that carrying a part about does not drop it;
        // the drop count must still be the old one.
        moveTo(design({600, 650}));
        EXPECT_EQ(playCount(asset::kDustbinDrop), drops + static_cast<int>(k));
        // The drop happens on the move that brings the item to the arrow, with the finger still
        // down. The original is parked and hidden at once, and a copy flies into the bin.
        moveTo(onArrow(c));
        EXPECT_EQ(playCount(asset::kDustbinDrop), drops + static_cast<int>(k) + 1);
        EXPECT_EQ(item->getTag(), common::kFree);
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getPosition(), common::kParkingPoint);
        EXPECT_FALSE(arrow->isVisible());
        lift(onArrow(c));
        // Time for the copy to land. The binned count and the burst sound follow the landing and
        // not the drop.
        seconds(0.65);
        EXPECT_EQ(popup().bin.binned(), static_cast<int>(k) + 1) << "landed";
        EXPECT_EQ(playCount(asset::kBurstSound), bursts + static_cast<int>(k) + 1);
    }
    // The last copy landed a frame or two ago.
    EXPECT_EQ(popupLevel->frame.burst->getPosition(), bin->getPosition());
    EXPECT_EQ(praises(), praised + 1);
    // Counted from the last landing: at 0.7 s the next tool is still unarmed, at just over 0.8 s
    // it is armed, and after 0.2 s more the bin's exit sound has played. The next step therefore
    // starts before the bin has left.
    seconds(0.7);
    EXPECT_EQ(popup().panel.armedTag(c.nextArmedTool), common::kFree);
    EXPECT_EQ(playCount(asset::kPanelExit), exits);
    seconds(0.1);
    EXPECT_EQ(popup().panel.armedTag(c.nextArmedTool), common::kToolReady)
        << "the next step 0.8 s after the last landing";
    seconds(0.2);
    EXPECT_EQ(playCount(asset::kPanelExit), exits + 1) << "the bin leaves 1 s after it";
    seconds(0.5);
    const vel::Vec2 away = common::designPoint(c.rest) + vel::Vec2{-800, 0};
    EXPECT_EQ(bin->getPosition(), away);
    for (std::size_t k = 0; k < junk.size(); ++k) {
        // The copies are the bin's first children in the order in which the parts were dropped, so
        // they travel with it when it slides 800 to the left.
        const vel::Node* copy = bin->getChildren()[k];
        EXPECT_EQ(copy->isVisible(), c.hidesItems) << "copy " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TwoLevels, BinTest,
    ::testing::Values(
        BinCase{"Mouse", Site::Office, 1, 4, {113, 180}, {116, 278}, {0, 40}, 2, false, 2},
        BinCase{"GraphicsCard", Site::Office, 4, 2, {113, 180}, {116, 278}, {0, 0}, 2, true, 1},
        BinCase{"Swing", Site::Playground, 5, 1, {110, 175}, {110, 275}, {0, 0}, 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the new-part snap ---------------------------------------------------------------------

struct SnapCase {
    const char* name;
    Site site;
    // Handed to openPopup and runStep, so it must be a type that the site's level defines.
    int type;
    int partsStep;      // brings the part tools in, tool 3 armed
    vel::Vec2 spot;     // part 1's place
    float reach;        // how far across the hit node's middle may stand from it
    int nextArmedTool;  // armed by the step after the placing
};

class SnapTest : public StepPopupTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, APartIsPlacedWhenTheHitNodeMeetsItsPlace) {
    const SnapCase& c = GetParam();
    openLevel(c.site);
    openGrown(c.type);
    popup().runStep(c.type, c.partsStep);
    // Lets tool 3 come in and reach its place, where toolAt reads its position for the pick.
    seconds(2.5);
    pick(toolAt(3));
    ASSERT_TRUE(popup().panel.held());
    const vel::Vec2 spot = common::designPoint(c.spot);
    // Approaches from the side at the height of the place, so that only the distance across
    // decides. With a reach of 35 the hit node stands 37 away here and misses, then 33 away and
    // meets the place.
    moveTo(at(spot + vel::Vec2{c.reach + 2.0f, 0}));
    EXPECT_EQ(popupLevel->placed, 0) << "just outside";
    EXPECT_FALSE(common::isInputLocked(popupLevel->frame.background));
    moveTo(at(spot + vel::Vec2{c.reach - 2.0f, 0}));
    EXPECT_TRUE(common::isInputLocked(popupLevel->frame.background)) << "placing";
    // Lifted while the placing runs under the lock; the release must neither cancel it nor send
    // the part home.
    lift(at(spot));
    seconds(0.35);
    // The count goes up once the part has settled, and by then the tool has given up its tag and
    // lies parked, so it cannot be placed twice.
    EXPECT_EQ(popupLevel->placed, 1);
    EXPECT_EQ(tool(3)->getTag(), common::kFree) << "used up";
    EXPECT_EQ(tool(3)->getPosition(), common::kParkingPoint);
    EXPECT_EQ(popup().panel.armedTag(c.nextArmedTool), common::kToolReady) << "the next step";
}

INSTANTIATE_TEST_SUITE_P(
    TwoLevels, SnapTest,
    // The hit node is 20 across: a 50 square centred on the place is met 25 + 10 from it, the
    // swing's 64-wide ghost 32 + 10.
    ::testing::Values(SnapCase{"MouseSlot", Site::Office, 1, 6, {541, 498}, 35.0f, 4},
                      SnapCase{"BenchSquare", Site::Playground, 1, 3, {573, 518}, 35.0f, 4},
                      SnapCase{"SwingGhost", Site::Playground, 5, 4, {425, 407}, 42.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view_test
