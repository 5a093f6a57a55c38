// The layer class of a phase level (levels 1 to 7): the kit's level base (panel, touches, praise,
// end) with the phase levels' end: `MenuButtonAction` 0.5 s after the completion record. A level
// derives it, opens it with its values and adds its room, its pieces and its stage logic:
//
//   bool Phase_6::init() {
//       if (!openLevel(kLevel)) return false;  // the layer, analytics, purge, scale, panel
//       buildRoom(); ...; routeTouches();      // touches.attach(this, {background}) and routes
//       finishLevel({5, shower});              // the level end, the listeners
//       return true;
//   }
#pragma once

#include "common/LevelBase.hpp"

namespace vel {
class ParticleSystem;
}

namespace phase {

// The level's end: its number in the completion record, its level-end shower, and whether the
// shower plays before the panel opens.
struct PhaseEnd {
    int levelNumber = 0;
    vel::ParticleSystem* shower = nullptr;
    bool showerFirst = false;
};

class PhaseLevel : public common::LevelBase {
public:
    // Run once, 0.5 s after the completion record: the panel's home button pulses.
    virtual void MenuButtonAction();

protected:
    // Last in the creation: the level end set up (`MenuButtonAction` 0.5 s after its record) and
    // the listeners that take touches and keys to the handlers.
    void finishLevel(const PhaseEnd& how);
};

}  // namespace phase
