// The placeholder sizes keep every target of level 3 reachable: each litter piece and each tool
// icon has a point on the screen that no piece or icon tested before it and no panel button
// covers; each piece, held as the level holds it with the finger at y 150 or above, drops on the
// arrow the level shows over the bin; and each tool's hit node, with the finger on the screen and
// above the tool's floor, meets every spot of its families. The sizes are the ones the engine gives
// the level's own nodes; the tools' offsets and floors are measured by holding each tool through
// the real touch path.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Reach.hpp"
#include "RepairPlay.hpp"
#include "common/Layout.hpp"
#include "common/Rub.hpp"
#include "shell/SettingPanel.hpp"

namespace repair_test {
namespace {

class RepairReachTest : public RepairTest {
protected:
    std::vector<vel::Rect> panelButtons(const Phase_2* level) const {
        return vel::testing::panelButtonBoxes(level->panel);
    }
};

TEST_F(RepairReachTest, EveryLitterPieceCanBeTakenAndReachesTheBin) {
    Phase_2* level = openLevel();
    ASSERT_NE(level, nullptr);
    seconds(1.6);
    std::vector<vel::Rect> covers = panelButtons(level);
    for (int k = 1; k <= bathroom_repair::kLitterCount; ++k) {
        vel::Sprite* piece = level->parts().litter[k - 1];
        EXPECT_TRUE(hasFreePoint(worldBox(piece), covers)) << "litter piece " << k;
        covers.push_back(worldBox(piece));
    }

    // Each piece, held through the real touch path, is carried at once to where it stands on the
    // centre of the arrow the level shows over the bin (at the small end of its pulse), with the
    // finger kept at y 150 or above: it must drop there.
    RepairPlay play(level);
    for (int k = 1; k <= bathroom_repair::kLitterCount; ++k) {
        vel::Sprite* piece = level->parts().litter[k - 1];
        const vel::Vec2 grab = play.pickPointOf(k);
        down(grab);
        frames(1);
        ASSERT_TRUE(level->drag().held()) << "litter piece " << k;
        const vel::Vec2 held = worldCentre(piece) - grab;
        const vel::Rect arrow = vel::testing::play::boxKeptOver(level->parts().arrows.at(9), 60);
        ASSERT_FALSE(arrow.isEmpty());
        const vel::Vec2 finger = clampTo(arrow.center() - held, vel::testing::play::kFingers);
        move(finger);
        frames(1);
        EXPECT_TRUE(level->drag().dropping()) << "litter piece " << k << " cannot reach the bin";
        up(finger);
        frames(1);
        seconds(1.05);
    }
}

TEST_F(RepairReachTest, EveryToolIconCanBeTaken) {
    Phase_2* level = openAtTools();
    ASSERT_NE(level, nullptr);
    std::vector<vel::Rect> covers = panelButtons(level);
    for (int t = 1; t <= bathroom_repair::kToolCount; ++t) {
        const vel::Rect box = worldBox(level->parts().sidePanel.icon(t));
        EXPECT_TRUE(kScreen.containsPoint(box.center()));
        EXPECT_TRUE(hasFreePoint(box, covers)) << "tool icon " << t;
        covers.push_back(box);
    }
    // And the tap's area lies on the screen.
    EXPECT_TRUE(kScreen.containsPoint(common::designPoint(577 + 75, 418 + 75)));
}

// With the tool strip in and no tool in hand, every dirt spot shows: at least half of its
// part on the screen lies clear of the strip, its icons and the panel's buttons, which are all
// drawn over the dirt. (A tool in hand hides the strip and the panel's buttons.)
TEST_F(RepairReachTest, EverySpotShowsBesideTheToolStripAndThePanel) {
    Phase_2* level = openAtTools();
    ASSERT_NE(level, nullptr);
    std::vector<vel::Rect> over = panelButtons(level);
    over.push_back(worldBox(level->parts().sidePanel.picture()));
    for (int t = 1; t <= bathroom_repair::kToolCount; ++t)
        over.push_back(worldBox(level->parts().sidePanel.icon(t)));
    for (int t = 1; t <= bathroom_repair::kToolCount; ++t) {
        for (const common::DirtSpot& spot : level->parts().toolSet.spots(t)) {
            const vel::Rect box = worldBox(spot.sprite);
            EXPECT_GE(visibleFraction(box, over), 0.5f)
                << spot.sprite->pictureName() << " at (" << spot.sprite->getPositionX() << ", "
                << spot.sprite->getPositionY() << ")";
        }
    }
}

TEST_F(RepairReachTest, EveryToolsHitNodeReachesEverySpotOfItsFamilies) {
    Phase_2* level = openAtTools();
    ASSERT_NE(level, nullptr);
    RepairPlay play(level);
    for (int t = 1; t <= bathroom_repair::kToolCount; ++t) {
        // Where the hit node stands from the finger, and how low the finger can take it.
        play.pickTool(t);
        move({500, 600});
        frames(1);
        const vel::Vec2 offset = level->parts().hitNode->getPosition() - vel::Vec2{500, 600};
        move({500, 0});
        frames(1);
        const float floorY = level->parts().hitNode->getPositionY() - offset.y;
        up({500, 0});
        frames(1);
        seconds(0.6);
        const vel::Rect hits{{offset.x, floorY + offset.y}, {1024, 768 - floorY}};

        const bool square = t == 4;
        vel::Sprite* hit = level->parts().hitNode;
        for (const common::DirtSpot& spot : level->parts().toolSet.spots(t)) {
            const vel::Rect target =
                common::dirtTarget(spot.sprite, square ? common::DirtTarget::CentreSquare
                                                       : common::DirtTarget::WholeBox);
            hit->setPosition(clampTo(target.center(), hits));
            EXPECT_TRUE(hit->getBoundingBox().intersectsRect(target))
                << "tool " << t << " cannot reach " << spot.sprite->pictureName() << " at ("
                << spot.sprite->getPositionX() << ", " << spot.sprite->getPositionY() << ")";
        }
        common::park(hit);
    }
    // The two spots that lie lowest for their tools.
    EXPECT_FLOAT_EQ(level->parts().greenDirt[2]->getPositionY(), 158.0f);
    EXPECT_FLOAT_EQ(level->parts().wallDirt[0]->getPositionY(), 193.0f);
}

}  // namespace
}  // namespace repair_test
