// Level 12 played from its scene's creation to its completion record through the real touch path:
// the litter, the room's four tools, the books, the mouse and the keyboard close-ups, the cabinet's
// screws and cover, the graphics card, hard disk, power supply and motherboard close-ups, the
// cabinet put back together and the PC screen; and again under a banner.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "OfficePlay.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace office_test {
namespace {

TEST_F(OfficeTest, PlaysThroughToTheCompletionRecord) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    OfficePlay play(level);
    play.all();
    ASSERT_FALSE(HasFatalFailure());
    if (const char* out = std::getenv("OFFICE_SCRIPT_OUT")) {
        std::ofstream file(out);
        for (const std::string& line : play.script) file << line << '\n';
    }
    vel::testing::expectCompletionRecord(12, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    seconds(0.6);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX())
        << "the panel opened";
    vel::testing::expectRecordKeptOnDisk(12);
}

TEST_F(OfficeTest, UnderABannerTheWholeLevelPlaysThroughTheSqueezedScene) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    // A banner 12% of the window high: the scene squeezed up from its top edge.
    vel::Store::instance().setFloat("AdScale", 0.88f);
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    scene->setScaleY(0.88f);
    OfficePlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_12"));
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.88f);
}

}  // namespace
}  // namespace office_test
