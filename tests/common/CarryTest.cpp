// Carried items: the pick (armed item or first under the finger), the hold and the drop onto the
// target arrow, the miss back home with what the pick changed put back, and one hand per family.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "common/Marks.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

// Two overlapping items and one family that carries them with two arrows. A finger at x 185 is
// over item 1 only, at 245 over item 2 only and at 215 over both; the tests choose their item by
// these points.
class CarryTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        arrows.create(layer, 2);
        one = sprite("test_item.png", {200, 300});
        two = sprite("test_item.png", {230, 300});  // overlaps one
        stand = sprite("test_stand.png", layout::kParkingPoint);
        // A draw order set apart from the held one (20) and the dropped one (1), so a test can
        // tell that it was put back.
        layer->reorderChild(one, 5);
        // Arrow 2 is the one that marks the target. Arrow 1 belongs to item 1 and is shown above
        // it while it rests.
        carry.setup({layer, &arrows, 2, nullptr, {.dropSound = common::asset::kDustbinDrop}});
        carry.setItems({{one, nullptr, 1, {0, 50}, "test_item_held.png"}, {two, stand, 0}});
        carry.targetAt = [](int) { return vel::Vec2{700, 520}; };
        // Items are numbered from 1, so 0 in these two fields means that the callback has not run.
        carry.onDrop = [this](int k) { dropped = k; };
        carry.onHome = [this](int k) { home = k; };
    }

    // The 150 is the lowest height a finger counts at: a touch below it is raised to it before the
    // item is lifted above the finger.
    bool down(vel::Vec2 p) { return carry.began(Finger(p, TouchPhase::Began, layer, 150)); }
    void move(vel::Vec2 p) { carry.moved(Finger(p, TouchPhase::Moved, layer, 150)); }
    void up(vel::Vec2 p) { carry.ended(Finger(p, TouchPhase::Ended, layer, 150)); }

    common::ArrowPool arrows;
    common::CarriedItems carry;
    vel::Sprite* one = nullptr;
    vel::Sprite* two = nullptr;
    vel::Sprite* stand = nullptr;
    int dropped = 0;
    int home = 0;
};

TEST_F(CarryTest, PickTakesTheFirstItemUnderTheFingerThatIsStillAndTakeable) {
    EXPECT_FALSE(down({600, 600}));
    // A used item is passed over, so the point that lies on both items goes to the second.
    common::markUsed(one);
    EXPECT_TRUE(down({215, 300})) << "item 2 under the finger too";
    EXPECT_EQ(carry.current(), 2);
    EXPECT_TRUE(carry.drag().held());
    EXPECT_FALSE(down({215, 300})) << "one hand: no second pick while holding";
}

TEST_F(CarryTest, AnArmedFamilyTakesOnlyItsArmedItem) {
    // Arming one item refuses the others, even where a finger is over them alone.
    carry.arm(2);
    EXPECT_FALSE(down({185, 300})) << "only item 1 is under this finger";
    EXPECT_TRUE(down({215, 300}));
    EXPECT_EQ(carry.current(), 2);
}

TEST_F(CarryTest, PickHoldsTheItemAboveTheFingerAndDropsOnTheArrow) {
    ASSERT_TRUE(down({200, 300}));
    EXPECT_EQ(carry.home(), (vel::Vec2{200, 300}));
    // The item is held 60 above the finger, so a pick at y 300 puts it at 360. Its home stays the
    // place it was taken from.
    EXPECT_EQ(one->getPosition(), (vel::Vec2{200, 360}));
    EXPECT_EQ(one->getLocalZOrder(), 20);
    EXPECT_EQ(one->pictureName(), "test_item_held.png");
    EXPECT_FALSE(arrows.at(1)->isVisible());
    EXPECT_EQ(arrows.at(2)->getPosition(), (vel::Vec2{700, 520}));
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);

    move({400, 300});
    EXPECT_EQ(one->getPosition(), (vel::Vec2{400, 360}));
    EXPECT_EQ(dropped, 0);
    // The item's top (its centre 60 above the finger) reaches the bottom of the arrow's box.
    vel::Sprite* arrow = arrows.at(2);
    // The arrow pulses; stopping it keeps its box as it is measured for the next lines.
    arrow->stopAllActions();
    // The height of the item's centre at which its top edge meets the arrow's lower edge. The
    // finger has to be 60 below that.
    const float reach = arrow->getBoundingBox().minY() - one->getBoundingBox().size.height / 2;
    move({700, reach - 60});
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(carry.drag().dropping());
    EXPECT_EQ(one->getLocalZOrder(), 1);
    EXPECT_FALSE(arrows.at(2)->isVisible());
    EXPECT_EQ(playCount(common::asset::kDustbinDrop), 1);
    EXPECT_FALSE(carry.holding()) << "moves and the release no longer come to it";
    // The family stays in its dropping state until the level calls this, and only then is it idle
    // again.
    carry.settle();
    EXPECT_TRUE(carry.drag().idle());
}

