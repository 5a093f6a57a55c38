// The toy room's scene and stage machine: what its creation sends, builds and parks, the layer
// 0.8 across on the wide layout only, the stage switch's one sound, the three repairs answering
// one at a time and once, the joker's rectangle, the balls' order drawn from the clock, the ball
// jiggle, the praise and the level end once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "ToyRoomPlay.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace toy_room_test {
namespace {

using L = ToyRoomView;

TEST_F(ToyRoomTest, LevelSelectOpensLevelElevenThroughItsTable) {
    ToyRoomView* level = openScene<ToyRoomView>(createLevelScene(11));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->stage(), L::kToyBox);
}

TEST_F(ToyRoomTest, CreationSendsItsAnalyticsAndBuildsTheRoomWaiting) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    analytics->clearCalls();
    ToyRoomView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const auto calls = analytics->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "ToyRoomView"}));
    EXPECT_EQ(calls[1], (plat::AnalyticsCall{
                            .op = "event",
                            .name = "Level11",
                            .params = {{"item_id", "Lid.11"}, {"item_name", "ToyRoomView"}}}));
    // The whole layer 0.8 across; the panel at z 50, shifted left, at its own scale.
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(CustomScaleX, 0.8f);
    EXPECT_FLOAT_EQ(CustomScaleY, 1.3f);
    ASSERT_NE(level->panel, nullptr);
    EXPECT_EQ(level->panel->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    EXPECT_FLOAT_EQ(level->panel->getScaleX(), 1.0f);
    EXPECT_EQ(level->frame.rings.size(), 15);
    EXPECT_EQ(level->frame.arrow->getPosition(), common::designPoint(106, 231));
    EXPECT_EQ(level->frame.arrow->getLocalZOrder(), 50);
    EXPECT_EQ(level->frame.hitNode->getLocalZOrder(), 20);
    // Everything of the later stages waits.
    const toy_room::Parts& p = level->parts();
    for (const vel::Sprite* toy : p.boxItems) EXPECT_TRUE(common::isUsed(toy));
    for (const vel::Sprite* toy : p.floorToys) {
        EXPECT_TRUE(common::isUsed(toy));
        EXPECT_EQ(toy->getLocalZOrder(), 5);
    }
    for (const vel::Sprite* ball : p.balls) EXPECT_TRUE(common::isUsed(ball));
    for (const vel::Sprite* toy : {p.roomRobot, p.roomCar, p.jokerFace}) {
        EXPECT_TRUE(common::isUsed(toy));
    }
    for (const vel::Sprite* ghost : p.shelfGhosts) EXPECT_FALSE(ghost->isVisible());
    EXPECT_EQ(p.toyBox->getPosition(), common::designPoint(149 - 1500, 121));
    EXPECT_EQ(p.popupBin->getPosition(), common::designPoint(116 - 500, 132));
    EXPECT_EQ(p.floorToys[2]->getAnchorPoint(), (vel::Vec2{0.5f, 0.0f})) << "on its base";
    // The toy box comes 1 s after the opening, in 1 s, with the only entry sound.
    seconds(0.95);
    EXPECT_EQ(playCount("Panel Entry.mp3"), 0);
    EXPECT_TRUE(common::isUsed(p.boxItems[0]));
    seconds(0.1);
    EXPECT_EQ(playCount("Panel Entry.mp3"), 1);
    EXPECT_TRUE(common::isTakeable(p.boxItems[0])) << "alive while the box comes";
    seconds(1.0);
    EXPECT_LT(p.toyBox->getPosition().distance(common::designPoint(149, 121)), 0.01f);
    // The rings have blinked over the toys since 2 s after the opening.
    EXPECT_GT(level->frame.rings.at(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->frame.rings.at(1)->getPosition(), common::designPoint(876, 280));
}

TEST_F(ToyRoomTest, WithoutTheWideLayoutTheLayerKeepsItsScale) {
    isIphone5 = false;
    ToyRoomView* level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(CustomScaleX, 1.0f);
    EXPECT_FLOAT_EQ(CustomScaleY, 1.0f);
}

class StageSoundTest : public OpenToyRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageSoundTest, OnlyTheFirstStagesSwitchSounds) {
    seconds(1.1);
    const int before = playCount("Panel Entry.mp3");
    jumpTo(GetParam());
    EXPECT_EQ(playCount("Panel Entry.mp3"), before);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSoundTest,
                         ::testing::Values(L::kShelf, L::kRepairs, L::kBalls));

