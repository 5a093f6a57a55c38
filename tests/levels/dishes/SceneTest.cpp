// The level as it is created: its analytics call, its panel, where every node waits, the dirty
// basket coming in, the input lock's absence, and the back key.
#include <gtest/gtest.h>

#include "DishesPlay.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"

namespace dishes_test {
namespace {

// The number of calls recorded before the level opens is kept, so calls made earlier do not
// matter: opening must add exactly two, the screen at index before and the event right after it.
TEST_F(DishesTest, CreationSendsItsAnalyticsAndStartsTheFirstCycle) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    const std::size_t before = analytics->calls().size();
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    const auto calls = analytics->calls();
    // Fatal, because the checks below index up to before + 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls[before], (plat::AnalyticsCall{.op = "screen", .name = "PlateCleanView"}));
    EXPECT_EQ(
        calls[before + 1],
        (plat::AnalyticsCall{.op = "event",
                             .name = "Level4",
                             .params = {{"item_id", "Lid.4"}, {"item_name", "PlateCleanView"}}}));

    // The cycle starts at dish 5 with nothing cleaned, and the leftovers start at 6, the first of
    // the two dishes that lie under the others.
    EXPECT_EQ(l->parts().dishIndex, 5);
    EXPECT_EQ(l->parts().exitStep, 1);
    EXPECT_EQ(l->parts().entryStep, 1);
    EXPECT_EQ(l->parts().washStep, dishes::kWashIdle);
    EXPECT_EQ(l->parts().cleanedCount, 0);
    EXPECT_EQ(l->parts().leftoverIndex, 6);
    EXPECT_FALSE(l->parts().dustbinPhase);
    EXPECT_FLOAT_EQ(CustomScaleX, 0.8f);
    EXPECT_FLOAT_EQ(CustomScaleY, 1.3f);

    // The panel: z 10, the layout x-scale, shifted left by 2 x I5_Width.
    EXPECT_EQ(l->panel->getParent(), l);
    EXPECT_EQ(l->panel->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(l->panel->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(l->panel->getPositionX(), -88.0f);
}

TEST_F(DishesTest, NodesWaitOffTheScreenAndTheDirtyBasketComesIn) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->parts().background->pictureName(), "p4_bg.png");
    EXPECT_FLOAT_EQ(l->parts().bottle->getPositionX(), 1817.0f);
    EXPECT_FLOAT_EQ(l->parts().sponge->getPositionX(), 1810.0f);
    EXPECT_FLOAT_EQ(l->parts().cleanBasketBack->getPositionX(), 1834.0f);
    EXPECT_FLOAT_EQ(l->parts().cleanBasketFront->getPositionX(), 1834.0f);
    EXPECT_FLOAT_EQ(l->parts().rackSlot(5)->getPositionX(), 1923.0f);
    EXPECT_FLOAT_EQ(l->parts().binLayer->getPositionX(), -1024.0f);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(l->parts().rackSlot(n)->isVisible());
        EXPECT_FLOAT_EQ(l->parts().rackSlot(n)->getRotation(), -90.0f);
        // Slot 1 gets z 5 and slot 5 gets z 1, so a lower-numbered slot is drawn over a higher
        // one.
        EXPECT_EQ(l->parts().rackSlot(n)->getLocalZOrder(), 6 - n);
    }
    EXPECT_FALSE(l->parts().basinPlate->isVisible());
    EXPECT_FALSE(l->parts().arrow()->isVisible());
    EXPECT_EQ(l->parts().arrow()->getLocalZOrder(), 100);
    // These nodes are hidden by opacity, not by the visible flag as the slots, the basin plate and
    // the arrow are; setVisible(true) alone would not show them.
    EXPECT_EQ(l->parts().foams[0]->getOpacity(), 0);
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 0);
    EXPECT_EQ(l->parts().basinWater->getOpacity(), 0);
    // Dishes 6 and 7 lie under the five to be washed.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(l->parts().dish(n)->getLocalZOrder(), 2);
    EXPECT_EQ(l->parts().dish(6)->getLocalZOrder(), 1);
    EXPECT_EQ(l->parts().dish(7)->getLocalZOrder(), 1);
    // The dirt is a child of its dish, so it moves along with the dish.
    EXPECT_EQ(l->parts().dirtOverlays[0]->getParent(), l->parts().dish(1));
    // Only the sponge's bubbles run from the start.
    EXPECT_TRUE(l->parts().spongeBubbles->isActive());
    EXPECT_FALSE(l->parts().burst->isActive());
    EXPECT_FALSE(l->parts().shower->isActive());
    EXPECT_FALSE(l->parts().tapWater->isActive());
    EXPECT_FALSE(l->parts().rubBubbles[0]->isActive());

    // A dish still sliding in cannot be taken.
    seconds(1.0);
    // The centre is read at this moment, one second into the slide, so the finger really lands on
    // the moving dish and the refusal is not a miss.
    tap(worldCentre(l->parts().dish(5)));
    EXPECT_FALSE(l->parts().dishHeld());
    seconds(0.5);
    EXPECT_EQ(playCount("Tool Entry & Exit 1.mp3"), 1);
    EXPECT_EQ(l->parts().dish(5)->getPosition(), (vel::Vec2{785, 368}));
    EXPECT_EQ(l->parts().dirtyBasket->getPosition(), (vel::Vec2{814, 312}));
    seconds(1.0);  // then the hint shows the way from the basket to the basin
    // The hint is recognised by its running actions, not by a position, which changes while it
    // plays.
    EXPECT_GT(l->parts().hand.sprite()->getNumberOfRunningActions(), 0u);
    // Pressed and not lifted, so that the dish is still held for the checks that follow.
    down(worldCentre(l->parts().dish(5)));
    EXPECT_TRUE(l->parts().dishHeld());
    EXPECT_TRUE(l->parts().arrow()->isVisible());
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{387, 282}));
    // Taking the dish ends the hint: the hand is shrunk to nothing in x.
    EXPECT_EQ(l->parts().hand.sprite()->getScaleX(), 0.0f);
}