TEST_F(CarryTest, APulsingArrowIsTestedWithItsCurrentBox) {
    ASSERT_TRUE(down({200, 300}));
    vel::Sprite* arrow = arrows.at(2);
    arrow->stopAllActions();
    arrow->setScale(0.3f);  // as it stands at the low point of a pulse
    const float half = one->getBoundingBox().size.height / 2;
    // One unit short of contact at the small scale. At 0.6 the arrow's box reaches lower, so the
    // same finger position now touches it.
    const vel::Vec2 justShort{700, arrow->getBoundingBox().minY() - half - 60 - 1};
    move(justShort);
    EXPECT_EQ(dropped, 0);
    arrow->setScale(0.6f);
    move(justShort);
    EXPECT_EQ(dropped, 1);
}

TEST_F(CarryTest, MissFliesHomeThenPutsBackWhatThePickChanged) {
    const int z = one->getLocalZOrder();
    ASSERT_TRUE(down({200, 300}));
    move({500, 200});
    up({500, 200});
    EXPECT_FALSE(arrows.at(2)->isVisible());
    EXPECT_TRUE(carry.drag().dropping());
    // The flight home takes longer than 0.3 s and is over by 0.6 s. The callback, the draw order
    // and the picture belong to its end, not to the release.
    seconds(0.3);
    EXPECT_EQ(home, 0);
    EXPECT_FALSE(down(one->getPosition())) << "not again during the flight";
    seconds(0.3);
    EXPECT_EQ(home, 1);
    EXPECT_TRUE(carry.drag().idle());
    EXPECT_EQ(one->getPosition(), (vel::Vec2{200, 300}));
    EXPECT_EQ(one->getLocalZOrder(), z);
    EXPECT_EQ(one->pictureName(), "test_item.png");
    EXPECT_TRUE(arrows.at(1)->isVisible());
    // The item's home at (200, 300) plus the offset (0, 50) given in SetUp.
    EXPECT_EQ(arrows.at(1)->getPosition(), (vel::Vec2{200, 350}));
}

TEST_F(CarryTest, AStandInIsCarriedAndParkedAgainOnceHome) {
    ASSERT_TRUE(down({245, 300}));
    EXPECT_EQ(carry.current(), 2);
    EXPECT_FALSE(two->isVisible());
    EXPECT_EQ(stand->getPosition(), (vel::Vec2{245, 360}));
    up({245, 300});
    seconds(0.6);
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(stand->getPosition(), layout::kParkingPoint);
}

TEST_F(CarryTest, ARetiredItemIsNeverTakenAgain) {
    carry.retire(1);
    EXPECT_FALSE(down({185, 300})) << "only item 1 is under this finger";
    EXPECT_TRUE(down({215, 300}));
    EXPECT_EQ(carry.current(), 2);
}

// Without arrows the reached callback decides the drop. No move here goes beyond x 600, so the
// release is a miss.
TEST_F(CarryTest, AFamilyWithoutATargetArrowDropsByItsOwnTest) {
    common::CarriedItems dish;
    dish.setup({layer,
                nullptr,
                0,
                nullptr,
                {.heldOffset = {0, 0},
                 .homeSeconds = 0.3f,
                 .homeSound = common::asset::kToolEntrySound,
                 .settleDelay = 0.3f}});
    dish.setItems({{one}});
    dish.reached = [](int, const vel::Node* n) { return n->getPositionX() > 600; };
    ASSERT_TRUE(dish.began(Finger({200, 300}, TouchPhase::Began, layer, 150)));
    dish.moved(Finger({500, 300}, TouchPhase::Moved, layer, 150));
    dish.ended(Finger({500, 300}, TouchPhase::Ended, layer, 150));
    // The sound is counted after one frame of the flight, not directly after the release.
    frames(1);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), 1) << "the flight home has its sound";
    // The flight takes 0.3 s and the settle delay another 0.3 s: at 0.35 s the item is home but
    // the family is busy, at 0.65 s it is idle.
    seconds(0.35);
    EXPECT_EQ(one->getPosition(), (vel::Vec2{200, 300}));
    EXPECT_FALSE(dish.drag().idle()) << "busy a while longer once home";
    seconds(0.3);
    EXPECT_TRUE(dish.drag().idle());
}

