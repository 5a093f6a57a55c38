// The oven close-up: a broken knob taken draws over everything (global z 5), also when put back;
// the door opens only from a tap in the hint hand's box, and the spray and the sponge stay out
// of reach until then; the spray's end is heard as one praise. The fridge close-up: its door
// answers after 2 s, fruit 7 goes back under the door's front, and the fourteen things come in
// two groups of seven, each thing taken only onto its own ghost, the closing tap armed by the
// fourteenth.
#include <gtest/gtest.h>

#include <string>

#include "KitchenPlay.hpp"
#include "common/Marks.hpp"
#include "common/TapTarget.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace kitchen_test {
namespace {

using O = kitchen::OvenClose;
using F = kitchen::FridgeClose;

// Starts each test with the oven close-up grown in and nothing yet done in it. `oven` only points
// at the close-up that the level holds, so it is valid no longer than the level.
class OvenTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        level = openAtCloseUp(KitchenClean::kOven);
        // Both checks are needed: the pointer is null if the level didn't open, while a failure
        // during the opening leaves it set. Either one failing in SetUp keeps the test body from
        // running.
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        oven = level->parts().ovenPopup.get();
    }
    KitchenClean* level = nullptr;
    const O* oven = nullptr;
};

TEST_F(OvenTest, ATakenKnobDrawsOverEverythingEvenPutBack) {
    KitchenPlay play(level);
    play.rubPanel(oven->parts().panel, O::kTowel);
    ASSERT_FALSE(HasFatalFailure());
    // The towel's exit and the dustbin's entry, as in ovenToDoor; the knobs are picked only after
    // that.
    seconds(2.1);
    vel::Sprite* knob = oven->parts().brokenKnobs[1];
    EXPECT_EQ(knob->getGlobalZOrder(), 0.0f);
    down(worldCentre(knob));
    frames(1);
    ASSERT_TRUE(oven->parts().knobs.holding());
    EXPECT_EQ(knob->getGlobalZOrder(), 5.0f);
    // Moves the knob away from its place but not to the dustbin, so that the release sends it
    // home.
    move(worldCentre(knob) + vel::Vec2{0, 60});
    frames(1);
    up(worldCentre(knob));
    frames(1);
    EXPECT_FALSE(oven->parts().knobs.holding());
    EXPECT_EQ(knob->getPosition(), common::designPoint(736, 348)) << "back at its place";
    EXPECT_EQ(knob->getLocalZOrder(), 0);
    // Only the local z is reset when the knob goes home. The fridge's fruits differ: their global
    // z returns to 0.
    EXPECT_EQ(knob->getGlobalZOrder(), 5.0f) << "the global z stays";
    // The untouched knob is the control: being taken is what raises the z, not the stage.
    EXPECT_EQ(oven->parts().brokenKnobs[0]->getGlobalZOrder(), 0.0f);
}

TEST_F(OvenTest, TheDoorOpensOnlyInTheHintsBoxAndTheSprayIsHeardPraisedOnce) {
    KitchenPlay play(level);
    play.ovenToDoor();
    ASSERT_FALSE(HasFatalFailure());
    // ovenToDoor leaves the door shut and waiting; the checks up to the hint hand's tap show that
    // nothing else gets past it.
    ASSERT_TRUE(oven->parts().doorTap.armed());
    ASSERT_TRUE(level->parts().hintHand->isVisible());
    // Tools 4 and 5 are out of sight and out of reach before the door opens.
    EXPECT_EQ(oven->parts().panel.tool(O::kSpray)->getScaleX(), 0.0f);
    down(toWorld(level, {942, 530}));
    frames(1);
    EXPECT_FALSE(oven->parts().panel.held());
    up(toWorld(level, {942, 530}));
    frames(1);
    // The door itself, away from the hand, does nothing.
    tap(toWorld(level, {200, 250}));
    EXPECT_TRUE(oven->parts().doorTap.armed());
    EXPECT_EQ(oven->parts().door->pictureName(), "Oven_Popup_Door_1.png");
    // The tap's effects are checked with no wait: the door's picture, the parked hand and the new
    // tool index all change with the tap itself. Only the tools' growing in takes time.
    tap(worldCentre(level->parts().hintHand));
    EXPECT_FALSE(oven->parts().doorTap.armed());
    EXPECT_EQ(oven->parts().door->pictureName(), "Oven_Popup_Door_2.png");
    EXPECT_EQ(level->parts().hintHand->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->parts().popupToolIndex, O::kSpray);
    seconds(0.6);
    // A lower bound, because the pulse keeps changing the scale. The waiting sponge doesn't pulse,
    // so its scale can be compared exactly.
    EXPECT_GT(oven->parts().panel.tool(O::kSpray)->getScaleX(), 0.85f) << "grown in, pulsing";
    EXPECT_FLOAT_EQ(oven->parts().panel.tool(O::kSponge)->getScaleX(), 1.0f);
    EXPECT_EQ(oven->parts().panel.tool(O::kSponge)->getOpacity(), common::kGhost) << "waits at 150";

    // The mist runs while the spray is held, and its loop with it.
    down(worldCentre(oven->parts().panel.tool(O::kSpray)));
    frames(1);
    ASSERT_TRUE(oven->parts().panel.held());
    EXPECT_TRUE(oven->parts().spray->isActive());
    EXPECT_TRUE(effectPlaying(kSprayLoop));
    // Letting go before any rubbing stops the mist and its loop but leaves the spray unfinished,
    // so rubPanel can pick it up again below.
    up(worldCentre(oven->parts().panel.tool(O::kSpray)));
    frames(1);
    EXPECT_FALSE(oven->parts().spray->isActive());
    EXPECT_FALSE(effectPlaying(kSprayLoop));
    // Taken just before the rubbing so that earlier praises don't count: with 3 before, the total
    // has to be 5 afterwards.
    const int before = praises();
    play.rubPanel(oven->parts().panel, O::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(praises(), before + 2) << "two praises are started";
    EXPECT_TRUE(praisePlaying()) << "the second is heard";
    EXPECT_FALSE(effectPlaying(kSprayLoop));
    EXPECT_FALSE(oven->parts().spray->isActive());
}

// Starts each test with the fridge close-up open and its two-second wait already over, since
// openFridge lets 2.1 s pass; the door answers the first tap.
class FridgeTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        level = openAtCloseUp(KitchenClean::kFridge);
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        fridge = level->parts().fridgePopup.get();
    }
    KitchenClean* level = nullptr;
    const F* fridge = nullptr;
};

