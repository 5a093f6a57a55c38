// The four tools through real touches: the rubs each target takes and the bar after each tool
// (one table), the release and a pick again that goes on with the work, the spray bottle's seven
// spots in any order, one rub per move on the first target in order, the finger floors, the
// sounds and their throttles, the mop's frames, and the bar and the star on either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigRoomPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace big_room_test {
namespace {

class ToolsTest : public BigRoomTest {
protected:
    void SetUp() override {
        BigRoomTest::SetUp();
        level = openAtTools();
        ASSERT_NE(level, nullptr);
    }
    vel::Sprite* tool(int t) const { return level->parts().tools[static_cast<std::size_t>(t - 1)]; }
    const common::DirtSpot& spot(int t, int s) const {
        return level->room().toolSet.spots(t)[static_cast<std::size_t>(s)];
    }
    // Plays the tools before tool t.
    void reach(int t) {
        BigRoomPlay play(level);
        for (int u = Phase_6::kSpray; u < t; ++u) play.useTool(u);
    }

    Phase_6* level = nullptr;
};

// ---- the rub table ------------------------------------------------------------------------

struct RubRow {
    int tool;
    const char* target;
    int family;  // the spots of the row: the spray bottle's families, else every spot (-1)
    int moves;   // from 255 to clean
};

const RubRow kRubTable[] = {
    {Phase_6::kSpray, "wall dirt", 0, 52},  {Phase_6::kSpray, "wall dust", 1, 52},
    {Phase_6::kSpray, "wall dust", 2, 52},  {Phase_6::kSpray, "wall dust", 3, 52},
    {Phase_6::kTowel, "sofa dust", -1, 78}, {Phase_6::kDuster, "cobweb", -1, 52},
    {Phase_6::kMop, "floor dirt", -1, 155},
};

struct BarAfter {
    int tool;
    float percent;
};
const BarAfter kBarAfter[] = {{Phase_6::kSpray, 95.16f},
                              {Phase_6::kTowel, 97.81f},
                              {Phase_6::kDuster, 99.84f},
                              {Phase_6::kMop, 99.2f}};

TEST_F(ToolsTest, EveryTargetTakesItsRubsAndEachToolFillsTheBarToItsMark) {
    BigRoomPlay play(level);
    for (const BarAfter& after : kBarAfter) {
        const int t = after.tool;
        SCOPED_TRACE("tool " + std::to_string(t));
        play.pickTool(t);
        const int count = static_cast<int>(level->room().toolSet.spots(t).size());
        for (int s = 0; s < count; ++s) {
            const common::DirtSpot& sp = spot(t, s);
            ASSERT_EQ(sp.sprite->getOpacity(), 255);
            const int moves = play.rubSpot(t, s);
            int expected = 0;
            for (const RubRow& row : kRubTable) {
                if (row.tool == t && (row.family < 0 || row.family == sp.family)) {
                    expected = row.moves;
                }
            }
            EXPECT_EQ(moves, expected) << "spot " << s;
            EXPECT_EQ(sp.sprite->getOpacity(), 0);
        }
        EXPECT_NEAR(level->room().bar.percent(), after.percent, 0.01f);
        up(worldCentre(level->room().background));
        frames(1);
        seconds(1.25);
    }
    EXPECT_EQ(level->parts().stage, Phase_6::kDone);
}

// ---- release and a pick again ---------------------------------------------------------------

TEST_F(ToolsTest, ALiftSendsTheToolHomeStopsEveryEffectAndAPickAgainGoesOn) {
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kSpray);
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_TRUE(level->room().spray->isActive());
    EXPECT_EQ(level->room().spray->getPosition(), (tool(1)->getPosition() + vel::Vec2{-21, 89}));
    EXPECT_FALSE(level->panel->gearButton()->isVisible());
    // The bar comes in from the right: from 1470, a frame of its slide gone.
    EXPECT_NEAR(level->room().bar.back()->getPositionX(), 1470.0f - 500.0f / 30.0f, 1e-3f);
    EXPECT_EQ(play.rubSpot(Phase_6::kSpray, 0, 20), 20);
    const float bar = level->room().bar.percent();
    EXPECT_NEAR(bar, 20 * 0.219f, 1e-4f);
    level->play_vocal();  // a praise that plays: the lift stops it too
    up({600, 500});
    frames(1);
    EXPECT_TRUE(level->room().toolSet.drag().dropping());
    EXPECT_TRUE(vel::Audio::instance().playingEffects().empty());
    EXPECT_FALSE(level->room().spray->isActive());
    EXPECT_EQ(level->room().spray->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->room().hitNode->getPosition(), common::kParkingPoint);
    for (int k = 1; k <= Phase_6::kBinArrow; ++k) {
        EXPECT_FALSE(level->room().arrows.at(k)->isVisible()) << "arrow " << k;
    }
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    // Not again before it is home, 0.5 s later.
    seconds(0.3);
    tap(worldCentre(tool(1)));
    EXPECT_TRUE(level->room().toolSet.drag().dropping());
    seconds(0.2);
    EXPECT_TRUE(level->room().toolSet.drag().idle());
    EXPECT_EQ(tool(1)->getPosition(), (vel::Vec2{512, 384}));

