/*
 * Drives the level one stage after another with touches, reading positions from the level's own
 * nodes just before they are used. Each step checks the state it leaves, because the next one
 * starts from it: the start lock first, then the pieces, then the tools. An ASSERT returns only
 * from the method it stands in, so a caller goes on after a failure.
 */
#include "BigRoomPlay.hpp"

namespace big_room_test {

void BigRoomPlay::start() {
    seconds(2.45);
    ASSERT_FALSE(l_->touches.locked());
}

// Comes back with the piece still flying, so the caller must wait before the next pick. Pieces
// count from 1, hence the k - 1.
void BigRoomPlay::binPiece(int k) {
    vel::Sprite* piece = l_->parts().junk[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 from = worldCentre(piece);
    down(from);
    frames(1);
    ASSERT_TRUE(l_->parts().junkCarry.drag().held()) << "piece " << k << " not picked";
    ASSERT_EQ(l_->parts().junkCarry.current(), k);
    // The piece rides 60 above the finger: bring its centre onto the bin arrow.
    const vel::Vec2 to = worldCentre(l_->room().arrows.at(Phase_6::kBinArrow)) - vel::Vec2{0, 60};
    // The drop comes during the drag, so the finger stops as soon as the piece is no longer held.
    moveWhile(from, to, 8, [this] { return l_->parts().junkCarry.drag().held(); });
    EXPECT_TRUE(l_->parts().junkCarry.drag().dropping()) << "piece " << k << " not dropped";
    up(to);
    frames(1);
}

void BigRoomPlay::binAll() {
    for (int k = 1; k <= 11; ++k) {
        binPiece(k);
        seconds(1.05);  // the hop and the fall into the bin
        ASSERT_TRUE(l_->parts().junkCarry.drag().idle()) << "after piece " << k;
        EXPECT_EQ(l_->parts().junk[static_cast<std::size_t>(k - 1)]->getScaleX(), 0.0f);
    }
    EXPECT_EQ(l_->parts().stage, Phase_6::kClutter);
    seconds(1.0);  // the dustbin leaves
    EXPECT_EQ(l_->parts().stage, Phase_6::kTools);
    seconds(1.5);  // the spray bottle slides in and the 2.5 s lock ends
    ASSERT_FALSE(l_->touches.locked());
}

void BigRoomPlay::pickTool(int t) {
    down(worldCentre(l_->parts().tools[static_cast<std::size_t>(t - 1)]));
    frames(1);
    ASSERT_TRUE(l_->room().toolSet.drag().held()) << "tool " << t << " not picked";
    ASSERT_EQ(l_->room().toolSet.current(), t);
}

vel::Rect BigRoomPlay::fingersOf(int t) const {
    // The mop's region runs from 400 to 400 + 368 = 768, the same top as kFingers at 150 + 618.
    return t == Phase_6::kMop ? vel::Rect{{0, 400}, {1023, 368}} : kFingers;
}

int BigRoomPlay::rubSpot(int t, int s, int most) {
    const common::DirtSpot& spot = l_->room().toolSet.spots(t).at(static_cast<std::size_t>(s));
    return rubUntilClean(l_->room().toolSet, t, spot, fingersOf(t), most);
}

void BigRoomPlay::useTool(int t) {
    pickTool(t);
    const int count = static_cast<int>(l_->room().toolSet.spots(t).size());
    for (int s = 0; s < count; ++s) {
        rubSpot(t, s);
        EXPECT_TRUE(l_->room().toolSet.spotClean(
            t, l_->room().toolSet.spots(t)[static_cast<std::size_t>(s)]))
            << "tool " << t << " spot " << s;
    }
    // The last spot cleaned must have taken the tool out of the hand by itself, before the finger
    // lifts.
    EXPECT_FALSE(l_->room().toolSet.drag().held()) << "tool " << t << " still in hand";
    up(worldCentre(l_->room().background));
    frames(1);
    seconds(t == Phase_6::kMop ? 0.5 : 1.25);  // home, then the next tool in and the lock over
}

void BigRoomPlay::all() {
    start();
    binAll();
    for (int t = Phase_6::kSpray; t <= Phase_6::kMop; ++t) useTool(t);
}

}  // namespace big_room_test
