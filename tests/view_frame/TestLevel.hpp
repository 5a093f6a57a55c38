// A small view level for the frame's tests: a background, two dirt targets for each of two tray
// tools, two pieces of junk for a dustbin with two copies, and an erase task, all on the view
// frame and configured by one parameter set. The level's stage 0 is the dustbin trip, stage 1
// the tools; the points are design points of the level layer.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LevelTest.hpp"
#include "common/Throttle.hpp"
#include "vel/Layer.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace view_test {

// A scoop trip's values: the scoop's tray and row and the trip's options (its targets, copies,
// cart and load are the level's: three piles, a cart with a hidden copy of each load and a
// particle on each, and a load shown on the scoop when `loadSprite`).
struct ScoopParams {
    view::TraySetup tray;
    view::ToolRow scoop;
    view::ScoopSpec trip;
    bool loadSprite = false;
};

struct FrameParams {
    std::string name;
    view::FrameSpec frame;
    view::TraySetup tray;
    std::array<view::ToolRow, 2> tools;
    // The dustbin trip's options (its dustbin, rest place, junk and copies are the level's own).
    view::BinTripSpec bin;
    // A scoop trip of the level's stage 2 (none: no such stage).
    std::optional<ScoopParams> scoop;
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

// A scoop trip with the garden's values (the scoop to the trolley, a load shown on it) and with
// the pool's (the tongs to the small bin, marked loaded at 253 with a picture of their load).
FrameParams gardenScoopParams();
FrameParams poolScoopParams();

class TestLevel : public view::ViewLevel {
public:
    using vel::Layer::init;
    bool init(const FrameParams& p);

    // The tool's targets and the junk, as the test level places them.
    static vel::Vec2 dirtAt(int tool, int k);
    static vel::Vec2 junkAt(int k);
    // The scoop trip's piles.
    static vel::Vec2 pileAt(int k);
    static constexpr int kScoopStage = 2;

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
    // The scoop trip, when the parameters have one.
    view::ToolTray scoopTray;
    view::ScoopTrip scoopTrip;
    std::array<vel::Sprite*, 3> piles{};
    vel::Sprite* cart = nullptr;
    std::array<vel::Sprite*, 3> cartCopies{};
    std::array<vel::ParticleSystem*, 3> cartEffects{};
    vel::Sprite* scoopLoad = nullptr;

private:
    void buildScoop(const ScoopParams& p);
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
