// Level 4 played from its creation to its completion record through the real touch path: five
// dishes through the whole cycle, then the two leftovers into the dustbin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DishesPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"

namespace dishes_test {
namespace {

TEST_F(DishesTest, PlaysThroughToTheCompletionRecord) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    const int completionsBefore = RateUsInt;
    DishesPlay play(l);

    seconds(1.6);
    std::vector<std::string> backs;
    std::vector<std::string> fronts;
    for (int k = 0; k < 5; ++k) {
        const int n = l->parts().dishIndex;
        EXPECT_EQ(n, 5 - k);
        play.cycle();
        if (HasFatalFailure()) return;
        // Dish n went into rack slot n, which stays shown.
        EXPECT_TRUE(l->parts().rackSlot(n)->isVisible());
        EXPECT_EQ(l->parts().cleanedCount, k + 1);
        backs.push_back(l->parts().cleanBasketBack->pictureName());
        fronts.push_back(l->parts().cleanBasketFront->pictureName());
    }
    EXPECT_EQ(backs, (std::vector<std::string>{"p4_basket_clean_1.png", "p4_basket_clean_2.png",
                                               "p4_basket_clean_3.png", "p4_basket_clean_4.png",
                                               "p4_basket_clean_5.png"}));
    EXPECT_EQ(fronts, (std::vector<std::string>{"p4_basket_clean_2.png", "p4_basket_clean_3.png",
                                                "p4_basket_clean_4.png", "p4_basket_clean_5.png",
                                                "p4_basket_clean_6.png"}));
    EXPECT_EQ(l->parts().washStep, dishes::kPlateReady);  // kept after the fifth dish
    EXPECT_TRUE(l->parts().plateCarry.retired(1));        // plate drags are off for good
    EXPECT_EQ(l->parts().basinWater->getOpacity(), 0);
    // The dustbin is in, the arrow over it.
    EXPECT_NEAR(worldCentre(l->parts().bin).x, 74.0f, 0.5f);
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{80, 575}));

    play.leftover();
    seconds(1.6);
    ASSERT_EQ(l->parts().leftoverIndex, 7);
    EXPECT_FALSE(l->parts().dish(6)->isVisible());
    EXPECT_EQ(l->parts().binDish(6)->getScaleX(), 0.0f);

    play.leftover();
    // The record comes 3 s after the second leftover's drop, with the shower and the open panel.
    seconds(2.9);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_4"));
    EXPECT_EQ(playCount("ending particle.mp3"), 0);
    seconds(0.1);
    vel::testing::expectCompletionRecord(4, completionsBefore);
    vel::testing::expectLevelEndShow(l->parts().shower);
    EXPECT_FALSE(l->parts().dustbinPhase);
    EXPECT_EQ(l->parts().leftoverIndex, 8);
    EXPECT_EQ(l->parts().arrow()->getPosition(), (vel::Vec2{100000, 100000}));
    EXPECT_NEAR(l->parts().bin->getParent()->getPositionX(), -1024.0f, 0.5f);

    // The home button pulses from 0.5 s after the record.
    SettingPanel* panel = l->panel;
    seconds(0.4);
    EXPECT_EQ(panel->homeButton()->getNumberOfRunningActions(), 0u);  // unfolded, not pulsing
    seconds(0.2);
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);
    seconds(1.0);
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);  // the endless pulse
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());

    // Nothing can be picked any more, and no loop is left playing.
    for (int n = 1; n <= 7; ++n) {
        tap(worldCentre(l->parts().dish(n)));
        EXPECT_FALSE(l->parts().dishHeld() || l->parts().leftoverHeld()) << "dish " << n;
    }
    tap(worldCentre(l->parts().basinPlate));
    EXPECT_FALSE(l->parts().plateHeld());
    for (const std::string& f : vel::Audio::instance().playingEffects()) {
        EXPECT_NE(f, "11shower_spa.mp3");
    }
    // The record is on disk.
    vel::testing::expectRecordKeptOnDisk(4);
}

}  // namespace
}  // namespace dishes_test
