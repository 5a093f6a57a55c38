// What the dog house's sources share beside its header (and the tests read): the places that both
// its build and its stages use.
#pragma once

#include "DogHouseClean.hpp"
#include "vel/Math.hpp"

namespace dog_care {

inline constexpr vel::Vec2 kHouseBinAt{100, 178};
inline constexpr vel::Vec2 kHouseBinWaits{-700, 178};
inline constexpr vel::Vec2 kHouseBinMark{100, 277};
inline constexpr vel::Vec2 kHouseTrolleyWaits{-650, 180};  // it comes in 800 to the right
inline constexpr vel::Vec2 kHouseTrolleyAt{150, 180};
inline constexpr vel::Vec2 kHouseTrolleyMark{218, 277};
inline constexpr vel::Vec2 kHouseScoopDropAt{272, 381};

inline constexpr vel::Vec2 kHousePoop[kHousePoopCount] = {
    {333, 196}, {552, 209}, {694, 198}, {742, 69}, {868, 166}};
inline constexpr vel::Vec2 kHouseJunkHomes[kHouseJunkCount] = {{215, 193}, {214, 111}, {397, 172},
                                                               {562, 170}, {468, 87},  {674, 105}};
inline constexpr vel::Vec2 kWallDirts[kWallDirtCount] = {{191, 461}, {826, 461}};
inline constexpr vel::Vec2 kDecorations[kDecorationCount] = {
    {486, 664}, {1022, 603}, {845, 330}, {493, 575}, {55, 352}, {494, 149}, {75, 129}, {209, 188}};
inline constexpr vel::Vec2 kDecorationIcons[kDecorationCount] = {
    {371, 107}, {455, 106}, {538, 106}, {617, 107}, {701, 110}, {787, 111}, {868, 110}, {948, 109}};
inline constexpr vel::Vec2 kDoneAt{964, 710};

// Where decoration 8 stands in variant v (1 to 5).
vel::Vec2 eighthDecorationAt(int v);

}  // namespace dog_care
