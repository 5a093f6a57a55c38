// Level 16, the playground: the child carries 13 pieces of junk to the dustbin, cleans the ground
// with a vacuum and a towel, taps five broken rides one after another and repairs each in its
// close-up (a step popup: the bench, the cracked slide, the net stand, the handle slide and the
// swing), mends four more rides with the ride hammer and cleans the floor with the floor remover.
//
// The layer builds every node of the room at creation; the close-ups build theirs when they open.
// The view frame (`frame`) runs the stage switch, the rings, the hit node, the praise, the bursts
// and the end; the stage says which pieces a touch goes to (src/Build.cpp). Its nodes and pieces
// are its own (playground::Parts), read by its tests through parts().
#pragma once

#include <array>

#include "common/HintHand.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Fwd.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/StepPopup.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace playground {

// Stage values, in the order of play (stages 3 to 7 send the child to ride stage - 2).
enum Stage : int {
    kJunk = 0,
    kVacuum = 1,
    kTowel = 2,
    kBench = 3,
    kCrackedSlide = 4,
    kNetStand = 5,
    kHandleSlide = 6,
    kSwing = 7,
    kRideHammer = 8,
    kFloorRemover = 9,
    kEnd = 10,
};
// The tray's tools.
enum Tool : int { kVacuumTool = 1, kTowelTool, kHammerTool, kFloorTool };
// The rides: 1 to 5 repaired in their close-ups, 6 to 9 by the ride hammer.
enum Ride : int { kBenchRide = 1, kSlideRide, kNetRide, kHandleRide, kSwingRide };
inline constexpr int kFirstHammered = 6;

inline constexpr int kJunkCount = 13;
inline constexpr int kVacuumDirtCount = 3;
inline constexpr int kTowelDirtCount = 5;
inline constexpr int kFloorDustCount = 5;
inline constexpr int kRideCount = 9;
inline constexpr int kHammeredRides = 4;
inline constexpr int kBlows = 4;  // on each ride the hammer mends
inline constexpr int kRings = 20;

// Tags: a thing that may be picked or tapped, and a ride the hammer mended.
inline constexpr int kPickable = 10;
inline constexpr int kMended = 20;

// The open close-up's own (built when it opens, gone with its layer).
struct RideParts {
    std::vector<vel::Sprite*> dirts;   // what its rub tools clean, in the ride's numbering
    std::vector<vel::Sprite*> junk;    // what goes into its dustbin
    std::vector<vel::Sprite*> ghosts;  // where its new parts go, by part tool
    std::vector<vel::Sprite*> screws;  // the net stand's screws (its ghosts 3 to 6)
    vel::Sprite* closeUp = nullptr;    // the ride itself
    vel::Sprite* backHandle = nullptr;
    vel::Sprite* frontHandle = nullptr;
    vel::ParticleSystem* sparks = nullptr;  // the grinder's
    vel::ParticleSystem* weldSparks = nullptr;
    vel::ParticleSystem* weldSmoke = nullptr;
    vel::ParticleSystem* mist = nullptr;  // the spray's
    unsigned weldSound = 0;
    bool welding = false;
};

// The playground's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- the room -----------------------------------------------------------------------------
    std::array<vel::Sprite*, kFloorDustCount> floorDusts{};
    std::array<vel::Sprite*, kVacuumDirtCount> vacuumDirts{};
    std::array<vel::Sprite*, kRideCount> rides{};
    vel::Sprite* swingDone = nullptr;  // the repaired swing, shown by its close-up's end
    std::array<vel::Sprite*, kTowelDirtCount> towelDirts{};
    std::array<vel::Sprite*, kJunkCount> junk{};
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kJunkCount> binCopies{};
    vel::ParticleSystem* vacuumParticle = nullptr;
    vel::ParticleSystem* floorParticle = nullptr;
    common::HintHand hint;  // over the ride to tap, stages 3 to 7
    vel::Sprite* hintHand = nullptr;

    // ---- pieces -------------------------------------------------------------------------------
    view::BinTrip bin;           // stage kJunk
    view::ToolTray tray;         // the vacuum, the towel, the ride hammer, the floor remover
    common::TapTarget rideTaps;  // rides 1 to 8, each while its tag is 10
    view::StepPopup popup;       // the five close-ups
    common::Throttle rubSound;   // on the hit node: the towel rub of every tool
    view::DustPuff dustPuff;     // the towel's, on the frame's dust
    view::DustPuff floorPuff;    // the floor remover's, on its own particle

    // ---- counters -----------------------------------------------------------------------------
    int tappedRide = 0;    // the ride whose tap opened its close-up
    int taskProgress = 0;  // the close-up's counted task: screws or grease spots done
    int hitCount = 0;      // blows dealt to what the hammer works (a grease spot's number)
    int hitTarget = 0;     // the ride (6 to 9) or screw the hammer works, 0: none
    int ridesMended = 0;   // by the ride hammer
    RideParts ride;
};

}  // namespace playground

class PlayGround : public view::ViewLevel, private playground::Parts {
public:
    using enum playground::Stage;
    using enum playground::Tool;
    using enum playground::Ride;

    static vel::Scene* createScene();

    bool init() override;

    // Opens the close-up of ride n (after its tap's bounce) and runs its step `step`.
    void OfficePopupOpen(int n);
    void PopupTooEffect(int n, int step);

    const playground::Parts& parts() const { return *this; }

private:
    // Scene build.
    void buildRoom();
    void buildDustbin();
    void routeTouches();
    // Stages and the room's tools.
    void setUpStages();
    void setUpBin();
    void setUpTools();
    void setUpRides();
    void pickHammer();
    void dragHammer();
    void hammerRide(int c);
    // The close-ups.
    void setUpPopups();
    void defineBench();
    void defineCrackedSlide();
    void defineNetStand();
    void defineHandleSlide();
    void defineSwing();
    // What several close-ups share: a new part placed, the welder's move and its end.
    void placePart(int t, vel::Sprite* ghost, int next, bool keepsGhost);
    void fitBenchPart(int t);
    void weld(int t);
    void stopWelding(int t, bool held);
    // The net stand's and the handle slide's hammer, and the handle slide's grease remover.
    void hammerScrew(int t, int screw);
    void hammerHandle(int t, bool front);
    void removeGrease(int t, int spot);
};
