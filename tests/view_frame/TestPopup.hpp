// A small close-up on the test level for the popup frame's tests: the dimmer, the frame and the
// side panel, a picture with two dirts, a part's ghost, and three panel tools: a towel carried
// by an in-hand copy that wipes the dirts, a part dragged itself and fitted onto the ghost, and
// a spare that is never brought. The part's fitting closes the close-up. Points are design
// points of the popup (the level's, once it has grown in).
#pragma once

#include <array>

#include "TestLevel.hpp"
#include "view_frame/PanelTools.hpp"
#include "view_frame/PopupFrame.hpp"

namespace view_test {

class TestPopup : public view::PopupFrame {
public:
    static constexpr vel::Vec2 kDirts[2] = {{300, 500}, {500, 500}};
    static constexpr vel::Vec2 kGhost{600, 300};
    static constexpr vel::Vec2 kPlaces[3] = {{940, 530}, {940, 370}, {940, 180}};

    TestPopup(TestLevel& level, const view::PopupFrameSpec& spec) : level_(level), spec_(spec) {}

    void build();
    bool closeFrameForTest() { return closeFrame(); }

    vel::Sprite* picture = nullptr;
    std::array<vel::Sprite*, 2> dirts{};
    vel::Sprite* ghost = nullptr;
    view::PanelTools panel;
    int index = 1;  // the popup tool index
    int poppedIns = 0;
    int stepBs = 0;
    int exits = 0;

private:
    void poppedIn() override { ++poppedIns; }
    void stepB() override { ++stepBs; }

    TestLevel& level_;
    view::PopupFrameSpec spec_;
};

}  // namespace view_test
