// The running water's looped "11shower_spa.mp3": it plays from the tap that starts the water
// until the tap that stops it, and it never outlives the level.
#include <gtest/gtest.h>

#include <string>

#include "DishesPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/SettingPanel.hpp"

namespace dishes_test {
namespace {

bool showerPlays() {
    return vel::testing::play::effectPlaying("11shower_spa.mp3");
}

// Plays the first dish up to the running water.
void toRunningWater(Level* l) {
    DishesPlay play(l);
    seconds(1.6);
    play.dishToBasin();
    play.pourSoap();
    play.rub();
    tap(worldCentre(l->parts().tap));
    ASSERT_EQ(l->parts().washStep, dishes::kWaterOn);
}

TEST_F(DishesTest, ShowerLoopsFromWaterOnToWaterOff) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    toRunningWater(l);
    ASSERT_FALSE(HasFatalFailure());
    const vel::AudioCall* start = nullptr;
    for (const vel::AudioCall& c : driver->audioCalls()) {
        if (c.op == "playEffect" && c.file == "11shower_spa.mp3") start = &c;
    }
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->loop);
    EXPECT_EQ(start->id, l->parts().workSoundId);
    seconds(4.0);
    EXPECT_TRUE(showerPlays());
    EXPECT_EQ(common::loopsOf(l), 1);
    tap(worldCentre(l->parts().tap));
    EXPECT_FALSE(showerPlays());
    EXPECT_EQ(common::loopsOf(l), 0);
}

TEST_F(DishesTest, LeavingHomeWhileTheWaterRunsStopsTheShower) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    toRunningWater(l);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(showerPlays());

    // The gear unfolds the panel; its home button goes to level select.
    SettingPanel* panel = l->panel;
    tap(worldCentre(panel->gearButton()));
    seconds(1.3);  // the unfolding and the panel's own lock after a hit
    tap(worldCentre(panel->homeButton()));
    frames(2);
    ASSERT_EQ(runningLayer<Level>(), nullptr);
    EXPECT_FALSE(showerPlays());
    seconds(2.0);
    EXPECT_FALSE(showerPlays());
}

}  // namespace
}  // namespace dishes_test
