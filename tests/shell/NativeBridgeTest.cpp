// The host bridge: key-value wrappers, sound switches, the host's quit and share calls, and the
// native entry points' handlers reached as the host reaches them (handed over to the engine
// thread, also from another thread).
#include <thread>

#include "ShellFixture.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "shell/NativeBridge.hpp"

namespace {

// Launches the app and then empties the recorded audio, host and ad calls, so that a test sees
// only what the bridge itself causes.
class NativeBridgeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
        vel::Audio::instance().clearCalls();
        host_->clearCalls();
        admob_->clearCalls();
    }
    NativeBridge* bridge() { return NativeBridge::getInstance(); }
    // Keeps the two volume operations and drops other audio calls, in their original order. The
    // order matters to the tests that expect music before effects.
    std::vector<vel::AudioCall> volumeCalls() const {
        std::vector<vel::AudioCall> out;
        for (const vel::AudioCall& c : vel::Audio::instance().calls()) {
            if (c.op == "musicVolume" || c.op == "effectsVolume") out.push_back(c);
        }
        return out;
    }
};

TEST_F(NativeBridgeTest, IsOneObject) {
    EXPECT_EQ(NativeBridge::getInstance(), bridge());
}

// Each of the three writes must reach the disk at once, counted as one flush each. The store is
// then reopened, so the values read back come from what was saved and not from memory. A key that
// was never written reads as false.
TEST_F(NativeBridgeTest, EverySetterFlushes) {
    const auto flushes = store().flushCount();
    bridge()->SetUserDefaultInt("k_int", -7);
    bridge()->SetUserDefaultBool("k_bool", true);
    bridge()->SetUserDefaultFloat("k_float", 0.25f);
    EXPECT_EQ(store().flushCount(), flushes + 3);
    reopenStore();
    EXPECT_EQ(store().getInt("k_int"), -7);
    EXPECT_TRUE(bridge()->GetUserDefaultBool("k_bool"));
    EXPECT_EQ(store().getFloat("k_float"), 0.25f);
    EXPECT_FALSE(bridge()->GetUserDefaultBool("never_written"));
}

// The calls themselves are checked, not just the final volumes, because those would not show the
// order or a needless extra call.
TEST_F(NativeBridgeTest, SoundOffMutesMusicThenEffects) {
    bridge()->SoundOff();
    const auto calls = volumeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "musicVolume");
    EXPECT_EQ(calls[0].value, 0.0f);
    EXPECT_EQ(calls[1].op, "effectsVolume");
    EXPECT_EQ(calls[1].value, 0.0f);
}

TEST_F(NativeBridgeTest, SoundOnRestoresOnlyWhileTheGameSoundIsOn) {
    bridge()->SoundOn();
    auto calls = volumeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "musicVolume");
    EXPECT_EQ(calls[0].value, 0.3f);
    EXPECT_EQ(calls[1].op, "effectsVolume");
    EXPECT_EQ(calls[1].value, 1.0f);

    bridge()->SoundOff();
    // The log is emptied after muting, so an empty list below proves that SoundOn made no volume
    // call at all while the game's sound is off. The host returning to the foreground must not
    // undo the player's choice.
    vel::Audio::instance().clearCalls();
    isBG_Sound = false;
    bridge()->SoundOn();
    EXPECT_TRUE(volumeCalls().empty());
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

// The signatures tell the host which method is meant: (I)V takes an integer, the other a string,
// and neither returns a value. The shared text holds spaces, a colon and slashes and must arrive
// unchanged.
TEST_F(NativeBridgeTest, QuitAndShareCallTheHostWithTheirSignatures) {
    host_->setAnswer("QuitGame", plat::HostAnswer::True);
    host_->setAnswer("ShareGameLink", plat::HostAnswer::True);
    bridge()->QuitGame();
    bridge()->openShareGameLink("see https://x.example/a b");
    const auto calls = host_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0],
              (plat::HostCall{plat::kHostActivityClassPath, "QuitGame", "(I)V", "0", true, true}));
    EXPECT_EQ(calls[1],
              (plat::HostCall{plat::kHostActivityClassPath, "ShareGameLink",
                              "(Ljava/lang/String;)V", "see https://x.example/a b", true, true}));
}

// No answers are set here, so the host knows neither method. Both attempts are still recorded,
// marked as not found, and the bridge goes on without a log line.
TEST_F(NativeBridgeTest, MissingHostMethodsAreSkippedSilently) {
    clearLogs();
    bridge()->QuitGame();
    bridge()->openShareGameLink("x");
    for (const plat::HostCall& c : host_->calls()) EXPECT_FALSE(c.found);
    EXPECT_EQ(host_->calls().size(), 2u);
    EXPECT_TRUE(logs().empty());
}

