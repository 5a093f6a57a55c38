// The fixture of the level tests: the driver's fresh engine, store and asset paths, the shell's
// globals reset, and the application launched as the host launches it (1024 by 768); the play
// helpers act on its driver. Only for test programs that link the shell and the platform layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "LevelPlay.hpp"
#include "platform/InitEntry.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Store.hpp"

namespace vel::testing {

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Driver::addResetHook("shell", [] { resetShellGlobals(); });
        driver = std::make_unique<Driver>();
        play::setPlayDriver(driver.get());
        Placeholders::instance().reload();  // the sizes of the driver's asset paths
        ASSERT_TRUE(driver->launch(&velmora_app_init));
    }

    void TearDown() override {
        play::setPlayDriver(nullptr);
        driver.reset();
    }

    // Replaces the running scene with `scene`, runs a frame and returns the scene's level layer
    // of class L (nullptr when there is none).
    template <class L>
    L* openScene(Scene* scene) {
        if (!scene) return nullptr;
        Director::instance().replaceScene(scene);
        play::frames(1);
        return play::runningLayer<L>();
    }

    std::unique_ptr<Driver> driver;
};

// The fixture of one level's tests: level L (a layer class with `createScene`) opened on demand.
template <class L>
class LevelTestOf : public LevelTest {
protected:
    // Replaces the running scene with a new scene of level L and returns its layer.
    L* openLevel() { return openScene<L>(L::createScene()); }
};

// The same with the level opened before each test, as `level`.
template <class L>
class OpenLevelTest : public LevelTestOf<L> {
protected:
    void SetUp() override {
        LevelTestOf<L>::SetUp();
        level = this->openLevel();
        ASSERT_NE(level, nullptr);
    }

    L* level = nullptr;
};

// The boxes of the level panel's gear, home and sound buttons in world points.
inline std::vector<Rect> panelButtonBoxes(const SettingPanel* panel) {
    return {play::worldBox(panel->gearButton()), play::worldBox(panel->homeButton()),
            play::worldBox(panel->soundButton())};
}

// The way out of a level: the panel's gear tapped (by finger `id`, so that a finger already down
// on the level stays down), the unfolding and the panel's own lock waited out, then its home
// button tapped and two frames run.
inline void goHomeThroughPanel(const SettingPanel* panel, int id = 1) {
    play::tap(worldCentre(panel->gearButton()), id);
    play::seconds(1.3);
    play::tap(worldCentre(panel->homeButton()), id);
    play::frames(2);
}

// Leaving level L through the panel (a second finger) while the first finger holds a tool whose
// sound `loop` plays: level select replaces the level and the loop stops, and the first finger's
// move and lift over level select bring nothing of it back.
template <class L>
void expectLeavingSilences(const SettingPanel* panel, const std::string& loop) {
    goHomeThroughPanel(panel);
    ASSERT_EQ(play::runningLayer<L>(), nullptr);
    EXPECT_NE(play::runningLayer<LevelScreen>(), nullptr);
    EXPECT_FALSE(play::effectPlaying(loop));
    play::move({500, 500});
    play::frames(1);
    play::up({500, 500});
    play::seconds(2.0);
    EXPECT_FALSE(play::effectPlaying(loop));
}

// Level `level`'s completion record has just been written: its key stored, its mark for the run
// set and the run's count of completions one up from `completionsBefore`.
inline void expectCompletionRecord(int level, int completionsBefore) {
    EXPECT_TRUE(Store::instance().getBool("LevelComplate_" + std::to_string(level)));
    EXPECT_EQ(isPlayAreaDone[level], 1);
    EXPECT_EQ(RateUsInt, completionsBefore + 1);
}

// The level end's show has played, once: "ending particle.mp3" and the level-end shower running.
inline void expectLevelEndShow(const ParticleSystem* shower) {
    EXPECT_EQ(play::playCount("ending particle.mp3"), 1);
    EXPECT_TRUE(shower->isActive());
}

// Level `level`'s completion record read back from the store's file, as a new launch reads it.
inline void expectRecordKeptOnDisk(int level) {
    play::reopenStore();
    EXPECT_TRUE(Store::instance().getBool("LevelComplate_" + std::to_string(level)));
}

// Called in the frame of the record: the panel has unfolded (its 0.25 s actions are over by
// 0.4 s), and from 0.5 s on its home button pulses for ever.
inline void expectHomeHighlightHalfASecondLater(const SettingPanel* panel) {
    play::seconds(0.4);
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    EXPECT_EQ(panel->homeButton()->getNumberOfRunningActions(), 0u);
    play::seconds(0.1);
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);
    play::seconds(1.0);
    EXPECT_GT(panel->homeButton()->getNumberOfRunningActions(), 0u);  // the endless pulse
}

}  // namespace vel::testing
