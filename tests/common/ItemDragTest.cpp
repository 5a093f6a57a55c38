// The carried item's pick, hold, drop onto the target arrow, and miss back home.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/ItemDrag.hpp"

namespace {

// Follows one carried item through a drag: the pick stores its home and lifts it above the finger,
// each hold moves it and tests it against the arrow, and a release short of the arrow flies it
// home. The DragState and the home point are shared by all these calls, so a pick must come first.
class ItemDragTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        item = sprite("test_item.png", {200, 300});
        arrow = sprite("test_arrow.png", {700, 500});
        carry = {item, item, nullptr, arrow, nullptr};
    }

    vel::Sprite* item = nullptr;
    vel::Sprite* arrow = nullptr;
    common::Carry carry;
    common::DragState drag;
    vel::Vec2 home;
};

// A pick needs the point inside the item's box and no running action. With the last argument true,
// opacity 255 is also required as the takeable mark, so 254 refuses; with false the opacity is
// ignored.
TEST_F(ItemDragTest, PickNeedsTheBoxAnIdleItemAndTheTakeableMark) {
    EXPECT_TRUE(common::canPick(item, {200, 300}, drag, true));
    EXPECT_FALSE(common::canPick(item, {300, 300}, drag, true));
    item->setOpacity(254);
    EXPECT_FALSE(common::canPick(item, {200, 300}, drag, true));
    EXPECT_TRUE(common::canPick(item, {200, 300}, drag, false));
    item->setOpacity(255);
    common::blink(item);
    EXPECT_FALSE(common::canPick(item, {200, 300}, drag, true));  // it runs an action
}

TEST_F(ItemDragTest, PickHoldsTheItemAboveTheFingerAndDropsOnTheArrow) {
    common::pickItem(drag, home, carry, {200, 300}, {700, 520});
    EXPECT_TRUE(drag.held());
    EXPECT_EQ(home, (vel::Vec2{200, 300}));
    EXPECT_EQ(item->getPosition(), (vel::Vec2{200, 360}));
    EXPECT_EQ(item->getLocalZOrder(), 20);
    EXPECT_EQ(arrow->getPosition(), (vel::Vec2{700, 520}));
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);

    EXPECT_FALSE(common::holdItem(drag, carry, {400, 300}));
    EXPECT_EQ(item->getPosition(), (vel::Vec2{400, 360}));
    // The item's box (64 high, centre 60 above the finger) reaches the arrow's box at 520 - 32.
    EXPECT_TRUE(common::holdItem(drag, carry, {700, 520 - 32 - 32 - 60}));
    EXPECT_TRUE(drag.dropping());
    EXPECT_FALSE(common::holdItem(drag, carry, {0, 0}));  // no more following once dropping
}

TEST_F(ItemDragTest, AScaledArrowIsTestedWithItsCurrentBox) {
    common::pickItem(drag, home, carry, {200, 300}, {700, 520});
    arrow->setScale(0.5f);  // as it is at the low point of its pulse: 16 below its centre
    // The finger at y 411 puts the item's centre at 471 and its top at 503. The half-size arrow
    // starts at 504, one point too high; at full size it starts at 488 and is met.
    const vel::Vec2 justShort{700, 520 - 16 - 32 - 60 - 1};
    EXPECT_FALSE(common::holdItem(drag, carry, justShort));
    arrow->setScale(1.0f);
    EXPECT_TRUE(common::holdItem(drag, carry, justShort));
}

TEST_F(ItemDragTest, MissFliesHomeThenRestoresAndSettles) {
    common::pickItem(drag, home, carry, {200, 300}, {700, 520});
    common::holdItem(drag, carry, {500, 200});
    int restored = 0;
    EXPECT_TRUE(common::missItem(drag, carry, home, [&] { ++restored; }));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(drag.dropping());
    seconds(0.3);
    // The flight is still under way, so the callback has not run and the item can't be picked,
    // even with the takeable mark ignored.
    EXPECT_EQ(restored, 0);
    EXPECT_FALSE(common::canPick(item, item->getPosition(), drag, false));
    seconds(0.3);
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(drag.idle());
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_TRUE(common::canPick(item, home, drag, false));
    EXPECT_FALSE(common::missItem(drag, carry, home, nullptr));  // nothing held
}

}  // namespace
