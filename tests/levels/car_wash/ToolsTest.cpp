// The car wash's tools that work on their own: the shower rinses every showing foam under it once
// and ends at the last; the towel stays put until the first move, wipes only showing drops, once
// each, and leaves them where they lie; at its end it is marked finished like every tool, so a
// touch in its wait neither takes it nor stops its exit. The water machine works one puddle a move
// (the lower-numbered of two), its spray on only over a dirty puddle and stopped at its end while
// still held. The floor tool wobbles and pulses in the hand, and its last dust plays one praise.
#include <gtest/gtest.h>

#include "CarWashFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace car_wash_test {
namespace {

// The praise clips playing now.
int praisesPlaying() {
    int n = 0;
    for (const char* clip : common::asset::kPraise) n += effectPlaying(clip) ? 1 : 0;
    return n;
}

class ToolsTest : public CarWashEdgeTest {
protected:
    // The soap's work played: every foam and drop shows, and the shower comes.
    void soapTheCar() {
        jumpTo(L::kPlate, L::kSoap);
        play->showFoams();
    }
    void moveTo(vel::Vec2 finger) {
        move(finger);
        frames(1);
    }
};

TEST_F(ToolsTest, TheShowerRinsesEveryShowingFoamUnderItOnce) {
    soapTheCar();
    ASSERT_FALSE(HasFatalFailure());
    play->pickTool(L::kShower);
    EXPECT_TRUE(effectPlaying(common::asset::kShowerSound));
    // Two foams that one hit box meets.
    const auto& foams = parts().foams;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < foams.size() && b == 0; ++i) {
        for (std::size_t j = i + 1; j < foams.size(); ++j) {
            const vel::Vec2 d = foams[j]->getPosition() - foams[i]->getPosition();
            if (std::abs(d.x) < 40 && std::abs(d.y) < 40) {
                a = i;
                b = j;
                break;
            }
        }
    }
    ASSERT_NE(b, 0u) << "two foams close together";
    const vel::Vec2 between = (foams[a]->getPosition() + foams[b]->getPosition()) * 0.5f;
    moveTo(play->fingerFor(L::kShower, between));
    EXPECT_EQ(foams[a]->getOpacity(), common::kUsed);
    EXPECT_EQ(foams[b]->getOpacity(), common::kUsed);
    EXPECT_EQ(parts().rinsed, 2);
    moveTo(play->fingerFor(L::kShower, between) + vel::Vec2{1, 0});
    EXPECT_EQ(parts().rinsed, 2) << "a rinsed foam is never counted again";
    seconds(0.35);
    EXPECT_FALSE(foams[a]->isVisible()) << "turned and shrunk away";
    EXPECT_FLOAT_EQ(foams[a]->getScaleX(), 0.0f);
    play->lift();
    EXPECT_FALSE(effectPlaying(common::asset::kShowerSound));
    EXPECT_EQ(tool(L::kShower)->pictureName(), car_wash::kShowerRestPicture);
    EXPECT_EQ(tool(L::kShower)->getPosition(), common::designPoint(car_wash::kToolRest[1]));

    // The rest, then its end: the towel comes 1.5 s later; the shower leaves 1 s on.
    play->rinseFoams();
    EXPECT_EQ(parts().rinsed, car_wash::kFoamCount);
    EXPECT_EQ(level->frame.burst->getPosition(), common::designPoint(488, 451));
}

TEST_F(ToolsTest, TheTowelWipesOnlyShowingDropsOnceEachAndLeavesThemInPlace) {
    soapTheCar();
    ASSERT_FALSE(HasFatalFailure());
    jumpTo(L::kWiping);
    vel::Sprite* towel = tool(L::kTowel);
    const vel::Vec2 rest = towel->getPosition();
    // Taken off its middle, it stays where it was until the finger moves.
    down(toWorld(level, rest + vel::Vec2{30, 20}));
    frames(1);
    ASSERT_TRUE(parts().tray.held());
    EXPECT_EQ(towel->getPosition(), rest);
    EXPECT_FLOAT_EQ(towel->getScaleX(), 1.0f) << "its pulse stopped";
    vel::Sprite* drop = parts().drops[40];
    const vel::Vec2 at = drop->getPosition();
    moveTo(play->fingerFor(L::kTowel, at));
    EXPECT_LT(towel->getPosition().distance(at), 0.01f) << "at the finger";
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(drop->getOpacity(), common::kTakeable) << "left for the polish";
    EXPECT_EQ(drop->getPosition(), at);
    int hidden = 0;
    for (const vel::Sprite* d : parts().drops) hidden += d->isVisible() ? 0 : 1;
    const int sounds = playCount(common::asset::kWebClean);
    seconds(0.5);  // past the sound's throttle
    moveTo(play->fingerFor(L::kTowel, at) + vel::Vec2{1, 0});
    int hiddenAgain = 0;
    for (const vel::Sprite* d : parts().drops) hiddenAgain += d->isVisible() ? 0 : 1;
    EXPECT_EQ(hiddenAgain, hidden) << "nothing more under it";
    EXPECT_EQ(playCount(common::asset::kWebClean), sounds) << "a hidden drop makes no sound";
    up(play->fingerFor(L::kTowel, at));
    frames(1);
    EXPECT_EQ(towel->getPosition(), rest);
    seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(towel->getScaleX(), 1.1f, 1e-3f) << "it pulses to 1.1 after a release";
}

