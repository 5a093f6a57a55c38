// The window's tools through real touches: the rubs each target takes and the bar after each task
// (one table), the pick of a tool that runs exactly its one pulse (while it slides in too), the
// release that stops every effect and sets the tool pulsing again, the floor of 120 for every
// tool, the towel that goes from the curtain to the drops, a drop wiped while it glides, and the
// throttles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WindowPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace window_test {
namespace {

class ToolsTest : public vel::testing::OpenLevelTest<Phase_7> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        WindowPlay(level).start();
    }
    vel::Sprite* tool(int t) const { return level->parts().tools[static_cast<std::size_t>(t - 1)]; }
    // Plays the tasks before the one that comes `tasks` later (1: the towel on the curtain, 2:
    // the spray bottle, 3: the towel on the drops).
    void skipTasks(int tasks) {
        WindowPlay play(level);
        const int order[] = {Phase_7::kDuster, Phase_7::kTowel, Phase_7::kSpray};
        for (int i = 0; i < tasks; ++i) play.useTool(order[i]);
    }
};

// ---- the rub table ------------------------------------------------------------------------

struct Task {
    int tool;
    const char* target;
    int moves;       // from 255 to clean (a drop: visible to wiped)
    float barAfter;  // the bar at the task's end
};

const Task kTasks[] = {{Phase_7::kDuster, "cobweb", 52, 99.84f},
                       {Phase_7::kTowel, "curtain dust", 78, 94.77f},
                       {Phase_7::kSpray, "window dirt", 155, 99.2f},
                       {Phase_7::kTowel, "water drop", 1, 100.0f}};

TEST_F(ToolsTest, EveryTargetTakesItsRubsAndEachTaskFillsTheBarToItsMark) {
    WindowPlay play(level);
    for (const Task& task : kTasks) {
        SCOPED_TRACE(task.target);
        play.pickTool(task.tool);
        const int count = static_cast<int>(level->room().toolSet.spots(task.tool).size());
        for (int s = 0; s < count; ++s) EXPECT_EQ(play.rubSpot(task.tool, s), task.moves) << s;
        EXPECT_NEAR(level->room().bar.percent(), task.barAfter, 0.01f);
        EXPECT_LE(level->room().bar.percent(), 100.0f);
        up(worldCentre(level->room().background));
        frames(1);
        seconds(1.25);
    }
    EXPECT_EQ(level->parts().dropsWiped, window::kDropCount);
}

// ---- the pick ---------------------------------------------------------------------------------

TEST_F(ToolsTest, AToolTakenWhileItSlidesInGoesBackWhereItWasTakenAndPulsesThere) {
    Phase_7* fresh = openLevel();
    ASSERT_NE(fresh, nullptr);
    vel::Sprite* duster = fresh->parts().tools[Phase_7::kDuster - 1];
    seconds(1.25);  // halfway in
    const vel::Vec2 at = duster->getPosition();
    ASSERT_GT(at.x, 105.0f - 1024.0f);
    ASSERT_LT(at.x, 105.0f);
    down(worldCentre(duster));
    frames(1);
    ASSERT_TRUE(fresh->room().toolSet.drag().held());
    EXPECT_FLOAT_EQ(duster->getScaleX(), 0.8f) << "the pulse stopped, the scale back";
    EXPECT_EQ(fresh->room().toolSet.home(), at);
    up({500, 500});
    frames(1);
    seconds(0.5);
    EXPECT_TRUE(fresh->room().toolSet.drag().idle());
    EXPECT_EQ(duster->getPosition(), at);
    EXPECT_EQ(duster->getNumberOfRunningActions(), 1u) << "its pulse";
    float most = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        most = std::max(most, duster->getScaleX());
    }
    EXPECT_NEAR(most, 0.8f * 1.1f, 1e-3f);
    EXPECT_EQ(duster->getPosition(), at);
}

