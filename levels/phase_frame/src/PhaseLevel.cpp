/*
 * Fills in the level's end from the caller's choices, then calls listen(); the menu action
 * highlights the panel's button.
 */
#include "phase_frame/PhaseLevel.hpp"

#include "shell/SettingPanel.hpp"

namespace phase {

void PhaseLevel::MenuButtonAction() {
    panel->HighLightButton();
}

void PhaseLevel::finishLevel(const PhaseEnd& how) {
    end.setup({this, panel, how.shower, how.levelNumber, [this] { MenuButtonAction(); },
               how.showerFirst});
    listen();
}

}  // namespace phase
