// Playing the bathroom to repair through the real touch path: the test driver's finger at design
// points (handed to the view as the host hands touches over), its clock stepped in frames of
// 1/60 s, and the level's phases played with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "LevelTest.hpp"
#include "bathroom_repair/Phase_2.hpp"
#include "vel/Engine.hpp"

namespace repair_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The tool offsets, as the level holds its tools: the hit node from the finger, the lowest
// finger y, and how the spot is met (30 by 30 square from its centre for the mop).
struct ToolReach {
    vel::Vec2 fingerToHit;
    float fingerFloorY;
    bool centreSquare;
};
ToolReach reachOf(int tool);

// The phases, played as a child plays them.
class RepairPlay {
public:
    explicit RepairPlay(Phase_2* level) : l_(level) {}

    // A point of litter piece k that no lower-numbered piece still on the floor covers.
    vel::Vec2 pickPointOf(int k) const;
    // Picks litter piece k and carries it onto the target arrow (without lifting).
    void carryToBin(int k);
    // Bins the pieces in the given order, each trip to its end; after the eighth waits for the
    // side panel's icons to be takeable.
    void binLitter(const std::vector<int>& order = {1, 2, 3, 4, 5, 6, 7, 8});

    // Picks tool t from its icon (the finger stays down).
    void pickTool(int t);
    // The finger point that puts tool t's hit node on `spot` (with the finger's floors).
    vel::Vec2 fingerFor(int t, const vel::Node* spot) const;
    // With tool t held, rubs `spot` until it is clean or `limit` moves were made; the moves made.
    int rubUntilClean(int t, const vel::Node* spot, int limit = 80);
    // Picks tool t, cleans every spot of its families in its order, lifts the finger and waits
    // for the tool to be home and the input lock to end.
    void useTool(int t);
    // Waits for the poll to arm the tap and taps it.
    void turnOnTap();
    // Everything up to the tap (not included), the tools in `toolOrder`.
    void cleanAll(const std::vector<int>& toolOrder = {1, 2, 3, 4});

private:
    Phase_2* l_;
    vel::Vec2 finger_;
};

// The level tests' fixture (LevelTest.hpp) with the bathroom to repair opened on demand.
class RepairTest : public vel::testing::LevelTest {
protected:
    // Replaces the running scene with a new bathroom to repair and returns its layer.
    Phase_2* openLevel();
    // A new level with the litter binned and the tools takeable.
    Phase_2* openAtTools();
};

}  // namespace repair_test
