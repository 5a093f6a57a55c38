// Level 8, the living room: the child carries eight pieces of junk to the dustbin, uses six
// tools one after another (a spray, a towel, a brush, a floor remover, a spider remover and a
// wall-paint tool that erases the crack in the wall), switches on two lamps, puts four floor toys
// back in their places and taps the broken tea cup, whose close-up (a towel, then a jigsaw) ends
// the level.
//
// The layer builds every node at creation and keeps them for the whole visit: what waits for its
// stage is parked, hidden or at opacity 254. The view frame (`frame`) runs the stage switch, the
// rings, the hit node, the praise, the bursts and the end; the stage says which pieces a touch
// goes to (the routing table in src/Build.cpp). Its nodes and pieces are its own
// (living_room::Parts), read by its tests through parts().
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
inline constexpr int kToolCount = kWallPaint;

// How many of each the room holds.
inline constexpr int kSpiderCount = 4;
inline constexpr int kTowelDirtCount = 3;
inline constexpr int kSprayDirtCount = 3;
inline constexpr int kBrushDirtCount = 2;
inline constexpr int kLampCount = 2;
inline constexpr int kJunkCount = 8;  // each with its copy inside the dustbin
inline constexpr int kToyCount = 4;   // floor toys, each with its ghost

// The living room's nodes and pieces: the level's own, read by its tests through parts().
struct Parts {
    // ---- the room's nodes (the frame's are the level's `frame`) -------------------------------
    vel::Sprite* wallCrack = nullptr;
    std::array<vel::Sprite*, kSpiderCount> spiders{};
    vel::Sprite* floorDirt = nullptr;
    std::array<vel::Sprite*, kTowelDirtCount> towelDirts{};
    std::array<vel::Sprite*, kSprayDirtCount> sprayDirts{};
    std::array<vel::Sprite*, kLampCount> lamps{};
    vel::Sprite* table = nullptr;
    std::array<vel::Sprite*, kBrushDirtCount> brushDirts{};
    vel::Sprite* teaCup = nullptr;
    std::array<vel::Sprite*, kJunkCount> junk{};
    std::array<vel::Sprite*, kToyCount> ghosts{};
    std::array<vel::Sprite*, kToyCount> floorToys{};
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    vel::ParticleSystem* sprayEffect = nullptr;  // the spray's mist, a child of the spray

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip bin;                   // stage kDustbin
    view::ToolTray tray;                 // stage kTools
    common::TapTarget lampTaps;          // stage kLamps
    common::CarriedItems toys;           // stage kFloorToys
    common::TapTarget cupTap;            // stage kTeaCup
    std::unique_ptr<TeaCupClose> popup;  // stages kTeaCup and kJigsaw
    view::EraseTask wall;                // the wall paint's canvas and checkpoints
    common::Throttle rubSound;           // the towel rub: towel, brush, removers, the cup's towel
    common::Throttle paintSound;         // the wall paint's sound over the crack
    view::DustPuff dustPuff;             // at the towel's and the floor remover's rubs
};

}  // namespace living_room

class LivingRoomCleanView : public view::ViewLevel, private living_room::Parts {
public:
    using enum living_room::Stage;
    using enum living_room::ToolIndex;

    static vel::Scene* createScene();

    LivingRoomCleanView();
    ~LivingRoomCleanView() override;
    bool init() override;

    // Opens the tea-cup close-up (at the end of the cup's squash).
    void TeaCupPopup();
    // Bakes the wall crack into the wall's canvas (the wall paint's first pick does it once).
    void visitWallPaint();

    const living_room::Parts& parts() const { return *this; }

private:
    // The close-up mends the room's cup at its end and rubs under the room's rub throttle.
    friend class living_room::TeaCupClose;

    // Scene build.
    void buildRoom();
    void addWallCheckpoints();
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
    // A move of the wall paint: its stamps erase the canvas and its hit node takes checkpoints.
    void wallPaintMoved(const common::Finger& finger);
};
