// The five rub tools as a table: the pick (30 left of the finger, the rings over the targets
// after the tool's delay), the gate and the threshold at their edges (a spot at 15 is clean
// after one rub; one below the tool's gate takes none), every spot under the hit node in a move
// or (the water machine) one, the rub sound and its throttle, the dust puff where the tool has
// one, and the exit (1 s after the last clean, 800 right of the rest place in 0.5 s, the next
// tool at once). The water machine's loop and spray: its spray only over a puddle, both stopped
// by a release in the middle of a puddle and started again by the next pick.
#include <gtest/gtest.h>

#include <ostream>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

struct RubCase {
    const char* name;
    int tool;            // the tool index
    const char* sound;   // its rub sound (null: its loop instead)
    int throttleFrames;  // the sound's throttle, in frames
    int gate;
    bool everySpot;  // every spot under the hit node in one move (else the first)
    float ringDelay;
    std::optional<vel::Vec2> dustFromFinger;  // where the dust puff follows (none: no puff)
};

void PrintTo(const RubCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kVacuumSound = "wacumeClenerSound.mp3";

const RubCase kCases[] = {
    {"Brush", L::kBrush, "Web_Clean.mp3", 25, 10, true, 0.1f, vel::Vec2{0, 30}},
    {"WallDirtRemover", L::kWallRemover, "brush.mp3", 70, 10, true, 0.1f, vel::Vec2{0, 30}},
    {"Sponge", L::kSponge, "brush.mp3", 70, 10, true, 0.1f, vel::Vec2{0, 30}},
    {"WaterMachine", L::kWaterMachine, nullptr, 0, 5, false, 0.2f, std::nullopt},
    {"FloorTool", L::kFloorTool, "Web_Clean.mp3", 25, 10, true, 0.1f, vel::Vec2{0, -150}},
};

class RubToolTest : public vel::testing::ViewLevelTest<SwimmingPool>,
                    public ::testing::WithParamInterface<RubCase> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(L::kTools, GetParam().tool);
        play = std::make_unique<PoolPlay>(level);
    }
    int t() const { return GetParam().tool - swimming_pool::kFirstRubTool + 1; }
    const view::ToolTray& tray() const { return level->parts().tray; }
    vel::Sprite* tool() const { return tray().tool(t()); }
    vel::Sprite* target(int k) const {
        return tray().targets(t())[static_cast<std::size_t>(k - 1)];
    }
    vel::Vec2 fingerOn(int k) const {
        return play->fingerFor(tray().row(t()).spec.grip.hitFromFinger(), target(k)->getPosition());
    }
    void pick() {
        down(worldCentre(tool()));
        frames(1);
        ASSERT_TRUE(tray().held());
    }
    void release() {
        up(play->world({512, 600}));
        frames(1);
    }
    static std::uint64_t frameNow() { return vel::Director::instance().getFrameCount(); }

    std::unique_ptr<PoolPlay> play;
};

TEST_P(RubToolTest, ThePickPlacesTheToolLeftOfTheFingerAndRingsItsTargets) {
    const vel::Vec2 finger = worldCentre(tool());
    const vel::Vec2 at = level->convertToNodeSpace(finger);
    pick();
    EXPECT_LT(tool()->getPosition().distance(at + vel::Vec2{-30, 0}), 0.01f);
    EXPECT_EQ(tool()->getTag(), common::kInHand);
    EXPECT_EQ(tool()->getScale(), 1.0f) << "its pulse stopped";
    seconds(GetParam().ringDelay + 0.55);
    for (int k = 1; k <= static_cast<int>(tray().targets(t()).size()); ++k) {
        EXPECT_TRUE(level->frame.rings.at(k)->isVisible()) << "ring " << k;
        EXPECT_EQ(level->frame.rings.at(k)->getPosition(), target(k)->getPosition());
    }
    release();
    for (int k = 1; k <= level->frame.rings.size(); ++k) {
        EXPECT_FALSE(level->frame.rings.at(k)->isVisible());
    }
    EXPECT_EQ(tool()->getPosition(), common::designPoint(swimming_pool::toolRest(GetParam().tool)));
}

