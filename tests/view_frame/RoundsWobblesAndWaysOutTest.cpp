// What a level whose stages come round again asks of the frame: the stage switch sent to a stage
// and tool (and started where the level's stages begin), a wobble of the level's angle that may go
// on once the tool is put back, a dust puff that follows the tool at its own offset, and a dustbin
// that leaves by its own offset and tells when it is out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestLevel.hpp"
#include "common/Layout.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

TEST_F(FrameTest, TheSwitchGoesToAStageAndToolAtOnceOrAfterItsDelay) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    view::StageSwitch& s = level->frame.stages;
    std::vector<std::pair<int, int>> ran;
    s.on(7, [&] { ran.emplace_back(s.stage(), s.toolIndex()); });
    s.switchTo(7, 3, 1.0f);
    EXPECT_EQ(s.stage(), 7);
    EXPECT_EQ(s.toolIndex(), 3);
    EXPECT_TRUE(ran.empty()) << "the counters at once, the call later";
    seconds(1.0 - 1.0 / 60);
    EXPECT_TRUE(ran.empty());
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{7, 3}}));
    s.switchTo(7, 1);
    EXPECT_EQ(ran.size(), 2u) << "without a delay, at once";
    EXPECT_EQ(ran.back(), (std::pair<int, int>{7, 1}));
}

TEST_F(FrameTest, TheSwitchStartsWhereTheLevelsStagesBeginWithoutACall) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    view::StageSwitch& s = level->frame.stages;
    s.startAt(1, 2);
    EXPECT_EQ(s.stage(), 1);
    EXPECT_EQ(s.toolIndex(), 2);
    EXPECT_EQ(s.calls(), 0);
    seconds(1.6);
    EXPECT_EQ(s.calls(), 1) << "the first call as the frame scheduled it";
    EXPECT_EQ(s.toolIndex(), 2);
}

struct WobbleCase {
    float degrees;
    bool whenPutBack;
};

TEST_F(FrameTest, AWobbleTurnsByItsAngleAndGoesOnWhenPutBackIfTheRowSays) {
    const WobbleCase cases[] = {{10.0f, false}, {5.0f, false}, {5.0f, true}};
    for (const WobbleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, put back " << c.whenPutBack);
        level = open(livingRoomParams());
        ASSERT_NE(level, nullptr);
        view::ToolRow& row = level->tray.row(1);
        row.wobbles = true;
        row.wobbleDegrees = c.degrees;
        row.wobblesWhenPutBack = c.whenPutBack;
        level->unscheduleAllCallbacks();  // the frame's first call
        bringTool(1);
        vel::Sprite* tool = level->tray.tool(1);
        down(world(common::designPoint(row.rest)));
        frames(1);
        seconds(0.5);
        EXPECT_NEAR(tool->getRotation(), -c.degrees * 29 / 30, 1e-3f) << "a frame short of 0.5 s";
        up(world(common::designPoint(row.rest)));
        frames(1);
        if (c.whenPutBack) {
            EXPECT_EQ(tool->getNumberOfRunningActions(), 2) << "the wobble beside the pulse";
            const float at = tool->getRotation();
            frames(3);
            EXPECT_NE(tool->getRotation(), at) << "still rocking";
        } else {
            EXPECT_EQ(tool->getNumberOfRunningActions(), 1) << "the pulse alone";
            EXPECT_FLOAT_EQ(tool->getRotation(), 0.0f);
        }
        // The tool's end straightens it, whatever the row says of the release.
        for (vel::Sprite* d : level->dirts[0]) d->setOpacity(12);
        down(world(common::designPoint(row.rest)));
        frames(1);
        const vel::Vec2 hit = level->tray.row(1).spec.grip.hitFromFinger();
        for (int k = 1; k <= 2; ++k) {
            move(world(TestLevel::dirtAt(1, k) - hit));
            frames(1);
        }
        EXPECT_TRUE(level->tray.finished(1));
        EXPECT_FLOAT_EQ(tool->getRotation(), 0.0f);
        up(world(TestLevel::dirtAt(1, 2) - hit));
        frames(1);
    }
}

TEST_F(FrameTest, ADustPuffFollowsTheToolAtItsOffsetOrStandsAtTheHitNodesRub) {
    for (const bool follows : {false, true}) {
        SCOPED_TRACE(follows ? "following" : "at the hit node");
        level = open(livingRoomParams());
        ASSERT_NE(level, nullptr);
        level->tray.onRub = nullptr;  // the test level's own puff
        view::ToolRow& row = level->tray.row(1);
        row.dust = &level->dust;
        if (follows) row.dustOffset = vel::Vec2{30, -20};
        level->unscheduleAllCallbacks();
        bringTool(1);
        vel::Sprite* tool = level->tray.tool(1);
        vel::ParticleSystem* dust = level->frame.dust;
        const vel::Vec2 parked = dust->getPosition();
        down(world(common::designPoint(row.rest)));
        frames(1);
        // Away from the dirt: no puff, but a following dust goes along.
        move(world({500, 650}));
        frames(1);
        EXPECT_FALSE(dust->isActive());
        const vel::Vec2 alongside = tool->getPosition() + vel::Vec2{30, -20};
        EXPECT_EQ(dust->getPosition(), follows ? alongside : parked);
        // Over the dirt: the puff, where the row says.
        const vel::Vec2 hit = row.spec.grip.hitFromFinger();
        move(world(TestLevel::dirtAt(1, 1) - hit));
        frames(1);
        EXPECT_TRUE(dust->isActive());
        const vel::Vec2 puffAt = follows ? tool->getPosition() + vel::Vec2{30, -20}
                                         : level->frame.hitNode->getPosition();
        EXPECT_EQ(dust->getPosition(), puffAt);
        up(world(TestLevel::dirtAt(1, 1) - hit));
        frames(1);
    }
}

TEST_F(FrameTest, ADustbinLeavesByItsOwnOffsetAndTellsWhenItIsOut) {
    level = open(livingRoomParams());
    ASSERT_NE(level, nullptr);
    view::BinTrip& bin = level->bin;
    view::BinTripSpec spec = bin.spec();
    spec.leaveOffset = vel::Vec2{2000, 0};
    bin.setup(level->frame, spec);
    int allIn = 0;
    int gone = 0;
    bin.onAllIn = [&] { ++allIn; };
    bin.onGone = [&] { ++gone; };
    seconds(2.7);  // the first call, the dustbin's entry
    const vel::Vec2 above = world(level->frame.arrow->getPosition() - vel::Vec2{0, 40});
    for (int k = 1; k <= 2; ++k) drag(world(TestLevel::junkAt(k)), above, 6);
    ASSERT_TRUE(waitFor([&] { return allIn == 1; }, 1.0));
    EXPECT_EQ(gone, 0);
    seconds(1.45);  // its 1 s wait and 0.5 s move
    EXPECT_EQ(gone, 0);
    seconds(0.1);
    EXPECT_EQ(gone, 1);
    EXPECT_LT(
        level->dustbin->getPosition().distance(common::designPoint(spec.rest) + vel::Vec2{2000, 0}),
        0.01f);
    EXPECT_FALSE(level->copies[0]->isVisible()) << "the copies hidden as it goes";
}

}  // namespace
}  // namespace view_test
