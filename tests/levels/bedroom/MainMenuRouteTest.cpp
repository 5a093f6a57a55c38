// Level 1 reached as a player reaches it: launch, the main menu's play button, level 1 on the
// map, the level played through, the panel's home button, and the map showing level 1 finished.
#include <gtest/gtest.h>

#include "BedroomPlay.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/MainScreen.hpp"
#include "shell/SettingPanel.hpp"

namespace bedroom_test {
namespace {

TEST_F(BedroomTest, FromTheMainMenuToTheMapShowingLevelOneFinished) {
    ASSERT_TRUE(waitFor([] { return runningLayer<MainScreen>() != nullptr; }, 6.0));
    seconds(2.5);  // the menu's opening animation and its input lock
    tap(worldCentre(runningLayer<MainScreen>()->playButton()));

    ASSERT_TRUE(waitFor([] { return runningLayer<LevelScreen>() != nullptr; }, 3.0));
    seconds(9.0);  // the loading overlay and the map's intro scroll
    LevelScreen* map = runningLayer<LevelScreen>();
    ASSERT_FALSE(isLoading);
    const vel::Vec2 levelOne = worldCentre(map->hitBox(1));
    ASSERT_TRUE((vel::Rect{{0, 0}, {1024, 768}}).containsPoint(levelOne));
    EXPECT_EQ(map->levelPicture(1)->pictureName(), "levelselect_level_1.png");
    tap(levelOne);
    EXPECT_EQ(WhichLevel, 1);

    ASSERT_TRUE(waitFor([] { return runningLayer<Phase_1>() != nullptr; }, 2.0));
    Phase_1* level = runningLayer<Phase_1>();
    const int completions = RateUsInt;
    BedroomPlay(level).all();
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_1"));
    EXPECT_EQ(RateUsInt, completions + 1);

    seconds(1.0);  // the panel unfolds
    tap(worldCentre(level->panel->homeButton()));
    ASSERT_TRUE(waitFor([] { return runningLayer<LevelScreen>() != nullptr; }, 2.0));
    EXPECT_EQ(runningLayer<LevelScreen>()->levelPicture(1)->pictureName(),
              "levelselect_level_1_1.png");
}

}  // namespace
}  // namespace bedroom_test