TEST_F(ToolsTest, ALiftStopsEveryEffectSendsTheToolHomeAndItPulsesAgain) {
    skipTasks(2);
    WindowPlay play(level);
    vel::Sprite* bottle = tool(Phase_7::kSpray);
    play.pickTool(Phase_7::kSpray);
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_EQ(level->room().hitNode->getPosition(), (bottle->getPosition() + vel::Vec2{-75, 90}));
    EXPECT_TRUE(level->room().arrows.at(1)->isVisible());
    EXPECT_EQ(level->room().arrows.at(1)->getPosition(),
              (level->parts().windowDirt->getPosition() + vel::Vec2{0, 50}));
    EXPECT_EQ(play.rubSpot(Phase_7::kSpray, 0, 40), 40);
    const float bar = level->room().bar.percent();
    level->play_vocal();
    up({500, 500});
    frames(1);
    EXPECT_TRUE(level->room().toolSet.drag().dropping());
    EXPECT_TRUE(vel::Audio::instance().playingEffects().empty());
    EXPECT_FALSE(level->room().spray->isActive());
    EXPECT_EQ(level->room().spray->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->room().hitNode->getPosition(), common::kParkingPoint);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(level->room().arrows.at(k)->isVisible()) << k;
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    seconds(0.3);
    tap(worldCentre(bottle));
    EXPECT_TRUE(level->room().toolSet.drag().dropping()) << "not again before it is home";
    seconds(0.25);
    EXPECT_TRUE(level->room().toolSet.drag().idle());
    EXPECT_EQ(bottle->getPosition(), (vel::Vec2{105, 410}));
    EXPECT_EQ(bottle->getNumberOfRunningActions(), 1u) << "pulsing again";

    play.pickTool(Phase_7::kSpray);
    EXPECT_NEAR(level->room().bar.percent(), bar, 1e-4f);
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_EQ(play.rubSpot(Phase_7::kSpray, 0), 155 - 40);
    EXPECT_EQ(level->parts().sprayedFlag, 1);
}