TEST_F(ToolsTest, TheFinishedTowelIsMarkedUsedAndATouchInItsWaitNeitherTakesNorStopsIt) {
    soapTheCar();
    ASSERT_FALSE(HasFatalFailure());
    jumpTo(L::kWiping);
    play->pickTool(L::kTowel);
    for (vel::Sprite* drop : parts().drops) {
        if (!drop->isVisible()) continue;
        move(play->fingerFor(L::kTowel, drop->getPosition()));
        frames(1);
    }
    ASSERT_TRUE(parts().tray.finished(L::kTowel));
    vel::Sprite* towel = tool(L::kTowel);
    const vel::Vec2 doneAt = towel->getPosition();
    EXPECT_EQ(towel->getOpacity(), common::kUsed);
    EXPECT_EQ(towel->getTag(), common::kFree);
    play->lift();
    EXPECT_EQ(towel->getPosition(), doneAt) << "no way home: it is leaving";
    // A touch on it during its 1 s wait.
    seconds(0.3);
    down(worldCentre(towel));
    frames(1);
    EXPECT_FALSE(parts().tray.held());
    up(worldCentre(towel));
    frames(1);
    const int entries = playCount(common::asset::kPanelEntry);
    seconds(0.7);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "its exit's sound, 1 s on";
    seconds(0.55);
    EXPECT_EQ(towel->getPosition(), (doneAt + vel::Vec2{2000, 0}));
    EXPECT_EQ(level->stage(), L::kPlate);
    EXPECT_EQ(level->toolIndex(), L::kSponge);
    EXPECT_EQ(level->frame.burst->getPosition(), common::designPoint(car_wash::kCarAt));
}

class WaterMachineTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        jumpTo(L::kDrying);
        play->pickTool(L::kWaterMachine);
    }
    vel::Sprite* puddle(int n) const { return parts().puddles[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(WaterMachineTest, AMoveOverTwoPuddlesWorksTheLowerNumberedOne) {
    EXPECT_EQ(tool(L::kWaterMachine)->getPosition(), common::designPoint(car_wash::kToolRest[4]))
        << "it stays where it was taken until the finger moves";
    EXPECT_TRUE(effectPlaying(common::asset::kVacuumSound));
    // Puddles 4 and 5 lie 20 apart: the hit node between them meets both.
    const vel::Vec2 between{700, 224};
    ASSERT_TRUE(parts().puddles[3]->getBoundingBox().intersectsRect(
        {{between.x - 10, between.y - 10}, {20, 20}}));
    moveTo(play->fingerFor(L::kWaterMachine, between));
    ASSERT_TRUE(level->frame.hitNode->getBoundingBox().intersectsRect(puddle(5)->getBoundingBox()));
    EXPECT_EQ(puddle(4)->getOpacity(), 250);
    EXPECT_EQ(puddle(5)->getOpacity(), 255);
    const int moves = 1 + rubWhile(play->fingerFor(L::kWaterMachine, between), 100,
                                   [this] { return !common::isCleaned(puddle(4)); });
    EXPECT_EQ(moves, 49) << "from 255, 5 a move, clean at 10 or less";
    EXPECT_EQ(puddle(4)->getPosition(), common::kParkingPoint);
    moveTo(play->fingerFor(L::kWaterMachine, between) + vel::Vec2{1, 0});
    EXPECT_EQ(puddle(5)->getOpacity(), 250) << "puddle 5's turn, once 4 is gone";
}

TEST_F(WaterMachineTest, ItsSprayRunsOnlyOverADirtyPuddleWhileItIsHeld) {
    vel::ParticleSystem* spray = parts().waterSpray;
    EXPECT_FALSE(spray->isActive()) << "not at the pick";
    EXPECT_EQ(spray->getTag(), 0);
    moveTo(play->fingerFor(L::kWaterMachine, puddle(1)->getPosition()));
    EXPECT_TRUE(spray->isActive());
    EXPECT_EQ(spray->getTag(), 1);
    moveTo(play->fingerFor(L::kWaterMachine, {500, 600}));
    EXPECT_FALSE(spray->isActive()) << "over no puddle, still held";
    EXPECT_EQ(spray->getTag(), 0);
    moveTo(play->fingerFor(L::kWaterMachine, puddle(2)->getPosition()));
    EXPECT_EQ(spray->getTag(), 1);
    play->lift();
    EXPECT_EQ(spray->getTag(), 0);
    EXPECT_FALSE(spray->isActive());
    EXPECT_FALSE(effectPlaying(common::asset::kVacuumSound));
    EXPECT_EQ(tool(L::kWaterMachine)->pictureName(), common::asset::kWaterMachine);
}

TEST_F(WaterMachineTest, FinishedWhileHeldItsSprayStopsAtOnce) {
    for (int n = 1; n <= car_wash::kPuddleCount; ++n) {
        vel::Sprite* p = puddle(n);
        const vel::Vec2 finger = play->fingerFor(L::kWaterMachine, p->getPosition());
        if (n == car_wash::kPuddleCount) {
            p->setOpacity(12);  // the last puddle one rub from clean
            moveTo(finger);
            break;
        }
        rubWhile(finger, 100, [p] { return !common::isCleaned(p); });
    }
    ASSERT_TRUE(parts().tray.finished(L::kWaterMachine));
    EXPECT_FALSE(parts().waterSpray->isActive()) << "no later move or release needed";
    EXPECT_EQ(parts().waterSpray->getTag(), 0);
    EXPECT_FALSE(effectPlaying(common::asset::kVacuumSound));
    EXPECT_EQ(tool(L::kWaterMachine)->getOpacity(), common::kUsed);
    // It leaves to x -500 while the finger stays down.
    const float y = tool(L::kWaterMachine)->getPositionY();
    seconds(1.05);
    EXPECT_EQ(tool(L::kWaterMachine)->getPosition(), (vel::Vec2{-500, y}));
    EXPECT_EQ(level->stage(), L::kSweeping);
    play->lift();
}

TEST_F(ToolsTest, TheFloorToolWobblesInTheHandAndItsLastDustPraisesOnce) {
    jumpTo(L::kSweeping);
    vel::Sprite* floorTool = tool(L::kFloorTool);
    const vel::Vec2 rest = floorTool->getPosition();
    play->pickTool(L::kFloorTool);
    EXPECT_EQ(floorTool->getPosition(), rest) << "it stays until the first move";
    seconds(0.5);
    EXPECT_NEAR(floorTool->getRotation(), -5.0f, 0.2f);
    EXPECT_GT(floorTool->getScaleX(), 1.05f) << "its pulse goes on beside the wobble";
    for (int n = 1; n <= car_wash::kFloorDustCount; ++n) {
        vel::Sprite* dust = parts().floorDusts[static_cast<std::size_t>(n - 1)];
        const vel::Vec2 finger = play->fingerFor(L::kFloorTool, dust->getPosition());
        if (n < car_wash::kFloorDustCount) {
            rubWhile(finger, 100, [dust] { return !common::isCleaned(dust); });
            continue;
        }
        dust->setOpacity(12);
        level->Random_Vocal();
        const unsigned before = level->praise.lastId();
        move(finger);
        frames(1);
        EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(before));
    }
    ASSERT_TRUE(parts().tray.finished(L::kFloorTool));
    EXPECT_EQ(praisesPlaying(), 1) << "the second praise stopped the first";
    EXPECT_EQ(floorTool->getRotation(), 0.0f);
    EXPECT_EQ(floorTool->getOpacity(), common::kUsed);
    play->lift();
    seconds(1.05);
    EXPECT_FALSE(floorTool->isVisible()) << "hidden once out";
    EXPECT_EQ(level->stage(), L::kPolishing);
    const int entries = playCount(common::asset::kPanelEntry);
    seconds(1.0);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the polish towel, 1 s on";
}

}  // namespace
}  // namespace car_wash_test
