// The level's praise ladder: its odds, and a new praise stopping the previous one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RepairPlay.hpp"
#include "vel/Random.hpp"

namespace repair_test {
namespace {

// Plays praises on an opened level and reads the result back: one test tallies the clips the
// driver recorded over many draws, the other asks the audio engine whether a given effect id still
// plays.
TEST_F(RepairTest, PraiseFollowsTheLevelsLadder) {
    Phase_2* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Seeding after the level has opened keeps the draw sequence the same on each run, whatever
    // was drawn before.
    vel::Random::instance().seed(7);
    driver->clearAudioCalls();
    constexpr int kDraws = 12000;
    for (int i = 0; i < kDraws; ++i) level->play_vocal();
    std::map<std::string, int> counts;
    for (const std::string& clip : driver->playedEffects()) ++counts[clip];
    const std::map<std::string, double> odds = {{"amzing.mp3", 2.0 / 3},
                                                {"GOOD_JOB.mp3", 1.0 / 12},
                                                {"owsome.mp3", 1.0 / 20},
                                                {"perfect.mp3", 1.0 / 30},
                                                {"Well_Done.mp3", 1.0 / 6}};
    int total = 0;
    for (const auto& [clip, p] : odds) {
        // The tolerance is 180 plays of 12000: GOOD_JOB.mp3 is expected 1000 times.
        EXPECT_NEAR(counts[clip] / static_cast<double>(kDraws), p, 0.015) << clip;
        total += counts[clip];
    }
    // The odds add up to 1, so a silent draw or an unlisted clip would make the total fall short.
    EXPECT_EQ(total, kDraws);
}

TEST_F(RepairTest, ANewPraiseStopsThePreviousOne) {
    Phase_2* level = openLevel();
    ASSERT_NE(level, nullptr);
    level->play_vocal();
    // Read before the second praise, which replaces lastId.
    const unsigned first = level->praise.lastId();
    ASSERT_TRUE(vel::Audio::instance().isEffectPlaying(first));
    level->play_vocal();
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()));
}

}  // namespace
}  // namespace repair_test
