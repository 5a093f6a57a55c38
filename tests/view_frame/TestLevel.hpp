// A small view level for the frame's tests: a background, two dirt targets for each of two tray
// tools, two pieces of junk for a dustbin with two copies, and an erase task, all on the view
// frame and configured by one parameter set. The level's stage 0 is the dustbin trip, stage 1
// the tools; the points are design points of the level layer.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "LevelTest.hpp"
#include "common/Throttle.hpp"
#include "vel/Layer.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace view_test {

struct FrameParams {
    std::string name;
    view::FrameSpec frame;
    view::TraySetup tray;
    std::array<view::ToolRow, 2> tools;
    // The dustbin trip's options (its dustbin, rest place, junk and copies are the level's own).
    view::BinTripSpec bin;
    float rubSeconds = 0.8f;
    float dustSeconds = 1.5f;
    bool rubOnBackground = true;  // the rub sound's throttle on the background, or its own node
};

inline void PrintTo(const FrameParams& p, std::ostream* os) {
    *os << p.name;
}

// The living room's values.
FrameParams livingRoomParams();
// Another level's: a layer 0.8 across under a panel left at scale 1, tools marked by tag, an
// input lock over every handler, the first stage at once, the hit node over the room, faster
// pulses, other exits with a sound of their own or none.
FrameParams carParams();

class TestLevel : public view::ViewLevel {
public:
    using vel::Layer::init;
    bool init(const FrameParams& p);

    // The tool's targets and the junk, as the test level places them.
    static vel::Vec2 dirtAt(int tool, int k);
    static vel::Vec2 junkAt(int k);

    FrameParams params;
    view::ToolTray tray;
    view::BinTrip bin;
    common::Throttle rubSound;
    view::DustPuff dust;
    std::array<std::array<vel::Sprite*, 2>, 2> dirts{};
    std::array<vel::Sprite*, 2> junk{};
    std::array<vel::Sprite*, 2> copies{};
    vel::Sprite* dustbin = nullptr;
    std::vector<int> exits;  // tools whose exit ended, in order
};

// The level tests' fixture with the test level opened for a parameter set.
class FrameTest : public vel::testing::LevelTest,
                  public ::testing::WithParamInterface<FrameParams> {
protected:
    TestLevel* open(const FrameParams& params);
    // A level point as the window shows it (the layer may be scaled across).
    vel::Vec2 world(vel::Vec2 levelPoint) const;
    // The test level's tool t, brought in and settled at its rest place.
    void bringTool(int t);

    TestLevel* level = nullptr;
};

}  // namespace view_test
