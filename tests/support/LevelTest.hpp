// The fixture of the level tests: the driver's fresh engine, store and asset paths, the shell's
// globals reset, and the application launched as the host launches it (1024 by 768); the play
// helpers act on its driver. Only for test programs that link the shell and the platform layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Driver.hpp"
#include "LevelPlay.hpp"
#include "platform/InitEntry.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Placeholder.hpp"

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

// The boxes of the level panel's gear, home and sound buttons in world points.
inline std::vector<Rect> panelButtonBoxes(const SettingPanel* panel) {
    return {play::worldBox(panel->gearButton()), play::worldBox(panel->homeButton()),
            play::worldBox(panel->soundButton())};
}

// The player leaves as the panel lets them: a second finger (`finger`), once the panel's own lock
// is over, taps the gear and then home; the level's scene is replaced. A first finger may still be
// down on something of the level.
inline void leaveThroughThePanel(const SettingPanel* panel, int finger = 1) {
    play::seconds(0.5);
    play::tap(play::worldBox(panel->gearButton()).center(), finger);
    play::seconds(1.3);
    play::tap(play::worldBox(panel->homeButton()).center(), finger);
    play::frames(2);
}

}  // namespace vel::testing
