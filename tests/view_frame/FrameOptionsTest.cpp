// The frame's options for the levels to come: the arrow's scale and pulse, a pushed sub-scene's
// frame, erase checkpoints that are sprites the level already shows, and a tool's wobble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestLevel.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"
#include "view_frame/EraseTask.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

struct ArrowCase {
    const char* name;
    float scale, low, high;
};

TEST_F(FrameTest, TheArrowStandsAtItsScaleAndPulsesBetweenItsTwo) {
    // The living room's arrow and one at 0.7 of the design scale pulsing 0.5 to 0.7.
    for (const ArrowCase& c :
         {ArrowCase{"living room", 1.0f, 0.7f, 1.0f}, ArrowCase{"office-like", 0.7f, 0.5f, 0.7f}}) {
        FrameParams p = livingRoomParams();
        p.frame.arrowScale = c.scale;
        p.frame.arrowPulseLow = c.low;
        p.frame.arrowPulseHigh = c.high;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        vel::Sprite* arrow = level->frame.arrow;
        EXPECT_FLOAT_EQ(arrow->getScaleX(), common::designScale() * c.scale) << c.name;
        seconds(0.5);
        EXPECT_NEAR(arrow->getScaleX(), c.low, 1e-3f) << c.name;
        seconds(0.5);
        EXPECT_NEAR(arrow->getScaleX(), c.high, 1e-3f) << c.name;
    }
}

TEST_F(FrameTest, ASubSceneSendsNoAnalyticsAndWritesNoRecord) {
    FrameParams p = livingRoomParams();
    p.frame.level.subScene = true;
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    const std::size_t calls = analytics->calls().size();
    level = open(p);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(analytics->calls().size(), calls);
    ASSERT_NE(level->panel, nullptr) << "its panel is built all the same";
    EXPECT_EQ(level->panel->getParent(), level);
    level->Tool_Complete_Particle({512, 384}, true);
    seconds(1.0);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_8"));
    EXPECT_EQ(isPlayAreaDone[8], 0);
}

TEST_F(FrameTest, ALevelsOwnSpritesCountAsTheCheckpointsOfAnEraseTask) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    std::vector<vel::Sprite*> drops;
    for (int k = 0; k < 3; ++k) {
        vel::Sprite* d = vel::Sprite::create("test_drop.png");
        d->setPosition({300.0f + 100.0f * static_cast<float>(k), 300});
        level->addChild(d);
        drops.push_back(d);
    }
    view::EraseTask task;
    task.setup({.doneCount = 2, .marks = {255, 254, false}, .perMove = view::PerMove::All});
    task.useCheckpoints(drops);
    EXPECT_EQ(task.checkpoints.size(), 3);
    EXPECT_EQ(task.touch(drops[1]->getBoundingBox()), 1);
    EXPECT_EQ(drops[1]->getOpacity(), 254);
    EXPECT_EQ(drops[1]->getPosition(), (vel::Vec2{400, 300})) << "not parked";
    EXPECT_EQ(task.touch(drops[1]->getBoundingBox()), 0) << "once each";
    EXPECT_FALSE(task.done());
    EXPECT_EQ(task.touch(drops[2]->getBoundingBox()), 1);
    EXPECT_TRUE(task.done());
}

TEST_F(FrameTest, AToolWobblesAsFarAsItsRowSaysAndComesBackStraight) {
    // The living room's spider remover's 10 degrees, and a tool that swings 5 each way.
    for (const float degrees : {10.0f, 5.0f}) {
        SCOPED_TRACE(degrees);
        FrameParams p = livingRoomParams();
        p.tools[0].wobbles = true;
        if (degrees != 10.0f) p.tools[0].wobbleDegrees = degrees;
        level = open(p);
        ASSERT_NE(level, nullptr);
        bringTool(1);
        vel::Sprite* tool = level->tray.tool(1);
        down(world(tool->getPosition()));
        frames(1);
        ASSERT_TRUE(level->tray.held());
        float widest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            widest = std::max(widest, std::abs(tool->getRotation()));
        }
        EXPECT_NEAR(widest, degrees, 0.2f);
        up(world(tool->getPosition()));
        frames(1);
        EXPECT_FLOAT_EQ(tool->getRotation(), 0.0f);
    }
}

}  // namespace
}  // namespace view_test
