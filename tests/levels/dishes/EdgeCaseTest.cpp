// The level's edges: where each rectangle test starts and stops counting, the foam's opacity
// held at 255, the rub's count and sound, the plate that cannot be picked during its flight into
// the rack, the leftovers' order, and the input lock over all three touch handlers.
#include <gtest/gtest.h>

#include <vector>

#include "DishesPlay.hpp"
#include "common/InputLock.hpp"

namespace dishes_test {
namespace {

// Plays the first cycle up to the sponge's arrival.
void toSponge(DishesPlay& play) {
    seconds(1.6);
    play.dishToBasin();
    play.pourSoap();
}

// Plays the first cycle up to the rinsed plate, ready to be carried to the rack.
void toRinsedPlate(DishesPlay& play) {
    toSponge(play);
    play.rub();
    play.waterOnAndOff();
}

// Holds the sponge and rubs `moves` times on the dish.
void rubMoves(Level* l, int moves) {
    for (int i = 0; i < moves && l->parts().spongeHeld(); ++i) {
        move(rubPoint() + vel::Vec2{static_cast<float>(i % 2), 0.0f});
    }
}

TEST_F(DishesTest, DishDropCountsWhileItsCentreIsWithinReachOfTheBasin) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    seconds(1.6);
    down(worldCentre(l->parts().dish(5)));
    ASSERT_TRUE(l->parts().dishHeld());
    // Just outside each edge of the range x 303..453, y 156..306: still held.
    const vel::Vec2 outside[] = {{302.5f, 230}, {453.5f, 230}, {380, 155.5f}, {380, 306.5f}};
    for (vel::Vec2 p : outside) {
        move(p);
        EXPECT_TRUE(l->parts().dishHeld()) << p.x << ", " << p.y;
    }
    move({303, 156});  // the corner: edges that touch count
    EXPECT_FALSE(l->parts().dishHeld());
    EXPECT_EQ(l->parts().dish(5)->getOpacity(), 254);
    up({303, 156});
}

TEST_F(DishesTest, BottlePoursAsSoonAsItsBoxMeetsTheSquareOverTheDish) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    seconds(1.6);
    play.dishToBasin();
    down(worldCentre(l->parts().bottle));
    ASSERT_TRUE(l->parts().bottleHeld());
    const float halfWidth = l->parts().bottle->getBoundingBox().size.width / 2.0f;
    move({334.0f - halfWidth - 0.5f, 375});
    EXPECT_TRUE(l->parts().bottleHeld());
    EXPECT_FALSE(l->parts().bottleShadow->isVisible());
    move({334.0f - halfWidth, 375});
    EXPECT_FALSE(l->parts().bottleHeld());
    up({334.0f - halfWidth, 375});
    // The pour: the bottle's picture alternates and the drops fall three times.
    seconds(3.5);
    EXPECT_EQ(playCount("drop2.mp3"), 3);
    EXPECT_EQ(l->parts().bottle->pictureName(), "p4_liquid_panle.png");
    EXPECT_EQ(l->parts().sponge->getNumberOfRunningActions(), 1u);  // on its way in
    seconds(2.0);
    EXPECT_EQ(l->parts().sponge->getPosition(), (vel::Vec2{786, 302}));
    EXPECT_FLOAT_EQ(l->parts().soapPuddle->getScaleX(), 1.3f);
}

TEST_F(DishesTest, RubCountsOnlyWhileTheSpongeIsWithin100OfTheDirt) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    down(worldCentre(l->parts().sponge));
    ASSERT_TRUE(l->parts().spongeHeld());
    // The sponge stands 60 above the finger; the dirt's centre is (387, 236).
    move({487.5f, 176});
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 255);
    move({487, 176});
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 254);
    move({387, 276.5f});
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 254);
    move({387, 275.9f});
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 253);
    // A finger below y 150 rubs as if at 150: the sponge at y 210.
    move({387, 100});
    EXPECT_FLOAT_EQ(l->parts().sponge->getPositionY(), 210.0f);
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 252);
}

TEST_F(DishesTest, RubTakes155StepsWithTheSoundAtMostOncePer1_3Seconds) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    down(worldCentre(l->parts().sponge));
    rubMoves(l, 154);
    EXPECT_TRUE(l->parts().spongeHeld());
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 101);
    EXPECT_EQ(l->parts().soapPuddle->getOpacity(), 101);
    EXPECT_NEAR(l->parts().soapPuddle->getScaleX(), 1.3f - 154 * 0.005f, 0.001f);
    EXPECT_TRUE(l->parts().rubBubblesRunning);
    rubMoves(l, 1);
    EXPECT_FALSE(l->parts().spongeHeld());
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 50);
    EXPECT_EQ(l->parts().soapPuddle->getOpacity(), 0);
    EXPECT_EQ(l->parts().sponge->getOpacity(), 254);
    EXPECT_FALSE(l->parts().rubBubblesRunning);
    EXPECT_FALSE(l->parts().rubBubbles[0]->isActive());
    // 155 frames: at 0 s and 1.3 s, not a third time.
    EXPECT_EQ(playCount("soap rub.mp3"), 2);
    up(rubPoint());
    seconds(0.5);
    EXPECT_EQ(l->parts().washStep, dishes::kTapReady);
    EXPECT_TRUE(l->parts().arrow()->isVisible());
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{597, 663}));
}

