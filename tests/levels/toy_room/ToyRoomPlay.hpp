// Playing the toy room through the real touch path: the test driver's finger at window points
// (the layer is 0.8 across, so a level point (x, y) stands at (512 + 0.8 (x - 512), y)), its clock
// stepped in frames of 1/60 s, and the stages and close-ups played one after another with the
// geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "CarClose.hpp"
#include "JokerClose.hpp"
#include "LevelTest.hpp"
#include "RobotClose.hpp"
#include "ViewLevelTest.hpp"
#include "toy_room/ToyRoomView.hpp"

namespace toy_room_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

class ToyRoomPlay {
public:
    explicit ToyRoomPlay(ToyRoomView* level) : l_(level) {}

    // Stage 0 from the opening: the seven toys into the toy box, until the floor toys are alive.
    void boxToys();
    // Stage 1: the four floor toys onto their ghosts, until the robot answers.
    void shelfToys();
    // Stage 2: each toy tapped, its close-up played to its end, until the next toy answers; and
    // each close-up's parts, in the order of play.
    void openRobot();
    void robot();
    void robotPieces();
    void robotBody();
    void robotTaps();
    void robotLimbs();
    void robotCircuit();  // from the tap on it to the front part's coming
    void openCar();
    void car();
    void carTowel();
    void carWheels();
    void fitCarParts();
    void newWheel(int g);  // onto wheel place g, one drag
    void openJoker();
    void joker();
    void jokerCut();
    void jokerPatch();
    void jokerRepair();  // the cut, the patch and the seam, until the category thumbs are in
    // Stage 3: the side door, then the eleven balls, until the level's end.
    void balls();
    void all();

    // A level point as the window shows it.
    vel::Vec2 world(vel::Vec2 levelPoint) const;
    // Down on `item`, moves toward `target`'s centre with the item `lift` above the finger until
    // `held()` no longer holds, then up where the finger is. Whether it let go.
    template <class F>
    bool carryOnto(const vel::Node* item, const vel::Node* target, vel::Vec2 lift, F held) {
        const vel::Vec2 from = worldCentre(item);
        down(from);
        frames(1);
        if (!held()) return false;
        const vel::Vec2 to = worldCentre(target) - lift;
        moveWhile(from, to, 12, held);
        const bool dropped = !held();
        up(to);
        frames(1);
        return dropped;
    }
    // Until the robot's tool t is in play and the hand is free (the last tool's exit is over).
    void waitForRobotTool(int t);
    // Each item carried onto the arrow over the popup bin, its copy's hop waited out.
    void binAll(const std::vector<vel::Sprite*>& items, const char* what);
    // The robot's towel or brush t taken and rubbed over its dirt until it is clean.
    void rubWithRobotTool(int t, vel::Sprite* dirt);
    // Robot tool t carried onto its ghost.
    void placeRobotTool(int t, const vel::Node* ghost);
    // The joker's stapler taken and run along the seam, one mark after another.
    void stapleSeam();
    // The category m chosen, item j of its list tapped (the list at its bottom: items 4 to 7 in
    // view), and the category closed again unless `last`.
    void dress(int m, int j, bool last);
    // The window point of sub thumb j of the joker's list, wherever the list has scrolled it.
    vel::Vec2 subThumbAt(int j) const;

    toy_room::RobotClose& robotPopup() const { return *l_->parts().robotPopup; }
    toy_room::CarClose& carPopup() const { return *l_->parts().carPopup; }
    toy_room::JokerClose& jokerPopup() const { return *l_->parts().jokerPopup; }
    const toy_room::RobotParts& robotParts() const { return robotPopup().parts(); }
    const toy_room::CarParts& carParts() const { return carPopup().parts(); }
    const toy_room::JokerParts& jokerParts() const { return jokerPopup().parts(); }

private:
    ToyRoomView* l_;
};

// The level tests' fixtures: the toy room opened on demand, or before each test.
using ToyRoomTest = vel::testing::LevelTestOf<ToyRoomView>;
using OpenToyRoomTest = vel::testing::ViewLevelTest<ToyRoomView>;

}  // namespace toy_room_test
