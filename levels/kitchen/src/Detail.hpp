// What the kitchen's source files share beside the level's header: the one finger floor, the
// rings' delay, the names and places several files use, the tools' specs and particles that the
// tray and the close-ups' panels share, the close-ups' form, and the appliance's answer when its
// close-up has closed.
#pragma once

#include <initializer_list>

#include "common/AssetNames.hpp"
#include "common/CloseUp.hpp"
#include "common/RubTools.hpp"
#include "vel/Math.hpp"
#include "view_frame/PanelTools.hpp"

class KitchenClean;

namespace common {
class Throttle;
}

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace kitchen {

// Every drag of the kitchen (items, tray tools, close-up tools and junk) keeps the finger at or
// above this y.
inline constexpr float kFloor = 150.0f;
// Rings come back over what is left to do this long after a pick, a release or a stage's turn.
inline constexpr float kRingDelay = 0.2f;

// The water machine's loop and the glass polish's sound.
inline constexpr const char* kVacuumSound = "wacumeClenerSound.mp3";
inline constexpr const char* kSprayPanelPicture = "Popup_Sprey_PanelTool.png";
inline constexpr const char* kSpongePicture = "NewTool_Spong.png";
// The close-ups' junk, which is also the pictures of its copies in the room's dustbin.
inline constexpr const char* kBrokenSwitch = "KClean_ToastPopup_SwitchDamge.png";
inline constexpr const char* kDirtyBread = "KClean_ToastPopup_DirtyBread.png";
inline constexpr const char* kBrokenKnobs = "Ovn_Popup_damage_Btn_%d.png";
inline constexpr const char* kWasteFruits = "Fridge_Popup_WestFruit_%d.png";
// Where the hint hand is built, which is where it shows the toaster's fitted switch.
inline constexpr vel::Vec2 kHandAtSwitch{671.0f, 270.0f};

// A plain rubbing tool (the towels, the close-ups' sponges): under the floor, every dirt under
// the hit node takes a rub of `step`, with `rubSound` through `throttle`; the task ends after the
// last clean, and the release and the end stop only the tool's own sounds.
common::RubToolSpec rubbing(int step, const char* rubSound, common::Throttle& throttle);
// The spray (the tray's, the oven's and the fridge's), held at `grip`: every dirt under the hit
// node takes a rub of `step`; while held its two frames run every 0.2 s and its loop sounds, and
// the release and the end silence every sound.
common::RubToolSpec spraySpec(common::ToolGrip grip, int step);
// The spray's mist at the nozzle of `tool` (a child at z -1, stopped), and the sponge's bubbles
// at its middle (stopped; `startAfter` seconds later they start and run for ever, 0: never).
vel::ParticleSystem* addSprayMist(vel::Node* tool);
vel::ParticleSystem* addSpongeBubbles(vel::Node* sponge, float startAfter);

// The close-ups' form: in place at z 0 over the dimmer that fades in, the elastic pop-in, no
// close button; the closing shrinks the layer 1 s after the last task (the fridge's later).
common::CloseUpSpec closeUpSpec(float closingDelay = 1.0f);

// A close-up's hand-over to the room (its shrink's step B): the burst at `burstAt`, the praise,
// and each picture's bounce (to 1.2 in 0.5 s under an ease back-out, then to 1 in 0.3 s).
void applianceDone(KitchenClean& level, vel::Sprite* burstAt,
                   std::initializer_list<vel::Sprite*> pictures);

}  // namespace kitchen
