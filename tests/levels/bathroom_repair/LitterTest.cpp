// The litter phase: picks, drops into the bin, releases back home, the finger floor, the input
// locks, the hand-over to the tools, and a binned piece that is never taken again.
#include <gtest/gtest.h>

#include "RepairPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"

namespace repair_test {
namespace {

const char* const kPraise[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                               "Well_Done.mp3"};

int praiseCount() {
    int n = 0;
    for (const char* clip : kPraise) n += playCount(clip);
    return n;
}

class LitterTest : public RepairTest {
protected:
    void SetUp() override {
        RepairTest::SetUp();
        level = openLevel();
        ASSERT_NE(level, nullptr);
        seconds(1.6);  // the start lock; the bin has arrived
    }
    Phase_2* level = nullptr;
};

TEST_F(LitterTest, TouchesDuringTheStartLockDoNothing) {
    Phase_2* fresh = openLevel();
    ASSERT_NE(fresh, nullptr);
    seconds(1.4);
    RepairPlay play(fresh);
    tap(play.pickPointOf(1));
    EXPECT_TRUE(fresh->drag().idle());
    seconds(0.2);
    down(play.pickPointOf(1));
    frames(1);
    EXPECT_TRUE(fresh->drag().held());
}

TEST_F(LitterTest, ADropPraisesBurstsAndSendsThePieceIntoTheBin) {
    RepairPlay play(level);
    driver->clearAudioCalls();
    play.carryToBin(1);
    const std::vector<std::string> played = driver->playedEffects();
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], "Tap Button.mp3");
    // The praise, then the burst's sound, then the drop into the bin.
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(played[played.size() - 2], "particle 1.mp3");
    EXPECT_EQ(played.back(), "put in dust bin.mp3");
    EXPECT_EQ(level->parts().litter[0]->getLocalZOrder(), 1);  // behind the bin's front
    EXPECT_FALSE(level->parts().arrows.at(1)->isVisible());
    EXPECT_FALSE(level->parts().arrows.at(9)->isVisible());
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    EXPECT_TRUE(level->parts().burst->isActive());
    seconds(1.05);
    EXPECT_EQ(level->parts().litter[0]->getScaleX(), 0.0f);
    EXPECT_EQ(level->parts().litter[0]->getPosition(),
              (level->parts().arrows.at(9)->getPosition() - vel::Vec2{0.0f, 100.0f}));
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(level->parts().spotCount, 1);
}

// The hop starts 50 above the target arrow and rises its full 100 (the move onto the arrow and
// the hop run together and add up).
TEST_F(LitterTest, ADroppedPieceHopsAHundredFromFiftyAboveTheArrow) {
    RepairPlay play(level);
    play.carryToBin(1);
    const vel::Vec2 top = level->parts().arrows.at(9)->getPosition() + vel::Vec2{0.0f, 150.0f};
    vel::Vec2 highest{0.0f, -1e9f};
    for (int i = 0; i < 20; ++i) {
        frames(1);
        const vel::Vec2 p = level->parts().litter[0]->getPosition();
        EXPECT_NEAR(p.x, top.x, 0.01f) << "frame " << i;  // the hop rises straight up
        if (p.y > highest.y) highest = p;
    }
    EXPECT_NEAR(highest.y, top.y, 0.5f);
}

