// The placeholder sizes keep every step of the dishes reachable: every item's pick point lies on
// the screen inside its own box and clear of the panel's gear, the tap's picture stands in the
// tap's rectangle, and every carried item meets its target with the finger on the screen at
// y 150 or above. The sizes are read through the engine from the level's own nodes (the pictures'
// placeholders and the scale each node is built at).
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
    const vel::Rect front = worldBox(l->basketFront);
    ASSERT_TRUE(drawnOver(l->basketFront, l->dish(5)));
    for (int n = 1; n <= 7; ++n) {
        EXPECT_GT(worldBox(l->dish(n)).maxY(), front.maxY()) << "dish " << n;
    }
    const int turns[] = {5, 4, 3, 2, 1, 6, 7};
    for (std::size_t i = 0; i < std::size(turns); ++i) {
        const int n = turns[i];
        std::vector<vel::Rect> over = {front};
        for (std::size_t j = i + 1; j < std::size(turns); ++j) {
            const vel::Sprite* later = l->dish(turns[j]);
            if (drawnOver(later, l->dish(n))) over.push_back(worldBox(later));
        }
        EXPECT_GE(visibleFraction(worldBox(l->dish(n)), over), 0.5f) << "dish " << n;
    }
}

TEST_F(DishesTest, EveryItemCanBePickedAndCarriedToItsTarget) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    seconds(1.6);  // the dirty basket is in
    const vel::Rect gear = worldBox(l->panel->gearButton());

    for (int n = 1; n <= 7; ++n) {
        const std::string what = "dish " + std::to_string(n);
        expectPickable(what.c_str(), worldBox(l->dish(n)), gear);
    }
    expectPickable("bottle", slidIn(l->bottle), gear);
    expectPickable("sponge", slidIn(l->sponge), gear);
    expectPickable("basin plate", worldBox(l->basinPlate), gear);
    expectPickable("tap", worldBox(l->tap), gear);
    // The tap's picture stands where a touch counts as a tap on it (x 452..702, y 449..699).
    const vel::Vec2 tapAt = worldBox(l->tap).center();
    EXPECT_TRUE((vel::Rect{{452, 449}, {250, 250}}).containsPoint(tapAt));

    // The dish's centre on the basin.
    const vel::Vec2 basin = basinPoint();
    EXPECT_GE(basin.y, 150.0f);
    EXPECT_TRUE(common::rectsMeet({basin, {80, 80}}, common::designRect(383, 236, 70, 70)));
    // The bottle's box, centred on the finger, over the square above the dish.
    const vel::Size bottle = l->bottle->getBoundingBox().size;
    const vel::Vec2 pour = pourPoint();
    EXPECT_GE(pour.y, 150.0f);
    EXPECT_TRUE(common::rectsMeet({pour - vel::Vec2{bottle.width / 2, bottle.height / 2}, bottle},
                                  common::designRect(334, 325, 100, 100)));
    // The sponge, 60 above the finger, on the dirt.
    const vel::Vec2 rub = rubPoint();
    EXPECT_GE(rub.y, 150.0f);
    EXPECT_TRUE(common::rectsMeet({rub + vel::Vec2{0, 60}, {100, 100}},
                                  common::rectFromCentre(l->plateDirt, {100, 100})));
    // The plate on each rack slot once the clean basket is in.
    for (int n = 1; n <= 5; ++n) {
        const vel::Vec2 slot = slidIn(l->rackSlot(n)).center();
        EXPECT_TRUE(kScreen.containsPoint(slot)) << "rack slot " << n;
        EXPECT_GE(slot.y, 150.0f) << "rack slot " << n;
    }
    // A leftover's rectangle on the arrow over the bin.
    l->arrow()->setPosition({80, 575});
    const vel::Rect arrow = worldBox(l->arrow());
    EXPECT_FALSE(arrow.isEmpty());
    EXPECT_TRUE(kScreen.containsPoint(arrow.center()));
    EXPECT_GE(arrow.center().y, 150.0f);
    EXPECT_TRUE(common::rectsMeet({arrow.center(), {100, 100}}, arrow));
}

}  // namespace
}  // namespace dishes_test