TEST_F(DishesTest, FoamOpacityRisesToFullAndStaysThere) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    down(worldCentre(l->parts().sponge));
    std::vector<int> seen;
    while (l->parts().spongeHeld() && seen.size() < 200) {
        rubMoves(l, 1);
        seen.push_back(l->parts().foams[0]->getOpacity());
        EXPECT_EQ(l->parts().foams[1]->getOpacity(), l->parts().foams[0]->getOpacity());
    }
    ASSERT_EQ(seen.size(), 155u);
    EXPECT_EQ(seen[126], 254);  // 127 steps of 2
    EXPECT_EQ(seen[127], 255);  // where an 8-bit sum would wrap to 0
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << i;
    EXPECT_EQ(seen.back(), 255);
    // Then it breathes between 225 and 255 until the rinse.
    up(rubPoint());
    seconds(1.0);
    EXPECT_GE(l->parts().foams[0]->getOpacity(), 225);
    EXPECT_LT(l->parts().foams[0]->getOpacity(), 255);
}

TEST_F(DishesTest, TapCountsWithinItsRectanglesEdges) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    play.rub();
    ASSERT_EQ(l->parts().washStep, dishes::kTapReady);
    // The touch point must lie in x 452..702 and y 449..699.
    const vel::Vec2 outside[] = {{451.5f, 550}, {702.5f, 550}, {600, 448.5f}, {600, 699.5f}};
    for (vel::Vec2 p : outside) {
        tap(p);
        EXPECT_EQ(l->parts().washStep, dishes::kTapReady) << p.x << ", " << p.y;
    }
    tap({452, 449});
    ASSERT_EQ(l->parts().washStep, dishes::kWaterOn);
    EXPECT_EQ(l->parts().tap->pictureName(), "p4_tap_1.png");
    EXPECT_TRUE(l->parts().tapWater->isActive());
    // While the water runs the tap takes no tap; from 4 s on, one stops it.
    seconds(3.9);
    tap({600, 600});
    EXPECT_EQ(l->parts().washStep, dishes::kWaterOn);
    seconds(0.1);
    ASSERT_EQ(l->parts().washStep, dishes::kTapToStop);
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{587, 638}));
    for (vel::Vec2 p : outside) {
        tap(p);
        EXPECT_EQ(l->parts().washStep, dishes::kTapToStop) << p.x << ", " << p.y;
    }
    tap({702, 699});
    EXPECT_EQ(l->parts().washStep, dishes::kPlateReady);
    EXPECT_EQ(l->parts().tap->pictureName(), "p4_tap.png");
    EXPECT_FALSE(l->parts().tapWater->isActive());
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 0);  // rinsed
    EXPECT_EQ(l->parts().basinWater->getOpacity(), 255);
}

TEST_F(DishesTest, PlateCannotBePickedWhileTheCleanBasketComesIn) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    play.rub();
    tap(worldCentre(l->parts().tap));
    seconds(4.0);
    tap(worldCentre(l->parts().tap));
    ASSERT_EQ(l->parts().washStep, dishes::kPlateReady);
    seconds(1.3);
    tap(worldCentre(l->parts().basinPlate));
    EXPECT_FALSE(l->parts().plateHeld());
    seconds(0.3);
    down(worldCentre(l->parts().basinPlate));
    EXPECT_TRUE(l->parts().plateHeld());
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{835, 552}));
}

