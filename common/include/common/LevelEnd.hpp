// The level end: the panel opens, the level-end shower plays, the completion record is written,
// and `MenuButtonAction` is scheduled once, 0.5 s later.
#pragma once

#include <functional>

class SettingPanel;

namespace vel {
class Node;
class ParticleSystem;
}  // namespace vel

namespace common {

struct LevelEnd {
    vel::Node* level = nullptr;  // the level layer (runs the schedule)
    SettingPanel* panel = nullptr;
    vel::ParticleSystem* shower = nullptr;  // "fallingstar.plist"
    int levelNumber = 0;
    std::function<void()> menuButtonAction;  // run once, 0.5 s after the record
    bool showerFirst = false;                // level 4 plays the shower before opening the panel
};

void endLevel(const LevelEnd& end);

}  // namespace common
