// What the yard's sources share beside the level's header (and its tests read): the places that
// both its build and its stages use.
#pragma once

#include "dog_care/DogCleanPlayArea.hpp"
#include "vel/Math.hpp"

namespace dog_care {

inline constexpr vel::Vec2 kHouseAt{349, 488};        // the dog house and the hint hand over it
inline constexpr vel::Vec2 kHouseRingAt{373, 555};    // the spray's and the towel's ring
inline constexpr vel::Vec2 kHandAtDog{713, 455};      // the hint hand over the dog
inline constexpr vel::Vec2 kTrolleyWaits{-650, 180};  // it comes in 800 to the right
inline constexpr vel::Vec2 kTrolleyAt{150, 180};
inline constexpr vel::Vec2 kBinWaits{-700, 178};  // it comes in to kBinAt
inline constexpr vel::Vec2 kBinAt{100, 178};
inline constexpr vel::Vec2 kBinMark{100, 277};      // the arrow over the dustbin
inline constexpr vel::Vec2 kTrolleyMark{218, 277};  // the arrow over the trolley
inline constexpr vel::Vec2 kScoopDropAt{272, 381};  // the scoop waits there while a load lands

inline constexpr vel::Vec2 kYardPoop[kYardPoopCount] = {
    {354, 259}, {542, 227}, {526, 144}, {414, 63}, {643, 376}};
inline constexpr vel::Vec2 kYardJunkHomes[kYardJunkCount] = {{112, 372}, {412, 309}, {441, 247},
                                                             {438, 159}, {299, 80},  {823, 148},
                                                             {778, 255}, {897, 209}, {778, 368}};

}  // namespace dog_care
