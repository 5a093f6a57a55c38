// Level 17, the swimming pool: the child fishes five pieces of litter out of the water with the
// tongs into the small bin, carries sixteen pieces of junk to the dustbin, skims seventeen dusts
// off the water with the skimmer jar, rubs the deck and the walls clean with five tools (a brush,
// a wall-dirt remover, a sponge, a water machine and a floor tool), fills the two cracks in the
// floor with the trowel and mortar from the tub, and decorates the pool with five toys chosen
// from a panel that rises from below, the last of which ends the level.
//
// The layer builds every node at creation and keeps them for the whole visit: what waits for its
// stage is off-screen, hidden or at opacity 254. The view frame (`frame`) runs the stage switch,
// the rings, the arrow, the hit node, the praise, the bursts and the end; the stage says which
// pieces a touch goes to (the routing table in src/Build.cpp). The whole layer is 0.8 across on
// the wide layout under a panel left at scale 1. Its nodes and pieces are its own
// (swimming_pool::Parts), read by its tests through parts().
#pragma once

#include <array>
#include <memory>

#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ChoicePanel.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace swimming_pool {

class SkimmerJar;
class Trowel;

// Stage values, in the order of play.
enum Stage : int {
    kLitter = 0,       // the tongs fish the litter into the small bin
    kJunk = 1,         // the junk into the dustbin
    kTools = 2,        // the skimmer jar, the five rub tools and the trowel, by tool index
    kDecorations = 3,  // five toys from the decoration panel, then the end
};
// The tools, by tool index (the tongs' stays 1 through the dustbin's stage).
enum ToolIndex : int {
    kTongs = 1,
    kJar,
    kBrush,
    kWallRemover,
    kSponge,
    kWaterMachine,
    kFloorTool,
    kTrowel,
};
inline constexpr int kToolCount = kTrowel;
// The tray holds the five rub tools, tray tool 1 the brush.
inline constexpr int kFirstRubTool = kBrush;
inline constexpr int kRubToolCount = kFloorTool - kBrush + 1;

// How many of each the pool holds.
inline constexpr int kLitterCount = 5;  // each with its copy in the small bin and its pool toy
inline constexpr int kJunkCount = 16;   // each with its copy in the dustbin
inline constexpr int kDustCount = 17;   // each with its copy in the jar
inline constexpr int kBrushDirtCount = 10;
inline constexpr int kWallDirtCount = 4;
inline constexpr int kSpongeDirtCount = 4;
inline constexpr int kPuddleCount = 7;
inline constexpr int kFloorDirtCount = 4;
inline constexpr int kCrackCount = 2;
inline constexpr int kToyCount = kLitterCount;  // the decorations, one per icon
inline constexpr int kRingCount = 20;

// The pool's nodes and pieces: the level's own, read by its tests through parts().
struct Parts {
    // ---- the pool's nodes (the frame's are the level's `frame`) ------------------------------
    std::array<vel::Sprite*, kCrackCount> cracks{};
    std::array<vel::Sprite*, kFloorDirtCount> floorDirts{};
    std::array<vel::Sprite*, kWallDirtCount> wallDirts{};
    std::array<vel::Sprite*, kSpongeDirtCount> spongeDirts{};
    std::array<vel::Sprite*, kPuddleCount> puddles{};  // the water machine's
    std::array<vel::Sprite*, kDustCount> poolDusts{};
    std::array<vel::Sprite*, kLitterCount> litter{};
    std::array<vel::Sprite*, kToyCount> poolToys{};  // hidden, floating, until placed
    std::array<vel::Sprite*, kBrushDirtCount> brushDirts{};
    std::array<vel::Sprite*, kJunkCount> junk{};
    vel::Sprite* tub = nullptr;                    // the trowel's mortar
    std::array<vel::Sprite*, kToolCount> tools{};  // tool k is tools[k - 1]
    vel::ParticleSystem* spray = nullptr;          // the water machine's, a child of it
    vel::Sprite* jarInUse = nullptr;               // the skimmer jar in hand, from its first pick
    std::array<vel::Sprite*, kDustCount> jarDusts{};  // children of jarInUse
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    vel::Sprite* smallBin = nullptr;
    std::array<vel::Sprite*, kLitterCount> smallBinCopies{};
    vel::Sprite* smallBinFront = nullptr;
    vel::Layer* decorationLayer = nullptr;  // the choice panel's layer
    vel::Sprite* decorationPanel = nullptr;
    std::array<vel::Sprite*, kToyCount> decorationIcons{};

    // ---- pieces ------------------------------------------------------------------------------
    view::ToolTray tongsTray;         // stage kLitter: the tongs, its one tool
    view::ScoopTrip tongs;            // the tongs' trips to the small bin
    view::BinTrip bin;                // stage kJunk
    std::unique_ptr<SkimmerJar> jar;  // stage kTools, tool kJar
    view::ToolTray tray;              // stage kTools, the rub tools
    std::unique_ptr<Trowel> trowel;   // stage kTools, tool kTrowel
    view::ChoicePanel decorations;    // stage kDecorations
    common::Throttle webCleanSound;   // the brush's and the floor tool's rub
    common::Throttle brushSound;      // the wall-dirt remover's and the sponge's rub
    common::Throttle netSound;        // the skimmer jar's
    view::DustPuff dustPuff;          // at the brush's, the removers' and the sponge's rubs
};

}  // namespace swimming_pool

class SwimmingPool : public view::ViewLevel, private swimming_pool::Parts {
public:
    using enum swimming_pool::Stage;
    using enum swimming_pool::ToolIndex;

    static vel::Scene* createScene();

    SwimmingPool();
    ~SwimmingPool() override;
    bool init() override;
    // Builds the decoration panel: its layer parked below the window, its strip and its icons.
    void Decoration();

    const swimming_pool::Parts& parts() const { return *this; }

private:
    // Scene build.
    void buildPool();
    void buildTools();
    void buildJar();
    void buildBins();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpTongs();
    void setUpBin();
    void setUpJar();
    void setUpTrowel();
    void setUpDecorations();
    void placeToy(int k);
    // Tools.
    void setUpTray();
    void rubToolMoved(int t, const common::Finger& finger);
    void sprayOff();
};
