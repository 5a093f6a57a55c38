// The ads facade: starting the plug-ins, the banner request and its pending flag, interstitials,
// every listener callback with its exact placement name, the ad clock and the analytics shape.
#include <algorithm>

#include "ShellFixture.hpp"
#include "shell/AdNetwork.hpp"

namespace {

// Launches the app at 1280 x 720, which sets the numbers used below: a 90 pixel banner takes 90 /
// 720 = 0.125 of the height and leaves a scale of 0.875.
class AdNetworkTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch({1280, 720}));
        frames(1);
        ads = AdNetwork::getInstance();
    }

    // The facade started as the splash starts it, with "home" not yet available.
    void start() {
        // Afterwards the banner request is pending, and the recorded AdMob calls, audio calls and
        // logs are empty, so a test sees only what its own callbacks cause.
        ads->initAdKit();
        ads->loadAdKit();
        admob_->clearCalls();
        vel::Audio::instance().clearCalls();
        clearLogs();
    }

    // Returns the recorded trace lines that contain the given text, in the order they were
    // written.
    std::vector<std::string> traceWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& l : plat::Trace::instance().lines()) {
            if (l.find(part) != std::string::npos) out.push_back(l);
        }
        return out;
    }
    // Means something only after start() has emptied the records. It looks at AdMob calls, audio
    // calls, logs and the stored display time; the pending flag is not covered and is checked
    // separately.
    bool noSideEffects() const {
        return admob_->calls().empty() && vel::Audio::instance().calls().empty() &&
               logs().empty() && !store().contains("AdDisplayTime");
    }

    AdNetwork* ads = nullptr;
};

TEST_F(AdNetworkTest, IsOneObject) {
    EXPECT_EQ(AdNetwork::getInstance(), ads);
}

TEST_F(AdNetworkTest, InitStartsThePlugInsInOrder) {
    // Lines traced during SetUp are dropped, so the four found below come from this one call.
    plat::Trace::instance().clear();
    ads->initAdKit();
    // The leading space makes the match start at a separate word, after the plug-in's name.
    const auto lines = traceWith(" init");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "admob init");
    EXPECT_EQ(lines[1], "unityads init");
    EXPECT_EQ(lines[2], "ads init");
    EXPECT_EQ(lines[3], "analytics init");
}

TEST_F(AdNetworkTest, LoadRegistersCachesAndAsksForTheBanner) {
    plat::Trace::instance().clear();
    ads->loadAdKit();
    EXPECT_EQ(admob_->listener(), ads);
    EXPECT_EQ(unity_->listener(), ads);
    const auto lines = plat::Trace::instance().lines();
    // "home" is cached twice: once with the other placements, and again by the banner request when
    // it finds nothing available. That second path is the one that leaves the request pending.
    const std::vector<std::string> expected = {"admob setListener",
                                               "unityads setListener",
                                               "analytics collection on",
                                               "admob cache gameover",
                                               "admob cache home",
                                               "admob cache rewarded",
                                               "admob isAvailable home -> false",
                                               "admob cache home"};
    // This has to stop the test when lines are missing, because the next line builds a range of
    // expected.size() entries. Further lines after that prefix are allowed.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_TRUE(ads->isBannerPending());
}

TEST_F(AdNetworkTest, BannerAvailableAtOnceIsShownWithoutARescale) {
    admob_->setAvailable("home", true);
    admob_->setBannerHeight(90);
    ads->initAdKit();
    ads->loadAdKit();
    ASSERT_EQ(admobCalls("show").size(), 1u);
    EXPECT_EQ(admobCalls("show")[0].arg, "home");
    EXPECT_FALSE(ads->isBannerPending());
    // The banner was shown at once and no request is open, so a later arrival neither shows it
    // again nor scales. With a height of 90 a rescale would have stored 0.875.
    admob_->fireReceiveAd("home");
    EXPECT_EQ(admobCalls("show").size(), 1u);
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
}

