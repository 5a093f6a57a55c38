/*
 * Checks the recording forms of the ad and analytics plugins, which do nothing on their own and
 * answer as a test has set them. What the game asks of a plugin goes into calls() and into the
 * shared trace. What a plugin would report is sent by hand with the fire methods, which go to the
 * listener and the trace but not into calls(). The last two tests look at the installed set: what
 * it holds by default and what setPlugins() replaces.
 */
#include <string>
#include <vector>

#include "Fixture.hpp"
#include "platform/RecordingAds.hpp"

namespace {

// Writes down every callback it receives, one text a call.
class ListenerLog : public plat::AdMobListener, public plat::UnityAdsListener {
public:
    // Shared by the callbacks of both listener types; the Unity texts start with "u" to tell them
    // apart.
    std::vector<std::string> got;

    void adViewDidReceiveAd(const std::string& n) override { got.push_back("receive " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& m) override {
        got.push_back("fail " + n + " " + m);
    }
    void adViewWillPresentScreen(const std::string& n) override { got.push_back("present " + n); }
    void adViewDidDismissScreen(const std::string& n) override { got.push_back("dismiss " + n); }
    void adViewWillDismissScreen(const std::string& n) override {
        got.push_back("willDismiss " + n);
    }
    void adViewWillLeaveApplication(const std::string& n) override { got.push_back("leave " + n); }
    void reward(const std::string& n, const std::string& c, double a) override {
        // The cast drops any fraction and keeps the text short: 5.0 becomes "5", where
        // std::to_string on the double would give "5.000000".
        got.push_back("reward " + n + " " + c + " " + std::to_string(static_cast<int>(a)));
    }
    void onAdFailedToPresent(const std::string& n, const std::string& m) override {
        got.push_back("failPresent " + n + " " + m);
    }
    void unityAdsDidStart(const std::string& p) override { got.push_back("uStart " + p); }
    void unityAdsDidFinish(const std::string& p, int s) override {
        got.push_back("uFinish " + p + " " + std::to_string(s));
    }
    void unityAdsPlacementStateChanged(const std::string& p, int o, int n) override {
        // The old state comes before the new one, so a change from 0 to 1 reads "uState video 0
        // 1".
        got.push_back("uState " + p + " " + std::to_string(o) + " " + std::to_string(n));
    }
    void unityAdsDidError(int e, const std::string& m) override {
        got.push_back("uError " + std::to_string(e) + " " + m);
    }
    void unityAdsBannerDidError(const std::string& m) override { got.push_back("uBanner " + m); }
};

class RecordingAdsTest : public PlatformTest {};

TEST_F(RecordingAdsTest, AvailabilityIsPerExactPlacementName) {
    plat::RecordingAdMob admob;
    EXPECT_FALSE(admob.isAvailable("home"));
    admob.setAvailable("home", true);
    struct Case {
        const char* name;
        bool available;
    };
    // Near misses of "home": another case, a space after or before it, and the empty name. None of
    // them may match, so the plugin neither trims nor folds case.
    const Case cases[] = {{"home", true},   {"Home", false}, {"home ", false},
                          {" home", false}, {"", false},     {"gameover", false}};
    for (const auto& c : cases) {
        // The quotes make the added spaces visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.name + "'");
        EXPECT_EQ(admob.isAvailable(c.name), c.available);
    }
    // Availability can be taken back as well as given.
    admob.setAvailable("home", false);
    EXPECT_FALSE(admob.isAvailable("home"));
}

TEST_F(RecordingAdsTest, RecordsAndTracesEveryCall) {
    plat::RecordingAdMob admob;
    ListenerLog listener;
    admob.setBannerHeight(90);
    admob.init();
    admob.setListener(&listener);
    admob.cache("gameover");
    // The answer is ignored here; the call is made only to leave a record.
    admob.isAvailable("home");
    admob.show("home");
    EXPECT_EQ(admob.getBannerHeightInPixels(""), 90);

    // A record holds the operation and its placement but not the answer: the false from
    // isAvailable and the height of 90 appear only in the trace below. Operations without a
    // placement get an empty text.
    const std::vector<plat::PluginCall> expected = {
        {"init", ""},     {"setListener", ""},  {"cache", "gameover"}, {"isAvailable", "home"},
        {"show", "home"}, {"bannerHeight", ""},
    };
    EXPECT_EQ(admob.calls(), expected);
    // Calls that return something end in "->" and the answer. The empty placement of the height
    // query is written as two quotes, while init and setListener have no argument to print.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{
                                "admob init",
                                "admob setListener",
                                "admob cache gameover",
                                "admob isAvailable home -> false",
                                "admob show home",
                                "admob bannerHeight \"\" -> 90",
                            }));
    // The plugin holds the very pointer it was given.
    EXPECT_EQ(admob.listener(), &listener);
}

