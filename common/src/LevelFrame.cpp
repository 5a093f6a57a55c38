#include "common/LevelFrame.hpp"

#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Log.hpp"

namespace common {

SettingPanel* beginLevel(vel::Layer* level, const LevelFrame& frame) {
    screen::enter(frame.screenName, frame.event, frame.itemId);
    applyLevelLayoutScale();

    SettingPanel* panel = SettingPanel::create();
    if (!panel) {
        // Without its panel the level could never be left; the scene comes up without it.
        vel::logLine(vel::LogLevel::Error, frame.logTag,
                     "the in-level menu panel could not be made");
        return nullptr;
    }
    level->addChild(panel, frame.panelZ);
    panel->setScaleX(CustomScaleX);
    const double shift = -static_cast<double>(I5_Width) * frame.panelShift;
    panel->setPositionX(static_cast<float>(shift));
    return panel;
}

}  // namespace common
