// Playing the playground through the real touch path: the test driver's finger at window points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s,
// and the stages played one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "playground/PlayGround.hpp"

namespace playground_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

class PlaygroundPlay {
public:
    explicit PlaygroundPlay(PlayGround* level) : l_(level) {}

    void binJunk();
    void vacuum();
    void towel();
    void bench();
    void crackedSlide();
    void netStand();
    void handleSlide();
    void swing();
    void hammerRides();
    void floorRemover();
    void all();

    // Carries junk item k onto the arrow over the dustbin (and lifts the finger).
    void carryJunk(int k);
    // Waits until tray tool t stands still at its rest place.
    void waitForTool(int t);
    // The window point that puts tray tool t's hit node on `target` (a level point).
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const;
    // Uses tray tool t on all its targets, from the pick to its release.
    void useTool(int t);
    // Taps ride n and waits for its close-up to be up and its first step's tools in.
    void openRide(int n);

    // In the open close-up: waits until panel tool t may be picked (at most `limit` seconds).
    void waitForPanel(int t, double limit = 4.0);
    // The window point that puts panel tool t's hit node on `target` (a point of the close-up).
    vel::Vec2 panelFinger(int t, vel::Vec2 target) const;
    // Panel tool t rubbed over its targets until each is clean, then lifted.
    void rubPanel(int t);
    // The close-up's junk, item by item, onto the arrow over its dustbin (the hit node at the
    // touch meets it).
    void binPopupJunk();
    // Panel tool t carried onto `ghost` (the hit node at the touch).
    void placePart(int t, const vel::Sprite* ghost);
    // Panel tool t picked and moved until its hit node meets `target` (then it works alone).
    void strike(int t, const vel::Sprite* target);

    const view::StepPopup& popup() const;

private:
    PlayGround* l_;
};

using PlaygroundTest = vel::testing::LevelTestOf<PlayGround>;

}  // namespace playground_test