TEST_F(DishesTest, PlateInItsFlightToTheRackCannotBePickedAgainSoEachDishCountsOnce) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toRinsedPlate(play);
    ASSERT_EQ(l->parts().dishIndex, 5);
    down(worldCentre(l->parts().basinPlate));
    move(rackPoint(5));
    ASSERT_FALSE(l->parts().plateHeld());  // dropped on slot 5
    up(rackPoint(5));
    // Mid-flight, a new touch on the plate takes nothing and a drag from it drops nothing.
    frames(6);
    const int tapsBefore = playCount("Tap Button.mp3");
    down(worldCentre(l->parts().basinPlate));
    EXPECT_FALSE(l->parts().plateHeld());
    EXPECT_EQ(playCount("Tap Button.mp3"), tapsBefore);
    move(rackPoint(5));
    up(rackPoint(5));
    seconds(4.0);
    EXPECT_EQ(l->parts().cleanedCount, 1);
    EXPECT_EQ(l->parts().dishIndex, 4);
    EXPECT_EQ(l->parts().cleanBasketBack->pictureName(), "p4_basket_clean_1.png");
    EXPECT_FALSE(l->parts().rackSlot(4)->isVisible());
    // The next cycle plays on with dish 4 into slot 4.
    play.cycle();
    EXPECT_EQ(l->parts().cleanedCount, 2);
    EXPECT_TRUE(l->parts().rackSlot(4)->isVisible());
    EXPECT_EQ(l->parts().dishIndex, 3);
}

// The rinsed plate's flight into the rack: a move to the slot with a 200-high hop on top of it,
// all along the 0.4 s.
TEST_F(DishesTest, RinsedPlateHopsTwoHundredOnItsWayIntoTheRack) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toRinsedPlate(play);
    down(worldCentre(l->parts().basinPlate));
    // Dropped within reach of slot 5 but off its centre, so that the flight both moves and hops.
    move(rackPoint(5) + vel::Vec2{-80.0f, -60.0f});
    ASSERT_FALSE(l->parts().plateHeld());
    const vel::Vec2 from = l->touches.point();  // where the plate was let go
    const vel::Vec2 to = l->parts().rackSlot(5)->getPosition();
    ASSERT_GT((to - from).length(), 50.0f);
    constexpr int kFlight = 24;  // 0.4 s; the move above took the first frame
    for (int k = 1; k < kFlight; ++k) {
        const float t = static_cast<float>(k) / kFlight;
        const vel::Vec2 line = from + (to - from) * t;
        const vel::Vec2 p = l->parts().basinPlate->getPosition();
        EXPECT_NEAR(p.x, line.x, 0.05f) << "frame " << k;
        EXPECT_NEAR(p.y - line.y, 800.0f * t * (1.0f - t), 0.05f) << "frame " << k;
        frames(1);
    }
    EXPECT_NEAR(l->parts().basinPlate->getPositionX(), to.x, 0.01f);
    EXPECT_NEAR(l->parts().basinPlate->getPositionY(), to.y, 0.01f);
    EXPECT_FALSE(l->parts().basinPlate->isVisible());
}

TEST_F(DishesTest, LeftoversGoInTheirOrderAndEachDropLocksForOneAndAHalfSeconds) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    seconds(1.6);
    for (int k = 0; k < 5; ++k) play.cycle();
    ASSERT_TRUE(l->parts().dustbinPhase);
    // Dish 7 first does nothing; a point on it that dish 6 does not cover.
    const vel::Vec2 onSeven{790, 230};
    ASSERT_TRUE(l->parts().dish(7)->getBoundingBox().containsPoint(onSeven));
    ASSERT_FALSE(l->parts().dish(6)->getBoundingBox().containsPoint(onSeven));
    tap(onSeven);
    EXPECT_FALSE(l->parts().leftoverHeld());

    play.leftover();
    EXPECT_TRUE(common::isInputLocked(l->parts().background));
    seconds(1.2);
    down(worldCentre(l->parts().dish(7)));
    EXPECT_FALSE(l->parts().leftoverHeld());  // still locked
    up(worldCentre(l->parts().dish(7)));
    seconds(0.4);
    EXPECT_EQ(l->parts().leftoverIndex, 7);
    EXPECT_FALSE(common::isInputLocked(l->parts().background));
    EXPECT_EQ(playCount("put in dust bin.mp3"), 1);
    down(worldCentre(l->parts().dish(7)));
    EXPECT_TRUE(l->parts().leftoverHeld());
}

TEST_F(DishesTest, InputLockHoldsOffAllThreeTouchHandlers) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    toSponge(play);
    down(worldCentre(l->parts().sponge));
    rubMoves(l, 10);
    ASSERT_EQ(l->parts().plateDirt->getOpacity(), 245);
    common::lockInput(l->parts().background, 0.5f);
    const vel::Vec2 spongeAt = l->parts().sponge->getPosition();
    rubMoves(l, 10);  // moves are ignored: no rub, the sponge stays
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 245);
    EXPECT_EQ(l->parts().sponge->getPosition(), spongeAt);
    up({650, 420});  // and so is the release: the sponge is still in hand
    EXPECT_TRUE(l->parts().spongeHeld());
    seconds(0.55);
    down(rubPoint());  // a new finger goes on rubbing with the sponge still in hand
    rubMoves(l, 10);
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 235);
}

}  // namespace
}  // namespace dishes_test
