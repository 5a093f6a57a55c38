// Level 7 as a player reaches it: the main menu's play button, level 7 on the map, the first pass
// (the coloured clothes) to its stored key and the next button, the second pass (the white
// clothes) in a new scene to the whole completion record, and the map showing level 7 finished.
#include <gtest/gtest.h>

#include "LaundryPlay.hpp"
#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/MainScreen.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace laundry_test {
namespace {

// The pass's own pictures are on the scene: its basket, its clothes in the basket and on the line.
void expectPassPictures(const Phase_5* level, const char* basket, const char* basketCloth,
                        const char* lineCloth) {
    EXPECT_EQ(level->parts().basket->pictureName(), basket);
    EXPECT_EQ(level->parts().basketClothes[0]->pictureName(), basketCloth);
    EXPECT_EQ(level->parts().lineClothes[0]->pictureName(), lineCloth);
}

TEST_F(LaundryTest, BothPassesFromTheMapThroughTheNextButtonToTheCompletionRecord) {
    ASSERT_TRUE(waitFor([] { return runningLayer<MainScreen>() != nullptr; }, 6.0));
    seconds(2.5);
    ClothMode = 3;  // whatever a former visit left: the map starts level 7 at its first pass
    tap(worldCentre(runningLayer<MainScreen>()->playButton()));
    ASSERT_TRUE(waitFor([] { return runningLayer<LevelScreen>() != nullptr; }, 3.0));
    seconds(9.0);  // the loading overlay and the map's intro scroll
    EXPECT_EQ(ClothMode, 0);
    LevelScreen* map = runningLayer<LevelScreen>();
    ASSERT_FALSE(isLoading);
    tap(worldCentre(map->hitBox(7)));
    EXPECT_EQ(WhichLevel, 7);
    ASSERT_TRUE(waitFor([] { return runningLayer<Phase_5>() != nullptr; }, 2.0));

    // The first pass: the coloured clothes, ending in the stored key alone and the next button.
    Phase_5* first = runningLayer<Phase_5>();
    EXPECT_EQ(first->pass(), 1);
    expectPassPictures(first, "ph5_bluebasket_1.png", "ph5_bluebasket_item_1.png",
                       "ph5_cloth_1.png");
    const int completions = RateUsInt;
    const std::uint64_t flushes = vel::Store::instance().flushCount();
    LaundryPlay(first).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_7"));
    EXPECT_GT(vel::Store::instance().flushCount(), flushes);
    EXPECT_EQ(isPlayAreaDone[7], 0);
    EXPECT_EQ(RateUsInt, completions);
    vel::testing::expectLevelEndShow(first->parts().shower);
    seconds(1.0);
    SettingPanel* panel = first->panel;
    EXPECT_EQ(panel->homeButton()->getScaleX(), 0.0f) << "the panel stays closed";
    EXPECT_GT(panel->nextButton()->getNumberOfRunningActions(), 0u) << "the next button pulses";

    // The next button: a new scene of the second pass.
    tap(worldCentre(panel->nextButton()));
    EXPECT_EQ(ClothMode, 1);
    ASSERT_TRUE(waitFor(
        [first] {
            Phase_5* l = runningLayer<Phase_5>();
            return l != nullptr && l != first;
        },
        2.0));
    Phase_5* second = runningLayer<Phase_5>();
    EXPECT_EQ(second->pass(), 2);
    expectPassPictures(second, "ph5_pinkbasket_1.png", "ph5_pinkbasket_item_1.png",
                       "ph5_whitecloth_1.png");
    EXPECT_EQ(second->parts().stage, Phase_5::kOpenDoor);
    LaundryPlay(second).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(isPlayAreaDone[7], 1);
    EXPECT_EQ(RateUsInt, completions + 1);
    EXPECT_TRUE(second->end.done());
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 2);
    seconds(0.6);
    // The panel opened, and its home button pulses from 0.5 s after the record.
    SettingPanel* open = second->panel;
    EXPECT_GT(open->homeButton()->getScaleX(), 0.0f);
    EXPECT_GT(open->homeButton()->getNumberOfRunningActions(), 0u);
    vel::testing::expectRecordKeptOnDisk(7);

    seconds(1.0);
    tap(worldCentre(open->homeButton()));
    ASSERT_TRUE(waitFor([] { return runningLayer<LevelScreen>() != nullptr; }, 2.0));
    EXPECT_EQ(ClothMode, 0);
    EXPECT_EQ(runningLayer<LevelScreen>()->levelPicture(7)->pictureName(),
              "levelselect_level_1_7.png");
}

}  // namespace
}  // namespace laundry_test