TEST_F(AdNetworkTest, PendingBannerReceivedIsShownAndScalesTheStrip) {
    start();
    admob_->setBannerHeight(90);
    admob_->fireReceiveAd("home");
    const auto calls = admob_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::PluginCall{"show", "home"}));
    EXPECT_EQ(calls[1], (plat::PluginCall{"bannerHeight", ""}));
    EXPECT_FALSE(ads->isBannerPending());
    // 1 - 90 / 720 = 0.875 is exact in binary, so plain equality works. The 1 at the end of the
    // log line marks this path; heights reported by the host end in 2.
    EXPECT_EQ(store().getFloat("AdScale"), 0.875f);
    EXPECT_EQ(logTexts("set View Scale"), std::vector<std::string>{"set View Scale 0.875000 = 1"});

    // A second "home" after the one request changes nothing.
    admob_->clearCalls();
    // A height of 180 would store 0.75 if the second arrival were still acted on.
    admob_->setBannerHeight(180);
    admob_->fireReceiveAd("home");
    EXPECT_TRUE(admob_->calls().empty());
    EXPECT_EQ(store().getFloat("AdScale"), 0.875f);
}

class BannerName : public AdNetworkTest, public ::testing::WithParamInterface<std::string> {};

// Sends near misses of the placement name to both callbacks. Neither may touch the open request,
// so the flag stays set and nothing is shown or scaled.
TEST_P(BannerName, OnlyExactlyHomeCounts) {
    start();
    admob_->setBannerHeight(90);
    admob_->fireReceiveAd(GetParam());
    admob_->fireFailToReceiveAd(GetParam(), "no fill");
    EXPECT_TRUE(admob_->calls().empty());
    EXPECT_TRUE(ads->isBannerPending());
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
}

// The name with a trailing NUL passes its length explicitly. A comparison that stops at the NUL
// would take it for "home".
INSTANTIATE_TEST_SUITE_P(Names, BannerName,
                         ::testing::Values("Home", "home ", " home", "hom", "", "HOME",
                                           std::string("home\0", 5), "gameover"));

TEST_F(AdNetworkTest, FailedBannerOnlyClearsThePendingFlag) {
    start();
    admob_->fireFailToReceiveAd("home", "no fill");
    // A failure closes the request without asking for another banner, which is why the arrival
    // below is ignored.
    EXPECT_FALSE(ads->isBannerPending());
    EXPECT_TRUE(noSideEffects());
    admob_->setBannerHeight(90);
    admob_->fireReceiveAd("home");
    EXPECT_TRUE(admob_->calls().empty());
}

TEST_F(AdNetworkTest, BannerWithAnImpossibleHeightIsShownButLeavesTheScale) {
    start();
    // A banner as high as the screen would leave a scale of 0. The height is logged and dropped,
    // but the banner is still shown and the request still ends.
    admob_->setBannerHeight(720);
    admob_->fireReceiveAd("home");
    EXPECT_EQ(admobCalls("show").size(), 1u);
    EXPECT_FALSE(ads->isBannerPending());
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(logTexts("banner height").size(), 1u);
}

TEST_F(AdNetworkTest, InterstitialShownOnlyWhenReady) {
    start();
    ads->showAdMobFullAd();
    // When nothing is ready the facade only asks; it neither shows nor caches.
    EXPECT_EQ(admob_->calls(), (std::vector<plat::PluginCall>{{"isAvailable", "gameover"}}));
    admob_->setAvailable("gameover", true);
    ads->showAdMobFullAd();
    EXPECT_EQ(admobCalls("show"), (std::vector<plat::PluginCall>{{"show", "gameover"}}));
    // Showing an interstitial leaves the ad clock alone. The time is written when the ad closes.
    EXPECT_FALSE(store().contains("AdDisplayTime"));
}

