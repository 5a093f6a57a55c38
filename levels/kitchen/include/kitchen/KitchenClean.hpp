// Level 9, the kitchen: the child carries four pieces of litter to the dustbin, puts twelve
// things back onto the shelves, works through a tray of six tools (a spray, a towel, a sponge
// that raises soap bubbles, a spider remover, a water machine and a floor remover), then opens
// four appliance close-ups one after another by tapping them: the glass cabinet (a towel, then
// glue and polish drawn on an erase canvas), the toaster, the oven and the fridge, whose end
// finishes the level.
//
// The whole layer is 0.8 across on the wide layout, with the black band hung below it; every
// touch is taken into the space it tests (the level's, or a close-up's) through world space. The
// layer builds the room at creation and keeps every node for the visit: what waits for its stage
// is parked, hidden or at opacity 254; a close-up builds its nodes when it opens and keeps them,
// shrunk to nothing, after it closed. Its nodes, pieces and counters are its own
// (kitchen::Parts); its tests read them through parts().
#pragma once

#include <array>
#include <memory>

#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/GhostCarry.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace kitchen {

class GlassClose;
class ToasterClose;
class OvenClose;
class FridgeClose;

inline constexpr int kFloorItems = 12;  // the things put back onto the shelves in stage 1
inline constexpr int kBubbles = 24;     // the sponge's bubbles over its patches

// The kitchen's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- the room's nodes (the frame is the level's `frame`) ---------------------------------
    vel::Sprite* frost = nullptr;
    vel::Sprite* floorDirt = nullptr;
    vel::Sprite* upperGlass = nullptr;
    vel::Sprite* lowerGlass = nullptr;
    std::array<vel::Sprite*, 3> patches{};         // the sponge's greasy patches
    std::array<vel::Sprite*, kBubbles> bubbles{};  // raised by the sponge
    std::array<vel::Sprite*, 6> sprayDirts{};
    std::array<vel::Sprite*, 2> towelDirts{};
    std::array<vel::Sprite*, 3> waterDirts{};
    std::array<vel::Sprite*, 4> junk{};
    std::array<vel::Sprite*, kFloorItems> floorItems{};
    std::array<vel::Sprite*, 4> spiders{};
    vel::Sprite* oven = nullptr;
    // 1-12 the floor items' ghosts, 13-14 decoration.
    std::array<vel::Sprite*, kFloorItems + 2> setItems{};
    vel::Sprite* shelfTop = nullptr;
    vel::Sprite* toaster = nullptr;
    vel::Sprite* dustbin = nullptr;
    vel::Sprite* binFront = nullptr;
    std::array<vel::Sprite*, 4> binCopies{};
    // The close-ups' junk copies inside the dustbin.
    std::array<vel::Sprite*, 2> knobCopies{};
    vel::Sprite* switchCopy = nullptr;
    vel::Sprite* breadCopy = nullptr;
    std::array<vel::Sprite*, 9> fruitCopies{};
    vel::Sprite* hintHand = nullptr;
    vel::Sprite* dragHint = nullptr;
    vel::ParticleSystem* sprayEffect = nullptr;  // children of their tools
    vel::ParticleSystem* spongeBubbles = nullptr;
    vel::ParticleSystem* waterEffect = nullptr;  // tag 1 while it runs over a puddle
    vel::ParticleSystem* starDust = nullptr;

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip bin;           // stage 0
    view::GhostCarry items;      // stage 1
    view::ToolTray tray;         // stage 2
    common::TapTarget glassTap;  // the appliances, each at its turn
    common::TapTarget toasterTap;
    common::TapTarget ovenTap;
    common::TapTarget fridgeTap;  // armed by the oven's end
    std::unique_ptr<GlassClose> glassPopup;
    std::unique_ptr<ToasterClose> toasterPopup;
    std::unique_ptr<OvenClose> ovenPopup;
    std::unique_ptr<FridgeClose> fridgePopup;
    // The sound throttles, all on the background (they share its gate), and the dust puff.
    common::Throttle webClean;     // "Web_Clean.mp3", 0.42 s
    common::Throttle spongeRub;    // "sponge rub.mp3", 1.2 s
    common::Throttle glueSound;    // "GlueSound.mp3", 2.19 s
    common::Throttle polishSound;  // "wacumeClenerSound.mp3", 3.16 s
    view::DustPuff dustPuff;       // the dust particle, 1.5 s

    // ---- counters ----------------------------------------------------------------------------
    int popupToolIndex = 1;  // the panel tool in play, shared by the close-ups
    int bubblesRaised = 0;   // the sponge's
};

}  // namespace kitchen

class KitchenClean : public view::ViewLevel, private kitchen::Parts {
public:
    // Stage values, in the order of play.
    enum Stage : int {
        kDustbin = 0,  // four pieces of litter into the dustbin
        kItems = 1,    // twelve things back onto the shelves
        kTools = 2,    // the six tray tools; then the upper glass's tap
        kGlass = 3,    // the glass cabinet close-up; then the toaster's tap
        kToaster = 4,  // the toaster close-up; then the oven's tap
        kOven = 5,     // the oven close-up; then the fridge's tap
        kFridge = 6,   // the fridge close-up and the level's end
    };
    // The tray's tools, by tool index.
    enum ToolIndex : int {
        kSpray = 1,
        kTowel,
        kSponge,
        kSpiderRemover,
        kWaterMachine,
        kFloorRemover
    };

    static vel::Scene* createScene();

    KitchenClean();
    ~KitchenClean() override;
    bool init() override;

    // The running scene's vertical scale to the stored banner scale when that is below 1.
    void scale_Change();
    // The close-ups' builders (the stage switch's blocks of stages 3 to 6).
    void Popup_Glass();
    void Popup_Toaster();
    void OvenPopup();
    void FridgePopup();

    // The room's fridge answers a tap from now on, as the oven close-up's end leaves it (the
    // tests that open the fridge without playing the oven arm it so).
    void armFridgeTap();

    // The level's own state, read-only: what its tests read.
    const kitchen::Parts& parts() const { return *this; }

private:
    // The close-ups work on the room's parts.
    friend class kitchen::GlassClose;
    friend class kitchen::ToasterClose;
    friend class kitchen::OvenClose;
    friend class kitchen::FridgeClose;

    // Scene build.
    void buildRoom();
    void buildDustbin();
    void addParticles();
    void addHints();
    void routeTouches();
    // The room's stages.
    void setUpStages();
    void setUpBin();
    void setUpItems();
    void setUpTaps();
    void tapAppliance(vel::Sprite* appliance);
    // The tray.
    void setUpTools();
    void toolPicked(int t);
    bool toolMoved(int t, const common::Finger& finger);
    bool spongeMoved();
    void toolReleased(int t);
    void toolsDone();
    // What the close-ups share of the room: the hint hand moved to `at` (a level point) and shown;
    // the junk copy in the dustbin that the litter picked last in stage 0 landed on, in the
    // dustbin's space.
    void showHint(vel::Vec2 at);
    vel::Vec2 lastJunkLanding() const;
};
