// The two laundry passes as data: the pictures and places that differ between the coloured and
// the white clothes. Places are design points; the basket clothes' are in the basket layer, the
// drum clothes' in the drum, and the clean clothes' get the machine offset added to their x.
#pragma once

#include <array>

#include "laundry/Phase_5.hpp"
#include "vel/Math.hpp"

namespace laundry {

struct PassTable {
    using Places = std::array<vel::Vec2, kClothes>;

    const char* basket;
    const char* basketFront;
    vel::Vec2 basketAt;
    const char* basketClothes;  // "%d" 1 to 5; also the drum clothes and their carried copies
    Places basketClothesAt;
    float basketClothesLift;  // added to their y once converted
    Places drumClothesAt;
    const char* lineShadows;
    Places lineShadowsAt;
    const char* lineClothes;
    Places lineClothesAt;
    Places leftClipsAt;
    Places rightClipsAt;
    int oneClipCloth;  // the cloth that hangs with its left clip only
    const char* cleanClothes;
    Places cleanClothesAt;
    float basketDelay;  // before the basket slides in
};

// Pass 1 (`ClothMode` 0) or pass 2 (any other value).
const PassTable& passTable(int pass);

}  // namespace laundry
