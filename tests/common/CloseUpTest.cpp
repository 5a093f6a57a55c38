// Close-ups, each option with the values of two levels: the layer dropped in (and flying away, or
// removed at once), standing in place, or parked and brought in; the dimmer (none, the shared
// picture fading in or not, a picture of the level's own); the pop-in (elastic, back-out, none,
// the layer grown in 0.3 s) with the nodes that grow at a stage of their own; the closings that
// keep the layer (the two-step shrink of the layer or of its children, eased or plain, the
// dimmer's fade first; the slide away); the close button (its bounce and abandon, its lock and
// its need of 255, or none), the rule that a close either abandons or lets the finish stand;
// the play-area flag (raised or not, down with the scene); the modal routing of touches and a
// popup inside a popup. Then the tools' slides, the bounce and the level-2 jigsaw's side panel.
#include <gtest/gtest.h>

#include <string>

#include "StageFixture.hpp"
#include "TestCloseUp.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/PlayAreaFlag.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace closeup_test {
namespace {

using common::CloseUpSpec;
using common::Finger;
using common::TouchPhase;
using State = common::CloseUp::State;
namespace asset = common::asset;

// ---- the levels' values --------------------------------------------------------------------

// The bedroom's mirror jigsaw: dropped in over the dimmer, a close button, flying away.
constexpr CloseUpSpec kBedroom{.dimmer = {.picture = asset::kDimmer}};
// The bathroom's toilet popup and wash basin: at z 15, their close buttons lock the input.
constexpr CloseUpSpec kToilet{.arrival = {.z = 15}, .closeButton = {.lockSeconds = 0.7f}};
// Both close-button values are set here: the tap locks the input, and the button answers at
// opacity 255 but not at kUsed. CloseButtonTest sets it against the bedroom, whose button has
// neither rule.
constexpr CloseUpSpec kWashBasin{
    .arrival = {.z = 15},
    .closeButton = {.lockSeconds = 0.7f, .needsTakeable = true},
};
// The toilet jigsaw: in place from the next frame, removed at once.
constexpr CloseUpSpec kToiletJigsaw{
    .arrival = {.z = 15, .seconds = 0.0f},
    .closing = {.kind = common::Closing::Kind::AtOnce},
    .closeButton = {.lockSeconds = 0.7f},
};
// The germ panel, inside the toilet popup: no x scale of its own, the outer holds the flag.
constexpr CloseUpSpec kGermPanel{
    .arrival = {.z = 15, .scaleX = false},
    .dimmer = {.picture = asset::kDimmer},
    .closeButton = {.lockSeconds = 0.7f},
    .raisesFlag = false,
};
// The kitchen's close-ups: in place, the dimmer fading in, the elastic pop-in, the layer shrunk
// 1 s after the last task.
constexpr CloseUpSpec kKitchen{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 0},
    .dimmer = {.picture = asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::Elastic},
    .closing = {.kind = common::Closing::Kind::Shrink, .shrink = {.dimmerAtOnce = true}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The drawing room's word cards: grown under a back-out ease with "Panel Entry.mp3", their
// children (not the layer) shrink, the dimmer fades out over the pause.
constexpr CloseUpSpec kWordCards{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 10},
    .dimmer = {.picture = asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::BackOut, .sound = asset::kPanelEntry},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.part = common::ShrinkSpec::Part::Children, .sound = nullptr}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The living room's tea cup: in place at z 20, sliding away to the left as its dimmer fades.
constexpr CloseUpSpec kTeaCup{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 20},
    .dimmer = {.picture = asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::BackOut},
    .closing = {.kind = common::Closing::Kind::SlideAway,
                .slide = {.toX = -1000.0f, .fadeSeconds = 0.5f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The drawing room's picture choice and colouring popup, parked up front.
constexpr CloseUpSpec kChoice{
    .arrival = {.kind = common::Arrival::Kind::Parked, .z = 20, .parkedAt = {0.0f, 1500.0f}},
    .dimmer = {.picture = asset::kDimmer, .z = 20, .opacity = 0, .fadeSeconds = 1.5f},
    .closing = {.kind = common::Closing::Kind::SlideAway, .slide = {.toX = -2000.0f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// FadeFirst runs the fade and the shrink on separate clocks from the close: the dimmer fades from
// 0 to 0.3 s, the children shrink from 1.0 to 1.2 s, and step B waits for the delay plus the fade,
// 1.0 + 0.3 = 1.3 s. The shrink is therefore over 0.1 s before the hand-over.
constexpr CloseUpSpec kColouring{
    .arrival = {.kind = common::Arrival::Kind::Parked, .z = 20, .parkedAt = {1500.0f, 0.0f}},
    .dimmer = {.picture = asset::kDimmer},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.part = common::ShrinkSpec::Part::Children,
                           .order = common::ShrinkSpec::Order::FadeFirst,
                           .seconds = 0.2f,
                           .fadeSeconds = 0.3f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The toy room's robot: in place at z 10 over the dimmer, the elastic pop-in; 1.5 s after the last
// task the dimmer fades out in 1 s, then the layer shrinks as the close-up hands over.
constexpr CloseUpSpec kRobot{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 10},
    .dimmer = {.picture = asset::kDimmer, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::Elastic},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.order = common::ShrinkSpec::Order::FadeThenShrink, .delay = 1.5f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The levels to come: a layer grown in 0.3 s over a dimmer picture of the level's own, shrunk
// plainly 0.5 s after the last task, raising the play-area flag.
constexpr const char* kOwnDimmer = "test_own_dimmer.png";
// The dimmer has no fade-in, so it stands at 255 from the first frame while the layer grows. On
// closing, the shrink runs from 0.5 to 0.7 s, but the close ends with the dimmer's longer fade, at
// 0.5 + 0.4 = 0.9 s.
constexpr CloseUpSpec kGrowing{
    .arrival = {.kind = common::Arrival::Kind::InPlace},
    .dimmer = {.picture = kOwnDimmer},
    .popIn = {.kind = common::PopIn::Kind::GrowLayer},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.delay = 0.5f,
                           .seconds = 0.2f,
                           .eased = false,
                           .sound = nullptr,
                           .fadeSeconds = 0.4f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = true,
};

// One parameter of a level suite. The name becomes part of the gtest test name, so it has to be
// unique within its suite and hold nothing but letters, digits and underscores, as in "tea_cup".
struct Level {
    const char* name;
    CloseUpSpec spec;
};

// gtest calls this for the parameters of a suite to get the suffix of the test name, for example
// Levels/DroppedTest.DropsInAndFliesAwayThenForgetsItsLayer/bedroom. Without it the suffix would
// be the parameter's index.
std::string levelName(const ::testing::TestParamInfo<Level>& info) {
    return info.param.name;
}

// gtest constructs the fixture anew for each test, so the close-up with its counters (taps,
// abandons, handOvers, forgets, poppedIns) and the arrow pool carry nothing over from one test to
// the next. The stage itself, the level's layer and the clock come from StageFixture.
class CloseUpTest : public StageFixture {
protected:
    // Sends the start of a touch straight to the close-up and returns whether it was taken; false
    // means the touch goes on to what lies below. The point is in window coordinates, so a node
    // inside the layer has to be aimed at through at(), while a raw point such as {600, 100}
    // stands for a touch on nothing.
    bool touch(vel::Vec2 p) { return closeUp.began(Finger(p, TouchPhase::Began, layer, 150)); }
    // A point of the close-up's layer as the window shows it.
    vel::Vec2 at(vel::Vec2 p) const { return closeUp.layer()->convertToWorldSpace(p); }

    TestCloseUp closeUp;
    common::ArrowPool arrows;
};

// The suites below derive empty classes from this one because gtest ties the instantiated levels
// to the class name. Were they to share one class, each TEST_P would run with the levels of the
// others too, and a parked level would end up in the drop test.
class CloseUpLevelTest : public CloseUpTest, public ::testing::WithParamInterface<Level> {};

// ---- how the layer comes -------------------------------------------------------------------

class DroppedTest : public CloseUpLevelTest {};

TEST_P(DroppedTest, DropsInAndFliesAwayThenForgetsItsLayer) {
    const CloseUpSpec& spec = GetParam().spec;
    vel::Layer* popup = closeUp.build(layer, spec);
    EXPECT_TRUE(closeUp.up());
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(popup->getLocalZOrder(), spec.arrival.z);
    // The default arrival narrows the layer to 0.8 in x. Specs that set scaleX to false keep 1.0,
    // which matters for a popup that lies inside another one.
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.8f);
    EXPECT_EQ(popup->getPositionY(), 5000.0f);
    frames(1);
    EXPECT_EQ(playCount(asset::kPopupOpenSound), 1);
    seconds(0.1);
    EXPECT_NEAR(popup->getPositionY(), 0.0f, 1e-3f);

    EXPECT_TRUE(closeUp.close());
    EXPECT_FALSE(closeUp.close()) << "one close at a time";
    EXPECT_TRUE(closeUp.closing());
    seconds(0.05);
    EXPECT_TRUE(closeUp.isOpen()) << "the flags stay up while it flies away";
    EXPECT_TRUE(isPlayAreaPopupOpen);
    seconds(0.1);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_FALSE(closeUp.closing());
    EXPECT_EQ(closeUp.state(), State::Shut);
    // From here on the local popup pointer must not be used, since its layer has been taken out of
    // the level. The checks go through the close-up and the level's layer instead.
    EXPECT_EQ(closeUp.layer(), nullptr);
    EXPECT_EQ(closeUp.forgets, 1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    // Zero children is the right count because this test puts nothing else into the level: no
    // arrows and no input guard.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(asset::kPopupCloseSound), 1);
    EXPECT_FALSE(closeUp.close()) << "nothing left to close";
}

INSTANTIATE_TEST_SUITE_P(Levels, DroppedTest,
                         ::testing::Values(Level{"bedroom", kBedroom}, Level{"toilet", kToilet}),
                         levelName);

// With AtOnce the two flags fall at different moments: close() itself clears the play-area flag,
// while isOpen() stays true until the next frame removes the layer. Code that runs between the two
// sees an open close-up with the play-area flag already down.
TEST_F(CloseUpTest, WithoutAFlightItIsGoneFromTheNextFrameWithoutASound) {
    closeUp.build(layer, kToiletJigsaw);
    frames(1);
    EXPECT_NEAR(closeUp.layer()->getPositionY(), 0.0f, 1e-3f) << "a drop of no time";
    driver->clearAudioCalls();
    EXPECT_TRUE(closeUp.close());
    EXPECT_FALSE(isPlayAreaPopupOpen) << "cleared at once";
    EXPECT_TRUE(closeUp.isOpen()) << "the open flag goes with the layer";
    frames(1);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(asset::kPopupCloseSound), 0);
}

class InPlaceTest : public CloseUpLevelTest {};

// Both levels have a pop-in, so build() leaves them in Opening rather than Open. The second
// position check, a frame later, shows that no drop was started either.
TEST_P(InPlaceTest, StandsWhereTheLevelsNodesDoWithoutASound) {
    const CloseUpSpec& spec = GetParam().spec;
    vel::Layer* popup = closeUp.build(layer, spec);
    EXPECT_EQ(popup->getParent(), layer);
    EXPECT_EQ(popup->getLocalZOrder(), spec.arrival.z);
    EXPECT_EQ(popup->getPosition(), (vel::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f) << "no x scale of its own";
    EXPECT_TRUE(closeUp.up());
    EXPECT_TRUE(closeUp.opening()) << "its pop-in under way";
    EXPECT_FALSE(isPlayAreaPopupOpen) << "the view levels leave the flag alone";
    frames(1);
    EXPECT_EQ(popup->getPosition(), (vel::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(playCount(asset::kPopupOpenSound), 0);
    // An in-place close-up takes touches while it is still opening. A parked one in the same state
    // lets them pass, as ParkedTest checks, so the state alone does not decide who gets the touch.
    EXPECT_TRUE(touch({600, 100})) << "modal from its opening on";
}

INSTANTIATE_TEST_SUITE_P(Levels, InPlaceTest,
                         ::testing::Values(Level{"kitchen", kKitchen}, Level{"tea_cup", kTeaCup}),
                         levelName);

class ParkedTest : public CloseUpLevelTest {};

// Takes a parked close-up from Away through Opening to Open. Being built is not being open: until
// comeIn() is called it counts as closed, stays at its parking place however long it waits, and
// lets touches through.
TEST_P(ParkedTest, WaitsOutOfSightUntilBroughtInAndTakesTouchesOnceItStands) {
    const CloseUpSpec& spec = GetParam().spec;
    vel::Layer* popup = closeUp.buildParked(layer, spec);
    EXPECT_EQ(popup->getPosition(), spec.arrival.parkedAt);
    EXPECT_EQ(popup->getLocalZOrder(), 20);
    EXPECT_EQ(closeUp.state(), State::Away);
    EXPECT_TRUE(closeUp.closed());
    EXPECT_FALSE(closeUp.isOpen());
    ASSERT_EQ(popup->getChildren().front(), closeUp.dimmer());
    EXPECT_EQ(closeUp.dimmer()->getLocalZOrder(), spec.dimmer.z);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), spec.dimmer.opacity);
    // at() converts through the layer's present position, so this point does lie on the target
    // although the layer is parked 1500 away. The refusal comes from the state and not from a
    // missed hit.
    EXPECT_FALSE(touch(at(TestCloseUp::kTarget))) << "parked: the touch goes on";
    seconds(1.0);
    EXPECT_EQ(popup->getPosition(), spec.arrival.parkedAt);

    closeUp.comeIn();
    EXPECT_EQ(closeUp.state(), State::Opening);
    EXPECT_FALSE(touch(at(TestCloseUp::kTarget))) << "coming in, it takes nothing yet";
    seconds(0.25);
    // The choice fades its dimmer from 0 to 255 in 1.5 s, so after 0.25 s it stands at 255 * 0.25
    // / 1.5 = 42.5. The colouring popup has no fade and is opaque from the start. The tolerance of
    // 3 allows for frame steps.
    const int fading = spec.dimmer.fadeSeconds > 0.0f ? 42 : 255;
    EXPECT_NEAR(closeUp.dimmer()->getOpacity(), fading, 3) << "the dimmer fades in as it comes";
    seconds(0.3);
    EXPECT_EQ(popup->getPosition(), (vel::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_TRUE(touch(at(TestCloseUp::kTarget)));
    EXPECT_EQ(closeUp.taps, 1);
    // The choice is Open after 0.55 s although its dimmer needs 1.5 s. The further second brings
    // the time to 1.55 s, just past the end of that fade: Open does not mean that the dimmer is
    // done.
    seconds(1.0);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 255);
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkedTest,
                         ::testing::Values(Level{"choice", kChoice},
                                           Level{"colouring", kColouring}),
                         levelName);

// ---- the dimmer ----------------------------------------------------------------------------

struct DimmerCase {
    const char* name;
    CloseUpSpec spec;
    const char* picture;  // null: no dimmer
    // For the fading kitchen this is 255 * 0.25 / 0.5 = 127.5, rounded to 128; the pictures
    // without a fade are at 255 from the start. The case without a dimmer returns before this
    // value is read.
    int opacityAt0_25;    // a quarter second into the opening
};

class DimmerTest : public CloseUpTest, public ::testing::WithParamInterface<DimmerCase> {};

// Checks the dimmer as build() leaves it, before a frame has run, and then twice on the clock: at
// 0.25 s in the middle of a 0.5 s fade and at 0.55 s after its end.
TEST_P(DimmerTest, LiesFirstUnderTheNodesAndFadesInAsTheLevelSays) {
    const DimmerCase& c = GetParam();
    vel::Layer* popup = closeUp.build(layer, c.spec);
    if (!c.picture) {
        EXPECT_EQ(closeUp.dimmer(), nullptr);
        EXPECT_EQ(popup->getChildren().front(), closeUp.button) << "its own nodes come first";
        return;
    }
    vel::Sprite* dimmer = closeUp.dimmer();
    ASSERT_NE(dimmer, nullptr);
    ASSERT_EQ(popup->getChildren().front(), dimmer);
    EXPECT_EQ(dimmer->pictureName(), c.picture);
    EXPECT_EQ(dimmer->getPosition(), common::designPoint(512, 384));
    // This is the node's own scale, not the one seen on screen. It therefore holds for the growing
    // layer too, where the dimmer is at the design scale inside a layer that is still at 0.
    EXPECT_FLOAT_EQ(dimmer->getScaleX(), common::designScale());
    EXPECT_EQ(dimmer->getOpacity(), c.spec.dimmer.opacity);
    seconds(0.25);
    EXPECT_NEAR(dimmer->getOpacity(), c.opacityAt0_25, 3);
    seconds(0.3);
    EXPECT_EQ(dimmer->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Levels, DimmerTest,
                         ::testing::Values(DimmerCase{"toilet", kToilet, nullptr, 0},
                                           DimmerCase{"bedroom", kBedroom, asset::kDimmer, 255},
                                           DimmerCase{"kitchen", kKitchen, asset::kDimmer, 128},
                                           DimmerCase{"own_picture", kGrowing, kOwnDimmer, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pop-in ----------------------------------------------------------------------------

struct PopInCase {
    const char* name;
    CloseUpSpec spec;
    const char* sound;
    // How long the nodes take to grow once the dimmer's fade is over: 1 s for the elastic ease,
    // 0.5 s for the back-out. The test computes its last two checkpoints from it.
    float growSeconds;
};

class PopInTest : public CloseUpTest, public ::testing::WithParamInterface<PopInCase> {};

// The kitchen runs like this: the fade ends at 0.5 s, the nodes start to grow with the sound, the
// check at 1.42 s still finds it opening and the one at 1.57 s finds it open, the growth ending at
// 1.5 s. A level added here needs a dimmer with a fade of 0.5 s, because the dimmer is used
// without a null check and the times count on that fade.
TEST_P(PopInTest, EverythingButTheDimmerGrowsInOnceTheDimmerHasFadedIn) {
    const PopInCase& c = GetParam();
    vel::Layer* popup = closeUp.build(layer, c.spec);
    // No frame has run yet, so it is build() itself that puts the nodes at scale 0. If that were
    // left to the first step of an action, they could show at full size over the fading dimmer.
    for (vel::Node* child : popup->getChildren()) {
        if (child == closeUp.dimmer()) continue;
        EXPECT_EQ(child->getScaleX(), 0.0f) << child->pictureName();
    }
    EXPECT_FLOAT_EQ(closeUp.dimmer()->getScaleX(), common::designScale());
    EXPECT_FALSE(closeUp.hidden->isVisible()) << "hidden nodes grow in too, unseen";
    EXPECT_EQ(closeUp.framePicture()->getPosition(), common::designPoint(433, 348));
    EXPECT_EQ(closeUp.sidePanel()->getPosition(), common::designPoint(941, 348));

    seconds(0.25);
    EXPECT_EQ(playCount(c.sound), 0);
    // Brings the total to 0.52 s, just past the 0.5 s fade, so that the end of the fade and the
    // start of the growth have both been stepped through.
    seconds(0.27);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 255);
    EXPECT_EQ(playCount(c.sound), 1);
    // For nodes that grow one by one this counts the start of the pop-in, not its end: the
    // close-up is still Opening here and the nodes have barely begun to grow.
    EXPECT_EQ(closeUp.poppedIns, 1);
    EXPECT_TRUE(closeUp.opening());
    EXPECT_TRUE(touch({600, 100})) << "modal while it grows";
    seconds(c.growSeconds - 0.1);
    EXPECT_TRUE(closeUp.opening());
    seconds(0.15);
    EXPECT_FALSE(closeUp.opening());
    EXPECT_EQ(closeUp.state(), State::Open);
    for (vel::Node* child : popup->getChildren()) {
        if (child == closeUp.dimmer()) continue;
        // The waiting node is left at 0 by the pop-in because it grows at a stage of its own. A
        // pop-in that took it along would show it too early.
        const float grown = child == closeUp.waiting ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(child->getScaleY(), grown) << child->pictureName();
    }
    EXPECT_EQ(playCount(c.sound), 1) << "the pop-in sounds once";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PopInTest,
    ::testing::Values(PopInCase{"kitchen", kKitchen, asset::kToolEntrySound, 1.0f},
                      PopInCase{"word_cards", kWordCards, asset::kPanelEntry, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// With no pop-in there is no Opening state: build() goes straight to Open even while the layer is
// still dropping. The 2 s wait is longer than the pop-ins tested above, so a late one would be
// caught too.
TEST_F(CloseUpTest, WithoutAPopInItStandsAsBuilt) {
    vel::Layer* popup = closeUp.build(layer, kBedroom);
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_FALSE(closeUp.opening());
    for (vel::Node* child : popup->getChildren()) EXPECT_NE(child->getScaleX(), 0.0f);
    seconds(2.0);
    EXPECT_EQ(closeUp.poppedIns, 0);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 0);
}

// Here the layer is scaled and its children are left alone, the reverse of the other pop-ins.
// After the first frame and 0.15 s it is about half way through its 0.3 s, and 0.2 s later it is
// past the end.
TEST_F(CloseUpTest, TheLayerItselfGrowsToTheDesignScaleInAThirdOfASecond) {
    vel::Layer* popup = closeUp.build(layer, kGrowing);
    EXPECT_EQ(popup->getScaleX(), 0.0f);
    EXPECT_TRUE(closeUp.opening());
    EXPECT_FLOAT_EQ(closeUp.picture->getScaleX(), 1.0f) << "its children keep their scale";
    frames(1);
    // The dimmer of this spec has no fade to wait for, so growth and sound begin in the first
    // frame. In the kitchen the same sound comes only after half a second.
    EXPECT_EQ(playCount(asset::kToolEntrySound), 1) << "with the growth's first step";
    seconds(0.15);
    EXPECT_GT(popup->getScaleX(), 0.0f);
    EXPECT_LT(popup->getScaleX(), common::designScale());
    seconds(0.2);
    EXPECT_FLOAT_EQ(popup->getScaleX(), common::designScale());
    EXPECT_FLOAT_EQ(popup->getScaleY(), common::designScale());
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_EQ(closeUp.poppedIns, 1);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 1);
}

// ---- the closings that keep the layer ------------------------------------------------------

struct ShrinkCase {
    const char* name;
    CloseUpSpec spec;
    // Chooses which node the scale checks look at. With Part::Children the layer has to stay at 1
    // while the picture goes to 0.
    bool layerShrinks;  // else its children do
    // False for the word cards, whose shrink sets its sound to null. The count must then stay as
    // it was when the closing began.
    bool soundAtStepA;
};

class ShrinkTest : public CloseUpTest, public ::testing::WithParamInterface<ShrinkCase> {};

// Counted from the close, step A falls between 0.95 and 1.05 s, the shrink is over by 1.55 s, and
// step B, the hand-over, comes between 1.55 and 2.05 s. Until step B the close-up counts as open
// and stays modal although nothing but the dimmer can still be seen; after it the layer remains in
// the level at scale 0 or with shrunken children.
TEST_P(ShrinkTest, ClosesInTwoStepsAndKeepsItsLayerAtScaleZero) {
    const ShrinkCase& c = GetParam();
    const common::ShrinkSpec& s = c.spec.closing.shrink;
    vel::Layer* popup = closeUp.build(layer, c.spec, nullptr, nullptr);
    seconds(2.0);
    ASSERT_EQ(closeUp.state(), State::Open);
    ASSERT_TRUE(closeUp.close());
    EXPECT_FALSE(closeUp.close()) << "one close";
    EXPECT_TRUE(closeUp.closing());
    // The kitchen's pop-in has already played this same sound once, so the closing is measured
    // against the count so far and not against zero.
    const int sounds = playCount(asset::kToolEntrySound);

    seconds(0.95);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 255) << "step A comes 1 s after the closing starts";
    EXPECT_EQ(playCount(asset::kToolEntrySound), sounds);
    seconds(0.1);
    EXPECT_EQ(playCount(asset::kToolEntrySound), sounds + (c.soundAtStepA ? 1 : 0));
    if (s.dimmerAtOnce) {
        EXPECT_EQ(closeUp.dimmer()->getOpacity(), 0) << "at once, in step A";
    }
    seconds(0.3);
    if (c.layerShrinks) {
        EXPECT_LT(popup->getScaleX(), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f) << "the children shrink, not the layer";
        EXPECT_LT(closeUp.picture->getScaleX(), 1.0f);
        EXPECT_GT(closeUp.dimmer()->getOpacity(), 100) << "the dimmer fades out over the pause";
        EXPECT_LT(closeUp.dimmer()->getOpacity(), 255);
    }
    seconds(0.2);
    // The cast gives both branches of the conditional a common pointer type; a layer pointer and
    // the picture's pointer would not convert to one another.
    EXPECT_EQ((c.layerShrinks ? static_cast<vel::Node*>(popup) : closeUp.picture)->getScaleX(),
              0.0f);
    EXPECT_TRUE(closeUp.isOpen()) << "the open flag stays set over the pause";
    EXPECT_TRUE(touch({600, 100})) << "still modal";
    EXPECT_EQ(closeUp.handOvers, 0);
    seconds(0.5);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_TRUE(closeUp.closed());
    EXPECT_EQ(closeUp.handOvers, 1);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 0);
    ASSERT_EQ(closeUp.layer(), popup);
    EXPECT_EQ(popup->getParent(), layer) << "the layer stays in the level";
    EXPECT_FALSE(touch({600, 100})) << "closed: the touch goes on";
    // Waits well past the end to show that step B runs once and that, unlike a layer that flies
    // away, this one is not forgotten.
    seconds(2.0);
    EXPECT_EQ(closeUp.handOvers, 1);
    EXPECT_EQ(closeUp.forgets, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShrinkTest,
                         ::testing::Values(ShrinkCase{"kitchen", kKitchen, true, true},
                                           ShrinkCase{"word_cards", kWordCards, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class EasingTest : public CloseUpLevelTest {};

// Looks at the scale half way through the shrink, where the two curves differ most clearly. The
// usual back-in curve is about -0.09 at half time, so an eased layer stands near 1.09, while a
// plain shrink is at half the design scale.
TEST_P(EasingTest, TheShrinkIsEasedBackInOrPlain) {
    const common::ShrinkSpec& s = GetParam().spec.closing.shrink;
    vel::Layer* popup = closeUp.build(layer, GetParam().spec);
    seconds(2.0);
    ASSERT_TRUE(closeUp.close());
    seconds(s.delay + s.seconds / 2);
    if (s.eased) {
        EXPECT_GT(popup->getScaleX(), 1.0f) << "an ease back-in first swells";
    } else {
        EXPECT_NEAR(popup->getScaleX(), 0.5f * common::designScale(), 0.06f);
    }
    // The extra 0.02 s steps over the end of the shrink. For the growing layer that is 0.72 s
    // after the close, still before its step B at 0.9 s, so the close-up is at scale 0 and open at
    // once.
    seconds(s.seconds / 2 + 0.02);
    EXPECT_EQ(popup->getScaleX(), 0.0f);
    EXPECT_TRUE(closeUp.isOpen());
    seconds(s.fadeSeconds);
    EXPECT_TRUE(closeUp.closed()) << "step B once the dimmer's fade has passed";
    EXPECT_EQ(closeUp.handOvers, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, EasingTest,
                         ::testing::Values(Level{"kitchen", kKitchen}, Level{"to_come", kGrowing}),
                         levelName);

// Follows the FadeFirst order on the clock, counted from the close: half faded at 0.15 s, dimmer
// gone and children still full size at 0.35 s, shrinking at 1.05 s, shrunk at 1.25 s without a
// hand-over, handed over at 1.35 s.
TEST_F(CloseUpTest, TheDimmerFadesFirstThenTheStoppedChildrenShrink) {
    closeUp.buildParked(layer, kColouring);
    closeUp.comeIn();
    seconds(0.6);
    ASSERT_EQ(closeUp.state(), State::Open);
    // An endless turn of 90 degrees a second. If the close left it running, the next 0.15 s would
    // add 13.5 degrees, so an unchanged rotation shows that close() stopped it.
    closeUp.picture->runAction(vel::act::repeatForever(vel::act::rotateBy(1.0f, 90.0f)));
    seconds(0.1);
    ASSERT_TRUE(closeUp.close());
    EXPECT_FALSE(touch(at(TestCloseUp::kTarget))) << "a parked close-up closing takes nothing";
    const float turned = closeUp.picture->getRotation();
    seconds(0.15);
    EXPECT_NEAR(closeUp.dimmer()->getOpacity(), 128, 4) << "the fade starts at once";
    EXPECT_FLOAT_EQ(closeUp.picture->getRotation(), turned) << "its actions stopped";
    seconds(0.2);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(closeUp.picture->getScaleX(), 1.0f);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 0);
    seconds(0.7);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 1) << "with the shrink, 1 s after the close";
    // Tested for "not 1" rather than "less than 1", because the eased shrink swells first: 0.05 s
    // into its 0.2 s the scale is still above 1.
    EXPECT_NE(closeUp.picture->getScaleX(), 1.0f) << "its shrink under way";
    seconds(0.2);
    EXPECT_EQ(closeUp.picture->getScaleX(), 0.0f);
    EXPECT_EQ(closeUp.handOvers, 0);
    EXPECT_EQ(closeUp.state(), State::Closing);
    seconds(0.1);
    EXPECT_EQ(closeUp.handOvers, 1) << "step B once the delay and the fade have passed";
    EXPECT_TRUE(closeUp.closed());
    EXPECT_FLOAT_EQ(closeUp.layer()->getScaleX(), 1.0f);
}

// FadeThenShrink puts the steps end to end: delay to 1.5 s, fade to 2.5 s, then the shrink. Unlike
// the other orders the hand-over comes with the start of the shrink, so at 2.55 s the close-up is
// already closed and lets touches through while its layer is still visible.
TEST_F(CloseUpTest, AfterItsDelayTheDimmerFadesThenTheLayerShrinksAsItHandsOver) {
    vel::Layer* popup = closeUp.build(layer, kRobot);
    seconds(2.0);
    ASSERT_EQ(closeUp.state(), State::Open);
    const int sounds = playCount(asset::kToolEntrySound);
    ASSERT_TRUE(closeUp.close());
    seconds(1.45);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 255) << "the fade waits for the delay";
    seconds(0.6);
    // 2.05 s after the close the fade has run for 0.55 of its second, which leaves about 255 *
    // 0.45 = 115. The lower bound of 100 sits close beneath that.
    EXPECT_GT(closeUp.dimmer()->getOpacity(), 100);
    EXPECT_LT(closeUp.dimmer()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f) << "no shrink while it fades";
    seconds(0.4);
    EXPECT_EQ(closeUp.handOvers, 0);
    EXPECT_EQ(playCount(asset::kToolEntrySound), sounds);
    seconds(0.1);
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), 0);
    EXPECT_EQ(closeUp.handOvers, 1) << "with the shrink, not after it";
    EXPECT_EQ(playCount(asset::kToolEntrySound), sounds + 1);
    EXPECT_TRUE(closeUp.closed());
    EXPECT_FALSE(touch({600, 100})) << "handed over: the touch goes on";
    EXPECT_GT(popup->getScaleX(), 0.0f) << "still shrinking";
    seconds(0.5);
    EXPECT_EQ(popup->getScaleX(), 0.0f);
    ASSERT_EQ(closeUp.layer(), popup);
    EXPECT_EQ(popup->getParent(), layer) << "the layer stays in the level";
    EXPECT_EQ(closeUp.handOvers, 1);
}

struct SlideCase {
    const char* name;
    CloseUpSpec spec;
    // Decides how the close-up is brought up: buildParked() followed by comeIn(), or build()
    // alone. The closing is the same for both.
    bool parked;
};

class SlideTest : public CloseUpTest, public ::testing::WithParamInterface<SlideCase> {};

// A slide is closed from the moment of close(), before the layer has moved: touches pass, and a
// second close() is refused. That differs from the shrinks, which stay open and modal until step
// B, and from the flight, which keeps its flags up on the way.
TEST_P(SlideTest, SlidesAwayWithItsSoundAndStaysWhereItWent) {
    const SlideCase& c = GetParam();
    const common::SlideSpec& s = c.spec.closing.slide;
    if (c.parked) {
        closeUp.buildParked(layer, c.spec);
        closeUp.comeIn();
    } else {
        closeUp.build(layer, c.spec);
    }
    // Long enough for the slower of the two dimmers, the choice's 1.5 s. Its opacity is expected
    // to be 255 at the end, so the fade-in must be over before the close.
    seconds(2.0);
    ASSERT_EQ(closeUp.state(), State::Open);
    ASSERT_TRUE(closeUp.close());
    EXPECT_FALSE(closeUp.isOpen()) << "it takes nothing from its close on";
    EXPECT_TRUE(closeUp.closed());
    EXPECT_FALSE(touch(at(TestCloseUp::kTarget)));
    EXPECT_EQ(playCount(asset::kPanelExit), 1);
    EXPECT_FALSE(closeUp.close()) << "nothing left to close";
    seconds(0.55);
    EXPECT_FLOAT_EQ(closeUp.layer()->getPositionX(), s.toX);
    // The tea cup's dimmer fades within the slide, the choice's does not fade and leaves the stage
    // opaque with its layer.
    EXPECT_EQ(closeUp.dimmer()->getOpacity(), s.fadeSeconds > 0.0f ? 0 : 255);
    EXPECT_EQ(closeUp.layer()->getParent(), layer) << "kept";
    EXPECT_EQ(closeUp.forgets, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SlideTest,
                         ::testing::Values(SlideCase{"tea_cup", kTeaCup, false},
                                           SlideCase{"choice", kChoice, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// close() accepts a closing that replaces the one in the spec for this one time. The colouring
// popup would shrink its children and hand over; here it slides away, hands over nothing and can
// be brought in again.
TEST_F(CloseUpTest, AParkedCloseUpClosedOnceAnotherWayComesAgain) {
    closeUp.buildParked(layer, kColouring);
    closeUp.comeIn();
    seconds(0.6);
    ASSERT_TRUE(
        closeUp.close({.kind = common::Closing::Kind::SlideAway, .slide = {.toX = -2000.0f}}));
    seconds(0.6);
    EXPECT_FLOAT_EQ(closeUp.layer()->getPositionX(), -2000.0f);
    EXPECT_EQ(closeUp.handOvers, 0) << "slid away, not shrunk";
    // The slide leaves the layer at x -2000, and nothing puts it back to its parking place. The
    // test moves it to the right-hand side itself before the second comeIn().
    closeUp.layer()->setPositionX(2000.0f);
    closeUp.comeIn();
    seconds(0.6);
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_TRUE(touch(at(TestCloseUp::kTarget)));
}

// ---- the play-area flag ---------------------------------------------------------------------

TEST_F(CloseUpTest, ACloseUpStillUpWhenItsSceneGoesTakesTheFlagDownWithIt) {
    // Nobody calls close() in this test, so the flag has to come down through the scene's own end.
    // The close-up object lives in the fixture and outlasts the scene, so its destruction cannot
    // be what lowers it.
    closeUp.build(layer, kBedroom);
    seconds(0.2);
    ASSERT_TRUE(isPlayAreaPopupOpen);
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen) << "the next screen's panel would be dead";
}

class ViewFlagTest : public CloseUpLevelTest {};

// Checks the flag and its holder together: the level's layer holds it, not the close-up's, which
// stays in the level after a shrink. The check 0.3 s after the close comes before either level has
// ended its closing; by 2.2 s both have.
TEST_P(ViewFlagTest, AViewCloseUpRaisesTheFlagOnlyWhenItsLevelSaysSo) {
    const CloseUpSpec& spec = GetParam().spec;
    closeUp.build(layer, spec);
    EXPECT_EQ(isPlayAreaPopupOpen, spec.raisesFlag);
    EXPECT_EQ(common::holdsPlayAreaFlag(layer), spec.raisesFlag) << "held by the level";
    seconds(2.0);
    ASSERT_TRUE(closeUp.close());
    seconds(0.3);
    EXPECT_EQ(isPlayAreaPopupOpen, spec.raisesFlag) << "up until the close has ended";
    seconds(1.9);
    ASSERT_TRUE(closeUp.closed());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(common::holdsPlayAreaFlag(layer));
}

INSTANTIATE_TEST_SUITE_P(Levels, ViewFlagTest,
                         ::testing::Values(Level{"kitchen", kKitchen}, Level{"to_come", kGrowing}),
                         levelName);

// The same rule for an in-place close-up. Its flag is held by the level's layer, so it falls when
// that layer leaves with the scene, though no closing has run.
TEST_F(CloseUpTest, AViewCloseUpsFlagComesDownWithItsScene) {
    closeUp.build(layer, kGrowing);
    seconds(0.5);
    ASSERT_TRUE(isPlayAreaPopupOpen);
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

// ---- a popup inside a popup, touches ---------------------------------------------------------

TEST_F(CloseUpTest, APopupInsideAPopupLeavesThePlayAreaFlagAndScaleToTheOuter) {
    vel::Layer* outer = closeUp.build(layer, kToilet);
    // Counted before the inner popup is built, so the same number at the end means that the inner
    // layer is gone and the outer has lost none of its nodes.
    const std::size_t own = outer->getChildrenCount();
    TestCloseUp inner;
    vel::Layer* innerLayer = inner.build(outer, kGermPanel);
    // The inner layer inherits the outer's 0.8 in x through the node tree. With a scale of its own
    // it would show at 0.8 * 0.8 = 0.64 of its width.
    EXPECT_FLOAT_EQ(innerLayer->getScaleX(), 1.0f);
    seconds(0.2);
    inner.close();
    seconds(0.2);
    EXPECT_FALSE(inner.isOpen());
    EXPECT_TRUE(closeUp.isOpen());
    // The inner spec has raisesFlag off, so its close leaves the flag alone. Otherwise closing the
    // germ panel would report the play area free with the toilet popup still open.
    EXPECT_TRUE(isPlayAreaPopupOpen) << "the outer popup is still up";
    EXPECT_EQ(outer->getChildrenCount(), own) << "the outer's own nodes";
}

TEST_F(CloseUpTest, WhileUpItTakesEveryTouchAndRoutesItToItsPieces) {
    // A raw point, because at() reads the close-up's layer and there is none before build().
    EXPECT_FALSE(touch({300, 300})) << "not up: the touch goes on";
    closeUp.build(layer, kBedroom);
    seconds(0.2);
    EXPECT_TRUE(touch({600, 100})) << "modal: a touch on nothing is still taken";
    EXPECT_EQ(closeUp.taps, 0);
    EXPECT_TRUE(touch(at(TestCloseUp::kTarget)));
    EXPECT_EQ(closeUp.taps, 1);
}

// ---- the close button, the finish ------------------------------------------------------------

TEST_F(CloseUpTest, TheCloseButtonBouncesOnceThenAbandonsHidingItsArrows) {
    arrows.create(layer, 3);
    closeUp.build(layer, kBedroom, &arrows);
    seconds(0.2);
    closeUp.showArrow(2, {400, 400});
    arrows.show(3, {100, 100});  // the room's own arrow
    EXPECT_TRUE(touch(at(TestCloseUp::kButton)));
    EXPECT_EQ(closeUp.state(), State::Abandoning);
    seconds(0.1);
    touch(at(TestCloseUp::kButton));  // a second tap during the bounce
    // 0.35 s after the first tap the bounce is over and the abandon has happened, once and with
    // one sound. The flight away follows, hence the further 0.2 s before the close-up is gone.
    seconds(0.25);
    EXPECT_EQ(closeUp.abandons, 1);
    EXPECT_EQ(playCount(asset::kBubblePop), 1);
    EXPECT_FALSE(arrows.at(2)->isVisible()) << "an abandoned close-up leaves no arrow of its own";
    EXPECT_TRUE(arrows.at(3)->isVisible());
    seconds(0.2);
    EXPECT_FALSE(closeUp.isOpen());
}

class CloseButtonTest : public CloseUpLevelTest {};

// Taps the button first while it is marked kUsed. The bedroom's answers all the same; the wash
// basin's refuses, stays as it was, and answers once its opacity is back at kTakeable.
TEST_P(CloseButtonTest, TheButtonAnswersAt255WhenItMustAndLocksTheInputWhenItShould) {
    const common::CloseButton& b = GetParam().spec.closeButton;
    // The input lock shows as an action running on this node. The test reads the number of its
    // actions right after the tap, before a frame can end one.
    vel::Sprite* guard = sprite("test_guard.png", {0, 0});
    closeUp.build(layer, GetParam().spec, nullptr, guard);
    seconds(0.2);
    closeUp.button->setOpacity(common::kUsed);
    touch(at(TestCloseUp::kButton));
    EXPECT_EQ(closeUp.state() == State::Abandoning, !b.needsTakeable);
    if (b.needsTakeable) {
        closeUp.button->setOpacity(common::kTakeable);
        touch(at(TestCloseUp::kButton));
        EXPECT_EQ(closeUp.state(), State::Abandoning);
    }
    EXPECT_EQ(guard->getNumberOfRunningActions() > 0, b.lockSeconds > 0.0f);
    seconds(0.5);
    EXPECT_EQ(closeUp.abandons, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CloseButtonTest,
                         ::testing::Values(Level{"bedroom", kBedroom},
                                           Level{"wash_basin", kWashBasin}),
                         levelName);

// The button's picture is still on the layer, but a tap on it is an ordinary touch: taken because
// the close-up is modal, with no bounce and no abandon. It is ended from outside, by finish() and
// then close().
TEST_F(CloseUpTest, WithoutACloseButtonItEndsItself) {
    closeUp.build(layer, {.closeButton = common::kNoCloseButton});
    EXPECT_EQ(closeUp.closeButton(), nullptr) << "the button's picture is only a picture";
    seconds(0.2);
    EXPECT_TRUE(touch(at(TestCloseUp::kButton)));
    seconds(0.5);
    EXPECT_EQ(closeUp.state(), State::Open);
    EXPECT_EQ(closeUp.abandons, 0);
    EXPECT_EQ(playCount(asset::kBubblePop), 0);
    EXPECT_TRUE(closeUp.finish());
    EXPECT_TRUE(closeUp.close());
    seconds(0.2);
    EXPECT_FALSE(closeUp.isOpen());
}

// Abandon and finish exclude each other, and whichever comes first wins. The false from finish()
// tells the caller that the abandon has the close-up, even though its bounce is still running.
TEST_F(CloseUpTest, AnAbandonUnderWayMeansTheFinishDoesNotStand) {
    closeUp.build(layer, kBedroom);
    seconds(0.2);
    touch(at(TestCloseUp::kButton));
    EXPECT_FALSE(closeUp.finish()) << "the close was tapped first";
    seconds(0.5);
    EXPECT_EQ(closeUp.abandons, 1);
}

// The other way round: after finish() the button is dead, down to its sound. finish() marks the
// state but closes nothing, so half a second later the close-up is still open and waits for
// close().
TEST_F(CloseUpTest, AFinishUnderWayMeansTheCloseButtonDoesNothing) {
    closeUp.build(layer, kBedroom);
    seconds(0.2);
    EXPECT_TRUE(closeUp.finish());
    EXPECT_EQ(closeUp.state(), State::Finishing);
    EXPECT_FALSE(closeUp.finish()) << "a close-up finishes once";
    touch(at(TestCloseUp::kButton));
    seconds(0.5);
    EXPECT_EQ(closeUp.abandons, 0);
    EXPECT_EQ(playCount(asset::kBubblePop), 0);
    EXPECT_TRUE(closeUp.isOpen()) << "it closes when its last task says so";
}

// Combines a dropped arrival with a closing that keeps the layer, with the times at zero. Delay
// and fade are both 0, so step B is not held back by them, yet the shrink keeps its default length
// and still has to reach 0; the 0.6 s covers it. The play-area flag comes down although the layer
// stays.
TEST_F(CloseUpTest, AShrunkCloseUpKeepsItsLayerButTakesNoMoreTouches) {
    vel::Layer* popup = closeUp.build(
        layer,
        {.arrival = {.z = 0, .rise = 0.0f, .seconds = 0.0f, .sound = nullptr, .scaleX = false},
         .closing = {.kind = common::Closing::Kind::Shrink,
                     .shrink = {.delay = 0.0f, .sound = nullptr, .fadeSeconds = 0.0f}}});
    frames(1);
    EXPECT_EQ(playCount(asset::kPopupOpenSound), 0) << "a close-up without its sound";
    ASSERT_TRUE(closeUp.close());
    seconds(0.6);
    EXPECT_EQ(popup->getScaleX(), 0.0f);
    EXPECT_FALSE(closeUp.isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(closeUp.layer(), popup);
    EXPECT_FALSE(touch({300, 300}));
    EXPECT_EQ(popup->getParent(), layer);
}

// ---- the tools' slides, the bounce, the side panel ------------------------------------------

TEST_F(StageFixture, ToolsSlideInAndOutByTheirDistance) {
    vel::Sprite* tool = sprite("test_tool.png", {1904, 320});
    phase::slideToolIn(tool, 1.1f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 0);
    seconds(0.7);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 880.0f);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 1);

    int started = 0;
    int ended = 0;
    // The first callback runs when the slide starts, after the 0.6 s delay, and the second when it
    // has ended. At 0.65 s one has run and the other has not.
    phase::slideToolOut(
        tool, 0.6f, [&] { ++started; }, [&] { ++ended; });
    seconds(0.65);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 1904.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 2);
}

// A bounce goes to the rest scale times the factor and back, 0.15 s each way. At 0.1 s the tool is
// on its way down to 0.95, and at 0.35 s it is back at exactly 1, so repeated bounces do not
// drift.
TEST_F(StageFixture, BounceEndsAtItsRestScale) {
    vel::Sprite* tool = sprite("test_tool.png", {500, 500});
    tool->runAction(fx::bounce(1.0f, 0.95f, 0.15f));
    seconds(0.1);
    EXPECT_LT(tool->getScaleX(), 1.0f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f);
    // A rest scale with unequal axes: the factor applies to both, so the peak at 0.15 s is 2.0 *
    // 1.1 = 2.2 by 1.0 * 1.1 = 1.1. A single number for both axes would distort such a node.
    tool->runAction(fx::bounce({2.0f, 1.0f}, 1.1f, 0.15f));
    seconds(0.15);
    EXPECT_NEAR(tool->getScaleX(), 2.2f, 1e-3f);
    EXPECT_NEAR(tool->getScaleY(), 1.1f, 1e-3f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 2.0f);
}

// With the default options the panel is still in place after 0.25 s, and by 0.85 s it has gone 500
// to the left, from 100 to -400. The callback has run by then, and the sound has played once.
TEST_F(StageFixture, SidePanelSlidesAwayThenCallsBack) {
    vel::Sprite* panel = sprite("test_panel.png", {100, 424});
    bool gone = false;
    common::slidePanelAway(panel, {}, [&] { gone = true; });
    seconds(0.25);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100.0f);
    seconds(0.6);
    EXPECT_NEAR(panel->getPositionX(), -400.0f, 1e-3f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(playCount(asset::kToolEntrySound), 1);
}

}  // namespace
}  // namespace closeup_test
