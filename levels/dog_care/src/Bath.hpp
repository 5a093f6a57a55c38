// What the bath's sources share beside its header (and the tests read): the homes and rest
// places that both its build and its stages use, and the shampoo bottle's two pictures.
#pragma once

#include "DogCleaning.hpp"
#include "vel/Math.hpp"

namespace dog_care {

// Design points of the 1024 by 768 frame (a place raised by 200 points has the raise written into
// its y: the frame maps design points one to one).
inline constexpr vel::Vec2 kBinHome{848, 213};
inline constexpr vel::Vec2 kBinWaitsBy{800, 0};
inline constexpr vel::Vec2 kHandRest{298, 374};
inline constexpr vel::Vec2 kPlateHome{906, 386};   // (906, 186) raised by 200
inline constexpr vel::Vec2 kSoapRest{791, 408};    // (791, 208) raised by 200
inline constexpr vel::Vec2 kBottleRest{791, 495};  // (791, 295) raised by 200
inline constexpr vel::Vec2 kPlateWaitsBy{800, 0};  // the plate and its tools, off to the right
inline constexpr vel::Vec2 kShowerRest{324, 1150};
inline constexpr vel::Vec2 kShowerWaitsBy{0, 500};
inline constexpr const char* kBottle1 = "Dog_Clean_Shampoo_1.png";
inline constexpr const char* kBottle2 = "Dog_Clean_Shampoo_2.png";

// A rest place in the layer's points.
vel::Vec2 restPoint(vel::Vec2 design);

}  // namespace dog_care