// Uses the plain fixture, because FridgeTest would arm and tap the fridge before the test could
// look at it.
TEST_F(KitchenTest, TheRoomsFridgeAnswersOnlyOnceTheOvenHasArmedIt) {
    KitchenClean* level = openLevel();
    ASSERT_NE(level, nullptr);
    // A plain rectangle in the room: origin (802, 453), 80 by 50, its edges included.
    const common::TapTarget& fridge = level->parts().fridgeTap;
    // The middle of the rectangle, so a miss here can only come from the tap not being armed.
    EXPECT_EQ(fridge.hitAt({842, 478}), 0) << "not before the oven's end arms it";
    level->armFridgeTap();
    // Two opposite corners: 802 + 80 = 882 and 453 + 50 = 503. Both count as hits, while x = 801,
    // one point left of the edge, doesn't.
    EXPECT_EQ(fridge.hitAt({802, 453}), 1);
    EXPECT_EQ(fridge.hitAt({882, 503}), 1);
    EXPECT_EQ(fridge.hitAt({801, 470}), 0);
}

TEST_F(FridgeTest, TheThingsComeInTwoGroupsOfSeven) {
    KitchenPlay play(level);
    play.fridgeToThings();
    ASSERT_FALSE(HasFatalFailure());
    for (std::size_t k = 0; k < 14; ++k) {
        vel::Sprite* thing = fridge->parts().things[k];
        // Indices 0 to 6 are the first group, shown and takeable; 7 to 13 must be neither yet. The
        // messages print k + 1, counting the things from 1.
        const bool first = k < 7;
        EXPECT_EQ(thing->isVisible(), first) << k + 1;
        EXPECT_EQ(common::isTakeable(thing), first) << k + 1;
    }
    auto held = [this] { return fridge->parts().carry.holding(); };
    // A thing held over another's ghost stays in the hand, and home again at a release.
    down(worldCentre(fridge->parts().things[0]));
    frames(1);
    ASSERT_TRUE(held());
    // Thing 0 is carried to ghost 1, the wrong one. It has to stay held there, and the release has
    // to restore its place and its z and leave its own ghost hidden.
    const vel::Vec2 other = worldCentre(fridge->parts().ghosts[1]);
    move(other);
    frames(1);
    EXPECT_TRUE(held()) << "only its own ghost takes it";
    up(other);
    frames(1);
    EXPECT_EQ(fridge->parts().things[0]->getPosition(), common::designPoint(112, 561));
    EXPECT_EQ(fridge->parts().things[0]->getLocalZOrder(), 10);
    EXPECT_FALSE(fridge->parts().ghosts[0]->isVisible());

    for (std::size_t k = 0; k < 7; ++k) {
        play.carryOnto(fridge->parts().things[k], fridge->parts().ghosts[k], {0, 0}, held);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(fridge->parts().carry.placed(), static_cast<int>(k) + 1);
        // Left out after the seventh thing, because that drop is what brings the second group in.
        if (k < 6) {
            EXPECT_FALSE(fridge->parts().things[7]->isVisible()) << "the second group waits";
        }
    }
    EXPECT_TRUE(fridge->parts().things[7]->isVisible());
    // The last thing is already takeable before it has grown in, so the whole group is released at
    // once and not one by one.
    EXPECT_TRUE(common::isTakeable(fridge->parts().things[13]));
    EXPECT_FALSE(fridge->parts().closeTap.armed());
    // The closing point is tapped too early on purpose: with seven things placed, the door has to
    // stay open.
    tap(toWorld(level, {780, 511}));
    EXPECT_EQ(fridge->parts().door->pictureName(), "Fridge_Popup_Door_Open.png") << "not yet";
    seconds(1.1);  // the second group grows in
    for (std::size_t k = 7; k < 14; ++k) {
        play.carryOnto(fridge->parts().things[k], fridge->parts().ghosts[k], {0, 0}, held);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(fridge->parts().carry.placed(), 14);
    EXPECT_TRUE(fridge->parts().closeTap.armed());
    EXPECT_TRUE(level->parts().hintHand->isVisible());
    tap(toWorld(level, {780, 511}));
    EXPECT_FALSE(fridge->parts().closeTap.armed());
    EXPECT_EQ(fridge->parts().door->pictureName(), "Fridge_Popup_Door_Close.png");
    tap(toWorld(level, {780, 511}));  // once only
    // Brackets the closing: the close-up is still open 2.3 s after the tap and closed by 2.6 s.
    // The completion record is still missing then and is there by 3.6 s, the time
    // KitchenPlay::fridge waits.
    seconds(2.3);
    EXPECT_TRUE(fridge->isOpen());
    EXPECT_FALSE(level->parts().frost->isVisible());
    seconds(0.3);
    EXPECT_FALSE(fridge->isOpen());
    EXPECT_EQ(level->parts().frost->pictureName(), "KClean_FreezDirt_2.png");
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_9"));
    seconds(1.0);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_9"));
    EXPECT_EQ(playCount("ending particle.mp3"), 1);
}

TEST_F(KitchenTest, TheFridgesDoorWaitsTwoSecondsAndAnswersOnce) {
    KitchenClean* level = openLevel();
    ASSERT_NE(level, nullptr);
    seconds(0.1);
    // Puts the level at the oven's stage without playing it, so the fridge is still unarmed and
    // the first tap must leave the stage alone.
    level->frame.stages.jumpTo(KitchenClean::kOven);
    tap(toWorld(level, {842, 478}));
    EXPECT_EQ(level->stage(), KitchenClean::kOven) << "not before the oven's end arms it";
    level->armFridgeTap();
    tap(toWorld(level, {842, 478}));
    ASSERT_EQ(level->stage(), KitchenClean::kFridge);
    // A second tap on the same point while the close-up is opening; the call count shows that it
    // didn't start the stage again.
    tap(toWorld(level, {842, 478}));
    EXPECT_EQ(level->frame.stages.calls(), 1) << "the fridge's, once";
    const F* fridge = level->parts().fridgePopup.get();
    // The two waits lie on either side of the 2 s limit: the tap after 1.5 s is ignored, and the
    // one after a further 0.6 s, at about 2.1 s, opens the door.
    seconds(1.5);
    EXPECT_TRUE(level->parts().hintHand->isVisible()) << "the hint over the door";
    tap(toWorld(level, {521, 378}));
    EXPECT_EQ(fridge->parts().door->pictureName(), "Fridge_Popup_Door_Close.png") << "before 2 s";
    seconds(0.6);
    tap(toWorld(level, {521, 378}));
    EXPECT_EQ(fridge->parts().door->pictureName(), "Fridge_Popup_Door_Open.png");
    EXPECT_EQ(fridge->parts().door->getLocalZOrder(), 0) << "under the dirts and the fruits";
    EXPECT_FALSE(level->parts().hintHand->isVisible());
    // The third tap at the door. The opening sound has played once in all, so neither the early
    // tap nor this one set it off.
    tap(toWorld(level, {521, 378}));
    EXPECT_EQ(playCount("Washing mashine door open.mp3"), 1) << "it answers once";
}

TEST_F(FridgeTest, FruitSevenGoesBackUnderTheDoorsFront) {
    tap(toWorld(level, {521, 378}));
    // Index 6 is fruit 7. The door has only just been opened, so the press comes before the
    // dustbin is in and must pick nothing.
    down(worldCentre(fridge->parts().fruits[6]));
    frames(1);
    EXPECT_FALSE(fridge->parts().waste.holding()) << "the fruits wait for the dustbin";
    up(worldCentre(fridge->parts().fruits[6]));
    seconds(1.1);
    vel::Sprite* fruit = fridge->parts().fruits[6];
    EXPECT_EQ(fruit->getLocalZOrder(), 6);
    down(worldCentre(fruit));
    frames(1);
    ASSERT_TRUE(fridge->parts().waste.holding());
    EXPECT_EQ(fruit->getGlobalZOrder(), 20.0f);
    // Released without a move, so the fruit goes back instead of being binned. Its local z comes
    // back as 5, not the 6 it had before.
    up(worldCentre(fruit));
    frames(1);
    EXPECT_EQ(fruit->getLocalZOrder(), 5) << "under the door's front";
    EXPECT_EQ(fruit->getGlobalZOrder(), 0.0f);
    // The same pick and release with the first fruit returns it to 6, so the lower z belongs to
    // fruit 7 and not to every fruit put back.
    vel::Sprite* other = fridge->parts().fruits[0];
    down(worldCentre(other));
    frames(1);
    up(worldCentre(other));
    frames(1);
    EXPECT_EQ(other->getLocalZOrder(), 6);
}

}  // namespace
}  // namespace kitchen_test
