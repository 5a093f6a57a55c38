// Level 14 played from its yard's creation to its completion record through the real touch path:
// the yard's scoop, dustbin and four tools, the dog house pushed, cleaned, decorated and popped,
// the dog's bath pushed, washed and popped, then the level end; and the same under a banner.
#include <gtest/gtest.h>

#include "DogCarePlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace dog_care_test {
namespace {

using DogCareTest = vel::testing::LevelTestOf<DogCleanPlayArea>;

TEST_F(DogCareTest, PlaysThroughToTheCompletionRecord) {
    DogCleanPlayArea* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    YardPlay play(level);
    play.all();
    ASSERT_FALSE(HasFatalFailure());

    vel::testing::expectCompletionRecord(14, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_EQ(level->parts().pushes, 2);
    EXPECT_EQ(vel::Director::instance().getSceneStack().size(), 1u);
    EXPECT_EQ(level->parts().houseDirt->getOpacity(), 0);
    for (const vel::Sprite* dirt : level->parts().dog.shampooDirts)
        EXPECT_EQ(dirt->getOpacity(), 0);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    vel::testing::expectRecordKeptOnDisk(14);
}

TEST_F(DogCareTest, PlaysThroughUnderABanner) {
    vel::Store::instance().setFloat("AdScale", 0.88f);
    DogCleanPlayArea* level = openLevel();
    ASSERT_NE(level, nullptr);
    vel::Director::instance().getRunningScene()->setScaleY(0.88f);
    YardPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_14"));
}

}  // namespace
}  // namespace dog_care_test
