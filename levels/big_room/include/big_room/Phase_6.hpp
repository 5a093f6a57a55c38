// Level 5, the big room: the child carries eleven pieces of junk into a dustbin, then rubs with
// four tools that come in one after another: the spray bottle on the wall's dirt and dust, the
// towel on the sofa's dust, the duster on the cobwebs and the mop on the floor; each tool's rubs
// fill the progress bar, and the mop's last rub ends the level.
//
// The layer builds every node at creation; nodes not yet needed wait off the screen, at the
// parking point or hidden. The stage says which piece a touch goes to (the routing table in
// src/Build.cpp). Its nodes, counters and touch pieces are its own (big_room::Parts), read by its
// tests through parts(); what the big room shares with the window, through room().
#pragma once

#include <array>

#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Math.hpp"
#include "vel/Scene.hpp"

namespace vel {
class Sprite;
}  // namespace vel

namespace big_room {

enum Stage : int {
    kClutter = 0,  // junk into the dustbin
    kTools = 1,    // the four rubbing tools in turn
    kDone = 10,
};
// The tools in the order they come (the rub tools' numbers).
enum ToolNumber : int { kSpray = 1, kTowel = 2, kDuster = 3, kMop = 4 };
inline constexpr int kToolCount = kMop;

inline constexpr int kJunkCount = 11;
inline constexpr int kSofaDustCount = 11;
inline constexpr int kCobwebCount = 4;
inline constexpr int kWallDirtCount = 4;
inline constexpr int kWallDustCount = 3;

// Junk arrow k stands this far above piece k.
inline constexpr vel::Vec2 kJunkArrowLift{0.0f, 20.0f};
// The mop's frames, 1 to 8: the first is its picture at rest.

// The big room's nodes, counters and touch pieces: the level's own, read by its tests through
// parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    int stage = kClutter;  // which piece a touch goes to
    int itemsInBin = 0;    // back to 0 once the last is in
    // 1 when all four wall dirts are clean, then 1 for each clean wall dust.
    std::array<int, 1 + kWallDustCount> wallFlags{};
    int sofaFlag = 0;   // 1 once every sofa dust is clean
    int sofaCount = 0;  // the clean sofa dusts

    // ---- nodes -----------------------------------------------------------------------------
    vel::Layer* clutterLayer = nullptr;
    vel::Sprite* dustbin = nullptr;
    vel::Sprite* dustbinFront = nullptr;  // also the guard of the mop's frames
    std::array<vel::Sprite*, kJunkCount> junk{};
    std::array<vel::Sprite*, kCobwebCount> cobwebs{};
    std::array<vel::Sprite*, kSofaDustCount> sofaDusts{};
    std::array<vel::Sprite*, kWallDustCount> wallDusts{};
    std::array<vel::Sprite*, kWallDirtCount> wallDirts{};
    std::array<vel::Sprite*, kToolCount> tools{};  // spray bottle, towel, duster, mop
    vel::Sprite* floorDirt = nullptr;

    // ---- touch pieces ----------------------------------------------------------------------
    common::CarriedItems junkCarry;  // stage kClutter
    common::Throttle mopFrames;      // the mop's frame animation, on the dustbin front
};

}  // namespace big_room

class Phase_6 : public phase::RoomLevel, private big_room::Parts {
public:
    using enum big_room::Stage;
    using enum big_room::ToolNumber;
    // The arrow over the dustbin; arrows 1 to 11 stand over the junk, then over a tool's dirt.
    static constexpr int kBinArrow = big_room::kJunkCount + 1;

    static vel::Scene* createScene();

    bool init() override;

    // The tool slides in from the right after `delay`, with the tool sound.
    void ToolEntry(float delay, vel::Sprite* tool);
    // Ends the spray bottle's or the towel's task when its flags say it is done; else nothing.
    void DustComplete();

    // The number of the junk piece in hand or last carried (stage kClutter), from stage kTools on
    // of the tool in hand or last held; 0 before the stage's first pick.
    int pickedNumber() const;

    const big_room::Parts& parts() const { return *this; }

private:
    // Touches are routed by the stage.
    int touchStage() const override { return stage; }

    // Scene build.
    void buildRoom();
    void buildClutter();
    void buildEffects();
    void routeTouches();

    // Junk into the dustbin.
    void setUpClutter();
    void dropInBin(int k);
    void binCountStep();

    // The four tools.
    void setUpTools();
    void spotCleaned(int t, const common::DirtSpot& spot);
    phase::TaskEnd taskEnd();
    void toolLeaves(vel::Sprite* tool, float delay);
    void dusterEnd();
    void mopEnd();
};
