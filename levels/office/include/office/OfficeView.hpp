// Level 12, the office: the child carries six pieces of litter to the dustbin, cleans the room
// with four tools (a towel, a brush, a spray and a floor dirt remover), shelves three books,
// repairs the mouse and the keyboard in close-ups, unscrews the cabinet and sets its cover aside,
// repairs the graphics card, the hard disk, the power supply and the motherboard in close-ups,
// puts the cabinet back together, and last wipes and starts the PC, types its lock screen and
// picks a wallpaper.
//
// The layer builds the whole room at creation and keeps it for the visit: what waits for its
// stage is parked, hidden or off-screen. The view frame (`frame`) runs the stage switch, the
// rings, the hit node, the praise, the bursts and the end; the stage says which pieces a touch
// goes to (the routing table in src/Build.cpp). The seven close-ups are one step popup
// (`OfficePopupOpen`, `PopupTooEffect`), each type with its own content and steps (src/*Popup.cpp).
// Its nodes, pieces and counters are its own (office::Parts), read by its tests through parts().
#pragma once

#include <array>
#include <memory>

#include "common/Carry.hpp"
#include "common/HintHand.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/StepPopup.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace office {

class Screwdriver;
class PopupContent;
class MousePopup;
class KeyboardPopup;
class GraphicsCardPopup;
class HardDiskPopup;
class SmpsPopup;
class MotherboardPopup;
class PcScreenPopup;

// Stage values, in the order of play.
enum Stage : int {
    kLitter = 0,           // six pieces of litter into the dustbin
    kRoomTools = 1,        // the four room tools, one after another
    kBooks = 2,            // three books onto the shelf
    kMouseTap = 3,         // tap target 1, the mouse close-up
    kKeyboardTap = 4,      // tap target 2, the keyboard close-up
    kCabinetTap = 5,       // tap target 3 (no close-up)
    kUnscrew = 6,          // the four cabinet screws into the dish
    kCoverOff = 7,         // the cabinet's cover set aside
    kGraphicsCardTap = 8,  // tap target 4, the graphics card close-up
    kHardDiskTap = 9,      // tap target 5, the hard disk close-up
    kSmpsTap = 10,         // tap target 6, the power supply close-up
    kMotherboardTap = 11,  // tap target 7, the motherboard close-up
    kCoverBack = 12,       // the cover back on the cabinet
    kScrewBack = 13,       // the four screws back from the dish
    kMonitor = 14,         // the monitor's tap, the PC screen close-up
    kLevelEnd = 15,
};
// The popup types (there is no type 3: tap target 3 opens none).
enum PopupType : int {
    kMousePopup = 1,
    kKeyboardPopup = 2,
    kGraphicsCardPopup = 4,
    kHardDiskPopup = 5,
    kSmpsPopup = 6,
    kMotherboardPopup = 7,
    kPcPopup = 8,
};
// The room tools, by tool index.
enum RoomTool : int { kTowel = 1, kBrush, kSpray, kFloorRemover };

inline constexpr int kLitterCount = 6;
inline constexpr int kTowelDustCount = 6;
inline constexpr int kBrushDirtCount = 3;
inline constexpr int kSprayDirtCount = 8;
inline constexpr int kFloorDustCount = 2;
inline constexpr int kBookCount = 3;
inline constexpr int kTargetCount = 7;
inline constexpr int kCabinetScrewCount = 4;
inline constexpr int kRingCount = 12;

