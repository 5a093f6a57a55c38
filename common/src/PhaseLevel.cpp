/*
 * Opens a level through beginLevel, then hands its ending to end and connects input. finishLevel
 * passes on the stored panel, so openLevel must have succeeded first.
 */
#include "common/PhaseLevel.hpp"

#include "shell/SettingPanel.hpp"

namespace common {

void PhaseLevel::MenuButtonAction() {
    panel->HighLightButton();
}

bool PhaseLevel::openLevel(const LevelFrame& frame) {
    if (!vel::Layer::init()) return false;
    panel = beginLevel(this, frame);
    return panel != nullptr;
}

void PhaseLevel::finishLevel(const PhaseEnd& how) {
    end.setup({this, panel, how.shower, how.levelNumber, [this] { MenuButtonAction(); },
               how.showerFirst});
    bindLevelInput(this);
}

}  // namespace common
