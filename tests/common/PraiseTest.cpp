// The praise voice-over: a new praise stops only the one before it (a first praise, or one whose
// clip has ended, stops nothing), and the ladder of the big room and the window gives its clips
// at its odds.
#include <gtest/gtest.h>

#include <string>

#include "StageFixture.hpp"
#include "common/Praise.hpp"
#include "vel/Audio.hpp"
#include "vel/Random.hpp"

namespace {

TEST_F(StageFixture, APraiseStopsOnlyTheOneBeforeItAndNothingWhenThereIsNone) {
    vel::Audio& audio = vel::Audio::instance();
    const unsigned spray = audio.playEffect("spray.mp3", true);
    common::PraiseVoice voice;
    ASSERT_EQ(voice.lastId(), 0u);
    voice.play(common::kHalfAmazing);  // stops id 0: nothing
    const unsigned first = voice.lastId();
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(spray));
    EXPECT_TRUE(audio.isEffectPlaying(first));

    seconds(1.5);  // the clip has ended: its id is stale
    ASSERT_FALSE(audio.isEffectPlaying(first));
    const unsigned other = audio.playEffect("Tap Button.mp3");
    voice.play(common::kHalfAmazing);
    const unsigned second = voice.lastId();
    EXPECT_TRUE(audio.isEffectPlaying(spray));
    EXPECT_TRUE(audio.isEffectPlaying(other));

    voice.play(common::kHalfAmazing);
    EXPECT_FALSE(audio.isEffectPlaying(second)) << "the praise before is stopped";
    EXPECT_TRUE(audio.isEffectPlaying(voice.lastId()));
    EXPECT_TRUE(audio.isEffectPlaying(spray));
}

TEST_F(StageFixture, TheEvenFirstLadderGivesItsClipsAtItsOdds) {
    vel::Random::instance().seed(2024);
    const int runs = 60000;
    int counts[5] = {};
    const char* clips[5] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                            "Well_Done.mp3"};
    const double odds[5] = {1.0 / 2, 1.0 / 6, 1.0 / 12, 1.0 / 20, 1.0 / 5};
    for (int i = 0; i < runs; ++i) {
        const std::string clip = common::choosePraise(common::kHalfAmazing);
        for (int k = 0; k < 5; ++k) counts[k] += clip == clips[k] ? 1 : 0;
    }
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        total += counts[k];
        EXPECT_NEAR(counts[k] / static_cast<double>(runs), odds[k], 0.008) << clips[k];
    }
    EXPECT_EQ(total, runs);
}

}  // namespace