// The office's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    Parts();
    ~Parts();

    // ---- the room's nodes (the frame's are the level's `frame`) -------------------------------
    std::array<vel::Sprite*, 3> cabinetLayers{};  // layer 2 is the cabinet's cover
    std::array<vel::Sprite*, kBookCount> shelfBooks{};
    std::array<vel::Sprite*, kBookCount> tableBooks{};
    vel::Sprite* motherboard = nullptr;
    vel::Sprite* smps = nullptr;
    vel::Sprite* hardDisk = nullptr;
    vel::Sprite* graphicsCard = nullptr;
    vel::Sprite* monitorBack = nullptr;
    vel::Sprite* monitor = nullptr;
    vel::Sprite* monitorCover = nullptr;
    vel::Sprite* keyboard = nullptr;
    vel::Sprite* mouse = nullptr;
    std::array<vel::Sprite*, kCabinetScrewCount> cabinetScrews{};
    vel::Sprite* chair = nullptr;
    std::array<vel::Sprite*, kTowelDustCount> towelDusts{};
    std::array<vel::Sprite*, kBrushDirtCount> brushDirts{};
    std::array<vel::Sprite*, kSprayDirtCount> sprayDirts{};
    std::array<vel::Sprite*, kFloorDustCount> floorDusts{};
    std::array<vel::Sprite*, kLitterCount> litter{};
    vel::Sprite* dustbinBack = nullptr;
    std::array<vel::Sprite*, kLitterCount> binnedLitter{};  // the copies inside the dustbin
    vel::Sprite* dustbinFront = nullptr;
    vel::Sprite* movingCabinet = nullptr;  // the cover while it is carried and set aside
    vel::Sprite* screwDish = nullptr;
    std::array<vel::Sprite*, kCabinetScrewCount> dishScrews{};
    vel::Sprite* screwdriver = nullptr;        // room tool 6
    vel::ParticleSystem* sprayMist = nullptr;  // a child of the spray
    std::array<vel::Sprite*, kTargetCount> tapTargets{};
    vel::Sprite* doneButton = nullptr;  // the PC screen's Done
    common::HintHand hint;              // "head_click1.png", drags and taps

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip litterBin;                     // stage kLitter
    view::ToolTray roomTools;                    // stage kRoomTools
    common::CarriedItems books;                  // stage kBooks
    common::TapTarget targetTaps;                // the target in play
    std::unique_ptr<Screwdriver> cabinetDriver;  // stages kUnscrew and kScrewBack
    common::CarriedItems coverOff;   // stage kCoverOff: cabinet layer 2, carried as movingCabinet
    common::CarriedItems coverBack;  // stage kCoverBack
    common::TapTarget monitorTap;    // stage kMonitor
    view::StepPopup popup;           // the seven close-ups
    std::unique_ptr<MousePopup> mousePopup;
    std::unique_ptr<KeyboardPopup> keyboardPopup;
    std::unique_ptr<GraphicsCardPopup> graphicsCardPopup;
    std::unique_ptr<HardDiskPopup> hardDiskPopup;
    std::unique_ptr<SmpsPopup> smpsPopup;
    std::unique_ptr<MotherboardPopup> motherboardPopup;
    std::unique_ptr<PcScreenPopup> pcPopup;
    common::Throttle rubSound;  // "towel rub.mp3" and the sponge's, 0.8 s on the hit node
    view::DustPuff dustPuff;    // the room's dust, 1.5 s

    // ---- counters ----------------------------------------------------------------------------
    int targetIndex = 0;        // the tap target in play (1 to 7; 0 until stage kMouseTap)
    bool booksShelved = false;  // the third book's landing has moved the level on
};

}  // namespace office

class OfficeView : public view::ViewLevel, private office::Parts {
public:
    using enum office::Stage;
    using enum office::PopupType;
    using enum office::RoomTool;

    static vel::Scene* createScene();

    OfficeView();
    ~OfficeView() override;
    bool init() override;

    // Opens the close-up of `type` (a target's tap, the monitor's); a type without one opens none.
    void OfficePopupOpen(int type);
    // Step `step` of the open close-up of `type`; anything else does nothing.
    void PopupTooEffect(int type, int step);

    const office::Parts& parts() const { return *this; }

private:
    // The close-ups work on the room's parts (through their common base).
    friend class office::PopupContent;

    // Scene build.
    void buildRoom();
    void buildDustbin();
    void buildCabinetParts();
    void buildTargets();
    void routeTouches();
    // Stages.
    void setUpStages();
    void bringTarget(int n);
    void setUpTaps();
    void tapTarget(int n);
    // The room: litter, tools, books.
    void setUpLitter();
    void setUpTools();
    void setUpBooks();
    void shelveBook(int k);
    // The cabinet: screws and cover.
    void setUpScrewdriver();
    void setUpCover();
    // The close-ups.
    void setUpPopups();
};
