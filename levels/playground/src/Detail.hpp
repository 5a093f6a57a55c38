// What the playground's sources share beside the level's header (and its tests read): the
// room's fixed points and the close-ups' constants that more than one file uses.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "vel/Math.hpp"

namespace playground {

// The tray tools' rest places, and the hammer's target points of rides 6 to 9.
inline constexpr std::array<vel::Vec2, 4> kToolRests = {
    {{138, 110}, {115, 184}, {105, 343}, {95, 313}}};
inline constexpr std::array<vel::Vec2, 4> kHammerPoints = {
    {{220, 576}, {643, 112}, {88, 546}, {817, 274}}};
// The hint hand's points over rides 1 to 5.
inline constexpr std::array<vel::Vec2, 5> kHintPoints = {
    {{654, 523}, {891, 490}, {475, 490}, {117, 242}, {507, 257}}};
// Where the room's dustbin stands, and the arrow over it while it does.
inline constexpr vel::Vec2 kDustbinRest{105, 125};
inline constexpr vel::Vec2 kArrowOverBin{125, 257};
// The close-ups' dustbin, and the arrow over it.
inline constexpr vel::Vec2 kPopupBin{110, 175};
inline constexpr vel::Vec2 kPopupArrow{110, 275};

// The tray tools' grips: the tool and the hit node from the finger.
inline constexpr vel::Vec2 kVacuumHit{0, -50};
inline constexpr vel::Vec2 kHammerAt{80, 60};
inline constexpr vel::Vec2 kHammerHit{100, 100};
inline constexpr vel::Vec2 kFloorToolAt{0, -80};
inline constexpr vel::Vec2 kFloorHit{0, -150};
// The finger floors of the tray tools.
inline constexpr float kVacuumFloor = 150.0f;
inline constexpr float kTowelFloor = 150.0f;
inline constexpr float kHammerFloor = 30.0f;
inline constexpr float kFloorToolFloor = 230.0f;

// A picture named by a format with two numbers (a ride's, and its picture's).
inline std::string numbered(const char* format, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace playground
