// Playing the bedroom through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s, and
// the level's stages played one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "Jigsaws.hpp"
#include "LevelTest.hpp"
#include "bedroom/Phase_1.hpp"
#include "vel/Engine.hpp"

namespace bedroom_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The stages, in the order of play. Each plays its stage through and checks where it ends.
class BedroomPlay {
public:
    explicit BedroomPlay(Phase_1* level) : l_(level) {}

    void straightenPictures();
    void fillBucket();
    void fillDustbin();
    void putThingsAway();
    void closeDrawer();
    void solveMirror();
    void solveBricks();
    void dust();
    void mop();
    // The stages before the mirror: from the tilted pictures to the closed drawer.
    void toTheMirror();
    void all();

    // Picks `item` at its centre and carries it onto the target arrow (without lifting).
    void carryToTarget(vel::Node* item);
    // The finger point that puts the duster's hit node on cobweb k's target square.
    vel::Vec2 dusterPointFor(int k) const;
    // The finger point that puts the mop's hit node on the floor dust.
    vel::Vec2 mopPoint() const;
    // Opens the jigsaw of the stage (6 mirror, 7 bricks) and waits for the pieces to land.
    void openJigsaw();
    // Drags jigsaw piece k from its tray picture onto its slot (without lifting).
    void carryPiece(bedroom::JigsawCloseUp& popup, int k);

private:
    Phase_1* l_;
};

// The level tests' fixture (LevelTest.hpp) with the bedroom opened on demand (`openLevel`).
using BedroomTest = vel::testing::LevelTestOf<Phase_1>;

}  // namespace bedroom_test