TEST_F(RecordingAdsTest, FiredAdMobCallbacksReachTheListener) {
    plat::RecordingAdMob admob;
    ListenerLog listener;
    // Must do no harm without a listener. Nine callbacks are fired in this test but only eight
    // texts are expected, since this one has nowhere to go.
    admob.fireReceiveAd("home");  // no listener yet: nothing to reach
    admob.setListener(&listener);
    admob.fireReceiveAd("home");
    admob.fireFailToReceiveAd("home", "no fill");
    admob.firePresent("gameover");
    admob.fireDismiss("gameover");
    admob.fireWillDismiss("rewarded");
    admob.fireLeaveApplication("home");
    admob.fireReward("rewarded", "coins", 5);
    admob.fireFailedToPresent("gameover", "busy");
    EXPECT_EQ(listener.got,
              (std::vector<std::string>{"receive home", "fail home no fill", "present gameover",
                                        "dismiss gameover", "willDismiss rewarded", "leave home",
                                        "reward rewarded coins 5", "failPresent gameover busy"}));
    const auto lines = traceLines();
    // The callback fired too early is still the first trace line, marked as having no listener.
    EXPECT_EQ(lines.front(), "admob callback adViewDidReceiveAd home (no listener)");
    EXPECT_EQ(lines.back(), "admob callback onAdFailedToPresent gameover busy");
}

TEST_F(RecordingAdsTest, FiredUnityCallbacksReachTheListener) {
    plat::RecordingUnityAds unity;
    ListenerLog listener;
    unity.init();
    unity.setListener(&listener);
    unity.fireUnityStart("rewardedVideo");
    unity.fireUnityFinish("video", 2);
    unity.fireUnityStateChanged("video", 0, 1);
    unity.fireUnityError(3, "boom");
    unity.fireUnityBannerError("none");
    // Six callbacks are fired and five texts expected, because ListenerLog does not override this
    // one.
    unity.fireUnityReady("video");  // the listener keeps the empty default
    EXPECT_EQ(listener.got,
              (std::vector<std::string>{"uStart rewardedVideo", "uFinish video 2",
                                        "uState video 0 1", "uError 3 boom", "uBanner none"}));
    // Only what was asked of the plugin counts as a call, so none of the fired callbacks appear
    // here.
    EXPECT_EQ(unity.calls(), (std::vector<plat::PluginCall>{{"init", ""}, {"setListener", ""}}));
    // Index 3 because init, setListener and the start callback each wrote a line before it.
    EXPECT_EQ(traceLines()[3], "unityads callback unityAdsDidFinish video 2");
}

TEST_F(RecordingAdsTest, AnalyticsRecordsTheCallShape) {
    plat::RecordingAnalytics analytics;
    analytics.init();
    analytics.setCollectionEnabled(true);
    analytics.setScreenName("BadRoomView", "");
    analytics.logEvent("Level1", {{"item_id", "Lid1"}, {"item_name", "BadRoomView"}});

    // Fields not named in an entry keep their defaults, so the comparison also fails if a call
    // fills in a field that is not its own. The init entry, for example, must have no name and no
    // parameters.
    const std::vector<plat::AnalyticsCall> expected = {
        {.op = "init"},
        {.op = "collection", .enabled = true},
        {.op = "screen", .name = "BadRoomView", .screenClass = ""},
        {.op = "event",
         .name = "Level1",
         .params = {{"item_id", "Lid1"}, {"item_name", "BadRoomView"}}},
    };
    EXPECT_EQ(analytics.calls(), expected);
    // The switch is traced as "on" rather than true, and event parameters follow the event name as
    // key=value in the order given.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{
                                "analytics init",
                                "analytics collection on",
                                "analytics screen BadRoomView class=\"\"",
                                "analytics event Level1 item_id=Lid1 item_name=BadRoomView",
                            }));
}

TEST_F(RecordingAdsTest, DefaultPluginsAreRecordingFormsWithNothingAvailable) {
    EXPECT_FALSE(plat::admob().isAvailable("home"));
    EXPECT_FALSE(plat::admob().isAvailable("gameover"));
    EXPECT_FALSE(plat::admob().isAvailable("rewarded"));
    // Casting a pointer gives null on a wrong type instead of throwing, so each of the four
    // plugins is checked even if an earlier one fails.
    EXPECT_NE(dynamic_cast<plat::RecordingAdMob*>(&plat::admob()), nullptr);
    EXPECT_NE(dynamic_cast<plat::RecordingUnityAds*>(&plat::unityAds()), nullptr);
    EXPECT_NE(dynamic_cast<plat::RecordingGeneralAds*>(&plat::generalAds()), nullptr);
    EXPECT_NE(dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics()), nullptr);
    plat::generalAds().init();
    // The general plugin's trace lines start with plain "ads", unlike "admob" and "unityads".
    EXPECT_EQ(traceLines().back(), "ads init");
}

TEST_F(RecordingAdsTest, SetPluginsKeepsTheMembersNotGiven) {
    // The address is kept to show later that this is still the same object, not a fresh one of the
    // same type.
    auto* analyticsBefore = &plat::analytics();
    auto admob = std::make_unique<plat::RecordingAdMob>();
    admob->setAvailable("gameover", true);
    // Taken before the move, which leaves the unique_ptr empty. The object itself lives on in the
    // installed set, so the pointer can still be compared.
    auto* admobRaw = admob.get();
    plat::Plugins p;
    // The other members stay empty, which setPlugins() takes as "leave that plugin as it is".
    p.admob = std::move(admob);
    plat::setPlugins(std::move(p));
    EXPECT_EQ(&plat::admob(), admobRaw);
    EXPECT_TRUE(plat::admob().isAvailable("gameover"));
    EXPECT_EQ(&plat::analytics(), analyticsBefore);
}

}  // namespace
