// Looped sounds tied to a level: stopped by hand, and stopped when the level's scene goes.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/LoopedSounds.hpp"
#include "vel/Audio.hpp"

namespace {

// Asks the audio engine by id, so a loop counts as playing whichever layer, if any, it was started
// for.
bool playing(unsigned id) {
    return vel::Audio::instance().isEffectPlaying(id);
}

TEST_F(StageFixture, LoopPlaysLoopedUntilStopped) {
    const unsigned id = common::playLoop(layer, "11shower_spa.mp3");
    ASSERT_NE(id, 0u);
    // Nothing else has sounded since playLoop, so the newest entry in the log is its own. The
    // fields are read here, before the stop below.
    const vel::AudioCall& call = vel::Audio::instance().calls().back();
    EXPECT_EQ(call.op, "playEffect");
    EXPECT_EQ(call.file, "11shower_spa.mp3");
    EXPECT_TRUE(call.loop);
    // The praise tests count a clip played once as ended after 1.5 s, so one still playing after 5
    // s must really be looping.
    seconds(5.0);
    EXPECT_TRUE(playing(id));
    EXPECT_EQ(common::loopsOf(layer), 1);
    common::stopLoop(layer, id);
    EXPECT_FALSE(playing(id));
    EXPECT_EQ(common::loopsOf(layer), 0);
    common::stopLoop(layer, id);  // twice is harmless
}

TEST_F(StageFixture, ReplacingTheSceneStopsItsLoopsAndNoOthers) {
    const unsigned a = common::playLoop(layer, "11shower_spa.mp3");
    const unsigned b = common::playLoop(layer, "HV_spray.mp3");
    // Started straight through the audio engine and tied to no layer. It loops too, so if it
    // stopped, that would be the scene switch reaching too far and not the clip running out.
    const unsigned other = vel::Audio::instance().playEffect("music_like.mp3", true);
    vel::Director::instance().replaceScene(vel::Scene::create());
    EXPECT_TRUE(playing(a));  // the switch happens at the frame boundary
    frames(1);
    EXPECT_FALSE(playing(a));
    EXPECT_FALSE(playing(b));
    EXPECT_TRUE(playing(other));
}

TEST_F(StageFixture, LoopsStopWhenTheirLayerIsRemoved) {
    vel::Layer* level = vel::Layer::create();
    layer->addChild(level);
    const unsigned id = common::playLoop(level, "11shower_spa.mp3");
    level->removeFromParent();
    // No frame runs between the removal and this check: the loop has to stop within
    // removeFromParent itself.
    EXPECT_FALSE(playing(id));
}

TEST_F(StageFixture, CoveredSceneKeepsItsLoopsUntilItIsPopped) {
    const unsigned id = common::playLoop(layer, "11shower_spa.mp3");
    vel::Director::instance().pushScene(vel::Scene::create());
    frames(1);
    EXPECT_TRUE(playing(id));
    // The pop takes off the covering scene, not the level's own. The level comes back on top with
    // its loop still running, under the same id.
    vel::Director::instance().popScene();
    frames(1);
    EXPECT_TRUE(playing(id));
}

TEST_F(StageFixture, AStoppedLoopIsNotStoppedAgainWhenTheSceneGoes) {
    const unsigned id = common::playLoop(layer, "11shower_spa.mp3");
    common::stopLoop(layer, id);
    // Clears the log after stopLoop, so that its own stop is not counted. Any stopEffect found
    // below would come from the scene going.
    vel::Audio::instance().clearCalls();
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    for (const vel::AudioCall& c : vel::Audio::instance().calls()) EXPECT_NE(c.op, "stopEffect");
}

// Runs without the stage fixture, so it resets the audio engine itself. With no layer to tie the
// loop to, loopsOf counts nothing and the caller has to keep the id to stop it.
TEST(LoopWithoutOwner, StillPlaysAndStops) {
    vel::Audio::instance().reset();
    const unsigned id = common::playLoop(nullptr, "11shower_spa.mp3");
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(id));
    common::stopLoop(nullptr, id);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(id));
    EXPECT_EQ(common::loopsOf(nullptr), 0);
}

}  // namespace
