#include "PassTable.hpp"

namespace laundry {

namespace {

// The coloured clothes.
constexpr PassTable kColoured{
    "ph5_bluebasket_1.png",
    "ph5_bluebasket_front.png",
    {343, 170},
    "ph5_bluebasket_item_%d.png",
    {{{339, 162}, {357, 164}, {357, 174}, {348, 159}, {352, 170}}},
    12.0f,
    {{{82, 62}, {136, 74}, {111, 50}, {117, 73}, {71, 69}}},
    "ph5_cloth_shadow_%d.png",
    {{{217, 637}, {405, 631}, {900, 675}, {596, 593}, {746, 636}}},
    "ph5_cloth_%d.png",
    {{{219, 634}, {406, 627}, {903, 671}, {597, 587}, {750, 633}}},
    {{{175, 725}, {362, 725}, {898, 735}, {540, 720}, {708, 730}}},
    {{{250, 725}, {450, 725}, {920, 735}, {615, 720}, {792, 730}}},
    3,
    "ph5_cleancloth_%d.png",
    {{{708, 273}, {763, 284}, {739, 263}, {743, 283}, {697, 281}}},
    1.0f,
};

constexpr PassTable kWhite{
    "ph5_pinkbasket_1.png",
    "ph5_pinkbasket_front.png",
    {177, 170},
    "ph5_pinkbasket_item_%d.png",
    {{{177, 168}, {203, 164}, {158, 169}, {189, 173}, {204, 190}}},
    0.0f,
    {{{115, 69}, {82, 60}, {144, 68}, {110, 76}, {112, 42}}},
    "ph5_whitecloth_shadow_%d.png",
    {{{218, 630}, {400, 638}, {573, 627}, {751, 659}, {896, 670}}},
    "ph5_whitecloth_%d.png",
    {{{218, 629}, {400, 637}, {574, 626}, {752, 657}, {897, 667}}},
    {{{167, 715}, {350, 720}, {530, 720}, {688, 718}, {893, 730}}},
    {{{266, 715}, {448, 720}, {619, 720}, {801, 718}, {917, 730}}},
    5,
    "ph5_white_cleancloth_%d.png",
    {{{741, 280}, {707, 272}, {773, 277}, {737, 286}, {737, 252}}},
    0.0f,
};

}  // namespace

const PassTable& passTable(int pass) {
    return pass == 1 ? kColoured : kWhite;
}

}  // namespace laundry
