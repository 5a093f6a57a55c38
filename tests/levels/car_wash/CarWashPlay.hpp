// Playing the car wash through the real touch path: the test driver's finger at window points
// (the level layer is drawn 0.8 across, so every level point goes through the layer to the
// window), its clock stepped in frames of 1/60 s, and the stages played one after another with
// the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "Detail.hpp"
#include "LevelTest.hpp"
#include "car_wash/CarCleanView.hpp"

namespace car_wash_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

class CarWashPlay {
public:
    explicit CarWashPlay(CarCleanView* level) : l_(level) {}

    void binJunk();
    void blowDust();
    void brushDirt();
    void showFoams();
    void rinseFoams();
    void wipeDrops();
    void spongeDirt();
    void weldCrack();
    void punchDents();
    void dryPuddles();
    void sweepFloor();
    void polishCar();
    // The hand tapped, tyre `n` chosen, Done: the level's end.
    void chooseTyre(int n);
    void all();

    // Carries junk item k onto the arrow over the dustbin (and lifts the finger).
    void carryJunk(int k);
    // Waits until tray tool t stands at its rest place, takeable.
    void waitForTool(int t);
    // Waits until plate tool t stands at its rest place on the plate.
    void waitForPlateTool(int t);
    // The window point that puts tray tool t's hit node on `target` (a level point).
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const;
    // The same for plate tool t.
    vel::Vec2 plateFingerFor(int t, vel::Vec2 target) const;
    // Down on tray tool t where the window shows it; whether it was picked.
    void pickTool(int t);
    void pickPlateTool(int t);
    // Lifts the finger where it last was, and runs a frame.
    void lift();

    const car_wash::Parts& parts() const { return l_->parts(); }
    // Where the finger was last put down or moved to (a window point).
    vel::Vec2 lastFinger() const { return last_; }

private:
    CarCleanView* l_;
    vel::Vec2 last_{};
};

// The middle of the part of `node`'s box that the window shows.
vel::Vec2 shownCentre(const vel::Node* node);

// The level tests' fixture with the car wash opened on demand.
using CarWashTest = vel::testing::LevelTestOf<CarCleanView>;

}  // namespace car_wash_test
