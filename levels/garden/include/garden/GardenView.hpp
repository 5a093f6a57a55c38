// Level 15, the garden: the child scoops six heaps of dog mess into a trolley, mows nine grass
// tufts one at a time, carries twelve pieces of junk to a first dustbin and thirteen to a second,
// then rubs four cobwebs with the spider remover, five floor dirts with the floor tool and two
// dirty patches with the towel, whose last patch ends the level.
//
// The whole layer is 0.8 across on the wide layout under a panel left at scale 1, with the black
// band hung below it. The layer builds every node at creation and keeps them for the visit: what
// waits for its stage is parked, hidden, off-screen or at opacity 254. The view frame (`frame`)
// runs the stage switch over (stage, tool), the rings, the arrow, the hit node, the praise, the
// bursts and the end; the stage says which pieces a touch goes to (the routing table in
// src/Build.cpp). Its nodes and pieces are its own (garden::Parts), read by its tests through
// parts().
#pragma once

#include <array>

#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace garden {

// Stage values: the tools' stage comes round again after the two dustbins.
enum Stage : int {
    kTools = 1,      // the tool in play (the tool index says which)
    kFirstBin = 2,   // twelve pieces of junk into the first dustbin
    kSecondBin = 3,  // thirteen into the second
};
// The tray's tools, by tool index.
enum ToolIndex : int { kScoop = 1, kMower, kSpiderRemover, kFloorTool, kTowel };
inline constexpr int kToolCount = kTowel;

// How many of each the garden holds.
inline constexpr int kPoopCount = 6;  // each with its twin in the trolley
inline constexpr int kTuftCount = 9;
inline constexpr int kFirstBinCount = 12;   // each with its copy inside the first dustbin
inline constexpr int kSecondBinCount = 13;  // and inside the second
inline constexpr int kCobwebCount = 4;
inline constexpr int kFloorDirtCount = 5;
inline constexpr int kTowelDirtCount = 2;

// The mower's lock after a cut, while the tuft falls away.
inline constexpr float kCutLock = 2.0f;

// The garden's nodes and pieces: the level's own, read by its tests through parts().
struct Parts {
    // ---- the garden's nodes (the frame's are the level's `frame`) ----------------------------
    std::array<vel::Sprite*, kPoopCount> poops{};
    std::array<vel::Sprite*, kFloorDirtCount> floorDirts{};
    std::array<vel::Sprite*, kSecondBinCount> secondBinJunk{};
    std::array<vel::Sprite*, kFirstBinCount> firstBinJunk{};
    std::array<vel::Sprite*, kTuftCount> grassTufts{};
    std::array<vel::Sprite*, kCobwebCount> cobwebs{};
    std::array<vel::Sprite*, kTowelDirtCount> towelDirts{};
    // The heap carried in the scoop (its child, hidden while the scoop is empty), with its smell.
    vel::Sprite* scoopLoad = nullptr;
    vel::ParticleSystem* loadSmell = nullptr;
    // The trolley, its heaps (hidden children until each lands), their smells and its front.
    vel::Sprite* trolley = nullptr;
    std::array<vel::Sprite*, kPoopCount> trolleyPoops{};
    std::array<vel::ParticleSystem*, kPoopCount> trolleySmells{};
    vel::Sprite* trolleyFront = nullptr;
    // The two dustbins, their copies of the junk (hidden children) and their fronts.
    vel::Sprite* secondBin = nullptr;
    std::array<vel::Sprite*, kSecondBinCount> secondBinCopies{};
    vel::Sprite* secondBinFront = nullptr;
    vel::Sprite* firstBin = nullptr;
    std::array<vel::Sprite*, kFirstBinCount> firstBinCopies{};
    vel::Sprite* firstBinFront = nullptr;

    // ---- pieces ------------------------------------------------------------------------------
    view::ToolTray tray;        // stage kTools
    view::ScoopTrip scoop;      // the tray's scoop, its heaps into the trolley
    view::BinTrip firstTrip;    // stage kFirstBin
    view::BinTrip secondTrip;   // stage kSecondBin
    common::Throttle webClean;  // "Web_Clean.mp3" on the background, 0.42 s
    view::DustPuff dustPuff;    // the rub tools' dust, 1.5 s

    // ---- counters ----------------------------------------------------------------------------
    int tuftsCut = 0;
    unsigned cutLoop = 0;  // the mower's looped sound while a tuft falls
};

}  // namespace garden

class GardenView : public view::ViewLevel, private garden::Parts {
public:
    using enum garden::Stage;
    using enum garden::ToolIndex;

    static vel::Scene* createScene();

    bool init() override;

    const garden::Parts& parts() const { return *this; }

private:
    // Scene build.
    void buildGarden();
    void buildTrolley();
    void buildBins();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpBins();
    // Tools.
    void setUpTools();
    void toolGone(int t);
    // The scoop's trip: its heaps, the trolley and what comes after the sixth.
    void setUpScoop();
    // The mower: a move that cuts the first tuft under its hit node, and the tuft's end.
    void mowerMoved();
    void cutTuft(int k);
    void tuftFallen(int k);
};
