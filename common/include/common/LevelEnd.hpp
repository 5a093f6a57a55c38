// The level end: the panel opens, the level-end shower plays ("fallingstar.plist" restarted with
// "ending particle.mp3"), the completion record is written and `MenuButtonAction` is scheduled
// once, 0.5 s later. It runs at most once per visit of a level: a second end (two chains that both
// believe they finished last, say) does nothing but log a line.
#pragma once

#include <functional>

#include "vel/Fwd.hpp"

class SettingPanel;

namespace common {

struct LevelEndSetup {
    vel::Node* level = nullptr;  // the level layer (runs the schedule)
    SettingPanel* panel = nullptr;
    vel::ParticleSystem* shower = nullptr;  // "fallingstar.plist"
    int levelNumber = 0;
    // Run once, 0.5 s after the record (empty: nothing is scheduled).
    std::function<void()> menuButtonAction{};
    bool showerFirst = false;  // the shower plays before the panel opens
};

class LevelEnd {
public:
    void setup(LevelEndSetup setup) { setup_ = std::move(setup); }
    // The end; false (and nothing happens but a log line) when this visit has ended already.
    bool run();
    bool done() const { return done_; }

private:
    LevelEndSetup setup_;
    bool done_ = false;
};

}  // namespace common
