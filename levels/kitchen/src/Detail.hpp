// What the kitchen's source files share beside the level's header: the one finger floor, the
// close-ups' frame values, and the appliance's answer when its close-up has closed.
#pragma once

#include <initializer_list>

#include "common/CloseUp.hpp"
#include "vel/Math.hpp"
#include "view_frame/PanelTools.hpp"

class KitchenClean;

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace kitchen {

// Every drag of the kitchen (items, tray tools, close-up tools and junk) keeps the finger at or
// above this y.
inline constexpr float kFloor = 150.0f;

inline constexpr const char* kSpongeRub = "sponge rub.mp3";
inline constexpr const char* kDoorOpen = "Washing mashine door open.mp3";

// The close-ups' form: in place at z 0 over the dimmer that fades in, the elastic pop-in, no
// close button; the closing shrinks the layer 1 s after the last task (the fridge's later).
common::CloseUpSpec popupSpec(float closingDelay = 1.0f);

// A close-up's step B in the room: the burst at `burstAt`, the praise, and each picture's bounce
// (to 1.2 in 0.5 s under an ease back-out, then to 1 in 0.3 s).
void applianceDone(KitchenClean& level, vel::Sprite* burstAt,
                   std::initializer_list<vel::Sprite*> pictures);

// The spray's mist at the nozzle of `tool` (a child at z -1, stopped), and the sponge's bubbles
// at its middle (stopped; `startAfter` seconds later they start and run for ever, 0: never).
vel::ParticleSystem* addSprayMist(vel::Node* tool);
vel::ParticleSystem* addSpongeBubbles(vel::Node* sponge, float startAfter);

// The hint hand moved to `at` (a level point) and shown.
void showHint(KitchenClean& level, vel::Vec2 at);

// The room's junk copy that the junk picked last in stage 0 landed on, in the dustbin's space.
vel::Vec2 lastJunkLanding(const KitchenClean& level);

}  // namespace kitchen