TEST_F(ToolsTest, AFinishedToolIsParkedAndTheNextOneComesInFromTheLeft) {
    WindowPlay play(level);
    play.pickTool(Phase_7::kDuster);
    for (int s = 0; s < 3; ++s) play.rubSpot(Phase_7::kDuster, s);
    EXPECT_TRUE(level->room().star->isActive());
    EXPECT_EQ(playCount("progress_bar.mp3"), 1);
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    up({500, 500});
    frames(1);
    seconds(0.5);
    // Home and pulsing, with its exit beside: two actions, so it cannot be taken.
    EXPECT_EQ(tool(Phase_7::kDuster)->getPosition(), (vel::Vec2{105, 410}));
    EXPECT_EQ(tool(Phase_7::kDuster)->getNumberOfRunningActions(), 2u);
    seconds(0.1);
    EXPECT_EQ(tool(Phase_7::kDuster)->getPosition(), common::kParkingPoint);
    seconds(0.5);
    EXPECT_EQ(tool(Phase_7::kTowel)->getPosition(), (vel::Vec2{105, 410}));
    EXPECT_EQ(level->room().bar.back()->getPositionX(), 1470.0f);
    seconds(0.15);
    EXPECT_FALSE(common::isInputLocked(level->room().background));
    play.pickTool(Phase_7::kTowel);
    EXPECT_EQ(level->room().bar.percent(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(level->room().bar.back()->getPositionX(), 970.0f);
}

// ---- the floor, the towel's two tasks, the drops ---------------------------------------------

TEST_F(ToolsTest, TheFingerFloorIs120ForEveryTool) {
    const int order[] = {Phase_7::kDuster, Phase_7::kTowel, Phase_7::kSpray};
    const vel::Vec2 grip[] = {{-40, 60}, {-10, 50}, {0, 120}};
    for (int i = 0; i < 3; ++i) {
        WindowPlay play(level);
        play.pickTool(order[i]);
        move({600, 30});
        frames(1);
        EXPECT_EQ(tool(order[i])->getPosition(), (vel::Vec2{600, 120} + grip[i])) << i;
        EXPECT_EQ(level->touches.point(), (vel::Vec2{600, 120}));
        up({600, 30});
        frames(1);
        seconds(0.55);
        if (i < 2) {
            play.pickTool(order[i]);
            const int count = static_cast<int>(level->room().toolSet.spots(order[i]).size());
            for (int s = 0; s < count; ++s) play.rubSpot(order[i], s);
            up({600, 500});
            frames(1);
            seconds(1.25);
        }
    }
}

TEST_F(ToolsTest, TheTowelIgnoresTheDropsUntilTheWindowIsCleanAndTheCurtainAfter) {
    skipTasks(1);
    WindowPlay play(level);
    play.pickTool(Phase_7::kTowel);
    // The drops are there (hidden) from the start: the towel on one rubs nothing.
    const vel::Vec2 onDrop = worldCentre(level->parts().drops[20]) - vel::Vec2{-10, 50};
    for (int i = 0; i < 5; ++i) {
        move(onDrop + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    EXPECT_EQ(level->parts().dropsWiped, 0);
    // Half of curtain dust 1, then the rest of the curtain and the window.
    EXPECT_EQ(play.rubSpot(Phase_7::kTowel, 0, 30), 30);
    for (int s = 0; s < 9; ++s) play.rubSpot(Phase_7::kTowel, s);
    up({500, 500});
    frames(1);
    seconds(1.25);
    play.useTool(Phase_7::kSpray);
    ASSERT_EQ(level->parts().sprayedFlag, 1);
    for (vel::Sprite* drop : level->parts().drops) EXPECT_TRUE(drop->isVisible());

    // Back on the curtain: nothing; no arrows over the drops.
    for (vel::Sprite* dust : level->parts().curtainDusts) dust->setOpacity(255);
    play.pickTool(Phase_7::kTowel);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(level->room().arrows.at(k)->isVisible()) << k;
    const float bar = level->room().bar.percent();
    move(worldCentre(level->parts().curtainDusts[3]) + vel::Vec2{50, 0});
    frames(1);
    EXPECT_EQ(level->parts().curtainDusts[3]->getOpacity(), 255);
    EXPECT_EQ(level->room().bar.percent(), bar);
}

TEST_F(ToolsTest, ADropIsWipedWhereItHasGlidedToAndAWipedDropNeverAgain) {
    skipTasks(3);
    ASSERT_EQ(level->parts().sprayedFlag, 1);
    WindowPlay play(level);
    play.pickTool(Phase_7::kTowel);
    // A drop away from its point: the towel on the point misses it, on the drop it wipes it.
    int j = 0;
    for (; j < window::kDropCount; ++j) {
        const vel::Sprite* drop = level->parts().drops[static_cast<std::size_t>(j)];
        if (std::abs(drop->getPositionY() -
                     level->parts().dropPoints[static_cast<std::size_t>(j)].y) > 18) {
            break;
        }
    }
    ASSERT_LT(j, window::kDropCount) << "every drop near its point";
    vel::Sprite* drop = level->parts().drops[static_cast<std::size_t>(j)];
    const common::DirtSpot& spot =
        level->room().toolSet.spots(Phase_7::kTowel)[static_cast<std::size_t>(j)];
    // The towel's 30 square starts at the towel's centre, 50 above the finger and 10 left.
    const vel::Vec2 onPoint =
        level->parts().dropPoints[static_cast<std::size_t>(j)] - vel::Vec2{5, 65};
    move(onPoint);
    frames(1);
    ASSERT_FALSE(
        level->room().toolSet.hitBox(Phase_7::kTowel).intersectsRect(drop->getBoundingBox()));
    EXPECT_TRUE(drop->isVisible());
    EXPECT_EQ(rubUntilClean(level->room().toolSet, Phase_7::kTowel, spot, kFingers, 3), 1);
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(level->parts().dropsWiped, 1);
    EXPECT_NEAR(level->room().bar.percent(), 3.3333333f, 1e-4f);
    // On the wiped drop again: nothing.
    for (int i = 0; i < 10; ++i) {
        move(worldCentre(drop) - vel::Vec2{5.0f - static_cast<float>(i % 2), 65});
        frames(1);
    }
    EXPECT_EQ(level->parts().dropsWiped, 1);
}

TEST_F(ToolsTest, RubSoundsAreThrottledOnTheLevelLayer) {
    WindowPlay play(level);
    struct Throttled {
        int tool;
        const char* sound;
        double seconds;
    };
    const Throttled kinds[] = {{Phase_7::kDuster, "Web_Clean.mp3", 0.42},
                               {Phase_7::kTowel, "tool4_tissue_rub.mp3", 0.55},
                               {Phase_7::kSpray, nullptr, 0},
                               {Phase_7::kTowel, "towel rub.mp3", 0.79}};
    for (const Throttled& k : kinds) {
        play.pickTool(k.tool);
        std::vector<int> at;
        int played = k.sound ? playCount(k.sound) : 0;
        const int count = static_cast<int>(level->room().toolSet.spots(k.tool).size());
        int frame = 0;
        for (int s = 0; s < count; ++s) {
            // A spot takes at most a few hundred rubs: one that never cleans fails, not hangs.
            for (int rubs = 0; play.rubSpot(k.tool, s, 1) > 0; ++rubs) {
                ASSERT_LT(rubs, 1000) << "tool " << k.tool << " spot " << s << " never cleans";
                ++frame;
                if (k.sound && playCount(k.sound) > played) {
                    played = playCount(k.sound);
                    at.push_back(frame);
                }
            }
            // A drop takes one move: the finger rests a little before the next.
            if (level->parts().sprayedFlag == 1 && k.tool == Phase_7::kTowel) {
                frames(10);
                frame += 10;
            }
        }
        if (k.sound) {
            ASSERT_GE(at.size(), 2u) << k.sound;
            for (std::size_t i = 1; i < at.size(); ++i) {
                EXPECT_GE((at[i] - at[i - 1]) / 60.0, k.seconds - 1e-9) << k.sound;
            }
        }
        up({500, 500});
        frames(1);
        seconds(1.25);
    }
}

}  // namespace
}  // namespace window_test
