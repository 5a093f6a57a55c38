/*
 * Drives the laundry level through its stages for the tests, with real touches and a stepped
 * clock. Each stage method asserts the stage it starts in, makes its touch, checks the stage it
 * ends in and waits out the animation, so the methods work only in the order that toTheWash,
 * toTheLine and all call them. They keep no progress of their own: stage and positions are read
 * from the level's parts on each call. Things that are dragged go through carry, with fingerFor
 * giving the finger's place.
 */
#include "LaundryPlay.hpp"

#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/Label.hpp"
#include "vel/Sprite.hpp"

namespace laundry_test {

// The layer picks its pass from ClothMode while it is being made, so this must be set before
// createScene: pass 1 gives 0, pass 2 gives 1. The new layer is only returned; the caller stores
// it in `level`.
Phase_5* LaundryTest::openLaundry(int pass) {
    ClothMode = pass - 1;
    return openScene<Phase_5>(Phase_5::createScene());
}

vel::Vec2 LaundryPlay::world(vel::Vec2 levelPoint) const {
    return toWorld(l_, levelPoint);
}

vel::Vec2 LaundryPlay::doorPoint() const {
    // The middle of the fixed place over the door (lower-left (m + 655, 290), 250 by 100); the
    // 60 by 60 square from the finger meets it there.
    return world(common::designPoint(655.0f + 125.0f, 290.0f + 50.0f) +
                 vel::Vec2{Phase_5::machineOffset(), 0.0f});
}

// The 60 is taken off in level units, before the conversion, so the level's scale applies to it
// too: to hold a thing at level (300, 210) the finger goes to level (300, 150).
vel::Vec2 LaundryPlay::fingerFor(vel::Vec2 levelPoint) const {
    return world(levelPoint - vel::Vec2{0.0f, 60.0f});
}

bool LaundryPlay::carry(const vel::Node* item, vel::Vec2 to) {
    const vel::Vec2 from = worldCentre(item);
    // One frame must pass after the press before the level is asked whether it holds the item.
    down(from);
    frames(1);
    if (!l_->drag().held()) {
        ADD_FAILURE() << "not picked: " << item->pictureName();
        // Lifts the finger even on failure, so that the next touch starts afresh.
        up(from);
        frames(1);
        return false;
    }
    moveWhile(from, to, 8, [this] { return l_->drag().held(); });
    // Read before the finger lifts: a release ends the hold as well, and would pass for a drop on
    // the target.
    const bool dropped = !l_->drag().held();
    up(to);
    frames(1);
    return dropped;
}

void LaundryPlay::waitForStart() {
    // Covers both the opening lock, during which taps are ignored, and the basket's delayed
    // slide-in.
    seconds(1.8 + l_->table().basketDelay);
    ASSERT_EQ(parts().stage, Phase_5::kOpenDoor);
}

void LaundryPlay::openDoor() {
    ASSERT_EQ(parts().stage, Phase_5::kOpenDoor);
    tap(doorPoint());
    ASSERT_EQ(parts().stage, Phase_5::kLoading);
    seconds(0.3);
    EXPECT_EQ(parts().door->pictureName(), kDoorOpen);
}

// Clothes are counted from 1, the arrays from 0. The wait outlasts the 0.6 s flight because no
// other cloth can be picked while a drop still animates.
void LaundryPlay::loadCloth(int i) {
    vel::Sprite* cloth = parts().basketClothes[static_cast<std::size_t>(i - 1)];
    EXPECT_TRUE(carry(cloth, fingerFor(l_->doorAt(-60.0f, 10.0f)))) << "basket cloth " << i;
    EXPECT_EQ(parts().pickedIndex, i);
    seconds(0.7);  // into the drum: 0.3 s, two spins of 0.15 s
    EXPECT_TRUE(parts().drumClothes[static_cast<std::size_t>(i - 1)]->isVisible());
    EXPECT_FALSE(cloth->isVisible());
}

void LaundryPlay::loadClothes() {
    ASSERT_EQ(parts().stage, Phase_5::kLoading);
    for (int i = Phase_5::kClothes; i >= 1; --i) {
        loadCloth(i);
        // With five clothes, cloth 5 brings the count to 1 and cloth 2 to 4; the last one is
        // checked by the change of stage instead.
        if (i > 1) {
            EXPECT_EQ(parts().doneCount, Phase_5::kClothes + 1 - i);
        }
    }
    EXPECT_EQ(parts().stage, Phase_5::kCloseDoor);
    seconds(0.4);  // the basket slides out
}

void LaundryPlay::closeDoor() {
    ASSERT_EQ(parts().stage, Phase_5::kCloseDoor);
    tap(doorPoint());
    EXPECT_EQ(parts().stage, Phase_5::kOpenPowderBox);
    seconds(0.5);
    EXPECT_EQ(parts().door->pictureName(), kDoorClosed);
}

void LaundryPlay::openPowderBox() {
    ASSERT_EQ(parts().stage, Phase_5::kOpenPowderBox);
    ASSERT_FALSE(parts().powderBox->isVisible());
    tap(worldCentre(parts().powderBox));  // still invisible, and tapped all the same
    EXPECT_EQ(parts().stage, Phase_5::kPowder);
    EXPECT_TRUE(parts().powderBox->isVisible());
}

void LaundryPlay::pourPowder() {
    ASSERT_EQ(parts().stage, Phase_5::kPowder);
    // The cup is aimed 50 above the box's position, which puts the finger 60 lower, at 10 below
    // it.
    const vel::Vec2 target = parts().powderBox->getPosition() + vel::Vec2{0.0f, 50.0f};
    EXPECT_TRUE(carry(parts().powderCup, fingerFor(target)));
    seconds(4.7);  // the pour and the flight back take 4.6 s
    EXPECT_EQ(parts().stage, Phase_5::kClosePowderBox);
    EXPECT_TRUE(parts().powderCup->isVisible());
    EXPECT_EQ(parts().powderHeap->getOpacity(), 255);
}

void LaundryPlay::closePowderBox() {
    ASSERT_EQ(parts().stage, Phase_5::kClosePowderBox);
    tap(worldCentre(parts().powderBox));
    EXPECT_EQ(parts().stage, Phase_5::kKnobOn);
    EXPECT_FALSE(parts().powderBox->isVisible());
}

void LaundryPlay::knobOn() {
    ASSERT_EQ(parts().stage, Phase_5::kKnobOn);
    tap(worldCentre(parts().knob));
    EXPECT_EQ(parts().stage, Phase_5::kStart);
    EXPECT_FALSE(parts().displayCover->isVisible());
    seconds(0.8);
}

void LaundryPlay::startWash() {
    ASSERT_EQ(parts().stage, Phase_5::kStart);
    tap(worldCentre(parts().startButton));
    EXPECT_EQ(parts().stage, Phase_5::kWashing);
    EXPECT_TRUE(isPlayAreaPopupOpen);
}

void LaundryPlay::waitOutWash() {
    ASSERT_EQ(parts().stage, Phase_5::kWashing);
    // Two things end at 16 s: the drum's turns move the stage on, and the countdown's last call
    // clears the popup flag.
    seconds(16.0);
    EXPECT_EQ(parts().stage, Phase_5::kKnobOff);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    seconds(2.6);  // the clothes' cross-fade ends at 18.5 s
}

void LaundryPlay::knobOff() {
    ASSERT_EQ(parts().stage, Phase_5::kKnobOff);
    tap(worldCentre(parts().knob));
    EXPECT_EQ(parts().stage, Phase_5::kStop);
    EXPECT_TRUE(parts().displayCover->isVisible());
    seconds(0.8);
}

// The button that started the wash also stops it; the stage decides what the tap does.
void LaundryPlay::stopMachine() {
    ASSERT_EQ(parts().stage, Phase_5::kStop);
    tap(worldCentre(parts().startButton));
    EXPECT_EQ(parts().stage, Phase_5::kUnloadDoor);
    seconds(0.8);
}

void LaundryPlay::unloadDoor() {
    ASSERT_EQ(parts().stage, Phase_5::kUnloadDoor);
    tap(doorPoint());
    EXPECT_EQ(parts().stage, Phase_5::kHanging);
    for (vel::Sprite* shadow : parts().lineShadows) EXPECT_TRUE(shadow->isVisible());
    seconds(0.3);
}

void LaundryPlay::hangCloth(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    // The line cloth is hidden until its clean cloth lands, but its position already marks the
    // drop place. Afterwards the clean cloth is scaled to 0 and the line cloth stands in for it.
    vel::Sprite* place = parts().lineClothes[k];
    EXPECT_TRUE(carry(parts().cleanClothes[k], fingerFor(place->getPosition())))
        << "clean cloth " << i;
    seconds(0.35);  // the hop onto the line
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(parts().cleanClothes[k]->getScaleX(), 0.0f);
}

void LaundryPlay::hangClothes() {
    ASSERT_EQ(parts().stage, Phase_5::kHanging);
    for (int i = Phase_5::kClothes; i >= 1; --i) hangCloth(i);
    EXPECT_EQ(parts().stage, Phase_5::kDrying);
    EXPECT_TRUE(isPlayAreaPopupOpen);
}

void LaundryPlay::waitOutClock() {
    ASSERT_EQ(parts().stage, Phase_5::kDrying);
    // The clock opens in 0.5 s, ticks 18 times and ends at the 19th call (6.65 s), and the
    // basket is back 0.8 s later.
    seconds(0.5 + 6.65 + 0.8 + 0.05);
    // The wait comes to 8.0 s: 7.95 s of animation and 0.05 s, or three frames, to spare.
    EXPECT_EQ(parts().stage, Phase_5::kBasket);
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

void LaundryPlay::basketCloth(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    // Aims 50 above the basket, moved across by machineOffset, the x at which the basket layer
    // rests once it has slid in.
    const vel::Vec2 arrow =
        parts().basket->getPosition() + vel::Vec2{Phase_5::machineOffset(), 50.0f};
    EXPECT_TRUE(carry(parts().lineClothes[k], fingerFor(arrow))) << "line cloth " << i;
    seconds(0.2);
    vel::Sprite* cloth = parts().basketClothes[k];
    EXPECT_TRUE(cloth->isVisible());
    // The sprite hidden when the dirty cloth was loaded is shown again, now with the pass's clean
    // picture.
    EXPECT_EQ(cloth->pictureName(), common::numbered(l_->table().cleanClothes, i));
}

void LaundryPlay::fillBasket() {
    ASSERT_EQ(parts().stage, Phase_5::kBasket);
    for (int i = 1; i <= Phase_5::kClothes; ++i) basketCloth(i);
    EXPECT_EQ(parts().stage, Phase_5::kDone);
}

// Stops short of the start tap. A failed ASSERT leaves only the stage method it is in, and the
// later ones still run, so a test should check HasFatalFailure afterwards.
void LaundryPlay::toTheWash() {
    waitForStart();
    openDoor();
    loadClothes();
    closeDoor();
    openPowderBox();
    pourPowder();
    closePowderBox();
    knobOn();
}

void LaundryPlay::toTheLine() {
    toTheWash();
    startWash();
    waitOutWash();
    knobOff();
    stopMachine();
    unloadDoor();
}

void LaundryPlay::all() {
    toTheLine();
    hangClothes();
    waitOutClock();
    fillBasket();
}

}  // namespace laundry_test