TEST_F(OpenToyRoomTest, TheStageSwitchStartsEachStage) {
    const toy_room::Parts& p = level->parts();
    jumpTo(L::kShelf);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(level->frame.rings.at(k)->isVisible()) << "ring " << k;
    }
    EXPECT_EQ(level->frame.rings.at(3)->getPosition(), common::designPoint(485, 80));
    jumpTo(L::kRepairs);
    EXPECT_TRUE(p.hintHand->isVisible());
    EXPECT_EQ(p.hintHand->getPosition(), common::designPoint(949, 456));
    EXPECT_TRUE(common::isTakeable(p.roomRobot));
    EXPECT_TRUE(common::isUsed(p.roomCar));
    jumpTo(L::kBalls);
    EXPECT_EQ(p.hintHand->getPosition(), common::designPoint(234, 406));
    EXPECT_TRUE(p.doorTap.armed());
}

TEST_F(OpenToyRoomTest, TheRepairsAnswerOneAtATimeAndOnce) {
    const toy_room::Parts& p = level->parts();
    ToyRoomPlay play(level);
    seconds(2.1);
    // Before their stage, every one of them waits.
    tap(worldCentre(p.roomRobot));
    tap(worldCentre(p.roomCar));
    tap(play.world({767, 480}));
    EXPECT_EQ(playCount("ToySound.mp3"), 0);
    jumpTo(L::kRepairs);
    // The car and the joker wait for the robot.
    tap(worldCentre(p.roomCar));
    tap(play.world({767, 480}));
    EXPECT_EQ(playCount("ToySound.mp3"), 0);
    seconds(1.1);
    EXPECT_FALSE(p.carPopup->isOpen());
    EXPECT_FALSE(p.jokerPopup->isOpen());
    // The robot answers once: a second tap in the second before its close-up does nothing.
    tap(worldCentre(p.roomRobot));
    EXPECT_EQ(playCount("ToySound.mp3"), 1);
    EXPECT_TRUE(common::isUsed(p.roomRobot));
    EXPECT_FALSE(p.hintHand->isVisible());
    seconds(0.5);
    tap(worldCentre(p.roomRobot));
    EXPECT_EQ(playCount("ToySound.mp3"), 1);
    EXPECT_FALSE(p.robotPopup->isOpen());
    seconds(0.5);
    EXPECT_TRUE(p.robotPopup->isOpen()) << "a second after the tap";
    EXPECT_FALSE(isPlayAreaPopupOpen) << "the menu panel stays usable";
    seconds(1.0);
    EXPECT_EQ(level->stage(), L::kRepairs);
}

TEST_F(OpenToyRoomTest, TheJokerAnswersInItsRectangleNotOnItsPicture) {
    const toy_room::Parts& p = level->parts();
    ToyRoomPlay play(level);
    jumpTo(L::kRepairs);
    play.openRobot();
    play.robot();
    play.openCar();
    play.car();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(common::isTakeable(p.jokerFace));
    EXPECT_EQ(p.hintHand->getPosition(), common::designPoint(782, 455));
    // The face's top is outside the rectangle (714, 391, 106, 180).
    const vel::Rect face = worldBox(p.jokerFace);
    const vel::Vec2 top{face.center().x, face.origin.y + face.size.height - 5};
    ASSERT_GT(top.y, 571.0f);
    tap(top);
    EXPECT_EQ(playCount("ToySound.mp3"), 2) << "the robot's and the car's taps only";
    EXPECT_TRUE(common::isTakeable(p.jokerFace));
    // Inside it, even where the joker's picture is not.
    tap(play.world({716, 393}));
    EXPECT_EQ(playCount("ToySound.mp3"), 3);
    EXPECT_TRUE(common::isUsed(p.jokerFace));
    seconds(1.05);
    EXPECT_TRUE(p.jokerPopup->isOpen());
}

// The order of a permutation of 0 to 10.
bool isPermutation(std::array<int, toy_room::kBallCount> order) {
    std::sort(order.begin(), order.end());
    for (int i = 0; i < toy_room::kBallCount; ++i) {
        if (order[static_cast<std::size_t>(i)] != i) return false;
    }
    return true;
}

