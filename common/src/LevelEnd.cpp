#include "common/LevelEnd.hpp"

#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace common {

namespace {

void shower(vel::ParticleSystem* system) {
    system->resetSystem();
    vel::Audio::instance().playEffect(asset::kLevelEndSound);
}

}  // namespace

void endLevel(const LevelEnd& end) {
    if (end.showerFirst) shower(end.shower);
    end.panel->OpenSettingPanel();
    if (!end.showerFirst) shower(end.shower);
    LevelCompleteRecord(end.levelNumber);
    std::function<void()> action = end.menuButtonAction;
    end.level->scheduleOnce(
        [action](float) {
            if (action) action();
        },
        0.5f, "MenuButtonAction");
}

}  // namespace common