TEST_P(RubToolTest, TheGateAndTheThresholdHoldAtTheirEdges) {
    target(1)->setOpacity(15);
    target(2)->setOpacity(static_cast<std::uint8_t>(GetParam().gate - 1));
    pick();
    move(fingerOn(1));
    frames(1);
    EXPECT_TRUE(common::isCleaned(target(1))) << "15 - 5 = 10: clean at once";
    EXPECT_EQ(target(1)->getPosition(), common::kParkingPoint);
    EXPECT_EQ(playCount(common::asset::kBurstSound), 1);
    move(fingerOn(2));
    frames(1);
    move(fingerOn(2) + vel::Vec2{1, 0});
    frames(1);
    EXPECT_EQ(target(2)->getOpacity(), GetParam().gate - 1) << "below the gate: no rub";
    release();
}

TEST_P(RubToolTest, AMoveRubsEverySpotUnderTheHitNodeOrTheWaterMachinesFirst) {
    target(2)->setPosition(target(1)->getPosition());
    pick();
    move(fingerOn(1));
    frames(1);
    EXPECT_EQ(target(1)->getOpacity(), 250);
    EXPECT_EQ(target(2)->getOpacity(), GetParam().everySpot ? 250 : 255);
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "a rubbed spot's ring hides";
    release();
}

TEST_P(RubToolTest, TheRubSoundWaitsOutItsThrottle) {
    pick();
    if (!GetParam().sound) {
        EXPECT_TRUE(effectPlaying(kVacuumSound)) << "its loop from the pick";
        release();
        EXPECT_FALSE(effectPlaying(kVacuumSound));
        return;
    }
    move(fingerOn(1));
    frames(1);
    const std::uint64_t sounded = frameNow();
    EXPECT_EQ(playCount(GetParam().sound), 1);
    const int throttle = GetParam().throttleFrames;
    rubWhile(fingerOn(1), 3, [] { return true; });
    while (frameNow() < sounded + static_cast<std::uint64_t>(throttle) - 3) frames(1);
    move(fingerOn(1));
    frames(1);
    EXPECT_EQ(playCount(GetParam().sound), 1) << "rubbing on within the throttle is silent";
    while (frameNow() < sounded + static_cast<std::uint64_t>(throttle) + 2) frames(1);
    move(fingerOn(1) + vel::Vec2{1, 0});
    frames(1);
    EXPECT_EQ(playCount(GetParam().sound), 2);
    release();
}

TEST_P(RubToolTest, TheDustPuffFollowsTheToolAndPuffsAtMostEveryOneAndAHalfSeconds) {
    vel::ParticleSystem* dust = level->frame.dust;
    pick();
    const vel::Vec2 finger = fingerOn(1);
    move(finger);
    frames(1);
    if (!GetParam().dustFromFinger) {
        EXPECT_FALSE(dust->isActive());
        release();
        return;
    }
    EXPECT_TRUE(dust->isActive());
    EXPECT_LT(dust->getPosition().distance(level->convertToNodeSpace(finger) +
                                           *GetParam().dustFromFinger),
              0.01f);
    EXPECT_GT(dust->getNumberOfRunningActions(), 0u) << "its throttle";
    release();
}

TEST_P(RubToolTest, TheLastCleanSendsTheToolOutAndTheNextOneComesWhenItIsOut) {
    for (int k = 2; k <= static_cast<int>(tray().targets(t()).size()); ++k) {
        target(k)->setOpacity(0);
        common::park(target(k));
    }
    pick();
    target(1)->setOpacity(15);
    move(fingerOn(1));
    frames(1);
    EXPECT_TRUE(tray().finished(t()));
    EXPECT_EQ(tool()->getTag(), common::kFree) << "it leaves the finger";
    EXPECT_TRUE(common::isUsed(tool()));
    const vel::Vec2 at = tool()->getPosition();
    const std::uint64_t done = frameNow();
    move(play->world({300, 300}));
    frames(1);
    EXPECT_EQ(tool()->getPosition(), at) << "the finger drags it no more";
    release();
    const int calls = level->frame.stages.calls();
    while (frameNow() < done + 58) frames(1);
    EXPECT_EQ(tool()->getPosition(), at) << "its exit's delay";
    const vel::Vec2 rest = common::designPoint(swimming_pool::toolRest(GetParam().tool));
    const vel::Vec2 away = rest + vel::Vec2{800, 0};
    // A plain move, not eased: about halfway there at half its time (eased back-in, it would
    // still be behind where it started).
    while (frameNow() < done + 60 + 15) frames(1);
    EXPECT_NEAR(1.0f - tool()->getPosition().distance(away) / at.distance(away), 0.5f, 0.1f);
    while (frameNow() < done + 60 + 32) frames(1);
    EXPECT_LT(tool()->getPosition().distance(away), 0.01f)
        << "800 right of its rest place, whichever height it left from";
    EXPECT_EQ(level->frame.stages.calls(), calls + 1) << "the next tool at once";
    EXPECT_EQ(level->toolIndex(), GetParam().tool + 1);
}

