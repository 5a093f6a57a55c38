// The yard and the two scenes it pushes, on the engine's scene stack: a tap pushes a scene of its
// own over the yard, which waits (its timers, actions, idle loops and touches) until that scene
// pops itself and then goes on where it stopped; the level ends only after the bath; the panel's
// home from inside a pushed scene leaves level select alone on the stack, so a new visit builds
// one yard; a pushed scene's pending steps die with it; a pop of the last scene is refused.
#include <gtest/gtest.h>

#include "DogCare.hpp"
#include "DogCleaning.hpp"
#include "DogHouseClean.hpp"
#include "DogIdle.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Marks.hpp"
#include "dog_care/DogCleanPlayArea.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Ref.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace dog_care_test {
namespace {

using namespace vel::testing::play;
using vel::testing::worldCentre;
using Y = DogCleanPlayArea;

std::size_t stackSize() {
    return vel::Director::instance().getSceneStack().size();
}

template <class L>
L* topLayer() {
    return runningLayer<L>();
}

class StackTest : public vel::testing::ViewLevelTest<DogCleanPlayArea> {
protected:
    // The dog house tapped and pushed (0.3 s later); its layer.
    DogHouseClean* openHouse() {
        jumpTo(Y::kYardDogHouse);
        tap(worldCentre(level->parts().dogHouse));
        seconds(0.3);
        frames(1);
        seconds(1.5);  // the panel's own lock at its creation
        return topLayer<DogHouseClean>();
    }
    DogCleaning* openBath() {
        jumpTo(Y::kYardDog);
        tap(worldCentre(level->parts().dog.body));
        seconds(0.3);
        frames(1);
        seconds(1.5);
        return topLayer<DogCleaning>();
    }
};

TEST_F(StackTest, TheDogHouseComesUpOverTheYardWhichWaitsUntilItPops) {
    jumpTo(Y::kYardDogHouse);
    EXPECT_TRUE(level->parts().hintHand->isVisible());
    EXPECT_TRUE(common::isTakeable(level->parts().dogHouse));
    tap(worldCentre(level->parts().dogHouse));
    EXPECT_FALSE(level->parts().hintHand->isVisible());
    EXPECT_TRUE(common::isUsed(level->parts().dogHouse)) << "a second tap does nothing";
    seconds(0.25);
    EXPECT_EQ(stackSize(), 1u);
    seconds(0.1);
    ASSERT_EQ(stackSize(), 2u);
    DogHouseClean* house = topLayer<DogHouseClean>();
    ASSERT_NE(house, nullptr);

    // Covered, the yard stands still: no burst, no praise, no face drawn, no next stage.
    const int faces = level->parts().idle->faceMoves();
    const vel::Vec2 eye = level->parts().dog.eyeball->getPosition();
    const int bursts = playCount(common::asset::kBurstSound);
    seconds(20.0);
    EXPECT_EQ(level->parts().idle->faceMoves(), faces);
    EXPECT_EQ(level->parts().dog.eyeball->getPosition(), eye);
    EXPECT_EQ(level->stage(), Y::kYardDogHouse);
    EXPECT_EQ(level->parts().pushes, 1);

    ASSERT_TRUE(dog_care::popSubScene(house));
    frames(1);
    EXPECT_EQ(topLayer<DogCleanPlayArea>(), level);
    EXPECT_EQ(stackSize(), 1u);
    // 0.2 s after the pop the burst at the house and the praise, 0.5 s later the dog's stage.
    seconds(0.2 - 2.0 / 60);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts);
    seconds(3.0 / 60);
    EXPECT_GE(playCount(common::asset::kBurstSound), bursts + 1);
    EXPECT_EQ(level->stage(), Y::kYardDogHouse);
    seconds(0.5);
    EXPECT_EQ(level->stage(), Y::kYardDog);
    EXPECT_TRUE(common::isTakeable(level->parts().dog.body));
    EXPECT_TRUE(level->parts().hintHand->isVisible());
    seconds(10.0);
    EXPECT_GT(level->parts().idle->faceMoves(), faces) << "the loops went on";
}

TEST_F(StackTest, TheLevelEndsOnlyAfterTheBathHasPopped) {
    const int completions = RateUsInt;
    DogCleaning* bath = openBath();
    ASSERT_NE(bath, nullptr);
    EXPECT_EQ(stackSize(), 2u);
    seconds(30.0);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_14")) << "no record while it is up";
    EXPECT_EQ(level->parts().dog.shampooDirts[0]->getOpacity(), 255);
    ASSERT_TRUE(dog_care::popSubScene(bath));
    frames(1);
    seconds(0.2);
    for (const vel::Sprite* dirt : level->parts().dog.shampooDirts)
        EXPECT_EQ(dirt->getOpacity(), 0);
    for (const vel::Sprite* dirt : level->parts().dog.soapDirts) EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_14"));
    seconds(1.0);
    vel::testing::expectCompletionRecord(14, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
}

TEST_F(StackTest, HomeFromTheDogHouseLeavesLevelSelectAloneAndANewVisitOneYard) {
    DogHouseClean* house = openHouse();
    ASSERT_NE(house, nullptr);
    vel::testing::goHomeThroughPanel(house->panel);
    ASSERT_NE(topLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(stackSize(), 1u) << "the waiting yard went too";
    seconds(3.0);
    EXPECT_EQ(stackSize(), 1u);
    // A new visit of the level: one yard, and nothing under it.
    DogCleanPlayArea* again = openLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(StackTest, HomeFromTheBathLeavesLevelSelectAloneAndNoRecord) {
    DogCleaning* bath = openBath();
    ASSERT_NE(bath, nullptr);
    vel::testing::goHomeThroughPanel(bath->panel);
    ASSERT_NE(topLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(stackSize(), 1u);
    seconds(3.0);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_14"));
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(StackTest, APoppedScenesPendingStepsDieWithIt) {
    DogHouseClean* house = openHouse();
    ASSERT_NE(house, nullptr);
    vel::RefPtr<DogHouseClean> kept(house);  // read after the director let it go
    int fired = 0;
    house->runAction(vel::act::sequence(vel::act::delay(1.0f), vel::act::call([&] { ++fired; })));
    ASSERT_GT(house->frame.arrow->getNumberOfRunningActions(), 0u) << "its endless pulse";
    ASSERT_TRUE(dog_care::popSubScene(house));
    frames(1);
    EXPECT_FALSE(house->isRunning());
    seconds(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(house->frame.arrow->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(dog_care::popSubScene(house)) << "it is no longer on top";
    EXPECT_EQ(topLayer<DogCleanPlayArea>(), level);
}

TEST_F(StackTest, APopOfTheLastSceneIsRefusedWithALogLine) {
    // A dog house opened as the only scene (as level select never opens it).
    auto* house = openScene<DogHouseClean>(DogHouseClean::createScene());
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(stackSize(), 1u);
    vel::Director::instance().popScene();
    frames(1);
    EXPECT_EQ(topLayer<DogHouseClean>(), house);
    EXPECT_TRUE(driver->logged("only one scene left"));
}

TEST_F(StackTest, ASceneThatCannotBeMadeIsNotPushedAndTheYardGoesOn) {
    EXPECT_FALSE(dog_care::pushSubScene(nullptr, "the dog house"));
    EXPECT_TRUE(driver->logged("the dog house could not be made"));
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(topLayer<DogCleanPlayArea>(), level);
}

}  // namespace
}  // namespace dog_care_test
