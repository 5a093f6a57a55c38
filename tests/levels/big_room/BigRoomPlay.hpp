// Playing the big room through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s, and
// the level's stages played one after another with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "LevelTest.hpp"
#include "RubPlay.hpp"
#include "big_room/Phase_6.hpp"

namespace big_room_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// Where a finger holding something may go in the big room: y 150 or above (the mop's floor is
// its own).
inline constexpr vel::Rect kFingers{{0, 150}, {1023, 618}};

// How many praises have played since the driver started (the clips of the level's ladder).
inline int praiseCount() {
    int n = playCount(common::kHalfAmazing.otherwise);
    for (const common::PraiseRung& rung : common::kHalfAmazingRungs) n += playCount(rung.clip);
    return n;
}

class BigRoomPlay {
public:
    explicit BigRoomPlay(Phase_6* level) : l_(level) {}

    // Waits out the start lock.
    void start();
    // Picks junk piece k at its centre and carries it onto the bin arrow (without lifting); then
    // lifts.
    void binPiece(int k);
    // Every piece, 1 to 11, then the wait until the spray bottle has come in and the lock is over.
    void binAll();
    // Picks tool t where it stands (a tap of the finger down, a frame).
    void pickTool(int t);
    // The finger region of tool t (the mop's floor is 400).
    vel::Rect fingersOf(int t) const;
    // Rubs spot `s` (0-based) of tool t until it is clean; the moves it took.
    int rubSpot(int t, int s, int most = 400);
    // Picks tool t, cleans every spot of it in order, lifts, and waits until the next tool is in.
    void useTool(int t);
    void all();

private:
    Phase_6* l_;
};

// The level tests' fixture (LevelTest.hpp) with the big room opened on demand (`openLevel`).
class BigRoomTest : public vel::testing::LevelTestOf<Phase_6> {
protected:
    // The big room with its junk in the bin and the spray bottle in (stage 1).
    Phase_6* openAtTools() {
        Phase_6* l = openLevel();
        if (!l) return nullptr;
        BigRoomPlay play(l);
        play.start();
        play.binAll();
        return l;
    }
};

}  // namespace big_room_test
