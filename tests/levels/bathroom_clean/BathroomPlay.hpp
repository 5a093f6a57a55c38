// Playing the bathroom through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s,
// and the three chains played with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Driver.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "vel/Engine.hpp"

namespace bathroom_test {

// The clock, in frames of 1/60 s.
void frames(int n);
void seconds(double s);

// One finger (or another one with another id) at world points of the window.
void down(vel::Vec2 p, int id = 0);
void move(vel::Vec2 p, int id = 0);
void up(vel::Vec2 p, int id = 0);
// Down, a frame, up, a frame.
void tap(vel::Vec2 p, int id = 0);

// The centre of a node's box, in world points.
vel::Vec2 worldCentre(const vel::Node* node);
// A point of `space` in world points.
vel::Vec2 toWorld(const vel::Node* space, vel::Vec2 local);

// The Phase_3 layer of the running scene, or nullptr.
Phase_3* runningBathroom();

int playCount(const std::string& file);

// The chains, each played through from its hotspot and checked where it ends.
class BathroomPlay {
public:
    explicit BathroomPlay(Phase_3* level) : l_(level) {}

    // The toilet: the jigsaw, the tap on the toilet, the germs, the three tools, the pump.
    void toilet();
    void solveToiletJigsaw();
    void openToiletPopup();
    void killGerms();
    // Uses tool k (1 to 3) over all twenty checkpoints, or up to `upTo` of them without letting
    // the tool finish (the finger stays down at the end when `keepHolding`).
    void useToiletTool(int k, int upTo = 20, bool keepHolding = false);
    void pump();

    void bathtub();
    void openBathtub();
    // Drags piece k of `jigsaw` (in `popup`) from its tray picture onto slot `slot` (its own by
    // default), without lifting the finger; returns whether it snapped.
    bool carryPiece(common::Jigsaw& jigsaw, const vel::Node* popup, int k, int slot = 0,
                    bool lift = true);

    void basin();
    void openBasin();
    // Rubs the basin's tool `t` (0 or 1) over all its dirt.
    void useBasinTool(int t);

    // The finger point that puts the toilet's hit node on `target` with tool k held (the tool
    // must be held and the finger down).
    vel::Vec2 toiletFingerFor(vel::Vec2 target);
    // The world point of the wash-basin popup's point `p`.
    vel::Vec2 basinWorld(vel::Vec2 p) const;

private:
    Phase_3* l_;
};

// The driver's fresh engine, store and asset paths, the shell's globals reset, and the
// application launched as the host launches it (1024 by 768).
class BathroomTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the running scene with a new bathroom (through its createScene) and returns its
    // layer, past the panel's opening lock.
    Phase_3* openBathroom();

    std::unique_ptr<vel::testing::Driver> driver;
};

}  // namespace bathroom_test
