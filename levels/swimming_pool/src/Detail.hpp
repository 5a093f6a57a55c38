// What the swimming pool's source files share beside the level's header (and its tests read):
// the tools' pictures and rest places, where things wait off-screen, the tools' pulse and entry,
// and the names several files load.
#pragma once

#include <array>

#include "swimming_pool/SwimmingPool.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace swimming_pool {

// Tool k's picture and rest place (design points), by tool index.
inline constexpr std::array<const char*, kToolCount> kToolPictures{
    "Swimming_Tool_Pakad_Open.png",   "Swimming_Tool_Jar.png",        "NewTool_Brush_Small.png",
    "DogHouse_Wall_Dirt_Remover.png", "Car_Clean_UseTool_Sponge.png", "NewTool_WaterMachine_1.png",
    "GardenView_FloorDirt_Tool.png",  "Swimming_Lelu_1.png"};
inline constexpr std::array<vel::Vec2, kToolCount> kToolRests{{{888, 236},
                                                               {887, 274},
                                                               {909, 235},
                                                               {940, 225},
                                                               {943, 220},
                                                               {915, 261},
                                                               {932, 325},
                                                               {899, 272}}};
constexpr const char* toolPicture(int k) {
    return kToolPictures[static_cast<std::size_t>(k - 1)];
}
constexpr vel::Vec2 toolRest(int k) {
    return kToolRests[static_cast<std::size_t>(k - 1)];
}

// Every tool (and the tub) waits this far right of its rest place (points) until it comes in.
inline constexpr vel::Vec2 kWaitOffset{1000.0f, 0.0f};
// Where the small bin and the dustbin stand while in use (a design point); they wait and leave
// 800 points to the left of it.
inline constexpr vel::Vec2 kBinRest{74.0f, 131.0f};
inline constexpr vel::Vec2 kBinWaitOffset{-800.0f, 0.0f};
// The tub's place (a design point) while the trowel is in play.
inline constexpr vel::Vec2 kTubAt{774.0f, 354.0f};
// A picked tool stands this far from the finger until the first move.
inline constexpr vel::Vec2 kPickOffset{-30.0f, 0.0f};
// The tongs wait over the small bin after a drop (a design point).
inline constexpr vel::Vec2 kTongsOverBin{131.0f, 391.0f};
// While a touch moves, a y below the floor is raised to 165 (layer points).
inline constexpr float kFingerFloor = 150.0f;
inline constexpr float kFingerRaisedTo = 165.0f;
// The rings' delay at a pick and over what is left after a release.
inline constexpr float kRingDelay = 0.1f;

// The tools' idle pulse: to 1.1 in 1 s and back to 1 in 1 s, for ever.
inline constexpr float kPulseHigh = 1.1f;
inline constexpr float kPulseSeconds = 1.0f;
vel::ActionPtr toolPulse();
// Every entry: 1 s to the rest place under an elastic in-out ease of period 0.3.
vel::ActionPtr toolEntry(vel::Vec2 restDesignPoint);

// The litter's pictures, which its copies in the small bin show too.
inline constexpr const char* kLitterPictures = "Swimming_Pakad_Dirt_Itm_%d.png";
// The tongs holding litter item k.
inline constexpr const char* kTongsHolding = "Swimming_Tool_Pakad_%d.png";
// The water machine's two pictures (the first is its rest picture).
inline constexpr const char* kWaterMachineFrame2 = "NewTool_WaterMachine_2.png";

}  // namespace swimming_pool
