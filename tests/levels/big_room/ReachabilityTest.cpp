// The placeholder sizes keep every target of the big room reachable: every piece of junk has a
// point that no lower-numbered piece (taken first) and no panel button covers, and with the
// finger at y 150 or above it can be carried onto the bin arrow at the small end of its pulse;
// each tool at its rest place can be taken, and each tool's hit box can meet every target of it
// with the finger on the screen above the tool's floor. The sizes are read through the engine
// from the level's own nodes (the pictures' placeholders and the scale each is built at).
#include <gtest/gtest.h>

#include <vector>

#include "BigRoomPlay.hpp"
#include "common/Layout.hpp"
#include "common/Rub.hpp"

namespace big_room_test {
namespace {

class BigRoomReachTest : public vel::testing::OpenLevelTest<Phase_6> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        BigRoomPlay(level).start();
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
    }
    std::vector<vel::Rect> panelButtons;
};

TEST_F(BigRoomReachTest, EveryPieceCanBeTakenAndCarriedOntoTheBinArrow) {
    std::vector<vel::Rect> lower = panelButtons;
    vel::Sprite* arrow = level->room().arrows.at(Phase_6::kBinArrow);
    arrow->stopAllActions();
    common::setScale(arrow, common::layoutScale(0.5f));
    arrow->setPosition(level->parts().dustbin->getPosition() + vel::Vec2{0, 120});
    for (int k = 1; k <= 11; ++k) {
        vel::Sprite* piece = level->parts().junk[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(hasFreePoint(worldBox(piece), lower)) << "piece " << k << " cannot be taken";
        lower.push_back(worldBox(piece));
        // Held 60 above a finger at y 150 or above, its drop box on the arrow.
        const vel::Vec2 saved = piece->getPosition();
        const vel::Vec2 finger = clampTo(arrow->getPosition() - vel::Vec2{0, 60}, kFingers);
        piece->setPosition(finger + vel::Vec2{0, 60});
        EXPECT_TRUE(common::centreSquare(piece).intersectsRect(arrow->getBoundingBox()))
            << "piece " << k << " cannot reach the bin";
        piece->setPosition(saved);
    }
}

TEST_F(BigRoomReachTest, EveryToolCanBeTakenAtItsRestAndReachesEachOfItsTargets) {
    for (int t = Phase_6::kSpray; t <= Phase_6::kMop; ++t) {
        vel::Sprite* tool = level->parts().tools[static_cast<std::size_t>(t - 1)];
        tool->setPosition({512, 384});
        EXPECT_TRUE(hasFreePoint(worldBox(tool), panelButtons)) << "tool " << t;
        BigRoomPlay play(level);
        const vel::Rect fingers = play.fingersOf(t);
        const std::vector<common::DirtSpot>& spots = level->room().toolSet.spots(t);
        for (std::size_t s = 0; s < spots.size(); ++s) {
            EXPECT_TRUE(
                reachesSpot(level->room().toolSet, t, spots[s], fingers, level->room().hitNode))
                << "tool " << t << " cannot reach its target " << s;
        }
        tool->setPosition({1536, 384});
    }
}

}  // namespace
}  // namespace big_room_test