    play.pickTool(Phase_6::kSpray);
    EXPECT_EQ(level->room().bar.back()->getPositionX(), 970.0f) << "the bar stays in";
    EXPECT_NEAR(level->room().bar.percent(), bar, 1e-4f) << "and keeps what it had";
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_TRUE(level->room().arrows.at(1)->isVisible()) << "half rubbed: still marked";
    EXPECT_EQ(spot(1, 0).sprite->getOpacity(), 255 - 60);
    EXPECT_EQ(play.rubSpot(Phase_6::kSpray, 0), 32);
    for (int s = 1; s < 7; ++s) play.rubSpot(Phase_6::kSpray, s);
    EXPECT_EQ(level->parts().wallFlags, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(level->room().toolSet.drag().dropping()) << "the task's end lets go";
    EXPECT_NEAR(level->room().bar.percent(), 95.16f, 0.01f);
}

TEST_F(ToolsTest, AToolIsTakenOnlyWhileItStandsStill) {
    BigRoomPlay play(level);
    play.useTool(Phase_6::kSpray);  // the towel is in
    vel::Sprite* towel = tool(Phase_6::kTowel);
    EXPECT_EQ(towel->getPosition(), (vel::Vec2{512, 384}));
    EXPECT_EQ(tool(Phase_6::kSpray)->getPosition(), (vel::Vec2{2012, 384})) << "gone right";
    down(worldCentre(towel));
    frames(1);
    move({300, 300});
    frames(1);
    up({300, 300});
    frames(1);
    seconds(0.2);  // flying home: it runs an action
    tap(worldCentre(towel));
    EXPECT_TRUE(level->room().toolSet.drag().dropping());
    seconds(0.35);
    play.pickTool(Phase_6::kTowel);
}

// ---- the spray bottle's spots -----------------------------------------------------------------

TEST_F(ToolsTest, TheSprayBottleEndsOnlyWhenAllSevenSpotsAreCleanInAnyOrder) {
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kSpray);
    // The dusts first (one praise each), then the dirts (one praise, at the fourth).
    const int before = praiseCount();
    for (int s : {1, 3, 5}) play.rubSpot(Phase_6::kSpray, s);
    EXPECT_EQ(praiseCount() - before, 3);
    EXPECT_EQ(level->parts().wallFlags, (std::array<int, 4>{0, 1, 1, 1}));
    for (int s : {6, 4, 2}) play.rubSpot(Phase_6::kSpray, s);
    EXPECT_EQ(praiseCount() - before, 3);
    EXPECT_TRUE(level->room().toolSet.drag().held());
    driver->clearAudioCalls();
    play.rubSpot(Phase_6::kSpray, 0);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_FALSE(level->room().toolSet.drag().held());
    // The end: the star on the right with its sound, the lock, the bar and the bottle leave, the
    // towel comes; the burst over the last dirt plays after the end's silence.
    EXPECT_TRUE(level->room().star->isActive());
    EXPECT_EQ(level->room().star->getPosition(), (vel::Vec2{970, 555}));
    EXPECT_EQ(playCount("progress_bar.mp3"), 1);
    EXPECT_TRUE(effectPlaying("particle 1.mp3"));
    EXPECT_EQ(level->room().burst->getPosition(), spot(1, 0).sprite->getPosition());
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    seconds(1.0);
    EXPECT_EQ(tool(Phase_6::kSpray)->getPosition(), (vel::Vec2{2012, 384}));
    EXPECT_EQ(tool(Phase_6::kTowel)->getPosition(), (vel::Vec2{512, 384}));
    EXPECT_EQ(level->room().bar.back()->getPositionX(), 1470.0f);
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    seconds(0.25);
    EXPECT_FALSE(common::isInputLocked(level->room().background));
}

TEST_F(ToolsTest, OneMoveRubsOnlyTheFirstTargetInTheSprayBottlesOrder) {
    // Wall dirt 1's square and wall dust 2's overlap in a thin strip; a hit node on it rubs the
    // dirt (first in order) until it is clean, then the dust.
    const vel::Rect dirt = level->room().toolSet.targetOf(1, spot(1, 0));
    const vel::Rect dust = level->room().toolSet.targetOf(1, spot(1, 3));
    ASSERT_TRUE(dirt.intersectsRect(dust));
    const vel::Vec2 both{(dust.minX() + dirt.maxX()) / 2, (dirt.minY() + dust.maxY()) / 2};
    const vel::Vec2 finger = both - vel::Vec2{-75, 210};
    BigRoomPlay(level).pickTool(Phase_6::kSpray);
    for (int i = 0; i < 52; ++i) {
        move(finger + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
        ASSERT_EQ(spot(1, 3).sprite->getOpacity(), 255) << "move " << i;
    }
    EXPECT_EQ(spot(1, 0).sprite->getOpacity(), 0);
    move(finger);
    frames(1);
    EXPECT_EQ(spot(1, 3).sprite->getOpacity(), 252);
}

// ---- floors, sounds, frames -----------------------------------------------------------------

TEST_F(ToolsTest, TheFingerFloorIs150AndTheMops400) {
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kSpray);
    move({600, 40});
    frames(1);
    EXPECT_EQ(tool(1)->getPosition(), (vel::Vec2{600, 270}));
    EXPECT_EQ(level->room().hitNode->getPosition(), (vel::Vec2{525, 360}));
    up({600, 40});
    seconds(0.6);
    reach(Phase_6::kMop);
    play.pickTool(Phase_6::kMop);
    move({600, 120});
    frames(1);
    EXPECT_EQ(tool(Phase_6::kMop)->getPosition(), (vel::Vec2{563, 200}));
    EXPECT_EQ(level->room().hitNode->getPosition(), (vel::Vec2{553, 50}));
    EXPECT_EQ(level->parts().floorDirt->getOpacity(), 255) << "short of the floor dirt";
}