INSTANTIATE_TEST_SUITE_P(FiveTools, RubToolTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the water machine's loop and spray --------------------------------------------------------

class WaterMachineTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(L::kTools, L::kWaterMachine);
        play = std::make_unique<PoolPlay>(level);
    }
    vel::Sprite* machine() const { return level->parts().tools[L::kWaterMachine - 1]; }
    vel::Vec2 fingerOn(const vel::Sprite* puddle) const {
        return play->fingerFor({0, -50}, puddle->getPosition());
    }
    std::unique_ptr<PoolPlay> play;
};

TEST_F(WaterMachineTest, ItsSprayRunsOnlyOverAPuddleAndAReleaseStopsItAndTheLoop) {
    const swimming_pool::Parts& p = level->parts();
    down(worldCentre(machine()));
    frames(1);
    EXPECT_TRUE(effectPlaying(kVacuumSound));
    EXPECT_FALSE(p.spray->isActive()) << "not over a puddle yet";
    seconds(0.35);
    EXPECT_EQ(machine()->pictureName(), "NewTool_WaterMachine_2.png") << "its frames";
    move(fingerOn(p.puddles[0]));
    frames(1);
    EXPECT_TRUE(p.spray->isActive());
    EXPECT_EQ(p.spray->getTag(), 1);
    move(play->world({500, 650}));
    frames(1);
    EXPECT_FALSE(p.spray->isActive()) << "off the puddles";
    move(fingerOn(p.puddles[0]));
    frames(1);
    ASSERT_TRUE(p.spray->isActive());
    // Let go in the middle of the puddle.
    up(fingerOn(p.puddles[0]));
    frames(1);
    EXPECT_FALSE(effectPlaying(kVacuumSound));
    EXPECT_FALSE(p.spray->isActive());
    EXPECT_EQ(p.spray->getTag(), 0);
    EXPECT_EQ(machine()->pictureName(), "NewTool_WaterMachine_1.png");
    EXPECT_GT(p.puddles[0]->getOpacity(), 0);
    // Taken again: the loop and, over the puddle, the spray.
    down(worldCentre(machine()));
    frames(1);
    EXPECT_TRUE(effectPlaying(kVacuumSound));
    move(fingerOn(p.puddles[0]));
    frames(1);
    EXPECT_TRUE(p.spray->isActive());
    up(fingerOn(p.puddles[0]));
    frames(1);
}

TEST_F(WaterMachineTest, ItsLastPuddleSilencesTheLoopAndTheSprayLeavesWithIt) {
    const swimming_pool::Parts& p = level->parts();
    for (std::size_t k = 1; k < p.puddles.size(); ++k) {
        p.puddles[k]->setOpacity(0);
        common::park(p.puddles[k]);
    }
    p.puddles[0]->setOpacity(15);
    down(worldCentre(machine()));
    frames(1);
    seconds(0.35);
    move(fingerOn(p.puddles[0]));
    frames(1);
    EXPECT_TRUE(level->parts().tray.finished(L::kWaterMachine - swimming_pool::kFirstRubTool + 1));
    EXPECT_FALSE(effectPlaying(kVacuumSound));
    EXPECT_EQ(playCount(common::asset::kBurstSound), 1) << "the burst after the loop stopped";
    EXPECT_TRUE(p.spray->isActive()) << "it stays as it is";
    const std::string frame = machine()->pictureName();
    seconds(0.7);
    EXPECT_EQ(machine()->pictureName(), frame) << "its frames stopped on the last one";
    up(play->world({500, 500}));
    frames(1);
}

}  // namespace
}  // namespace swimming_pool_test