TEST_F(CarryTest, AnItemCanDropOnATargetOfTheLevelsOwnAndJumpBackHome) {
    vel::Sprite* target = sprite("test_target.png", layout::kParkingPoint);
    target->setVisible(false);
    common::CarriedItems junk;
    // The last argument is a target sprite of the level's own, shown at targetAt during the hold
    // and hidden on release. A homeSeconds of 0 puts the item back within the release itself, with
    // no frame needed.
    junk.setup({layer,
                nullptr,
                0,
                nullptr,
                {.heldOffset = {0, 40}, .fingerFloor = 100, .heldZ = 2, .homeSeconds = 0},
                target});
    junk.setItems({{one}});
    junk.targetAt = [](int) { return vel::Vec2{700, 520}; };
    ASSERT_TRUE(junk.began(Finger({200, 300}, TouchPhase::Began, layer, 150)));
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->getPosition(), (vel::Vec2{700, 520}));
    junk.moved(Finger({200, 20}, TouchPhase::Moved, layer, 150));
    // The finger at y 20 is raised to 100 and the item held 40 above it, which gives 140; the 150
    // passed with the finger does not apply.
    EXPECT_EQ(one->getPosition(), (vel::Vec2{200, 140})) << "its own finger floor of 100";
    junk.ended(Finger({200, 20}, TouchPhase::Ended, layer, 150));
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(one->getPosition(), (vel::Vec2{200, 300})) << "back home at once";
    EXPECT_TRUE(junk.drag().idle());
}

TEST_F(CarryTest, AnItemMarkedInHandIsFreeAgainAtItsDropAndOnceHome) {
    common::CarriedItems marked;
    marked.setup({layer,
                  nullptr,
                  0,
                  nullptr,
                  {.needs = common::pick::kInBox, .marksInHand = true, .homeSeconds = 0.3f}});
    marked.setItems({{one}, {two, stand}});
    marked.reached = [](int, const vel::Node* n) { return n->getPositionX() > 600; };
    int tagAtDrop = -1;
    // The tag is read inside the callback, as the mark has to be gone before the level's own drop
    // code runs and not just afterwards.
    marked.onDrop = [&](int k) { tagAtDrop = marked.item(k).item->getTag(); };
    // These three hide the fixture's helpers of the same names, so that the touches go to this
    // family.
    auto down = [&](vel::Vec2 p) { return marked.began(Finger(p, TouchPhase::Began, layer, 150)); };
    auto move = [&](vel::Vec2 p) { marked.moved(Finger(p, TouchPhase::Moved, layer, 150)); };
    auto up = [&](vel::Vec2 p) { marked.ended(Finger(p, TouchPhase::Ended, layer, 150)); };

    // A miss: in hand all the way home, free once there.
    ASSERT_TRUE(down({185, 300}));
    EXPECT_TRUE(common::isInHand(one));
    move({500, 300});
    up({500, 300});
    seconds(0.2);
    EXPECT_TRUE(common::isInHand(one)) << "still in hand while it flies home";
    seconds(0.15);
    EXPECT_EQ(one->getTag(), common::kFree);

    // A drop: free by the time the level's drop runs.
    ASSERT_TRUE(down({185, 300}));
    move({700, 300});
    EXPECT_EQ(tagAtDrop, common::kFree);
    EXPECT_EQ(one->getTag(), common::kFree);
    // Ends the drop, so that the family can take the next item.
    marked.settle();

    // A stand-in is carried; the item it stands for is the one marked.
    marked.retire(1);
    ASSERT_TRUE(down({245, 300}));
    EXPECT_TRUE(common::isInHand(two));
    EXPECT_FALSE(common::isInHand(stand)) << "its stand-in is not";
    up({245, 300});
    seconds(0.35);
    EXPECT_EQ(two->getTag(), common::kFree);
}

