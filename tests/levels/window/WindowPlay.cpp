/*
 * Plays the window level task by task with real touches: a tool is picked where it stands, its
 * spots are rubbed clean in order, the finger lifts, and the clock runs until the next pick is
 * possible. The start lock must be over before the first pick, and the towel comes twice, because
 * its second task exists only once the window is sprayed.
 */
#include "WindowPlay.hpp"

namespace window_test {

void WindowPlay::start() {
    seconds(1.55);
    ASSERT_FALSE(l_->touches.locked());
}

void WindowPlay::pickTool(int t) {
    down(worldCentre(l_->parts().tools[static_cast<std::size_t>(t - 1)]));
    frames(1);
    ASSERT_TRUE(l_->room().toolSet.drag().held()) << "tool " << t << " not picked";
    ASSERT_EQ(l_->room().toolSet.current(), t);
}

int WindowPlay::rubSpot(int t, int s, int most) {
    const common::DirtSpot& spot = l_->room().toolSet.spots(t).at(static_cast<std::size_t>(s));
    return rubUntilClean(l_->room().toolSet, t, spot, kFingers, most);
}

void WindowPlay::useTool(int t) {
    pickTool(t);
    // With the spray flag set the towel is on the drops, and no further tool has to slide in.
    const bool last = t == Phase_7::kTowel && l_->parts().sprayedFlag == 1;
    const int count = static_cast<int>(l_->room().toolSet.spots(t).size());
    for (int s = 0; s < count; ++s) {
        rubSpot(t, s);
        EXPECT_TRUE(l_->room().toolSet.spotClean(
            t, l_->room().toolSet.spots(t)[static_cast<std::size_t>(s)]))
            << "tool " << t << " spot " << s;
    }
    EXPECT_FALSE(l_->room().toolSet.drag().held()) << "tool " << t << " still in hand";
    up(worldCentre(l_->room().background));
    frames(1);
    seconds(last ? 0.5 : 1.25);
}

void WindowPlay::all() {
    start();
    useTool(Phase_7::kDuster);
    useTool(Phase_7::kTowel);
    useTool(Phase_7::kSpray);
    useTool(Phase_7::kTowel);
}

}  // namespace window_test