TEST_F(LitterTest, ABinnedPieceIsNeverTakenAgain) {
    RepairPlay play(level);
    play.carryToBin(1);
    seconds(1.05);
    ASSERT_TRUE(level->parts().litterCarry.retired(1));
    vel::Sprite* piece = level->parts().litter[0];
    // Exactly where its trip ended, at scale 0.
    tap(piece->getParent()->convertToWorldSpace(piece->getPosition()));
    EXPECT_TRUE(level->drag().idle());
    // Even with a box again, the mark keeps it from being taken and counted a second time.
    common::setLayoutScale(piece);
    tap(worldCentre(piece));
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(level->parts().spotCount, 1);
    piece->setScale(0.0f);
    // The other seven still end the phase, each counted once.
    play.binLitter({2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(level->parts().spotCount, 0);
    EXPECT_EQ(praiseCount(), 8);
}

TEST_F(LitterTest, TwoPiecesUnderTheFingerGiveTheLowerNumbered) {
    const vel::Rect two = worldBox(level->parts().litter[1]);
    const vel::Rect eight = worldBox(level->parts().litter[7]);
    ASSERT_TRUE(two.intersectsRect(eight));
    const vel::Vec2 both{
        (std::max(two.minX(), eight.minX()) + std::min(two.maxX(), eight.maxX())) / 2,
        (std::max(two.minY(), eight.minY()) + std::min(two.maxY(), eight.maxY())) / 2};
    down(both);
    frames(1);
    ASSERT_TRUE(level->drag().held());
    EXPECT_EQ(level->parts().current, 2);
}

TEST_F(LitterTest, AReleasedPieceFliesHomeAndNothingIsTakenUntilItIsBack) {
    RepairPlay play(level);
    vel::Sprite* piece = level->parts().litter[0];
    const vel::Vec2 home = piece->getPosition();
    const vel::Vec2 from = play.pickPointOf(1);
    down(from);
    frames(1);
    ASSERT_TRUE(level->drag().held());
    EXPECT_EQ(piece->pictureName(), "ph2_dustbinitem_1_1.png");
    EXPECT_EQ(piece->getLocalZOrder(), 20);
    EXPECT_FALSE(level->panel->gearButton()->isVisible());
    EXPECT_TRUE(level->parts().arrows.at(9)->isVisible());
    EXPECT_EQ(level->parts().arrows.at(9)->getPosition(), (vel::Vec2{904, 201}));
    move({400, 500});
    frames(1);
    up({400, 500});
    frames(1);
    EXPECT_TRUE(level->drag().dropping());
    EXPECT_FALSE(level->parts().arrows.at(9)->isVisible());
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    seconds(0.2);
    tap(play.pickPointOf(3));
    EXPECT_TRUE(level->drag().dropping());
    seconds(0.35);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_EQ(piece->getLocalZOrder(), 1);
    EXPECT_EQ(piece->pictureName(), "ph2_dustbinitem_1.png");
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    EXPECT_EQ(level->parts().spotCount, 0);
    EXPECT_FALSE(level->parts().litterCarry.retired(1));
}

TEST_F(LitterTest, APieceDraggedLowStaysAtY210) {
    RepairPlay play(level);
    down(play.pickPointOf(6));
    frames(1);
    move({300, 40});
    frames(1);
    EXPECT_FLOAT_EQ(level->parts().litter[5]->getPositionY(), 210.0f);
    EXPECT_FLOAT_EQ(level->touches.point().y, 150.0f);
}

TEST_F(LitterTest, LiftingWhileAPieceFliesIntoTheBinChangesNothing) {
    RepairPlay play(level);
    play.carryToBin(4);  // lifts the finger right after the drop
    EXPECT_TRUE(level->drag().dropping());
    seconds(1.05);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(level->parts().spotCount, 1);
}

TEST_F(LitterTest, AfterTheEighthPieceTheBinLeavesAndTheToolsComeIn) {
    RepairPlay play(level);
    for (int k = 1; k <= 8; ++k) {
        play.carryToBin(k);
        seconds(1.05);
    }
    EXPECT_EQ(level->parts().current, 0);
    EXPECT_TRUE(common::isInputLocked(level->parts().background));
    seconds(0.9);
    EXPECT_EQ(level->parts().stage, bathroom_repair::kLitterPhase);  // the bin is still leaving
    seconds(0.2);
    EXPECT_EQ(level->parts().stage, bathroom_repair::kToolPhase);
    EXPECT_GT(level->parts().binLayer->getPositionX(), 2999.0f);
    seconds(0.5);
    EXPECT_NEAR(level->parts().sidePanel.layer()->getPositionX(), 0.0f, 0.01f);
    // Icon 1 is bright 2.8 s after the eighth trip, but the lock holds until 3.5 s.
    seconds(1.6);
    EXPECT_EQ(level->parts().sidePanel.icon(1)->getOpacity(), 255);
    tap(worldCentre(level->parts().sidePanel.icon(1)));
    EXPECT_TRUE(level->drag().idle());
    seconds(0.5);
    EXPECT_FALSE(common::isInputLocked(level->parts().background));
    const float iconX[4] = {935, 935, 947, 931};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_NEAR(level->parts().sidePanel.icon(t)->getPositionX(), iconX[t - 1], 0.01f);
        EXPECT_EQ(level->parts().sidePanel.icon(t)->getOpacity(), 255);
    }
    down(worldCentre(level->parts().sidePanel.icon(1)));
    frames(1);
    EXPECT_TRUE(level->drag().held());
    EXPECT_EQ(level->parts().current, 1);
}

}  // namespace
}  // namespace repair_test