// One answer of the host to the AppLovin request, and whether AdMob has to step in after it.
struct AppLovinCase {
    plat::HostAnswer answer;
    bool admobShown;
};

// googletest finds this by argument lookup and uses it to print the parameter of a failing case.
void PrintTo(const AppLovinCase& c, std::ostream* os) {
    *os << "host answers " << plat::toString(c.answer) << ", AdMob "
        << (c.admobShown ? "shown" : "not shown");
}

class AppLovin : public AdNetworkTest, public ::testing::WithParamInterface<AppLovinCase> {};

TEST_P(AppLovin, HostFirstThenAdMob) {
    start();
    // AdMob is made ready in all cases, so a missing show can only come from the host's answer.
    admob_->setAvailable("gameover", true);
    host_->setAnswer("displayAppLovinFullAd", GetParam().answer);
    ads->DisplayAppLovinFullAd();
    EXPECT_EQ(hostCalls("displayAppLovinFullAd"), 1);
    EXPECT_EQ(host_->calls().back().signature, "()Z");
    EXPECT_EQ(host_->calls().back().classPath, plat::kHostActivityClassPath);
    EXPECT_EQ(admobCalls("show").size(), GetParam().admobShown ? 1u : 0u);
}

// A host without the method counts like one that answered no: both fall through to AdMob.
INSTANTIATE_TEST_SUITE_P(Answers, AppLovin,
                         ::testing::Values(AppLovinCase{plat::HostAnswer::True, false},
                                           AppLovinCase{plat::HostAnswer::False, true},
                                           AppLovinCase{plat::HostAnswer::Missing, true}));

TEST_F(AdNetworkTest, InterstitialCloseRestoresSoundAndStoresOneTimeInBothKeys) {
    start();
    vel::WallClock::instance().advance(12345);
    // Both volumes are set to silence, as they are while an ad plays, so the restored levels can
    // be seen.
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    vel::Audio::instance().setEffectsVolume(0.0f);
    const auto flushes = store().flushCount();
    ads->FullAdComplateTapCloseBtn();
    const int now = static_cast<int>(kEpoch + 12345);
    EXPECT_EQ(store().getInt("AdDisplayTime"), now);
    EXPECT_EQ(store().getInt("AdCounter"), now);
    // Each of the two keys is flushed by its own write.
    EXPECT_EQ(store().flushCount(), flushes + 2);
    EXPECT_EQ(musicVolume(), 0.3f);
    EXPECT_EQ(effectsVolume(), 1.0f);
    // Reading from a reopened store shows that the time was really saved and not just held in
    // memory.
    reopenStore();
    EXPECT_EQ(store().getInt("AdDisplayTime"), now);
}

