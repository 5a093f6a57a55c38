// What the car wash's sources share beside the level's header (and its tests read): the places
// more than one of them uses, and the tables of points.
#pragma once

#include <array>
#include <span>

#include "car_wash/CarCleanView.hpp"
#include "vel/Math.hpp"
#include "view_frame/ToolRow.hpp"

namespace car_wash {

// The z of the level's nodes over the car and its dirt (z 0).
inline constexpr int kFoamZ = 5;
inline constexpr int kDustbinZ = 10;
inline constexpr int kToolZ = 20;
inline constexpr int kParticleZ = 30;

// The tray's tools, by number: where each rests (its place during its stage, and where a release
// puts it back), how far from there it waits off-screen before its stage, and its idle pulse from
// its making on. The blower, the shower and the welder rest outside the window, to its right and
// below it, and reach into it from there.
inline constexpr int kToolCount = kPolishTowel;
inline constexpr std::array<vel::Vec2, kToolCount> kToolRest{
    {{1350, -470}, {1450, -250}, {791, 197}, {1450, -300}, {902, 116}, {914, 197}, {779, 179}}};
inline constexpr std::array<vel::Vec2, kToolCount> kToolWait{
    {{1500, 0}, {1500, 0}, {1200, 0}, {1000, 0}, {-1500, 0}, {1000, 0}, {1000, 0}}};
inline constexpr view::ToolRow::Pulse kSmallPulse{.low = 1.01f, .seconds = 0.5f};
inline constexpr view::ToolRow::Pulse kPulse{.low = 1.1f, .seconds = 0.5f};
inline constexpr std::array<view::ToolRow::Pulse, kToolCount> kToolPulse{
    {kSmallPulse, kSmallPulse, kSmallPulse, kSmallPulse, kPulse, kPulse, kPulse}};
// The pictures the blower, the shower and the welder show at rest.
inline constexpr const char* kBlowerRestPicture = "CarClean_Blower_0.png";
inline constexpr const char* kShowerRestPicture = "Car_Clean_Shower_Anim_1.png";
inline constexpr const char* kWelderRestPicture = "Car_Clean_WeldingTool_1.png";

// Design points.
inline constexpr vel::Vec2 kCarAt{507.0f, 398.0f};  // the car, its overlays; the tasks' bursts
inline constexpr vel::Vec2 kDustbinRest{282.0f, 200.0f};
inline constexpr vel::Vec2 kPlateRest{906.0f, 186.0f};
inline constexpr vel::Vec2 kPlateToolRest{802.0f, 195.0f};
// The plate and its tools wait this far from their rest places, and leave to there; the dustbin
// likewise.
inline constexpr vel::Vec2 kPlateAway{800.0f, 0.0f};
inline constexpr vel::Vec2 kDustbinAway{-800.0f, 0.0f};

// The finger floors of the tools (a move's y is raised to it while the tool is held).
inline constexpr float kPlateFloor = 150.0f;

// The tables of points (design points), item 1 first.
std::span<const vel::Vec2> junkHomes();
std::span<const vel::Vec2> binCopyPlaces();  // in the dustbin's own space
std::span<const vel::Vec2> dropPoints();
std::span<const vel::Vec2> foamPoints();
std::span<const vel::Vec2> crackPoints();

}  // namespace car_wash
