// A small close-up on the test level for the panel tools' tests, in the kitchen's form (in place
// over the dimmer, the frame and the side panel, the elastic pop-in, the layer shrunk to 0 at
// the close): a picture with two dirts, a part's ghost, and three panel tools: a towel carried
// by an in-hand copy that wipes the dirts, a part dragged itself and fitted onto the ghost, and
// a spare that is never brought. The part's fitting closes the close-up. Points are design
// points of the popup (the level's, once it has grown in).
#pragma once

#include <array>

#include "TestLevel.hpp"
#include "common/CloseUp.hpp"
#include "view_frame/PanelTools.hpp"

namespace view_test {

class TestPopup : public common::CloseUp {
public:
    static constexpr vel::Vec2 kDirts[2] = {{300, 500}, {500, 500}};
    static constexpr vel::Vec2 kGhost{600, 300};
    static constexpr vel::Vec2 kPlaces[3] = {{940, 530}, {940, 370}, {940, 180}};

    // The kitchen's panel tools: the towel by its copy, the part and the spare dragged themselves.
    static std::array<view::PanelRow, 3> kitchenRows();

    explicit TestPopup(TestLevel& level) : level_(level) {}

    void build();

    // The panel tools `build` adds (a test may give them another level's options first).
    std::array<view::PanelRow, 3> rows = kitchenRows();
    // With this, the part is carried by `carrier`, a sprite of the popup's own made at the build
    // (parked and hidden), in place of itself.
    bool partHasCarrier = false;
    vel::Sprite* carrier = nullptr;

    vel::Sprite* picture = nullptr;
    std::array<vel::Sprite*, 2> dirts{};
    vel::Sprite* ghost = nullptr;
    view::PanelTools panel;
    int index = 1;  // the popup tool index
    int poppedIns = 0;
    int handOvers = 0;
    int exits = 0;

private:
    void poppedIn() override { ++poppedIns; }
    void handOver() override { ++handOvers; }

    TestLevel& level_;
};

}  // namespace view_test
