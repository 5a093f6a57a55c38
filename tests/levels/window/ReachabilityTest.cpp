// The placeholder sizes keep every target of the window reachable: each tool can be taken where
// it rests, away from the panel's buttons, and each tool's hit box can meet every target of its
// tasks with the finger on the screen at y 120 or above: the cobwebs, the curtain, the window's
// dirt, and every drop at the top and at the foot of its glide. The sizes are read through the
// engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "WindowPlay.hpp"
#include "common/Layout.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Sprite.hpp"

namespace window_test {
namespace {

class WindowReachTest : public vel::testing::OpenLevelTest<Phase_7> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        WindowPlay(level).start();
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
    }
    void expectReaches(int t) {
        const std::vector<common::DirtSpot>& spots = level->room().toolSet.spots(t);
        for (std::size_t s = 0; s < spots.size(); ++s) {
            EXPECT_TRUE(
                reachesSpot(level->room().toolSet, t, spots[s], kFingers, level->room().hitNode))
                << "tool " << t << " cannot reach its target " << s;
        }
    }
    // The curtain is drawn over the drops as a hollow frame: only a band along its edges covers
    // them, taken wider here than the few points the frame's outline is.
    std::vector<vel::Rect> curtainBorder() const {
        const vel::Sprite* curtain = level->parts().curtain;
        EXPECT_EQ(vel::Placeholders::instance().kindFor(curtain->pictureName()),
                  vel::PlaceholderKind::Frame);
        const vel::Rect box = worldBox(curtain);
        const float band = 10.0f;
        return {{box.origin, {box.size.width, band}},
                {{box.minX(), box.maxY() - band}, {box.size.width, band}},
                {box.origin, {band, box.size.height}},
                {{box.maxX() - band, box.minY()}, {band, box.size.height}}};
    }
    std::vector<vel::Rect> panelButtons;
};

TEST_F(WindowReachTest, EveryToolCanBeTakenAtItsRestAndReachesEachTarget) {
    for (int t = Phase_7::kDuster; t <= Phase_7::kSpray; ++t) {
        vel::Sprite* tool = level->parts().tools[static_cast<std::size_t>(t - 1)];
        const vel::Vec2 was = tool->getPosition();
        tool->setPosition({105, 410});
        EXPECT_TRUE(hasFreePoint(worldBox(tool), panelButtons)) << "tool " << t;
        expectReaches(t);
        tool->setPosition(was);
    }
}

TEST_F(WindowReachTest, TheTowelReachesEveryDropAtBothEndsOfItsGlide) {
    for (vel::Sprite* drop : level->parts().drops) drop->stopAllActions();
    std::vector<common::DirtSpot> spots;
    for (vel::Sprite* drop : level->parts().drops) spots.push_back({.sprite = drop});
    // A copy of the room's tools whose towel wipes every drop.
    common::RubTools probe = level->room().toolSet;
    common::RubToolSpec wipe = probe.spec(Phase_7::kTowel);
    wipe.hitBy = common::HitBy::ToolBox;
    wipe.hitSquare = 30.0f;
    wipe.target = common::DirtTarget::WholeBox;
    wipe.wipes = true;
    probe.retask(Phase_7::kTowel, wipe, spots);
    vel::Sprite* towel = level->parts().tools[Phase_7::kTowel - 1];
    towel->setPosition({105, 410});
    for (int j = 1; j <= window::kDropCount; ++j) {
        const float d = j <= 5 ? 30.0f : 20.0f;
        vel::Sprite* drop = level->parts().drops[static_cast<std::size_t>(j - 1)];
        const vel::Vec2 point = level->parts().dropPoints[static_cast<std::size_t>(j - 1)];
        for (const float dy : {d, -d}) {
            drop->setPosition(point + vel::Vec2{0, dy});
            EXPECT_TRUE(reachesSpot(probe, Phase_7::kTowel, spots[static_cast<std::size_t>(j - 1)],
                                    kFingers, level->room().hitNode))
                << "drop " << j << " at " << dy;
            // It shows on the glass, beside the pots and inside the curtain's border.
            std::vector<vel::Rect> covers = curtainBorder();
            for (vel::Sprite* pot : level->parts().flowerPots) covers.push_back(worldBox(pot));
            EXPECT_GT(visibleFraction(worldBox(drop), covers), 0.5f) << "drop " << j;
            EXPECT_TRUE(worldBox(level->parts().window).containsPoint(worldCentre(drop)))
                << "drop " << j;
        }
    }
}

}  // namespace
}  // namespace window_test
