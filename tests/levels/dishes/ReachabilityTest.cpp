// The placeholder sizes keep every step of the dishes reachable: every item's pick point lies on
// the screen inside its own box and clear of the panel's gear, the tap's picture stands in the
// tap's rectangle, and every carried item, held as the level holds it through the real touch
// path, drops on its target with the finger on the screen at y 150 or above. The sizes are read
// through the engine from the level's own nodes (the pictures' placeholders and the scale each
// node is built at), and the targets from the level as it stands when each carry comes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "DishesPlay.hpp"
#include "Reach.hpp"
#include "common/Rects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Placeholder.hpp"

namespace dishes_test {
namespace {

using vel::testing::play::kFingers;
using vel::testing::play::kScreen;
using vel::testing::play::visibleFraction;
using vel::testing::play::worldBox;

// The box a node waiting 1024 to the right has once it has slid in.
vel::Rect slidIn(const vel::Node* n) {
    vel::Rect b = worldBox(n);
    b.origin.x -= 1024.0f;
    return b;
}

void expectPickable(const char* what, const vel::Rect& box, const vel::Rect& gear) {
    const vel::Vec2 p = box.center();
    EXPECT_TRUE(kScreen.containsPoint(p)) << what;
    EXPECT_FALSE(box.isEmpty()) << what;
    EXPECT_FALSE(gear.containsPoint(p)) << what;
}

TEST_F(DishesTest, PicturesOfTheLevelHaveTheirOwnSizes) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    vel::Placeholders& sizes = vel::Placeholders::instance();
    int checked = 0;
    for (vel::Node* n : driver->nodes()) {
        const std::string picture = n->pictureName();
        if (picture.rfind("p4_", 0) != 0) continue;
        EXPECT_NE(sizes.sizeFor(picture), vel::Placeholders::kDefaultSize) << picture;
        ++checked;
    }
    EXPECT_GE(checked, 20);
    for (const char* picture : {"p4_tap_1.png", "p4_liquid_panle_1.png", "p4_basket_clean_6.png",
                                "Spray_Shedow.png", "bubble_plate_image.png", "dishliquid.png"}) {
        EXPECT_NE(sizes.sizeFor(picture), vel::Placeholders::kDefaultSize) << picture;
    }
}

// Whether `a` is drawn over its sibling `b`.
bool drawnOver(const vel::Node* a, const vel::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

// The dishes stand in the dirty basket behind its front rim (z 3): every dish's top shows above
// the rim, and when a dish's turn comes (dishes 5 to 1, then the leftovers 6 and 7) at least half
// of it shows from under the rim and the dishes still in the basket that are drawn over it.
TEST_F(DishesTest, EveryDishShowsAboveTheBasketsFront) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    seconds(1.6);  // the dirty basket is in
    const vel::Rect front = worldBox(l->parts().basketFront);
    ASSERT_TRUE(drawnOver(l->parts().basketFront, l->parts().dish(5)));
    for (int n = 1; n <= 7; ++n) {
        EXPECT_GT(worldBox(l->parts().dish(n)).maxY(), front.maxY()) << "dish " << n;
    }
    const int turns[] = {5, 4, 3, 2, 1, 6, 7};
    for (std::size_t i = 0; i < std::size(turns); ++i) {
        const int n = turns[i];
        std::vector<vel::Rect> over = {front};
        for (std::size_t j = i + 1; j < std::size(turns); ++j) {
            const vel::Sprite* later = l->parts().dish(turns[j]);
            if (drawnOver(later, l->parts().dish(n))) over.push_back(worldBox(later));
        }
        EXPECT_GE(visibleFraction(worldBox(l->parts().dish(n)), over), 0.5f) << "dish " << n;
    }
}

TEST_F(DishesTest, EveryItemCanBePicked) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    seconds(1.6);  // the dirty basket is in
    const vel::Rect gear = worldBox(l->panel->gearButton());