// The frames (60 a second) at which `sound` played while `rub` ran each frame.
template <class F>
std::vector<int> soundFrames(const std::string& sound, F rub) {
    std::vector<int> at;
    int played = playCount(sound);
    for (int f = 0; rub(); ++f) {
        if (playCount(sound) > played) {
            played = playCount(sound);
            at.push_back(f);
        }
    }
    return at;
}

void expectGaps(const std::vector<int>& at, double seconds, const char* what) {
    ASSERT_GE(at.size(), 2u) << what;
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE((at[i] - at[i - 1]) / 60.0, seconds - 1e-9) << what;
    }
}

TEST_F(ToolsTest, RubSoundsAndTheMopsFramesAreThrottled) {
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kSpray);
    play.rubSpot(Phase_6::kSpray, 0);
    EXPECT_EQ(playCount("Web_Clean.mp3") + playCount("tool4_tissue_rub.mp3"), 0);
    up({600, 500});
    seconds(0.6);
    for (int s = 1; s < 7; ++s) spot(1, s).sprite->setOpacity(101);
    play.pickTool(Phase_6::kSpray);
    for (int s = 1; s < 7; ++s) play.rubSpot(Phase_6::kSpray, s);
    up({600, 500});
    seconds(1.25);

    play.pickTool(Phase_6::kTowel);
    int s = 0;
    expectGaps(soundFrames("tool4_tissue_rub.mp3",
                           [&] {
                               if (s >= 3) return false;
                               if (play.rubSpot(Phase_6::kTowel, s, 1) == 0) ++s;
                               return true;
                           }),
               0.55, "towel");
    for (int k = 3; k < 11; ++k) play.rubSpot(Phase_6::kTowel, k);
    up({600, 500});
    seconds(1.25);
    play.useTool(Phase_6::kDuster);

    play.pickTool(Phase_6::kMop);
    std::vector<int> animations;
    int f = 0;
    const std::vector<int> sounds = soundFrames("Web_Clean.mp3", [&] {
        const bool idle = level->parts().mopFrames.guard()->getNumberOfRunningActions() == 0;
        if (play.rubSpot(Phase_6::kMop, 0, 1) == 0) return false;
        if (idle && level->parts().mopFrames.guard()->getNumberOfRunningActions() > 0) {
            animations.push_back(f);
        }
        ++f;
        return true;
    });
    expectGaps(sounds, 0.42, "mop");
    expectGaps(animations, 1.2, "mop frames");
    EXPECT_EQ(level->parts().stage, Phase_6::kDone);
}

// ---- the duster's bar and star on the left --------------------------------------------------

TEST_F(ToolsTest, TheDustersBarAndStarStandOnTheLeftAndTheMopsBarStartsAgainOnTheRight) {
    reach(Phase_6::kDuster);
    BigRoomPlay play(level);
    play.pickTool(Phase_6::kDuster);
    EXPECT_NEAR(level->room().bar.back()->getPositionX(), -450.0f + 500.0f / 30.0f, 1e-3f);
    EXPECT_EQ(level->room().bar.back()->getPositionY(), 380.0f);
    EXPECT_EQ(level->room().bar.percent(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(level->room().bar.back()->getPosition(), (vel::Vec2{50, 380}));
    for (int s = 0; s < 4; ++s) play.rubSpot(Phase_6::kDuster, s);
    EXPECT_EQ(level->room().star->getPosition(), (vel::Vec2{50, 490}));
    EXPECT_TRUE(level->room().star->isActive());
    seconds(0.85);
    EXPECT_EQ(level->room().bar.back()->getPosition(), (vel::Vec2{-450, 380}));
    up({600, 500});
    seconds(0.5);
    play.pickTool(Phase_6::kMop);
    EXPECT_EQ(level->room().bar.percent(), 0.0f);
    EXPECT_NEAR(level->room().bar.back()->getPositionX(), 1470.0f - 500.0f / 30.0f, 1e-3f);
    EXPECT_EQ(level->room().bar.back()->getPositionY(), 445.0f);
    seconds(0.5);
    EXPECT_EQ(level->room().bar.back()->getPosition(), (vel::Vec2{970, 445}));
}

}  // namespace
}  // namespace big_room_test
