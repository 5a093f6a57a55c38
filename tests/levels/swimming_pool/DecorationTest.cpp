// The decorations: the panel rising from below, an icon's tap (its bounce, dimmed to 150, its toy
// falling into the water and landing 0.5 s later with its sound, burst and praise), the 0.5 s
// throttle between taps and a used icon doing nothing, the level end 2.5 s after the fifth tap
// whatever the child does meanwhile, and the end written again on a second visit after a reset.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace swimming_pool_test {
namespace {

constexpr const char* kToySound = "ToySound.mp3";

class DecorationTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(L::kDecorations, L::kTrowel);  // the panel's rise, 1 s
        play = std::make_unique<PoolPlay>(level);
    }
    const view::ChoicePanel& panel() const { return level->parts().decorations; }
    vel::Sprite* icon(int k) const {
        return level->parts().decorationIcons[static_cast<std::size_t>(k - 1)];
    }
    vel::Sprite* toy(int k) const {
        return level->parts().poolToys[static_cast<std::size_t>(k - 1)];
    }
    static std::uint64_t frameNow() { return vel::Director::instance().getFrameCount(); }

    std::unique_ptr<PoolPlay> play;
};

TEST_F(DecorationTest, AnIconsTapDimsItAndItsToyFallsIntoTheWater) {
    EXPECT_EQ(level->parts().decorationLayer->getPosition(), (vel::Vec2{0, 0}));
    const vel::Vec2 floatsAt = toy(3)->getPosition();
    play->tapIcon(3);
    EXPECT_EQ(panel().choices(), 1);
    EXPECT_EQ(icon(3)->getOpacity(), common::kGhost);
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);
    EXPECT_TRUE(toy(3)->isVisible());
    EXPECT_GT(toy(3)->getPositionY(), floatsAt.y + 90) << "from 100 above";
    frames(16);
    EXPECT_LT(icon(3)->getScale(), 0.95f) << "its bounce";
    EXPECT_EQ(playCount(kToySound), 0);
    seconds(0.3);
    EXPECT_EQ(playCount(kToySound), 1) << "landed 0.5 s after the tap";
    EXPECT_NEAR(toy(3)->getPositionY(), floatsAt.y, 0.01f);
    EXPECT_NEAR(level->frame.burst->getPositionX(), toy(3)->getPositionX(), 2.0f);
    seconds(0.3);
    EXPECT_FLOAT_EQ(icon(3)->getScale(), 1.0f);
    EXPECT_FALSE(toy(1)->isVisible());
}

TEST_F(DecorationTest, TapsWithinTheThrottleAndOnAUsedIconDoNothing) {
    const std::uint64_t tapped = frameNow();  // the tap is taken in the next frame
    play->tapIcon(1);
    while (frameNow() < tapped + 27) frames(1);
    play->tapIcon(2);
    EXPECT_EQ(panel().choices(), 1) << "within 0.5 s of the last tap";
    EXPECT_FALSE(toy(2)->isVisible());
    while (frameNow() < tapped + 32) frames(1);
    play->tapIcon(1);
    EXPECT_EQ(panel().choices(), 1) << "a used icon";
    EXPECT_EQ(level->frame.background->getNumberOfRunningActions(), 0u) << "no lock started";
    play->tapIcon(2);
    EXPECT_EQ(panel().choices(), 2);
    EXPECT_TRUE(toy(2)->isVisible());
}

TEST_F(DecorationTest, TheLevelEndsTwoAndAHalfSecondsAfterTheFifthTap) {
    const int completions = RateUsInt;
    for (int k = 1; k <= 4; ++k) {
        play->tapIcon(k);
        seconds(0.55);
    }
    const int entries = playCount(common::asset::kPanelEntry);
    const std::uint64_t tapped = frameNow();  // the tap is taken in the next frame
    play->tapIcon(5);
    // Whatever the child does meanwhile.
    tap(play->world({500, 400}));
    tap(worldCentre(icon(5)));
    while (frameNow() < tapped + 59) frames(1);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries);
    while (frameNow() < tapped + 63) frames(1);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the panel goes after 1 s";
    while (frameNow() < tapped + 93) frames(1);
    EXPECT_EQ(level->parts().decorationLayer->getPosition(), (vel::Vec2{0, -200}));
    while (frameNow() < tapped + 149) frames(1);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_17"));
    while (frameNow() < tapped + 153) frames(1);
    vel::testing::expectCompletionRecord(17, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    seconds(3.0);
    EXPECT_EQ(RateUsInt, completions + 1) << "once";
}

TEST_F(DecorationTest, ASecondVisitAfterAResetWritesTheRecordAgain) {
    const int completions = RateUsInt;
    for (int k = 1; k <= swimming_pool::kToyCount; ++k) {
        play->tapIcon(k);
        seconds(0.55);
    }
    seconds(2.5);
    ASSERT_TRUE(vel::Store::instance().getBool("LevelComplate_17"));
    // Level select's reset, then the level again.
    vel::Store::instance().setBool("LevelComplate_17", false);
    level = openLevel();
    ASSERT_NE(level, nullptr);
    jumpTo(L::kDecorations, L::kTrowel);
    play = std::make_unique<PoolPlay>(level);
    for (int k = 1; k <= swimming_pool::kToyCount; ++k) {
        play->tapIcon(k);
        seconds(0.55);
    }
    seconds(2.5);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_17"));
    EXPECT_EQ(RateUsInt, completions + 2);
}

}  // namespace
}  // namespace swimming_pool_test