    for (int n = 1; n <= 7; ++n) {
        const std::string what = "dish " + std::to_string(n);
        expectPickable(what.c_str(), worldBox(l->parts().dish(n)), gear);
    }
    expectPickable("bottle", slidIn(l->parts().bottle), gear);
    expectPickable("sponge", slidIn(l->parts().sponge), gear);
    expectPickable("basin plate", worldBox(l->parts().basinPlate), gear);
    expectPickable("tap", worldBox(l->parts().tap), gear);
    // The tap's picture stands where a touch counts as a tap on it (x 452..702, y 449..699).
    const vel::Vec2 tapAt = worldBox(l->parts().tap).center();
    EXPECT_TRUE((vel::Rect{{452, 449}, {250, 250}}).containsPoint(tapAt));
}

// Holds `item` at the centre of its box (through the real touch path), reads where the level puts
// it from the finger, and moves the finger at once to where the item's centre lands on the centre
// of `target`, kept within the finger's region; then lifts. Returns whether `dropped` held.
template <class F>
bool reachWith(vel::Node* item, const vel::Rect& target, F dropped) {
    const vel::Vec2 grab = worldCentre(item);
    down(grab);
    const vel::Vec2 held = worldCentre(item) - grab;
    const vel::Vec2 finger = vel::testing::play::clampTo(target.center() - held, kFingers);
    move(finger);
    const bool ok = dropped();
    up(finger);
    return ok;
}

vel::Rect inWorld(const Level* l, const vel::Rect& local) {
    const vel::Vec2 lo = l->convertToWorldSpace(local.origin);
    const vel::Vec2 hi =
        l->convertToWorldSpace(local.origin + vel::Vec2{local.size.width, local.size.height});
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

// Every carry of the level meets its target with the finger in its region, each target taken
// from the level as it stands at that moment: the fixed basin and pour squares, the plate dirt,
// the rack slot once the clean basket is in, and the arrow the level shows over the bin, at the
// small end of its pulse. Where the level puts the carried item from the finger (the sponge
// stands above it) is read from the held item.
TEST_F(DishesTest, EveryCarryMeetsItsTargetWithTheFingerInReach) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    seconds(1.6);  // the dirty basket is in
    vel::Sprite* dish = l->parts().dish(l->parts().dishIndex);
    EXPECT_TRUE(reachWith(dish, inWorld(l, common::designRect(383, 236, 70, 70)), [&] {
        return dish->getOpacity() == 254;
    })) << "the dish does not reach the basin";
    seconds(3.2);
    EXPECT_TRUE(reachWith(l->parts().bottle, inWorld(l, common::designRect(334, 325, 100, 100)),
                          [&] { return l->parts().bottle->getOpacity() == 254; }))
        << "the bottle does not reach the dish";
    seconds(5.5);
    EXPECT_TRUE(reachWith(l->parts().sponge, worldBox(l->parts().plateDirt), [&] {
        return l->parts().plateDirt->getOpacity() < 255;
    })) << "the sponge does not reach the dirt";
    seconds(0.6);  // flown home
    play.rub();
    play.waterOnAndOff();
    const int n = l->parts().dishIndex;
    vel::Sprite* slot = l->parts().rackSlot(n);
    EXPECT_TRUE(reachWith(l->parts().basinPlate, worldBox(slot),
                          [&] { return slot->getNumberOfRunningActions() > 0; }))
        << "the plate does not reach rack slot " << n;
    seconds(3.5);
    for (int k = 0; k < 4; ++k) play.cycle();
    ASSERT_TRUE(l->parts().dustbinPhase);

    for (int left = 0; left < 2; ++left) {
        vel::Sprite* leftover = l->parts().dish(l->parts().leftoverIndex);
        // The arrow over the bin, as the level shows it, at the small end of its pulse.
        down(worldCentre(leftover));
        ASSERT_TRUE(l->parts().leftoverHeld());
        const vel::Rect arrow = vel::testing::play::boxKeptOver(l->parts().arrow(), 60);
        ASSERT_FALSE(arrow.isEmpty());
        up(worldCentre(leftover));
        seconds(0.6);  // flown home
        EXPECT_TRUE(reachWith(leftover, arrow, [&] { return !l->parts().leftoverHeld(); }))
            << "leftover " << l->parts().leftoverIndex << " does not reach the bin";
        seconds(1.6);
    }
    EXPECT_EQ(l->parts().leftoverIndex, 8);
}

}  // namespace
}  // namespace dishes_test