TEST_F(ToyRoomTest, TheBallsOrderIsDrawnAnewFromTheClockAtEachCreation) {
    vel::WallClock& clock = vel::WallClock::instance();
    std::set<std::array<int, toy_room::kBallCount>> same;
    for (int run = 0; run < 2; ++run) {
        clock.setSimulated(1'767'225'600);
        ToyRoomView* level = openLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(isPermutation(level->parts().ballOrder));
        same.insert(level->parts().ballOrder);
    }
    EXPECT_EQ(same.size(), 1u) << "the same clock, the same order";
    std::set<std::array<int, toy_room::kBallCount>> orders;
    for (int run = 0; run < 6; ++run) {
        clock.setSimulated(1'767'225'600 + 17 * run);
        ToyRoomView* level = openLevel();
        ASSERT_NE(level, nullptr);
        const auto& order = level->parts().ballOrder;
        EXPECT_TRUE(isPermutation(order));
        orders.insert(order);
        // Eleven balls on eleven spots.
        std::set<std::pair<float, float>> spots;
        for (int k = 1; k <= toy_room::kBallCount; ++k) {
            spots.insert({level->ballSpot(k).x, level->ballSpot(k).y});
        }
        EXPECT_EQ(spots.size(), 11u);
    }
    EXPECT_GT(orders.size(), 4u) << "another clock, another order";
}

TEST_F(OpenToyRoomTest, TheBallsJiggleInPlaceAndLandOnTheirSpots) {
    const toy_room::Parts& p = level->parts();
    const vel::Sprite* first = p.balls[0];
    const vel::Sprite* last = p.balls[10];
    const vel::Vec2 firstSlot = first->getPosition();
    const vel::Vec2 lastSlot = last->getPosition();
    // Ball 11 hops every 1.1 s for 0.5 s and shakes 0.4 s: between two hops it is home exactly.
    for (int n = 1; n <= 40; ++n) {
        waitFor([&] { return false; }, 0.0);
        seconds(n == 1 ? 1.7 : 1.1);
        EXPECT_LT(last->getPosition().distance(lastSlot), 0.01f) << "hop " << n;
    }
    // Ball 1 starts a hop every 0.1 s, before the last has ended: they overlap, but never drift.
    float lowest = 0.0f;
    float widest = 0.0f;
    for (int f = 0; f < 600; ++f) {
        frames(1);
        const vel::Vec2 d = first->getPosition() - firstSlot;
        lowest = std::min(lowest, d.y);
        widest = std::max(widest, std::abs(d.x));
    }
    EXPECT_GT(lowest, -0.01f) << "a hop never sinks below the slot";
    EXPECT_LE(widest, 40.01f) << "at most four shakes of 10 at once";
    // The door opens: each jiggle stops and the ball lands on its spot.
    jumpTo(L::kBalls);
    tap(toWorld(level, {237, 407}));
    seconds(2.2);  // the last ball: the door 0.3 s, its delay 0.33 s, its jumps 1.5 s
    for (int k = 1; k <= toy_room::kBallCount; ++k) {
        EXPECT_LT(
            p.balls[static_cast<std::size_t>(k - 1)]->getPosition().distance(level->ballSpot(k)),
            0.01f)
            << "ball " << k;
        EXPECT_NEAR(p.balls[static_cast<std::size_t>(k - 1)]->getRotation(), 0.0f, 0.01f);
    }
}

TEST_F(OpenToyRoomTest, APraiseStopsTheOneBefore) {
    jumpTo(L::kRepairs);
    ToyRoomPlay play(level);
    play.openRobot();
    // The three broken pieces binned: the last landing praises.
    play.robotPieces();
    const unsigned first = level->praise.lastId();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(first));
    play.robotBody();
    const unsigned next = level->praise.lastId();
    EXPECT_NE(next, first);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
}

TEST_F(ToyRoomTest, TheLevelEndIsWrittenOncePerPlay) {
    ToyRoomView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    ToyRoomPlay play(level);
    play.all();
    ASSERT_FALSE(HasFatalFailure());
    vel::testing::expectCompletionRecord(11, completions);
    EXPECT_EQ(level->parts().sideDoor->pictureName(), "Toy_SideDoor_1.png");
    EXPECT_EQ(playCount("Washing mashine door close.mp3"), 1);
    // Touches on the placed balls and the closed door do nothing more.
    for (const vel::Sprite* ghost : level->parts().ballGhosts) tap(worldCentre(ghost));
    tap(toWorld(level, {237, 407}));
    seconds(2.0);
    EXPECT_EQ(RateUsInt, completions + 1);
    EXPECT_EQ(playCount("ending particle.mp3"), 1);
    EXPECT_EQ(playCount("Washing mashine door close.mp3"), 1);
}

}  // namespace
}  // namespace toy_room_test
