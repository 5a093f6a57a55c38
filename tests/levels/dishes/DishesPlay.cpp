/*
 * Plays the dish-washing level by touch, one step per method. A step makes its gesture, waits
 * slightly longer than the animations it sets off, then checks the state that the next step starts
 * from, so the steps work only in the order cycle() and all() give them. Five cycles take a dish
 * each from basket to basin to rack; the two leftovers then go to the bin.
 */
#include "DishesPlay.hpp"

#include "common/InputLock.hpp"
#include "shell/LevelTable.hpp"

namespace dishes_test {

// Each touch helper runs one frame after the event, so the level has updated before the caller
// reads its state.
void down(vel::Vec2 p) {
    vel::testing::play::down(p);
    frames(1);
}

void move(vel::Vec2 p) {
    vel::testing::play::move(p);
    frames(1);
}

void up(vel::Vec2 p) {
    vel::testing::play::up(p);
    frames(1);
}

vel::Vec2 basinPoint() {
    return {387, 236};
}

vel::Vec2 pourPoint() {
    return {384, 375};
}

vel::Vec2 rubPoint() {
    return {387, 176};
}

// Looks the slot up in the running scene, so the dishes level must already be open.
vel::Vec2 rackPoint(int n) {
    return worldCentre(runningLayer<Level>()->parts().rackSlot(n));
}

vel::Vec2 binPoint(Level* l) {
    return worldCentre(l->parts().arrow());
}

// ---- the steps ----------------------------------------------------------------------------

void DishesPlay::dishToBasin() {
    ASSERT_EQ(l_->parts().washStep, dishes::kWashIdle);
    vel::Sprite* dish = l_->parts().dish(l_->parts().dishIndex);
    // A dish with an action still running has not settled, and its centre would be a moving
    // target.
    ASSERT_EQ(dish->getNumberOfRunningActions(), 0u)
        << "dish " << l_->parts().dishIndex << " not in";
    ASSERT_TRUE(carry(worldCentre(dish), basinPoint(), [&] { return dish->getOpacity() == 254; }))
        << "dish " << l_->parts().dishIndex << " not dropped";
    EXPECT_FALSE(l_->parts().dishHeld());
    seconds(3.2);  // the basket leaves and the bottle comes in (3.1 s)
    EXPECT_TRUE(l_->parts().basinPlate->isVisible());
    EXPECT_EQ(l_->parts().plateDirt->getOpacity(), 255);
    EXPECT_EQ(l_->parts().bottle->getOpacity(), 255);
    EXPECT_EQ(l_->parts().bottle->getNumberOfRunningActions(), 0u);
}

void DishesPlay::pourSoap() {
    ASSERT_TRUE(carry(worldCentre(l_->parts().bottle), pourPoint(), [&] {
        return l_->parts().bottle->getOpacity() == 254;
    })) << "no pour";
    seconds(5.5);  // the pour, the bottle's way out and the sponge's entry (5.45 s)
    EXPECT_EQ(l_->parts().sponge->getOpacity(), 255);
    EXPECT_EQ(l_->parts().sponge->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(l_->parts().exitStep, 2);
}

// Returns the number of moves the sponge needed. Its checks are all EXPECT, because gtest's ASSERT
// macros cannot be used in a function that returns a value.
int DishesPlay::rub() {
    down(worldCentre(l_->parts().sponge));
    EXPECT_TRUE(l_->parts().spongeHeld());
    int moves = 0;
    // The level itself ends the hold once the dirt is worn down; the cap of 400 keeps a sponge
    // that never lets go from looping forever. The finger alternates between x 387 and 388, so
    // each move differs from the one before.
    while (l_->parts().spongeHeld() && moves < 400) {
        move(rubPoint() + vel::Vec2{static_cast<float>(moves % 2), 0.0f});
        ++moves;
    }
    up(rubPoint());
    EXPECT_EQ(l_->parts().plateDirt->getOpacity(), 50);
    seconds(0.5);  // the sponge slides out and the tap is readied (0.4 s)
    EXPECT_EQ(l_->parts().washStep, dishes::kTapReady);
    return moves;
}

void DishesPlay::waterOnAndOff() {
    ASSERT_EQ(l_->parts().washStep, dishes::kTapReady);
    tap(worldCentre(l_->parts().tap));
    ASSERT_EQ(l_->parts().washStep, dishes::kWaterOn);
    seconds(4.0);
    ASSERT_EQ(l_->parts().washStep, dishes::kTapToStop);
    tap(worldCentre(l_->parts().tap));
    ASSERT_EQ(l_->parts().washStep, dishes::kPlateReady);
    // The plate reads 254 until the clean basket has arrived and 255 after it, so plateToRack()
    // must follow this wait.
    EXPECT_EQ(l_->parts().basinPlate->getOpacity(), 254);
    seconds(1.6);  // the clean basket comes in (1.5 s)
    EXPECT_EQ(l_->parts().basinPlate->getOpacity(), 255);
}

void DishesPlay::plateToRack() {
    // Both values are read before the carry, since the level changes them once the plate lands.
    const int n = l_->parts().dishIndex;
    const int cleaned = l_->parts().cleanedCount;
    vel::Sprite* slot = l_->parts().rackSlot(n);
    ASSERT_TRUE(carry(worldCentre(l_->parts().basinPlate), rackPoint(n),
                      [&] { return slot->getNumberOfRunningActions() > 0; }))
        << "plate " << n << " not in the rack";
    seconds(0.5);
    EXPECT_EQ(l_->parts().cleanedCount, cleaned + 1);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_FALSE(l_->parts().basinPlate->isVisible());
    if (l_->parts().cleanedCount < 5) {
        // Added to the 0.5 s above, this makes 3.5 s against the 3.4 s needed; the last plate's
        // branch makes 3.8 s against 3.7 s.
        seconds(3.0);  // the clean basket out, the dirty one back with the next dish (3.4 s)
        EXPECT_EQ(l_->parts().dishIndex, n - 1);
        EXPECT_EQ(l_->parts().washStep, dishes::kWashIdle);
    } else {
        seconds(3.3);  // the dirty basket back (3.4 s) and the dustbin in (3.7 s)
        EXPECT_TRUE(l_->parts().dustbinPhase);
        EXPECT_EQ(l_->parts().dishIndex, 1);
    }
}

void DishesPlay::cycle() {
    dishToBasin();
    pourSoap();
    EXPECT_EQ(rub(), 155);
    waterOnAndOff();
    plateToRack();
}

void DishesPlay::leftover() {
    ASSERT_TRUE(l_->parts().dustbinPhase);
    const int n = l_->parts().leftoverIndex;
    vel::Sprite* dish = l_->parts().dish(n);
    // The input lock marks the landing in the bin. It is still on when this returns, so the caller
    // has to wait it out before the next leftover.
    ASSERT_TRUE(carry(worldCentre(dish), binPoint(l_),
                      [&] { return common::isInputLocked(l_->parts().background); }))
        << "leftover " << n << " not binned";
    EXPECT_FALSE(l_->parts().leftoverHeld());
}

void DishesPlay::all() {
    seconds(1.6);  // the dirty basket comes in (1.5 s)
    for (int k = 0; k < 5; ++k) cycle();
    leftover();
    seconds(1.6);  // the first leftover falls and the input lock ends
    EXPECT_EQ(l_->parts().leftoverIndex, 7);
    leftover();
}

// ---- fixture ------------------------------------------------------------------------------

Level* DishesTest::openDishes() {
    return openScene<Level>(createLevelScene(4));
}

}  // namespace dishes_test
