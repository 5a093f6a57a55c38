// The layer class of a phase level (levels 1 to 7): the level's menu panel, its touches, its
// praise voice-over and its end; touch handlers that hand every touch to the touches (a began by
// the level's stage, through its routing table) and a key handler that ignores every key (the
// back key included). A level derives it, opens it with its creation frame and adds its room,
// its pieces and its stage logic:
//
//   bool Phase_6::init() {
//       if (!openLevel(kFrame)) return false;  // the layer, analytics, purge, scale, panel
//       buildRoom(); ...; routeTouches();      // touches.attach(this, {background}) and routes
//       finishLevel({5, shower});              // the level end, the listeners
//       return true;
//   }
#pragma once

#include "common/LevelEnd.hpp"
#include "common/LevelFrame.hpp"
#include "common/Praise.hpp"
#include "common/Touch.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"

class SettingPanel;

namespace vel {
class ParticleSystem;
}

namespace common {

// The level's end: its number in the completion record, its level-end shower, and whether the
// shower plays before the panel opens.
struct PhaseEnd {
    int levelNumber = 0;
    vel::ParticleSystem* shower = nullptr;
    bool showerFirst = false;
};

class PhaseLevel : public vel::Layer {
public:
    virtual bool onTouchBegan(vel::Touch* touch) { return touches.began(*touch, touchStage()); }
    virtual void onTouchMoved(vel::Touch* touch) { touches.moved(*touch); }
    virtual void onTouchEnded(vel::Touch* touch) { touches.ended(*touch); }
    void onKeyReleased(vel::KeyCode) {}

    // Run once, 0.5 s after the completion record: the panel's home button pulses.
    virtual void MenuButtonAction();

    SettingPanel* panel = nullptr;
    LevelTouches touches;
    PraiseVoice praise;
    LevelEnd end;

protected:
    // The stage a touch's began is routed by (0: a level with one route for every touch).
    virtual int touchStage() const { return 0; }
    // The layer's own initialisation, then the creation frame up to the panel (`beginLevel`).
    // False when either fails.
    bool openLevel(const LevelFrame& frame);
    // Last in the creation: the level end set up (`MenuButtonAction` 0.5 s after its record) and
    // the listeners that take touches and keys to the handlers above.
    void finishLevel(const PhaseEnd& how);
};

}  // namespace common
