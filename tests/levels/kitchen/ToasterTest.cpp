// The toaster close-up: the swipe rule (more than 50 points, downwards, measured from where the
// touch began), a rejected swipe that leaves the slice in hand so that the next touch anywhere
// may complete it, and the parts that wait for their turn (the broken switch for the towel's
// exit, the fitted switch for its tint, the dirty slice for the press).
#include <gtest/gtest.h>

#include "KitchenPlay.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace kitchen_test {
namespace {

using T = kitchen::ToasterClose;

TEST(ToasterSwipe, CountsOnlyMoreThanFiftyPointsDownwards) {
    struct Case {
        vel::Vec2 end;
        bool swipe;
    };
    const vel::Vec2 s{500, 400};
    const Case cases[] = {
        {{500, 349}, true},   // 51 straight down
        {{500, 350}, false},  // exactly 50
        {{500, 460}, false},  // upwards
        {{560, 400}, false},  // sideways, not below
        {{540, 365}, true},   // 53 down and across
        {{530, 399}, false},  // below by 1, but only 30 away
        {{600, 399}, true},   // 100 away and below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(T::isSwipe(s, c.end), c.swipe) << c.end.x << ", " << c.end.y;
    }
}

class ToasterTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        level = openAtCloseUp(KitchenClean::kToaster);
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        toaster = level->parts().toasterPopup.get();
    }
    KitchenClean* level = nullptr;
    const T* toaster = nullptr;
};

TEST_F(ToasterTest, ASwipeAcceptedOnARetryBesideTheSliceHidesTheDragHint) {
    KitchenPlay play(level);
    play.toasterToSwipe();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* slice = toaster->parts().breadGhost;
    const vel::Vec2 from = worldCentre(slice);
    drag(from, from - vel::Vec2{0, 20}, 3);  // too short: the hint comes back
    frames(1);
    ASSERT_TRUE(level->parts().dragHint->isVisible());
    const vel::Vec2 beside = toWorld(level, {200, 600});
    drag(beside, beside - vel::Vec2{0, 60}, 3);
    frames(1);
    ASSERT_EQ(level->parts().toaster->pictureName(), "KClean_Toaster_2.png") << "accepted";
    EXPECT_FALSE(level->parts().dragHint->isVisible());
}

TEST_F(ToasterTest, ARejectedSwipeKeepsTheSliceInHandForTheNextTouch) {
    KitchenPlay play(level);
    play.toasterToSwipe();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* slice = toaster->parts().breadGhost;
    ASSERT_TRUE(common::isTakeable(slice));
    EXPECT_TRUE(level->parts().dragHint->isVisible());
    const vel::Vec2 from = worldCentre(slice);

    // Upwards: rejected, the hint back, the slice kept in hand.
    drag(from, from + vel::Vec2{0, 80}, 3);
    frames(1);
    EXPECT_EQ(slice->getTag(), common::kInHand);
    EXPECT_TRUE(level->parts().dragHint->isVisible());
    EXPECT_TRUE(common::isTakeable(slice));
    // Exactly 50 down: rejected too (the window shows the layer 0.8 across, not up).
    drag(from, from - vel::Vec2{0, 50}, 3);
    frames(1);
    EXPECT_EQ(slice->getTag(), common::kInHand);
    EXPECT_EQ(level->parts().toaster->pictureName(), "KClean_Toaster_1.png");
    // The next touch anywhere, far from the slice, that ends more than 50 below its start.
    const vel::Vec2 elsewhere = toWorld(level, {200, 600});
    drag(elsewhere, elsewhere - vel::Vec2{0, 60}, 3);
    frames(1);
    EXPECT_EQ(slice->getTag(), common::kFree);
    EXPECT_EQ(slice->getOpacity(), common::kUsed);
    EXPECT_EQ(level->parts().toaster->pictureName(), "KClean_Toaster_2.png") << "set at the swipe";
    seconds(0.55);
    EXPECT_LT(slice->getPositionY(), 364.0f) << "into the slot, 100 down";
    seconds(2.6);
    EXPECT_FALSE(toaster->isOpen());
    EXPECT_TRUE(common::isTakeable(level->parts().oven));
    EXPECT_EQ(level->parts().popupToolIndex, T::kBread) << "left at 3; the oven sets it to 1";
}

TEST_F(ToasterTest, EachPartWaitsForItsTurn) {
    KitchenPlay play(level);
    auto junkHeld = [this] { return toaster->parts().junk.holding(); };
    // The broken switch is not taken before the towel's exit has ended.
    down(worldCentre(toaster->parts().brokenSwitch));
    frames(1);
    EXPECT_FALSE(junkHeld());
    up(worldCentre(toaster->parts().brokenSwitch));
    frames(1);
    play.rubPanel(toaster->parts().panel, T::kTowel);
    ASSERT_FALSE(HasFatalFailure());
    seconds(0.9);
    down(worldCentre(toaster->parts().brokenSwitch));
    frames(1);
    EXPECT_FALSE(junkHeld()) << "the exit is still under way";
    up(worldCentre(toaster->parts().brokenSwitch));
    seconds(0.2);
    EXPECT_TRUE(common::isTakeable(toaster->parts().brokenSwitch));
    // Released short of the arrow: back in place with ring 1 over it, and only there.
    down(worldCentre(toaster->parts().brokenSwitch));
    frames(1);
    ASSERT_TRUE(junkHeld());
    move(worldCentre(toaster->parts().brokenSwitch) + vel::Vec2{-100, 0});
    frames(1);
    up(worldCentre(toaster->parts().brokenSwitch));
    frames(1);
    seconds(0.3);
    EXPECT_EQ(toaster->parts().brokenSwitch->getPosition(), common::designPoint(636, 291));
    // Ring 1 blinks over it (shown, then blinking); no ring over the dirty slice (254).
    EXPECT_GT(level->frame.rings.at(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->frame.rings.at(1)->getPosition(), common::designPoint(636, 291));
    EXPECT_EQ(level->frame.rings.at(2)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(level->frame.rings.at(2)->isVisible());
    play.carryOnto(toaster->parts().brokenSwitch, level->frame.arrow, {0, 35}, junkHeld);
    seconds(0.7);
    EXPECT_EQ(level->parts().popupToolIndex, T::kSwitch);

    // The new switch fitted: tappable only after its tint.
    down(worldCentre(toaster->parts().panel.tool(T::kSwitch)));
    frames(1);
    move(play.fingerFor(toaster->parts().switchGhost->getPosition(), {0, 30}));
    frames(1);
    ASSERT_TRUE(toaster->parts().panel.finished(T::kSwitch));
    up(play.fingerFor(toaster->parts().switchGhost->getPosition(), {0, 30}));
    frames(1);
    seconds(0.5);
    tap(worldCentre(toaster->parts().switchGhost));
    EXPECT_EQ(toaster->parts().switchGhost->getPositionY(), 291.0f) << "not yet the switch";
    seconds(0.6);
    tap(worldCentre(toaster->parts().switchGhost));
    // The dirty slice answers 1.5 s after the press.
    seconds(1.3);
    down(worldCentre(toaster->parts().dirtyBread));
    frames(1);
    EXPECT_FALSE(junkHeld());
    up(worldCentre(toaster->parts().dirtyBread));
    seconds(0.3);
    EXPECT_TRUE(common::isTakeable(toaster->parts().dirtyBread));
    EXPECT_EQ(toaster->parts().dirtyBread->getPosition(), common::designPoint(496, 463))
        << "jumped up";
}

}  // namespace
}  // namespace kitchen_test