TEST_F(CarryTest, AFamilyThatDoesNotMarkLeavesTheItemsTagAlone) {
    // A tag the level uses for its own purpose must survive the pick and the flight home.
    one->setTag(7);
    ASSERT_TRUE(down({185, 300}));
    EXPECT_EQ(one->getTag(), 7);
    up({185, 300});
    seconds(0.6);
    EXPECT_EQ(one->getTag(), 7);
}

TEST_F(CarryTest, LastFirstTakesTheTopmostOfOverlappingItems) {
    common::CarriedItems pile;
    // With nothing required of the items, only the search order decides. The fixture's family
    // looks at item 1 first; this one starts from the end.
    pile.setup({layer, nullptr, 0, nullptr, {.needs = {false, false, false}, .lastFirst = true}});
    pile.setItems({{one}, {two}});
    ASSERT_TRUE(pile.began(Finger({215, 300}, TouchPhase::Began, layer, 150)));
    EXPECT_EQ(pile.current(), 2) << "both under the finger: the last is looked at first";
    pile.ended(Finger({215, 300}, TouchPhase::Ended, layer, 150));
    // Gives the first item time to fly home, as no pick is accepted before that.
    seconds(0.6);
    ASSERT_TRUE(pile.began(Finger({185, 300}, TouchPhase::Began, layer, 150)));
    EXPECT_EQ(pile.current(), 1) << "only item 1 there";
}

TEST_F(CarryTest, ABlinkOfItsOwnFadesToItsLowOpacity) {
    common::CarriedItems line;
    line.setup({layer,
                nullptr,
                0,
                nullptr,
                {.needs = {false, false, false}, .look = common::blinkLook(200)}});
    line.setItems({{one}});
    ASSERT_TRUE(line.began(Finger({185, 300}, TouchPhase::Began, layer, 150)));
    // The blink takes 9 frames down to the low opacity and 9 back up, so a full round is 18
    // frames.
    frames(9);
    EXPECT_EQ(one->getOpacity(), 200);
    frames(9);
    EXPECT_EQ(one->getOpacity(), 255);
}

// Items in a sub-layer scaled and moved inside the level; the stand-in in the level layer.
TEST_F(CarryTest, AStandInOfTheLevelFollowsTheLevelPointAndFliesHomeToTheItemsPlace) {
    vel::Layer* basket = vel::Layer::create();
    layer->addChild(basket);
    basket->setScaleX(0.8f);
    basket->setPositionX(100.0f);
    vel::Sprite* cloth = sprite("test_item.png", {300, 200}, basket);
    vel::Sprite* held = sprite("test_stand.png", layout::kParkingPoint);
    common::CarriedItems load;
    load.setup({basket, nullptr, 0, nullptr, {.needs = {false, false, true}}, nullptr, true});
    load.setItems({{cloth, held}});
    // The cloth stands at 100 + 512 + 0.8 x (300 - 512) = 442.4 in the level layer.
    const vel::Vec2 world = basket->convertToWorldSpace(cloth->getPosition());
    EXPECT_NEAR(world.x, 442.4f, 1e-3f);
    ASSERT_TRUE(load.began(Finger(world, TouchPhase::Began, layer, 150)));
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_NEAR(held->getPositionX(), 442.4f, 1e-3f) << "at the level point, not the basket's";
    // The cloth's height of 200 plus the lift of 60; the basket is scaled and moved only along x.
    EXPECT_NEAR(held->getPositionY(), 260.0f, 1e-3f);
    load.moved(Finger({600, 100}, TouchPhase::Moved, layer, 150));
    // The finger at y 100 is raised to 150, and the lift of 60 gives 210.
    EXPECT_EQ(held->getPosition(), (vel::Vec2{600, 210})) << "the level's floor, then the lift";
    EXPECT_NEAR(load.home().x, 442.4f, 1e-3f);
    load.ended(Finger({600, 100}, TouchPhase::Ended, layer, 150));
    seconds(0.25);
    // A quarter second is half of the 0.5 s flight, so x is (600 + 442.4) / 2 = 521.2. The flight
    // aims at the cloth's place as seen in the level.
    EXPECT_NEAR(held->getPositionX(), (600.0f + 442.4f) / 2, 0.01f) << "half way to the cloth";
    seconds(0.3);
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_EQ(held->getPosition(), layout::kParkingPoint);
    // The cloth was only hidden, so it keeps its position within the basket.
    EXPECT_EQ(cloth->getPosition(), (vel::Vec2{300, 200}));
}

}  // namespace