TEST_F(DishesTest, OnlyTheDishOfTheCycleCanBeTaken) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    // Just past the 1.5 s slide, so a refused tap here cannot be put down to a dish still on its
    // way.
    seconds(1.6);
    // A point on dish 6 that dish 5 does not cover, and one on dish 1 below dish 5.
    ASSERT_FALSE(l->parts().dish(5)->getBoundingBox().containsPoint({860, 260}));
    // Both boxes are checked first, or a tap that met no dish at all would pass this test as well.
    ASSERT_TRUE(l->parts().dish(6)->getBoundingBox().containsPoint({860, 260}));
    tap({860, 260});
    EXPECT_FALSE(l->parts().dishHeld());
    EXPECT_FALSE(l->parts().leftoverHeld());
    ASSERT_FALSE(l->parts().dish(5)->getBoundingBox().containsPoint({793, 280}));
    tap({793, 280});
    EXPECT_FALSE(l->parts().dishHeld());
    EXPECT_EQ(playCount("Tap Button.mp3"), 0);
}

TEST_F(DishesTest, BackKeyDoesNothing) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    // Long enough for the entry sound to have played, so that after the clearing below any effect
    // must come from the back key.
    seconds(2.0);
    driver->clearAudioCalls();
    driver->back();
    frames(2);
    EXPECT_EQ(runningLayer<Level>(), l);
    EXPECT_TRUE(driver->playedEffects().empty());
}

TEST_F(DishesTest, PraiseLadderOdds) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    driver->clearAudioCalls();
    // The five odds add up to 1 (30 + 15 + 3 + 2 + 10 sixtieths). With 12000 draws about 6000,
    // 3000, 600, 400 and 2000 are expected, and each tolerance is more than four standard
    // deviations wide, so chance alone rarely fails the test.
    constexpr int kDraws = 12000;
    for (int i = 0; i < kDraws; ++i) l->play_vocal();
    const auto share = [&](const char* clip) {
        return static_cast<double>(playCount(clip)) / kDraws;
    };
    EXPECT_NEAR(share("amzing.mp3"), 1.0 / 2, 0.02);
    EXPECT_NEAR(share("GOOD_JOB.mp3"), 1.0 / 4, 0.02);
    EXPECT_NEAR(share("owsome.mp3"), 1.0 / 20, 0.01);
    EXPECT_NEAR(share("perfect.mp3"), 1.0 / 30, 0.01);
    EXPECT_NEAR(share("Well_Done.mp3"), 1.0 / 6, 0.015);
    // Each praise stops the one before.
    int stops = 0;
    for (const vel::AudioCall& c : driver->audioCalls()) stops += c.op == "stopEffect" ? 1 : 0;
    // The first praise has none before it to stop, hence one less than the draws; a stop sent for
    // it too is accepted.
    EXPECT_GE(stops, kDraws - 1);
}

}  // namespace
}  // namespace dishes_test
