// The frame's options for the levels to come: the arrow's scale and pulse, a pushed sub-scene's
// frame, and erase checkpoints that are sprites the level already shows.
#include <gtest/gtest.h>

#include <vector>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/EraseTask.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

// One arrow setting: scale is a factor on common::designScale(), while low and high are compared
// with the sprite's scale as they are, with no design factor.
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
        // The pulse goes down for 0.5 s and up for 0.5 s, so in the second case the scale reads
        // 0.5 and then 0.7.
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
    // The count is taken before the level opens, so a call sent while it is built would show as a
    // difference.
    const std::size_t calls = analytics->calls().size();
    level = open(p);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(analytics->calls().size(), calls);
    ASSERT_NE(level->panel, nullptr) << "its panel is built all the same";
    EXPECT_EQ(level->panel->getParent(), level);
    // Completing the level is what would write its record; a second later both the stored flag and
    // the in-memory entry 8 must still be unset.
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
        // The drops stand 100 apart at x 300, 400 and 500, so the box of one meets no other and a
        // touch counts a single drop even with PerMove::All.
        d->setPosition({300.0f + 100.0f * static_cast<float>(k), 300});
        level->addChild(d);
        drops.push_back(d);
    }
    view::EraseTask task;
    task.setup({.doneCount = 2, .marks = {255, 254, false}, .perMove = view::PerMove::All});
    task.useCheckpoints(drops);
    EXPECT_EQ(task.checkpoints.size(), 3);
    EXPECT_EQ(task.touch(drops[1]->getBoundingBox()), 1);
    // A counted drop shows 254 instead of 255, a change hardly visible, and stays where it stands;
    // the same box then counts nothing more.
    EXPECT_EQ(drops[1]->getOpacity(), 254);
    EXPECT_EQ(drops[1]->getPosition(), (vel::Vec2{400, 300})) << "not parked";
    EXPECT_EQ(task.touch(drops[1]->getBoundingBox()), 0) << "once each";
    EXPECT_FALSE(task.done());
    EXPECT_EQ(task.touch(drops[2]->getBoundingBox()), 1);
    // Two of the three are enough for a doneCount of 2; drops[0] was not touched at all.
    EXPECT_TRUE(task.done());
}

TEST_F(FrameTest, ALevelsOwnDustbinHasItsPicturesAndItsFrontOverTheCopies) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->dustbin->pictureName(), common::asset::kNewDustbin) << "the shared one";
    vel::Sprite* own = nullptr;
    vel::Sprite* made = view::addDustbin(level, &own, 10, {-518, 200}, "test_bin.png");
    // The sprite comes back both ways, through the pointer argument and as the result, and its
    // place is given in design points.
    ASSERT_EQ(made, own);
    EXPECT_EQ(own->pictureName(), "test_bin.png");
    EXPECT_EQ(own->getPosition(), common::designPoint(-518, 200));
    EXPECT_EQ(own->getLocalZOrder(), 10);
    // The copy goes in before the front, so being last among the children puts the front above it.
    // The front is centred in the bin's own space, at half its content size.
    vel::Sprite* copy = vel::Sprite::create("test_junk_1.png");
    own->addChild(copy);
    vel::Sprite* front = view::coverDustbin(own, "test_bin_front.png");
    EXPECT_EQ(front->pictureName(), "test_bin_front.png");
    EXPECT_EQ(front->getParent(), own);
    EXPECT_EQ(front->getPosition(),
              (vel::Vec2{own->getContentSize().width / 2, own->getContentSize().height / 2}));
    EXPECT_EQ(own->getChildren().back(), front) << "over the copies";
}

}  // namespace
}  // namespace view_test
