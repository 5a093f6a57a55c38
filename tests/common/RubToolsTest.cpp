// Rub tools: the pick (its needs, the arrows over the dirty spots), the grip of the tool and the
// hit node, the finger floor, one rub per move on the first spot in order, the gate and the clean
// threshold, the bar and the throttled sound, the order of the end and the last clean, and the
// release and the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/HitNode.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/Throttle.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

class RubToolsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        arrows.create(layer, 3);
        bar.create(layer, {50, 380}, 2);
        hit = common::createHitNode(layer, 0.2f);
        tool = sprite("test_tool.png", {800, 400});
        dirt1 = sprite("test_dirt.png", {300, 300});
        dirt2 = sprite("test_dirt.png", {310, 300});  // under the same hit box
        sound.create(layer, 0.42f);
        spec.grip = {{0, 100}, {0, -100}};  // the hit node stands on the finger
        spec.rub = {50, 100, 100};
        spec.barStep = 2.5;
        spec.rubSound = common::asset::kWebClean;
        spec.throttle = &sound;
        tools.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
        tools.add(tool, spec, {{dirt1, 1, {0, 30}}, {dirt2, 2, {0, 30}}});
        tools.onClean = [this](int, const common::DirtSpot& s) {
            log.push_back(s.sprite == dirt1 ? "clean 1" : "clean 2");
        };
        tools.onDone = [this](int) { log.push_back("done"); };
    }
    bool down(vel::Vec2 p) { return tools.began(Finger(p, TouchPhase::Began, layer, 150)); }
    void move(vel::Vec2 p) { tools.moved(Finger(p, TouchPhase::Moved, layer, 150)); }
    void up(vel::Vec2 p) { tools.ended(Finger(p, TouchPhase::Ended, layer, 150)); }

    common::ArrowPool arrows;
    common::ProgressBar bar;
    common::Throttle sound;
    common::RubToolSpec spec;
    common::RubTools tools;
    vel::Sprite* hit = nullptr;
    vel::Sprite* tool = nullptr;
    vel::Sprite* dirt1 = nullptr;
    vel::Sprite* dirt2 = nullptr;
    std::vector<std::string> log;
};

TEST_F(RubToolsTest, APickShowsTheArrowsOverTheSpotsStillDirty) {
    dirt2->setOpacity(99);  // below the gate
    EXPECT_FALSE(down({100, 100}));
    EXPECT_TRUE(down({800, 400}));
    EXPECT_TRUE(tools.drag().held());
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 500}));
    EXPECT_EQ(tools.home(), (vel::Vec2{800, 400}));
    EXPECT_TRUE(arrows.at(1)->isVisible());
    EXPECT_EQ(arrows.at(1)->getPosition(), (vel::Vec2{300, 330}));
    EXPECT_EQ(arrows.at(2)->getPosition(), layout::kParkingPoint) << "not shown over clean dirt";
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);
}

TEST_F(RubToolsTest, EachMoveRubsTheFirstSpotUnderTheHitNodeOnce) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{305, 400}));
    EXPECT_EQ(hit->getPosition(), (vel::Vec2{305, 300}));
    EXPECT_EQ(dirt1->getOpacity(), 205);
    EXPECT_EQ(dirt2->getOpacity(), 255) << "one rub per move";
    EXPECT_FALSE(arrows.at(1)->isVisible());
    EXPECT_NEAR(bar.percent(), 2.5f, 1e-4f);
    EXPECT_EQ(playCount(common::asset::kWebClean), 1);
    move({305, 300});
    EXPECT_EQ(dirt1->getOpacity(), 155);
    EXPECT_EQ(playCount(common::asset::kWebClean), 1) << "the throttle holds the sound";
    move({305, 300});  // 105
    move({305, 300});  // 55: at most the threshold, so clean
    EXPECT_EQ(dirt1->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1"}));
    for (int i = 0; i < 4; ++i) move({305, 300});
    EXPECT_EQ(dirt2->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1", "done", "clean 2"}))
        << "the end comes before the last clean";
}

TEST_F(RubToolsTest, AToolThatRubsEverySpotUnderItRubsThemAllInOneMove) {
    common::RubTools wide;
    common::RubToolSpec s = spec;
    s.everySpot = true;
    s.doneBeforeClean = false;
    s.homeSeconds = 0.0f;
    wide.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    wide.add(tool, s, {{dirt1, 1}, {dirt2, 2}});
    wide.onClean = tools.onClean;
    wide.onDone = tools.onDone;
    ASSERT_TRUE(wide.began(Finger({800, 400}, TouchPhase::Began, layer, 150)));
    wide.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(dirt1->getOpacity(), 205);
    EXPECT_EQ(dirt2->getOpacity(), 205);
    for (int i = 0; i < 3; ++i) wide.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1", "clean 2", "done"}))
        << "both in the last move, the end after the last clean";
    wide.ended(Finger({305, 300}, TouchPhase::Ended, layer, 150));
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 400})) << "back at once";
    EXPECT_TRUE(wide.drag().idle());
}

TEST_F(RubToolsTest, TheFingerFloorHoldsTheToolAndItsHitNodeUp) {
    common::RubTools mop;
    common::RubToolSpec s = spec;
    s.fingerFloor = 400.0f;
    mop.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    mop.add(tool, s);
    ASSERT_TRUE(mop.began(Finger({800, 400}, TouchPhase::Began, layer, 150)));
    mop.moved(Finger({500, 100}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{500, 500}));
    EXPECT_EQ(hit->getPosition(), (vel::Vec2{500, 400}));
}

TEST_F(RubToolsTest, AReleaseEndsTheRubAndFliesTheToolHome) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    up({305, 300});
    EXPECT_FALSE(sound.guard()->getNumberOfRunningActions() > 0) << "the throttle ended";
    EXPECT_EQ(hit->getPosition(), layout::kParkingPoint);
    EXPECT_TRUE(arrows.at(2)->isVisible()) << "the spots' arrows stay";
    EXPECT_FALSE(down({305, 400})) << "not again before it is home";
    seconds(0.55);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 400}));
    EXPECT_TRUE(tools.drag().idle());
}

TEST_F(RubToolsTest, AFinishedToolTakesNoMoreMovesAndItsReleaseOnlyLetsGo) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    tools.finish();
    EXPECT_EQ(hit->getPosition(), layout::kParkingPoint);
    const vel::Vec2 at = tool->getPosition();
    move({600, 600});
    EXPECT_EQ(tool->getPosition(), at);
    up({600, 600});
    EXPECT_TRUE(tools.drag().dropping());
    seconds(0.6);
    EXPECT_EQ(tool->getPosition(), at) << "no flight home";
    tools.settle();
    EXPECT_TRUE(tools.drag().idle());
}

TEST_F(RubToolsTest, AnArmedSetTakesOnlyItsArmedTool) {
    vel::Sprite* other = sprite("test_tool.png", {800, 400});
    const int second = tools.add(other, spec);
    tools.arm(second);
    ASSERT_TRUE(down({800, 400}));
    EXPECT_EQ(tools.current(), second);
}

}  // namespace
