// Level 8, the living room: the child carries eight pieces of junk to the dustbin, uses six
// tools one after another (a spray, a towel, a brush, a floor remover, a spider remover and a
// wall-paint tool that erases the crack in the wall), switches on two lamps, puts four floor toys
// back in their places and taps the broken tea cup, whose close-up (a towel, then a jigsaw) ends
// the level.
//
// The layer builds every node at creation and keeps them for the whole visit: what waits for its
// stage is parked, hidden or at opacity 254. The view frame (`frame`) runs the stage switch, the
// rings, the hit node, the praise, the bursts and the end; the stage says which pieces a touch
// goes to (the routing table in src/Build.cpp). The fields are public so that tests can read the
// level's state.
#pragma once

#include <array>
#include <memory>

#include "common/Carry.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/EraseTask.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace living_room {

class TeaCupClose;

// How many of each the room holds.
inline constexpr int kSpiderCount = 4;
inline constexpr int kTowelDirtCount = 3;
inline constexpr int kSprayDirtCount = 3;
inline constexpr int kBrushDirtCount = 2;
inline constexpr int kLampCount = 2;
inline constexpr int kJunkCount = 8;  // each with its copy inside the dustbin
inline constexpr int kToyCount = 4;   // floor toys, each with its ghost

}  // namespace living_room

class LivingRoomCleanView : public view::ViewLevel {
public:
    // Stage values, in the order of play.
    enum Stage : int {
        kDustbin = 0,    // junk into the dustbin
        kTools = 1,      // the six tools, one after another
        kLamps = 2,      // both lamps switched on
        kFloorToys = 3,  // four toys onto their ghosts
        kTeaCup = 4,     // tap the cup, wipe it in the close-up
        kJigsaw = 5,     // the close-up's jigsaw, then the end
    };
    // The tray's tools, by tool index.
    enum ToolIndex : int { kSpray = 1, kTowel, kBrush, kFloorRemover, kSpiderRemover, kWallPaint };

    static vel::Scene* createScene();

    LivingRoomCleanView();
    ~LivingRoomCleanView() override;
    bool init() override;

    // Opens the tea-cup close-up (at the end of the cup's squash).
    void TeaCupPopup();
    // Bakes the wall crack into the wall's canvas (the wall paint's first pick does it once).
    void visitWallPaint();

    bool popupOpen() const;

    // ---- the room's nodes (the frame is the base's `frame`) -----------------------------------
    vel::Sprite* wallCrack = nullptr;
    std::array<vel::Sprite*, living_room::kSpiderCount> spiders{};
    vel::Sprite* floorDirt = nullptr;
    std::array<vel::Sprite*, living_room::kTowelDirtCount> towelDirts{};
    std::array<vel::Sprite*, living_room::kSprayDirtCount> sprayDirts{};
    std::array<vel::Sprite*, living_room::kLampCount> lamps{};
    vel::Sprite* table = nullptr;
    std::array<vel::Sprite*, living_room::kBrushDirtCount> brushDirts{};
    vel::Sprite* teaCup = nullptr;
    std::array<vel::Sprite*, living_room::kJunkCount> junk{};
    std::array<vel::Sprite*, living_room::kToyCount> ghosts{};
    std::array<vel::Sprite*, living_room::kToyCount> floorToys{};
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, living_room::kJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    vel::ParticleSystem* sprayEffect = nullptr;  // the spray's mist, a child of the spray

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip bin;                                // stage 0
    view::ToolTray tray;                              // stage 1
    common::TapTarget lampTaps;                       // stage 2
    common::CarriedItems toys;                        // stage 3
    common::TapTarget cupTap;                         // stage 4
    std::unique_ptr<living_room::TeaCupClose> popup;  // stages 4 and 5
    view::EraseTask wall;                             // the wall paint's canvas
    common::Throttle rubSound;                        // "towel rub.mp3", the background, 0.8 s
    common::Throttle paintSound;                      // "SpreadColor.mp3", the background, 0.6 s
    view::DustPuff dustPuff;                          // the dust particle, 1.5 s

private:
    // Scene build.
    void buildRoom();
    void buildDustbin();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpBin();
    void setUpLamps();
    void tapLamp(int k);
    void setUpToys();
    void dropToy(int k);
    void setUpCup();
    // Tools.
    void setUpTools();
    bool wallPaintMoved(const common::Finger& finger);
};
