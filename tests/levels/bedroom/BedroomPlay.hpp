// Playing the bedroom through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s, and
// the level's stages played one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Driver.hpp"
#include "bedroom/Phase_1.hpp"
#include "vel/Engine.hpp"

namespace bedroom_test {

// The clock, in frames of 1/60 s.
void frames(int n);
void seconds(double s);

// One finger (or a second one with another id) at design points of the window.
void down(vel::Vec2 p, int id = 0);
void move(vel::Vec2 p, int id = 0);
void up(vel::Vec2 p, int id = 0);
// Down, a frame, up, a frame.
void tap(vel::Vec2 p, int id = 0);
// Down at `from`, `steps` moves along the line to `to` (a frame after each), up at `to`.
void drag(vel::Vec2 from, vel::Vec2 to, int steps = 8);

// The centre of a node's box, in world (window) points.
vel::Vec2 worldCentre(const vel::Node* node);
vel::Vec2 toWorld(const vel::Node* space, vel::Vec2 local);

// The Phase_1 layer of the running scene, or nullptr.
Phase_1* runningBedroom();

int playCount(const std::string& file);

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
    void carryPiece(Phase_1::Popup& popup, int k);

private:
    Phase_1* l_;
};

// The driver's fresh engine, store and asset paths, the shell's globals reset, and the
// application launched as the host launches it (1024 by 768).
class BedroomTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the running scene with a new bedroom and returns its layer.
    Phase_1* openBedroom();

    std::unique_ptr<vel::testing::Driver> driver;
};

}  // namespace bedroom_test
