// What every level is: a layer holding its own in-level menu panel, its touches, its praise
// voice-over and its end, whose touch handlers hand every touch to the touches (a began by the
// level's stage, through its routing table) and whose key handler ignores every key (the back key
// included). The phase levels (phase_frame/PhaseLevel.hpp) and the view levels
// (view_frame/ViewLevel.hpp) derive it and add their family's frame.
//
//   bool Phase_6::init() {
//       if (!openLevel(kLevel)) return false;  // the layer, analytics, purge, scale, panel
//       ...
//       listen();                              // touches and keys to the handlers below
//   }
#pragma once

#include "common/LevelEnd.hpp"
#include "common/Praise.hpp"
#include "common/Touch.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Ref.hpp"

class SettingPanel;

namespace vel {
class Scene;
}

namespace common {

// What a level sends, how it places its panel and how its log lines are tagged.
struct LevelSpec {
    const char* screenName = "";  // analytics screen name and item name ("BadRoomView")
    const char* event = "";       // analytics event ("Level1")
    const char* itemId = "";      // analytics item id ("Lid1")
    int panelZ = 0;               // the panel's z in the level layer
    double panelShift = 0.0;      // the panel's x is -panelShift * I5_Width (double precision)
    const char* logTag = "";      // the tag of the level's log lines ("bedroom")
    // A scene that a level's hub pushes: it sends no analytics call and empties no cache (its
    // panel is built and placed all the same).
    bool subScene = false;
};

class LevelBase : public vel::Layer {
public:
    // (A level with a lock of its own over the handlers' lock overrides the began.)
    virtual bool onTouchBegan(vel::Touch* touch) { return touches.began(*touch, touchStage()); }
    void onTouchMoved(vel::Touch* touch) { touches.moved(*touch); }
    void onTouchEnded(vel::Touch* touch) { touches.ended(*touch); }
    // A touch the window took back (its focus lost): what holds it is let go as at a release.
    void onTouchCancelled(vel::Touch* touch) { touches.cancelled(*touch); }
    void onKeyReleased(vel::KeyCode) {}

    // The level's stage now, for reports from outside the level: the one its touches are routed
    // by, unless the level counts its progress otherwise (a level with one route for every touch).
    virtual int currentStage() const { return touchStage(); }

    SettingPanel* panel = nullptr;
    LevelTouches touches;
    PraiseVoice praise;
    LevelEnd end;

protected:
    // The stage a touch's began is routed by (0: a level with one route for every touch).
    virtual int touchStage() const { return 0; }
    // The layer's own initialisation, then (but in a sub-scene) the analytics call and the purge of
    // textures and sprite frames that nothing holds, the layout scale, and the panel built, added
    // at the spec's z with x scale `CustomScaleX` and shifted left. False when either fails (a
    // missing panel with an error line under the spec's log tag: without it the level could never
    // be left).
    bool openLevel(const LevelSpec& spec);
    // Last in the creation: a one-by-one touch listener (scene-graph priority, never swallowing)
    // and a key listener that take touches and keys to the handlers above.
    void listen();
};

// A scene holding `layer`, or none (with a log line) when the layer could not be made.
vel::Scene* sceneHolding(vel::Layer* layer);

// `createScene` of a level class: a scene holding a new layer of class L (made with vel::make,
// which runs L::init). None, with a log line, when the layer cannot be made: level select then
// stays where it is.
template <class L>
vel::Scene* levelScene() {
    return sceneHolding(vel::make<L>());
}

}  // namespace common
