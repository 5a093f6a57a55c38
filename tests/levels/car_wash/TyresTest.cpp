// The car wash's tyre choice: the hand shows at the last stage and its tap raises the panel (a
// 0.5 s wait, then 1 s up); no thumbnail answers while the panel is below the window; a tapped
// tyre flies onto the car, swaps its tyres and offers Done, and another tyre is taken only after
// the 1 s lock; Done's place does nothing before the first landing. Done latches the end: from its
// tap no thumbnail or Done answers again (in its 0.5 s wait and its 1 s exit too), a tyre still
// flying lands without offering Done again, the record is written once, 1.5 s after the tap. A
// second completion in the same run counts again.
#include <gtest/gtest.h>

#include "CarWashFixture.hpp"
#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "vel/Layer.hpp"
#include "vel/Store.hpp"

namespace car_wash_test {
namespace {

class TyresTest : public CarWashEdgeTest {
protected:
    void SetUp() override {
        CarWashEdgeTest::SetUp();
        jumpTo(L::kTyres);
    }
    vel::Sprite* thumb(int n) const { return parts().thumbs[static_cast<std::size_t>(n - 1)]; }
    // Thumbnail n's place in the window once the panel is up.
    vel::Vec2 thumbUp(int n) const { return toWorld(level, thumb(n)->getPosition()); }
    void raise() {
        tap(worldCentre(parts().hintHand));
        seconds(1.55);
    }
};

TEST_F(TyresTest, TheHandRaisesThePanelAndNoThumbnailAnswersBelowTheWindow) {
    EXPECT_TRUE(parts().hintHand->isVisible());
    vel::Layer* panel = parts().tyres.layer();
    EXPECT_EQ(panel->getPosition(), (vel::Vec2{0, -500}));
    EXPECT_FALSE(parts().doneButton->isVisible());
    // Where the thumbnails stand once up: nothing yet.
    tap(thumbUp(1));
    EXPECT_EQ(parts().tyres.choices(), 0);
    const int entries = playCount(common::asset::kPanelEntry);
    tap(worldCentre(parts().hintHand));
    EXPECT_FALSE(parts().hintHand->isVisible());
    seconds(0.45);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries);
    tap(thumbUp(2));
    EXPECT_EQ(parts().tyres.choices(), 0) << "in the rise's wait";
    seconds(0.1);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1);
    seconds(1.0);
    EXPECT_EQ(panel->getPosition(), (vel::Vec2{0, 0}));
    tap(worldCentre(parts().hintHand));
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the hand is gone";
}

TEST_F(TyresTest, ATyreFliesOntoTheCarAndAnotherIsTakenOnlyAfterTheLock) {
    raise();
    const vel::Vec2 donePlace = worldCentre(parts().doneButton);
    tap(donePlace);
    EXPECT_FALSE(parts().tyres.leaving()) << "Done's place before any tyre: nothing";
    tap(thumbUp(4));
    seconds(0.45);
    EXPECT_FALSE(parts().doneButton->isVisible()) << "not before the tyre lands";
    EXPECT_EQ(parts().tyreOverlay->pictureName(), "CarClean_Tyre_0.png");
    tap(thumbUp(7));  // within the second's lock
    seconds(0.1);
    EXPECT_EQ(parts().tyreOverlay->pictureName(), "CarClean_Tyre_4.png");
    EXPECT_TRUE(parts().doneButton->isVisible());
    EXPECT_EQ(parts().tyres.choices(), 1);
    EXPECT_EQ(level->frame.burst->getPosition(), common::designPoint(464, 279));
    EXPECT_TRUE(parts().tyreBurst->isActive());
    seconds(0.5);
    tap(thumbUp(7));
    seconds(0.55);
    EXPECT_EQ(parts().tyreOverlay->pictureName(), "CarClean_Tyre_7.png");
    EXPECT_EQ(parts().tyre, 7);
    EXPECT_FALSE(parts().tyres.leaving());
}

TEST_F(TyresTest, DoneLatchesTheEndAndNothingAnswersAfterIt) {
    raise();
    const int completions = RateUsInt;
    tap(thumbUp(2));
    seconds(1.05);
    ASSERT_TRUE(parts().doneButton->isVisible());
    // A tyre in flight as Done is tapped.
    tap(thumbUp(5));
    const vel::Vec2 donePlace = worldCentre(parts().doneButton);
    tap(donePlace);
    EXPECT_FALSE(parts().doneButton->isVisible());
    EXPECT_TRUE(parts().tyres.leaving());
    const int choices = parts().tyres.choices();
    // Its 0.5 s wait: the thumbnails still stand where they were; the tyre lands in it.
    seconds(0.5 - 4.0 / 60);
    EXPECT_EQ(parts().tyreOverlay->pictureName(), "CarClean_Tyre_5.png") << "it landed";
    EXPECT_FALSE(parts().doneButton->isVisible()) << "without offering Done again";
    tap(thumbUp(8));
    tap(donePlace);
    EXPECT_EQ(parts().tyres.choices(), choices);
    // Its 1 s exit, still in reach for a while.
    seconds(0.3);
    tap(worldCentre(thumb(3)));
    EXPECT_EQ(parts().tyres.choices(), choices);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_13"));
    seconds(0.8);
    vel::testing::expectCompletionRecord(13, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_EQ(parts().tyres.layer()->getPosition(), (vel::Vec2{0, -500}));
    EXPECT_GT(level->panel->homeButton()->getPositionX(),
              level->panel->gearButton()->getPositionX())
        << "the menu panel opened";
    // Later taps anywhere it had nodes: nothing; the record stays single.
    tap(donePlace);
    tap(worldCentre(thumb(1)));
    tap(worldCentre(parts().hintHand));
    seconds(3.0);
    EXPECT_EQ(RateUsInt, completions + 1);
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 1);
    EXPECT_EQ(parts().tyres.choices(), choices);
}

TEST_F(TyresTest, TheLevelEndsWithItsShowerFallingFromAboveTheWindow) {
    const vel::Size win = layout::winSize();
    EXPECT_EQ(level->frame.shower->getPosition(), (vel::Vec2{win.width / 2, win.height / 2 + 500}));
    EXPECT_FALSE(level->frame.shower->isActive());
    play->chooseTyre(1);
    EXPECT_TRUE(level->frame.shower->isActive());
}

TEST_F(TyresTest, ASecondCompletionInTheSameRunCountsAgain) {
    const int completions = RateUsInt;
    play->chooseTyre(1);
    ASSERT_EQ(RateUsInt, completions + 1);
    CarCleanView* again = openLevel();
    ASSERT_NE(again, nullptr);
    level = again;
    play = std::make_unique<CarWashPlay>(again);
    jumpTo(L::kTyres);
    play->chooseTyre(2);
    EXPECT_EQ(RateUsInt, completions + 2);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_13"));
}

}  // namespace
}  // namespace car_wash_test