TEST_F(NativeBridgeTest, SoundEntryPointsActOnTheNextFrame) {
    plat::callNative("soundOff");
    // Still the old volume: the entry point only hands the work over, and the engine thread
    // carries it out in the next frame.
    EXPECT_EQ(musicVolume(), 1.0f);
    frames(1);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    plat::callNative("soundOn");
    frames(1);
    EXPECT_EQ(musicVolume(), 0.3f);
    EXPECT_EQ(effectsVolume(), 1.0f);

    // With the game's sound switched off, the host's soundOn leaves both volumes alone.
    isBG_Sound = false;
    // 0.2 and 0.4 differ from both the muted values and the restored 0.3 and 1.0, so any write by
    // the handler would be noticed.
    vel::Audio::instance().setBackgroundMusicVolume(0.2f);
    vel::Audio::instance().setEffectsVolume(0.4f);
    plat::callNative("soundOn");
    frames(1);
    EXPECT_EQ(musicVolume(), 0.2f);
    EXPECT_EQ(effectsVolume(), 0.4f);
}

// Asked twice. Without a loaded ad the request ends with no show call; once "gameover" is
// available the same request shows it exactly once.
TEST_F(NativeBridgeTest, BannerNotShownAsksForTheAdMobInterstitial) {
    plat::callNative("bannerAdNotShow");
    frames(1);
    EXPECT_TRUE(admobCalls("show").empty());
    admob_->setAvailable("gameover", true);
    plat::callNative("bannerAdNotShow");
    frames(1);
    ASSERT_EQ(admobCalls("show").size(), 1u);
    EXPECT_EQ(admobCalls("show")[0].arg, "gameover");
}

TEST_F(NativeBridgeTest, InterstitialClosedByTheHostMovesTheAdClock) {
    // The clock is moved on so that the time now differs from anything stored at launch. Both ad
    // keys must receive this new time in whole seconds.
    vel::WallClock::instance().advance(1000);
    // Silenced first, as it would be behind a full-screen ad, so the 0.3 at the end proves that
    // closing the ad brings the music back.
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    plat::callNative("fulladCloseAnroid");
    frames(1);
    const int now = static_cast<int>(vel::WallClock::instance().nowSeconds());
    EXPECT_EQ(store().getInt("AdDisplayTime"), now);
    EXPECT_EQ(store().getInt("AdCounter"), now);
    EXPECT_EQ(musicVolume(), 0.3f);
}

// The store, the audio, the ads and the host are all compared with their state before the two
// calls, after a frame in which any handed-over work would have run.
TEST_F(NativeBridgeTest, RewardEntryPointsDoNothing) {
    const auto flushes = store().flushCount();
    const auto values = store().values();
    plat::callNative("rewardAdShowDone");
    plat::callNative("rewardAdShowFailed");
    frames(1);
    EXPECT_EQ(store().flushCount(), flushes);
    EXPECT_EQ(store().values(), values);
    EXPECT_TRUE(vel::Audio::instance().calls().empty());
    EXPECT_TRUE(admob_->calls().empty());
    EXPECT_TRUE(host_->calls().empty());
}

TEST_F(NativeBridgeTest, AppLovinKeyIsTheBuildSetting) {
    // This entry point returns its value directly to the caller, with no frame in between. The
    // loop then makes sure the key was not written to a log line; an empty key is skipped, because
    // searching for an empty text finds a match in every line.
    EXPECT_EQ(plat::callNative("applovinIdSet"), plat::applovinSdkKey());
    for (const vel::LogLine& l : logs()) {
        if (!plat::applovinSdkKey().empty()) {
            EXPECT_EQ(l.text.find(plat::applovinSdkKey()), std::string::npos);
        }
    }
}

TEST_F(NativeBridgeTest, CallsFromAnotherThreadTakeEffectOnTheNextFrame) {
    std::thread hostThread([] {
        plat::callNative("soundOff");
        plat::callNative("bannerAdScaleGet", 96.0f);
    });
    // Joining makes sure both calls have been made before the checks. The values are still the old
    // ones, so the calls were queued and not run on the other thread.
    hostThread.join();
    EXPECT_EQ(musicVolume(), 1.0f);
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    frames(1);
    EXPECT_EQ(musicVolume(), 0.0f);
    // The 96 passed in becomes a scale of 0.875, which is 1 - 96/768.
    EXPECT_EQ(store().getFloat("AdScale"), 0.875f);
}

}  // namespace
