/*
 * Checks three engine services that live in process-wide state: the audio recorder, the random
 * generator and the application object. The audio tests make calls and then read back the call
 * log, the volumes and the list of playing effects, with frames standing in for playing time. The
 * random tests seed the shared generator first, so their draws repeat from run to run. The
 * application test follows the live instance through construction and destruction and swaps the
 * URL handler.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreFixture.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Random.hpp"

namespace vel {
namespace {

class AudioTest : public testing_core::CoreTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the audio is reset and torn down after it, so both
        // resets run while it is in place.
        CoreTest::SetUp();
        Audio::instance().reset();
    }
    void TearDown() override {
        Audio::instance().reset();
        CoreTest::TearDown();
    }
    Audio& audio = Audio::instance();
};

TEST_F(AudioTest, EveryCallIsRecordedWithItsArguments) {
    std::vector<std::string> observed;
    audio.setObserver([&](const AudioCall& c) { observed.push_back(c.op); });
    audio.playBackgroundMusic("bg.mp3");
    audio.setBackgroundMusicVolume(0.3f);
    const unsigned id = audio.playEffect("Tap Button.mp3");
    audio.stopEffect(id);
    audio.setEffectsVolume(0);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    const auto& c = audio.calls();
    // Seven calls were made, each logged in order, so the indexes below follow the order of the
    // calls above.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].op, "playMusic");
    EXPECT_EQ(c[0].file, "bg.mp3");
    // Music loops unless the caller says otherwise.
    EXPECT_TRUE(c[0].loop);
    EXPECT_EQ(c[1].value, 0.3f);
    EXPECT_EQ(c[2].op, "playEffect");
    EXPECT_EQ(c[2].id, id);
    EXPECT_EQ(c[3].op, "stopEffect");
    EXPECT_EQ(c[3].id, id);
    EXPECT_EQ(observed.size(), 7u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_F(AudioTest, EffectIdsAreNeverZeroAndStoppingBadIdsIsANoOp) {
    std::set<unsigned> ids;
    for (int i = 0; i < 50; ++i) ids.insert(audio.playEffect("a.mp3"));
    // The set drops duplicates, so a size of 50 proves that no id was handed out twice.
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.count(0), 0u);

    const unsigned looped = audio.playEffect("HV_spray.mp3", true);
    const unsigned once = audio.playEffect("amzing.mp3");
    // Neither id belongs to a playing effect, and neither call may disturb the two that are.
    audio.stopEffect(0);
    audio.stopEffect(999999);
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(audio.isEffectPlaying(once));

    step(60);  // a nominal second later the one-shot has finished
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    audio.stopEffect(once);  // finished: nothing happens
    EXPECT_EQ(audio.playingEffects(), (std::vector<std::string>{"HV_spray.mp3"}));

    audio.stopAllEffects();  // looped ones too
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(AudioTest, OutOfRangeVolumesAreClampedWithALogLine) {
    audio.setEffectsVolume(7.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(logged("out of range"));
    // The log keeps the argument -1 while the volume in force is 0, so a test can still see what
    // the caller asked for.
    EXPECT_EQ(audio.calls().back().value, -1.0f);  // recorded as given
}

TEST(RandomTest, ASeededRunRepeatsExactly) {
    Random& r = Random::instance();
    r.seed(42);
    std::vector<double> first;
    // Three draws a round, so round i fills places 3i to 3i + 2; round 2, for example, fills 6, 7
    // and 8. The replay must draw in the same order, as each draw moves the generator on.
    for (int i = 0; i < 100; ++i) {
        first.push_back(r.nextInt());
        first.push_back(r.uniform());
        first.push_back(r.uniformInt(1, 5));
    }
    r.seed(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(first[3 * i], r.nextInt());
        EXPECT_EQ(first[3 * i + 1], r.uniform());
        EXPECT_EQ(first[3 * i + 2], r.uniformInt(1, 5));
    }
}

TEST(RandomTest, RangesHold) {
    Random& r = Random::instance();
    r.seed(7);
    std::set<int> dice;
    // Both parities must turn up, which matters to callers that take the remainder by two.
    bool sawOdd = false, sawEven = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = vel::rand();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, Random::kRandMax);
        (n % 2 ? sawOdd : sawEven) = true;
        const float u = rand01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const float m = r.minusOneToOne();
        ASSERT_GE(m, -1.0f);
        ASSERT_LT(m, 1.0f);
        const float w = r.uniform(10, 20);
        ASSERT_GE(w, 10.0f);
        ASSERT_LT(w, 20.0f);
        // The bounds are given in reverse; the result must still cover 1 to 5 with both ends
        // included, unlike the float ranges above, which leave out their upper end.
        dice.insert(r.uniformInt(5, 1));
    }
    EXPECT_TRUE(sawOdd && sawEven);
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5}));
}

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, TheLiveObjectAndTheUrlHandler) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        GLContextAttrs attrs;
        attrs.depthBits = 24;
        attrs.stencilBits = 8;
        Application::setGLContextAttrs(attrs);
        EXPECT_EQ(Application::getGLContextAttrs().stencilBits, 8);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);

    EXPECT_FALSE(Application::openURL("https://example.org"));
    std::string opened;
    // The comma expression stores the address and then yields true, which openURL passes on as its
    // result.
    Application::setUrlHandler([&](const std::string& u) { return opened = u, true; });
    EXPECT_TRUE(Application::openURL("https://example.org"));
    EXPECT_EQ(opened, "https://example.org");
    // The handler holds a reference to a local string and is kept beyond this test, so it has to
    // be removed before the string goes.
    Application::setUrlHandler(nullptr);
}

}  // namespace
}  // namespace vel
