// Level 3, the bathroom to repair: the child carries eight pieces of litter into a dustbin that
// slides in, then takes the four tools of a side panel one at a time, in any order, against five
// kinds of dirt (green dirt, wall dirt and normal dirt, cobwebs, floor water), and at last turns on
// the tap, whose water ends the level.
//
// The layer builds every node at creation; nodes not yet needed wait at the parking point, off
// the screen or at opacity 0. Only actions are made during play. The level's state is its own:
// its tests read it through parts().
#pragma once

#include <array>

#include "bathroom_repair/ToolStrip.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace bathroom_repair {

// The level's stages, by which its touches are routed.
enum Stage : int {
    kLitterPhase = 0,  // the litter into the dustbin
    kToolPhase = 1,    // from the hand-over on: the side-panel tools and then the tap
};
// The dirt families, in the order of their done flags.
enum Family : int { kGreen = 0, kNormal, kWall, kCobweb, kFloorWater, kFamilies };
// The floor-water flag once the tap is armed.
inline constexpr int kTapArmedFlag = 2;
inline constexpr int kLitterCount = 8;
inline constexpr int kToolCount = 4;
// Pictures that both the build and the play set.
inline constexpr const char* kTapOff = "p2_tap_1.png";  // the tap off ("p2_tap_2.png": running)

// The bathroom's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    int stage = kLitterPhase;
    int current = 0;    // the held litter piece (1 to 8) or tool (1 to 4); 0 after the litter
    int spotCount = 0;  // pieces binned, then wall-dirt spots cleaned
    std::array<int, kFamilies> familyDone{};
    unsigned showerSoundId = 0;

    // ---- nodes -----------------------------------------------------------------------------
    vel::Sprite* background = nullptr;  // also the guard node of the input lock
    vel::Layer* binLayer = nullptr;
    vel::Sprite* bin = nullptr;
    vel::Sprite* binFront = nullptr;
    std::array<vel::Sprite*, kLitterCount> litter{};
    vel::Sprite* tap = nullptr;
    vel::Sprite* water = nullptr;
    ToolStrip sidePanel;  // the side panel layer, its picture and the tool icons
    std::array<vel::Sprite*, 3> cobwebs{};
    std::array<vel::Sprite*, 6> wallDirt{};
    std::array<vel::Sprite*, 9> greenDirt{};
    std::array<vel::Sprite*, 7> floorWater{};
    std::array<vel::Sprite*, 5> normalDirt{};
    // 15: arrows 1 to 8 over the litter, 9 over the bin; then over a tool's spots, and arrow 1
    // over the tap at the end.
    common::ArrowPool arrows;
    std::array<vel::Sprite*, kToolCount> tools{};
    vel::Sprite* hitNode = nullptr;
    vel::ParticleSystem* burst = nullptr;
    vel::ParticleSystem* spray = nullptr;
    vel::ParticleSystem* shower = nullptr;
    vel::ParticleSystem* pour = nullptr;

    // ---- touch pieces ----------------------------------------------------------------------
    common::CarriedItems litterCarry;  // the litter phase
    common::RubTools toolSet;          // the tool phase: tool t's spots in the order it tests them
    common::TapTarget tapTest;         // the tap, tried last at every began
    common::Throttle webSound;         // tool 3's rub sound, on the level layer
    common::Throttle waterSound;       // the mop's rub sound, on the level layer
    common::Throttle mopFrames;        // the mop's frame animation
};

}  // namespace bathroom_repair

class Phase_2 : public phase::PhaseLevel, private bathroom_repair::Parts {
public:
    static vel::Scene* createScene();

    bool init() override;

    // The praise voice-over (this level's ladder).
    void play_vocal();
    // The completion poll, every 2 s from creation: once the five families are clean it arms the
    // tap (and returns true, which ends the poll).
    bool View_Complete();
    // 0.5 s after the tap's water has run: the side panel leaves, and 2 s later the level ends.
    void after_tap();

    // The hand of the phase: the litter's, then the tools'.
    const common::DragState& drag() const;

    // What the level holds, read-only (for its tests).
    const bathroom_repair::Parts& parts() const { return *this; }

private:
    // Touches are routed by the stage.
    int touchStage() const override { return stage; }

    // Scene build.
    void buildRoom();
    void buildDirt();
    void buildBinAndLitter();
    void buildSidePanelAndTools();
    void buildArrowsAndEffects();
    void routeTouches();

    // The litter phase.
    void setUpLitter();
    void dropLitter(int k);
    void afterTrip();
    void handOver();

    // The tool phase and the tap.
    void setUpTools();
    void cleaned(const common::DirtSpot& spot);
    bool familyClean(bathroom_repair::Family family) const;
    void finishTool(int t);
    void tapOn();
};
