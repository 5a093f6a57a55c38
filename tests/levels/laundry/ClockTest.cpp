// The drying clock: it opens after the fifth cloth is hung, its hand ticks 20 degrees every
// 0.35 s on the exact frame, reads back exactly what was set, and the call after the eighteenth
// tick (the hand at exactly 360) ends it: every sound stops, the hand goes back to 0, the clock
// closes and the basket slides back for the dry clothes.
#include <gtest/gtest.h>

#include "LaundryPlay.hpp"
#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace laundry_test {
namespace {

constexpr const char* kTick = "ClockTick.mp3";

class ClockTest : public LaundryPassTest {
protected:
    void SetUp() override {
        LaundryPassTest::SetUp();
        if (HasFatalFailure()) return;
        LaundryPlay play(level);
        play.toTheLine();
        for (int i = Phase_5::kClothes; i >= 2; --i) play.hangCloth(i);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(parts().stage, Phase_5::kHanging);
    }

    // Hangs the last cloth; returns when its hop has ended and the clock begins to open.
    void hangTheLast() {
        LaundryPlay play(level);
        vel::Sprite* place = parts().lineClothes[0];
        ASSERT_TRUE(play.carry(parts().cleanClothes[0], play.fingerFor(place->getPosition())));
        for (int i = 0; i < 60 && parts().stage != Phase_5::kDrying; ++i) frames(1);
        ASSERT_EQ(parts().stage, Phase_5::kDrying);
    }
};

TEST_P(ClockTest, TicksEighteenTimesOnTheExactFramesAndEndsOnTheNineteenthCall) {
    hangTheLast();
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_EQ(parts().clockLayer->getScaleX(), 0.0f);
    // The clock opens to (CustomScaleX, 1) in 0.5 s with its sound; then the dimmer shows and
    // the ticks start.
    frames(1);
    EXPECT_EQ(playCount(common::asset::kPopupOpenSound), 1);
    int f = 1;
    while (!parts().dimmer->isVisible() && f < 60) {
        frames(1);
        ++f;
    }
    ASSERT_TRUE(parts().dimmer->isVisible());
    EXPECT_EQ(f, 30);
    EXPECT_FLOAT_EQ(parts().clockLayer->getScaleX(), CustomScaleX);
    EXPECT_FLOAT_EQ(parts().clockLayer->getScaleY(), 1.0f);
    EXPECT_TRUE(level->isScheduled("UpdateClockTime"));

    // Call n lands 21 n frames later (0.35 s); the hand reads exactly 20 n.
    for (int n = 1; n <= 18; ++n) {
        frames(20);
        ASSERT_EQ(parts().clockHand->getRotation(), 20.0f * static_cast<float>(n - 1))
            << "early at tick " << n;
        frames(1);
        ASSERT_EQ(parts().clockHand->getRotation(), 20.0f * static_cast<float>(n)) << "tick " << n;
        ASSERT_EQ(playCount(kTick), n);
    }
    EXPECT_EQ(parts().clockHand->getRotation(), 360.0f);
    EXPECT_EQ(parts().clockAngle, 360.0f);
    EXPECT_EQ(parts().stage, Phase_5::kDrying);

    // A sound still playing when the clock ends (a praise, a loop) is stopped with the ticks.
    const unsigned other = vel::Audio::instance().playEffect("Well_Done.mp3", true);
    frames(20);
    EXPECT_TRUE(level->isScheduled("UpdateClockTime"));
    frames(1);  // the 19th call, 6.65 s after the scheduling
    EXPECT_FALSE(level->isScheduled("UpdateClockTime"));
    EXPECT_EQ(playCount(kTick), 18);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(other));
    EXPECT_EQ(parts().clockHand->getRotation(), 0.0f);
    EXPECT_EQ(parts().clockAngle, 0.0f);
    EXPECT_FALSE(parts().dimmer->isVisible());
    EXPECT_TRUE(isPlayAreaPopupOpen) << "until the basket is back";
    frames(1);
    EXPECT_EQ(playCount(common::asset::kPopupCloseSound), 1);

    // The basket comes back 0.5 s + 0.3 s later: stage 82, the flag down, the hint running.
    frames(46);
    EXPECT_EQ(parts().stage, Phase_5::kDrying);
    EXPECT_EQ(parts().clockLayer->getScaleX(), 0.0f);
    frames(1);
    EXPECT_EQ(parts().stage, Phase_5::kBasket);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_NEAR(parts().basketLayer->getPositionX(), Phase_5::machineOffset(), 1e-3f);
    EXPECT_GT(parts().hint.sprite()->getNumberOfRunningActions(), 0u);
    frames(1);
    // From line cloth 4 towards the basket.
    const vel::Vec2 start = parts().lineClothes[3]->getPosition();
    EXPECT_LT((parts().hint.sprite()->getPosition() - start).length(), 10.0f);
}

TEST_P(ClockTest, TouchesWhileTheClockRunsDoNothing) {
    hangTheLast();
    seconds(1.0);
    for (vel::Sprite* s : {parts().lineClothes[0], parts().lineClothes[2], parts().clockFace}) {
        down(worldCentre(s));
        frames(1);
        EXPECT_FALSE(level->drag().held());
        move({500, 300});
        frames(1);
        up({500, 300});
        frames(1);
    }
    EXPECT_EQ(parts().stage, Phase_5::kDrying);
    EXPECT_TRUE(parts().lineClothes[0]->isVisible());
    EXPECT_EQ(parts().lineClothes[0]->getScaleX(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Passes, ClockTest, kBothPasses, passName);

}  // namespace
}  // namespace laundry_test
