/*
 * Holds two constant tables of pictures and places, one per laundry pass, and hands out one of
 * them by reference, so code that reads it can serve either pass. Entry k-1 of a place list
 * belongs to picture k, so a reordered list would put clothes in each other's places.
 */
#include "PassTable.hpp"

namespace laundry {

namespace {

// The coloured clothes.
constexpr PassTable kColoured{
    .basket = "ph5_bluebasket_1.png",
    .basketFront = "ph5_bluebasket_front.png",
    .basketAt = {343, 170},
    .basketClothes = "ph5_bluebasket_item_%d.png",
    .basketClothesAt = {{{339, 162}, {357, 164}, {357, 174}, {348, 159}, {352, 170}}},
    .basketClothesLift = 12.0f,
    .drumClothesAt = {{{82, 62}, {136, 74}, {111, 50}, {117, 73}, {71, 69}}},
    .lineShadows = "ph5_cloth_shadow_%d.png",
    .lineShadowsAt = {{{217, 637}, {405, 631}, {900, 675}, {596, 593}, {746, 636}}},
    .lineClothes = "ph5_cloth_%d.png",
    .lineClothesAt = {{{219, 634}, {406, 627}, {903, 671}, {597, 587}, {750, 633}}},
    .leftClipsAt = {{{175, 725}, {362, 725}, {898, 735}, {540, 720}, {708, 730}}},
    .rightClipsAt = {{{250, 725}, {450, 725}, {920, 735}, {615, 720}, {792, 730}}},
    .oneClipCloth = 3,
    .cleanClothes = "ph5_cleancloth_%d.png",
    .cleanClothesAt = {{{708, 273}, {763, 284}, {739, 263}, {743, 283}, {697, 281}}},
    .basketDelay = 1.0f,
};

// The white line runs left to right, cloth 5 last at x 897, while the coloured cloth 3 is the far
// right one at x 903. That is why oneClipCloth is 5 here and 3 above.
constexpr PassTable kWhite{
    .basket = "ph5_pinkbasket_1.png",
    .basketFront = "ph5_pinkbasket_front.png",
    .basketAt = {177, 170},
    .basketClothes = "ph5_pinkbasket_item_%d.png",
    .basketClothesAt = {{{177, 168}, {203, 164}, {158, 169}, {189, 173}, {204, 190}}},
    .basketClothesLift = 0.0f,
    .drumClothesAt = {{{115, 69}, {82, 60}, {144, 68}, {110, 76}, {112, 42}}},
    .lineShadows = "ph5_whitecloth_shadow_%d.png",
    .lineShadowsAt = {{{218, 630}, {400, 638}, {573, 627}, {751, 659}, {896, 670}}},
    .lineClothes = "ph5_whitecloth_%d.png",
    .lineClothesAt = {{{218, 629}, {400, 637}, {574, 626}, {752, 657}, {897, 667}}},
    .leftClipsAt = {{{167, 715}, {350, 720}, {530, 720}, {688, 718}, {893, 730}}},
    .rightClipsAt = {{{266, 715}, {448, 720}, {619, 720}, {801, 718}, {917, 730}}},
    .oneClipCloth = 5,
    .cleanClothes = "ph5_white_cleancloth_%d.png",
    .cleanClothesAt = {{{741, 280}, {707, 272}, {773, 277}, {737, 286}, {737, 252}}},
    .basketDelay = 0.0f,
};

}  // namespace

// Takes a pass number, not a `ClothMode`: a 0 handed in directly would select the white table. The
// reference stays valid for the whole run, as both tables are static.
const PassTable& passTable(int pass) {
    return pass == 1 ? kColoured : kWhite;
}

}  // namespace laundry
