/*
 * Runs a level's ending: the particle shower with its sound, the opened panel, the completion
 * record and, half a second later, the menu button action. A call that finds done_ set only logs a
 * warning and returns false.
 */
#include "common/LevelEnd.hpp"

#include <string>

#include "common/AssetNames.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Log.hpp"
#include "vel/Node.hpp"
#include "vel/Particles.hpp"

namespace common {

namespace {

void shower(vel::ParticleSystem* system) {
    if (system) system->resetSystem();
    fx::play(asset::kLevelEndSound);
}

}  // namespace

bool LevelEnd::run() {
    if (done_) {
        vel::logLine(vel::LogLevel::Warn, "level",
                     "level " + std::to_string(setup_.levelNumber) +
                         " has ended already; its end and completion record are not run again");
        return false;
    }
    // Set before the steps below, so a call that comes back here from one of them is turned away.
    done_ = true;
    if (setup_.showerFirst) shower(setup_.shower);
    if (setup_.panel) setup_.panel->OpenSettingPanel();
    if (!setup_.showerFirst) shower(setup_.shower);
    LevelCompleteRecord(setup_.levelNumber);
    if (setup_.menuButtonAction && setup_.level) {
        // The scheduled call holds its own copy, so it does not depend on setup_ staying unchanged
        // for the half second.
        std::function<void()> action = setup_.menuButtonAction;
        setup_.level->scheduleOnce([action](float) { action(); }, 0.5f, "MenuButtonAction");
    }
    return true;
}

}  // namespace common
