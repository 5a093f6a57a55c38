// Playing the dish-washing level through the real touch path: the test driver's finger at design
// points (handed to the view as the host hands touches over), its clock stepped in frames of
// 1/60 s, and the steps of each dish's cycle played with the geometry read from the level's nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Engine.hpp"

namespace dishes_test {

using Level = phase_4_plates_cleaning;

using vel::testing::worldCentre;
using vel::testing::play::frames;
using vel::testing::play::playCount;
using vel::testing::play::reopenStore;
using vel::testing::play::runningLayer;
using vel::testing::play::seconds;
using vel::testing::play::tap;

// One finger at design points of the window; each is followed by a frame (a tap is down and up).
void down(vel::Vec2 p);
void move(vel::Vec2 p);
void up(vel::Vec2 p);

// Finger points of the cycle's drops: where the finger puts each carried item on its target.
vel::Vec2 basinPoint();        // the dish's centre on the basin
vel::Vec2 pourPoint();         // the bottle over the dish
vel::Vec2 rubPoint();          // the sponge (60 above the finger) on the plate dirt
vel::Vec2 rackPoint(int n);    // the basin plate on rack slot n
vel::Vec2 binPoint(Level* l);  // a leftover's rectangle on the arrow over the bin

// The steps, in the order of play. Each starts when its item can be taken and checks where it
// ends; the waits after a step are the level's own timings.
class DishesPlay {
public:
    explicit DishesPlay(Level* level) : l_(level) {}

    // Picks the dish of the cycle at its centre and carries it to the basin (without lifting
    // until dropped), then waits for the bottle.
    void dishToBasin();
    void pourSoap();
    // Rubs until the dish is clean; returns the number of overlapping moves it took.
    int rub();
    void waterOnAndOff();
    void plateToRack();
    void cycle();
    void leftover();
    // From the creation's basket entry to the second leftover's drop.
    void all();

    // Down at `from`, moves along the line to `to` until `dropped` holds (at most `steps`
    // moves), up at the last point. Returns whether it dropped.
    template <class F>
    bool carry(vel::Vec2 from, vel::Vec2 to, F dropped, int steps = 8) {
        down(from);
        vel::Vec2 at = from;
        for (int i = 1; i <= steps && !dropped(); ++i) {
            at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            move(at);
        }
        const bool ok = dropped();
        up(at);
        return ok;
    }

private:
    Level* l_;
};

// The level tests' fixture (LevelTest.hpp) with the dishes opened on demand.
class DishesTest : public vel::testing::LevelTest {
protected:
    // Replaces the running scene with level 4 from level select's table and returns its layer.
    Level* openDishes();
};

}  // namespace dishes_test
