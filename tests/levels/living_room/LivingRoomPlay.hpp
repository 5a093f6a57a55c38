// Playing the living room through the real touch path: the test driver's finger at window points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s,
// and the stages played one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "TeaCupClose.hpp"
#include "living_room/LivingRoomCleanView.hpp"

namespace living_room_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

class LivingRoomPlay {
public:
    explicit LivingRoomPlay(LivingRoomCleanView* level) : l_(level) {}

    void binJunk();
    // The six tools, each from its entry to the next one's.
    void useTools();
    void lightLamps();
    void placeToys();
    void openCup();
    void wipeCup();
    void solveJigsaw();
    void all();

    // Carries junk item k onto the arrow over the dustbin (and lifts the finger).
    void carryJunk(int k);
    // Waits until tool t stands still at its rest place.
    void waitForTool(int t);
    // The window point that puts tool t's hit node on `target` (a level point).
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const;
    // Uses tool t on all its targets, from the pick to its exit.
    void useTool(int t);
    void paintWall();
    // Drags tray piece k of the close-up to `to` (a point of the close-up) and lifts there.
    void dropPiece(int k, vel::Vec2 to);

    living_room::TeaCupClose& popup() const { return *l_->parts().popup; }
    const living_room::TeaCupParts& cup() const { return popup().parts(); }

private:
    LivingRoomCleanView* l_;
};

// The level tests' fixture with the living room opened on demand.
using LivingRoomTest = vel::testing::LevelTestOf<LivingRoomCleanView>;

}  // namespace living_room_test
