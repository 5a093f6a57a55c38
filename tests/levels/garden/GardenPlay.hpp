// Playing the garden through the real touch path: the test driver's finger at window points
// (through the layer's 0.8 across), its clock stepped in frames of 1/60 s, and the stages played
// one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "ViewLevelTest.hpp"
#include "garden/GardenView.hpp"

namespace garden_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The praise voice-over's clips, as the game names them: how many were played so far.
int praises();

class GardenPlay {
public:
    explicit GardenPlay(GardenView* level) : l_(level) {}

    // The stages, each from its tool's entry (or its dustbin's) to the next one's.
    void scoopPoops();
    void mowTufts();
    void binFirst();
    void binSecond();
    void rubWith(int t);
    void all();

    // Waits until tool t stands still at its rest place and may be picked.
    void waitForTool(int t);
    // Picks tool t at its middle (a frame run).
    void pickTool(int t);
    // Heap k into the trolley with the scoop, from its pick to the landing.
    void scoopPoop(int k);
    // Tuft k cut with the mower, from its pick to the mower's return (or exit).
    void cutTuft(int k);
    // Carries junk item `item` onto the arrow (it rides 40 above the finger) and lifts there.
    void carryToArrow(const vel::Sprite* item, const view::BinTrip& trip);
    // The window point whose touch puts a hit node `hitOffset` from the finger on `target` (a
    // point of the level).
    vel::Vec2 fingerFor(vel::Vec2 target, vel::Vec2 hitOffset) const;
    // The window point of tool t's finger that puts its hit node on `target`.
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const;

private:
    GardenView* l_;
};

// The level tests' fixture with the garden opened before each test, and the way straight to a
// stage.
using GardenTest = vel::testing::ViewLevelTest<GardenView>;

}  // namespace garden_test
