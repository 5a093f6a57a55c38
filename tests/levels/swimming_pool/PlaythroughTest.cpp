// Level 17 played from its scene's creation to its completion record through the real touch path:
// the tongs, the dustbin, the skimmer jar, the five rub tools, the trowel and the decorations;
// and opened from level select, whose tap switched touch dispatch off, where it takes touches.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/MainScreen.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Layer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace swimming_pool_test {
namespace {

TEST_F(PoolTest, PlaysThroughToTheCompletionRecord) {
    SwimmingPool* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    PoolPlay play(level);

    play.fishLitter();
    ASSERT_FALSE(HasFatalFailure());
    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    play.skimDust();
    ASSERT_FALSE(HasFatalFailure());
    play.useRubTools();
    ASSERT_FALSE(HasFatalFailure());
    play.fillCracks();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_17"));
    play.decorate();

    vel::testing::expectCompletionRecord(17, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    const swimming_pool::Parts& parts = level->parts();
    for (const vel::Sprite* toy : parts.poolToys) EXPECT_TRUE(toy->isVisible());
    for (const vel::Sprite* crack : parts.cracks) {
        EXPECT_EQ(crack->pictureName(), "Swimming_FloorCrack_2.png");
    }
    EXPECT_EQ(parts.decorationLayer->getPosition(), (vel::Vec2{0, -200})) << "back below";
    for (const vel::Sprite* t : parts.tools) EXPECT_TRUE(common::isUsed(t));
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(17);
}

TEST_F(PoolTest, OpenedFromLevelSelectItTakesTouches) {
    ASSERT_TRUE(waitFor([] { return runningLayer<MainScreen>() != nullptr; }, 6.0));
    seconds(2.5);
    tap(worldCentre(runningLayer<MainScreen>()->playButton()));
    ASSERT_TRUE(waitFor([] { return runningLayer<LevelScreen>() != nullptr; }, 3.0));
    seconds(9.0);  // the loading overlay and the map's intro scroll
    LevelScreen* map = runningLayer<LevelScreen>();
    ASSERT_FALSE(isLoading);
    // Along the map to the pool, the last level.
    const vel::Rect screen{{0, 0}, {1024, 768}};
    for (int i = 0; i < 20 && !screen.containsPoint(worldCentre(map->hitBox(17))); ++i) {
        drag({900, 400}, {100, 400}, 8);
        seconds(1.0);
    }
    ASSERT_TRUE(screen.containsPoint(worldCentre(map->hitBox(17))));
    tap(worldCentre(map->hitBox(17)));
    EXPECT_EQ(WhichLevel, 17);
    ASSERT_TRUE(waitFor([] { return runningLayer<SwimmingPool>() != nullptr; }, 2.0));
    SwimmingPool* level = runningLayer<SwimmingPool>();
    seconds(1.1);  // the tongs' entry
    down(worldCentre(level->parts().tools[0]));
    frames(1);
    EXPECT_TRUE(level->parts().tongsTray.held());
    up(worldCentre(level->parts().tools[0]));
    frames(1);
}

}  // namespace
}  // namespace swimming_pool_test
