// A tray row's options on the test level's first tool: a particle that runs only while the hit
// node is over a target it can rub, a wobble of the row's own turn, targets left where the rub
// cleaned them (wiped drops for a later tool), and an idle pulse of the row's own.
#include <gtest/gtest.h>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

class TrayRowTest : public FrameTest {
protected:
    void openWith(const FrameParams& p) {
        level = open(p);
        ASSERT_NE(level, nullptr);
    }
    const common::RubToolSpec& spec(int t) const {
        return level->params.tools[static_cast<std::size_t>(t - 1)].spec;
    }
    vel::Vec2 rest(int t) const {
        return common::designPoint(level->params.tools[static_cast<std::size_t>(t - 1)].rest);
    }
    // The finger (a window point) that puts tool t's hit node on `target`.
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const {
        return world(target - spec(t).grip.hitFromFinger());
    }
    void pick(int t) {
        down(world(rest(t)));
        frames(1);
        ASSERT_TRUE(level->tray.held()) << "tool " << t;
    }
    void moveTo(vel::Vec2 finger) {
        move(finger);
        frames(1);
    }
};

TEST_F(TrayRowTest, AParticleOverTargetsRunsOnlyWhileTheHitNodeIsOverADirtyOne) {
    openWith(livingRoomParams());
    vel::ParticleSystem* spray =
        common::addStoppedSystem(level, common::asset::kSprayMist, common::kParkingPoint, 5);
    spray->setTag(0);  // idle, as a level makes it
    view::ToolRow& row = level->tray.row(1);
    row.effect = spray;
    row.effectOverTargets = true;
    bringTool(1);
    vel::Sprite* first = level->dirts[0][0];
    vel::Sprite* second = level->dirts[0][1];
    const vel::Vec2 between = (first->getPosition() + second->getPosition()) * 0.5f;

    pick(1);
    EXPECT_FALSE(spray->isActive()) << "not at the pick";
    EXPECT_EQ(spray->getTag(), 0);
    moveTo(fingerFor(1, first->getPosition()));
    EXPECT_TRUE(spray->isActive());
    EXPECT_EQ(spray->getTag(), 1);
    moveTo(fingerFor(1, first->getPosition()) + vel::Vec2{1, 0});
    EXPECT_TRUE(spray->isActive()) << "still over it";
    moveTo(fingerFor(1, between + vel::Vec2{0, 150}));
    EXPECT_FALSE(spray->isActive()) << "over nothing, still held";
    EXPECT_EQ(spray->getTag(), 0);
    // A target below the gate does not start it.
    second->setOpacity(static_cast<std::uint8_t>(spec(1).rub.gate - 1));
    moveTo(fingerFor(1, second->getPosition()));
    EXPECT_FALSE(spray->isActive());
    moveTo(fingerFor(1, first->getPosition()));
    ASSERT_TRUE(spray->isActive());
    up(fingerFor(1, first->getPosition()));
    frames(1);
    EXPECT_FALSE(spray->isActive()) << "the release stops it";
    EXPECT_EQ(spray->getTag(), 0);

    // Finished while held over its last target: stopped at the end, no later move needed.
    first->setOpacity(12);
    second->setOpacity(12);
    pick(1);
    moveTo(fingerFor(1, first->getPosition()));
    ASSERT_TRUE(spray->isActive());
    moveTo(fingerFor(1, second->getPosition()));
    ASSERT_TRUE(level->tray.finished(1));
    EXPECT_FALSE(spray->isActive()) << "stopped at the finish";
    EXPECT_EQ(spray->getTag(), 0);
    up(fingerFor(1, second->getPosition()));
    frames(1);
}

TEST_F(TrayRowTest, AWobbleTurnsByTheRowsDegreesAndEndsUpright) {
    FrameParams p = livingRoomParams();
    p.tools[0].wobbles = true;
    p.tools[0].wobbleDegrees = 5.0f;
    openWith(p);
    bringTool(1);
    pick(1);
    vel::Sprite* tool = level->tray.tool(1);
    seconds(0.5);
    EXPECT_NEAR(tool->getRotation(), -5.0f, 0.2f);
    seconds(0.5);
    EXPECT_NEAR(tool->getRotation(), 0.0f, 0.2f);
    seconds(0.5);
    EXPECT_NEAR(tool->getRotation(), 5.0f, 0.2f);
    up(world(rest(1)));
    frames(1);
    EXPECT_EQ(tool->getRotation(), 0.0f);
}

TEST_F(TrayRowTest, TargetsLeftWhereTheyWereCleanedNeitherBurstNorPark) {
    // Wiped drops: a visible target is hidden at its first rub and stays where it lies.
    FrameParams p = livingRoomParams();
    p.tools[0].spec.wipes = true;
    openWith(p);
    bringTool(1);
    const int bursts = playCount(common::asset::kBurstSound);
    pick(1);
    for (vel::Sprite* d : level->dirts[0]) {
        const vel::Vec2 at = d->getPosition();
        moveTo(fingerFor(1, at));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->getPosition(), at) << "not parked";
        EXPECT_EQ(d->getOpacity(), 255) << "its opacity as it was, for a later tool";
    }
    EXPECT_TRUE(level->tray.finished(1)) << "every target wiped";
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts) << "no burst at a target";
    up(fingerFor(1, {500, 400}));
    frames(1);
}

TEST_F(TrayRowTest, ARowsOwnPulseRunsFromItsMakingAndAfterEachRelease) {
    FrameParams p = livingRoomParams();
    p.tools[0].pulse = view::ToolRow::Pulse{.low = 1.1f, .seconds = 0.25f};
    openWith(p);
    vel::Sprite* tool = level->tray.tool(1);
    vel::Sprite* other = level->tray.tool(2);
    // From its making (the first step of its action came with the level's first frame).
    seconds(0.25);
    EXPECT_NEAR(tool->getScaleX(), 1.1f, 1e-3f);
    EXPECT_NEAR(other->getScaleX(), 1.0f - 0.1f * 0.25f, 1e-2f) << "the tray's own, 1 s to 0.9";
    bringTool(1);
    pick(1);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f);
    up(world(rest(1)));
    frames(1);
    seconds(0.25 - 1.0 / 60);
    EXPECT_NEAR(tool->getScaleX(), 1.1f, 1e-3f);
    seconds(0.25);
    EXPECT_NEAR(tool->getScaleX(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace view_test