TEST_F(AdNetworkTest, AdClockKeepsTheLow32BitsOfTheTime) {
    // This time needs 33 bits while the store holds an int. The leading 1 is cut off and
    // 0x23456789 remains.
    vel::WallClock::instance().setSimulated(0x1'2345'6789LL);
    ads->FullAdComplateTapCloseBtn();
    EXPECT_EQ(store().getInt("AdCounter"), 0x2345'6789);
}

TEST_F(AdNetworkTest, InterstitialPresentAndDismissMuteAndRestore) {
    start();
    vel::WallClock::instance().advance(100);
    admob_->firePresent("gameover");
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    // Dismissing takes the same path as the close button: the sound comes back and the time is
    // stored.
    admob_->fireDismiss("gameover");
    EXPECT_EQ(musicVolume(), 0.3f);
    EXPECT_EQ(store().getInt("AdCounter"), static_cast<int>(kEpoch + 100));
}

TEST_F(AdNetworkTest, OtherNamesDoNotPresentOrDismissTheInterstitial) {
    start();
    // The list mixes near misses of "gameover" with names that belong to the banner and to the
    // other network.
    for (const char* name : {"GameOver", "gameover ", "home", "video"}) {
        admob_->firePresent(name);
        admob_->fireDismiss(name);
        admob_->fireWillDismiss(name);
    }
    EXPECT_TRUE(noSideEffects());
}

// Reward_Success links two callbacks. The reward sets it and caches the next ad at once; the
// dismissal that follows clears it and does not cache a second time. A dismissal without a reward
// has to do the caching itself.
TEST_F(AdNetworkTest, RewardedDismissCachesAgainOnlyWithoutAReward) {
    start();
    admob_->fireDismiss("rewarded");
    EXPECT_EQ(admob_->calls(), (std::vector<plat::PluginCall>{{"cache", "rewarded"}}));

    admob_->clearCalls();
    admob_->fireReward("rewarded", "coins", 5);
    EXPECT_TRUE(Reward_Success);
    EXPECT_EQ(admob_->calls(), (std::vector<plat::PluginCall>{{"cache", "rewarded"}}));
    admob_->clearCalls();
    admob_->fireDismiss("rewarded");
    EXPECT_FALSE(Reward_Success);
    EXPECT_TRUE(admob_->calls().empty());

    // The will-dismiss callback caches on its own. The call list is still empty from the check
    // above, so it needs no clearing.
    admob_->fireWillDismiss("rewarded");
    EXPECT_EQ(admob_->calls(), (std::vector<plat::PluginCall>{{"cache", "rewarded"}}));
}

TEST_F(AdNetworkTest, UnityStartMutesAnyPlacementAndOnlyVideoFinishCloses) {
    start();
    unity_->fireUnityStart("rewardedVideo");
    EXPECT_EQ(musicVolume(), 0.0f);
    // Starting mutes for whatever placement, but only a finish named exactly "video" undoes it.
    // Neither other name may unmute or store a time, and the finish result of 0 does not prevent
    // the close.
    unity_->fireUnityFinish("rewardedVideo", 2);
    unity_->fireUnityFinish("Video", 2);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_FALSE(store().contains("AdDisplayTime"));
    unity_->fireUnityFinish("video", 0);
    EXPECT_EQ(musicVolume(), 0.3f);
    EXPECT_EQ(store().getInt("AdDisplayTime"), static_cast<int>(kEpoch));
}

TEST_F(AdNetworkTest, QuietCallbacksDoNothing) {
    start();
    admob_->fireLeaveApplication("gameover");
    admob_->fireFailedToPresent("gameover", "x");
    unity_->fireUnityClick("video");
    unity_->fireUnityStateChanged("video", 0, 1);
    unity_->fireUnityReady("video");
    unity_->fireUnityError(3, "x");
    unity_->fireUnityBannerLoad("video");
    unity_->fireUnityBannerError("x");
    EXPECT_TRUE(noSideEffects());
    // Errors and clicks from these callbacks must not end the banner request either.
    EXPECT_TRUE(ads->isBannerPending());
}

TEST_F(AdNetworkTest, AllAdLoadCallsTheHost) {
    host_->setAnswer("allLoadAd", plat::HostAnswer::True);
    ads->AndroidAllAdLoad();
    ASSERT_EQ(host_->calls().size(), 1u);
    EXPECT_EQ(host_->calls()[0],
              (plat::HostCall{plat::kHostActivityClassPath, "allLoadAd", "()V", "", false, true}));
}

TEST_F(AdNetworkTest, AnalyticsCallShape) {
    AdNetwork::logScreenEvent("BadRoomView", "Level1", "Lid1");
    const auto calls = analytics_->calls();
    // The first argument serves twice: as the screen name and as item_name in the event. The
    // second becomes the event's name and the third its item_id. Fields not named in the expected
    // values keep their defaults, so extra data in a call would fail the comparison.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "BadRoomView"}));
    EXPECT_EQ(calls[1],
              (plat::AnalyticsCall{.op = "event",
                                   .name = "Level1",
                                   .params = {{"item_id", "Lid1"}, {"item_name", "BadRoomView"}}}));
}

}  // namespace
