// The splash timeline: the host's ad preload at 0.1 s and 3.1 s, the plug-ins started with the
// banner request at 3.1 s, the main menu at 4.1 s; a banner arriving in between.
#include <functional>

#include "ShellFixture.hpp"
#include "shell/MainScreen.hpp"
#include "shell/SplashScreen.hpp"

namespace {

class SplashTest : public ShellFixture {
protected:
    // Frames from launch until `done` holds (at most `limit`), in seconds.
    double secondsUntil(const std::function<bool()>& done, int limit = 600) {
        // The frame runs before the check, so a condition that already holds still costs one
        // frame. Successive waits can therefore be added up: each starts where the one before it
        // ended.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i / 60.0;
        }
        // A timeout gives a negative time, which takes the sums compared below out of their
        // tolerance.
        return -1.0;
    }
    bool adKitStarted() const { return !admobCalls("init").empty(); }
    bool menuRunning() const { return runningLayer<MainScreen>() != nullptr; }

    static constexpr double kFrame = 1.0 / 60.0;
};

class SplashTimeline : public SplashTest, public ::testing::WithParamInterface<plat::HostAnswer> {};

TEST_P(SplashTimeline, PreloadPlugInsAndMenuAtTheirTimes) {
    // Set before the launch so that the first preload meets this answer. A call skipped as missing
    // is counted by hostCalls too, so the same counts hold for both parameters.
    host_->setAnswer("allLoadAd", GetParam());
    ASSERT_TRUE(launch());
    const double preload = secondsUntil([this] { return hostCalls("allLoadAd") == 1; });
    EXPECT_NEAR(preload, 0.1, 2 * kFrame);
    EXPECT_FALSE(adKitStarted());

    const double kit = secondsUntil([this] { return adKitStarted(); });
    // The second wait began when the first ended, so the sum is the time since launch. The
    // tolerance grows by a frame with each wait added: here 3.1 s within 0.05 s.
    EXPECT_NEAR(preload + kit, 3.1, 3 * kFrame);
    EXPECT_EQ(hostCalls("allLoadAd"), 2);
    EXPECT_TRUE(runningLayer<SplashScreen>() != nullptr);

    // Started in order, the three placements cached in order, then the banner asked for.
    std::vector<std::string> admobOps;
    for (const plat::PluginCall& c : admob_->calls()) admobOps.push_back(c.op + " " + c.arg);
    // Entries are op, a space and arg, so a call with an empty arg keeps its trailing space.
    // Comparing whole lists makes an extra, lacking or reordered call fail.
    const std::vector<std::string> expected = {"init ",      "setListener ",   "cache gameover",
                                               "cache home", "cache rewarded", "isAvailable home",
                                               "cache home"};
    EXPECT_EQ(admobOps, expected);
    ASSERT_EQ(general_->calls().size(), 1u);
    ASSERT_FALSE(analytics_->calls().empty());
    EXPECT_EQ(analytics_->calls()[0].op, "init");
    EXPECT_EQ(analytics_->calls()[1], (plat::AnalyticsCall{.op = "collection", .enabled = true}));

    const double menu = secondsUntil([this] { return menuRunning(); });
    EXPECT_NEAR(preload + kit + menu, 4.1, 4 * kFrame);
    // The menu has to be in the running scene itself, not in a fade still wrapped around it.
    EXPECT_EQ(dynamic_cast<vel::TransitionFade*>(running()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Host, SplashTimeline,
                         ::testing::Values(plat::HostAnswer::True, plat::HostAnswer::Missing));

TEST_F(SplashTest, PicturesAndNoInput) {
    ASSERT_TRUE(launch());
    frames(1);
    SplashScreen* splash = runningLayer<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    const auto& children = splash->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->pictureName(), "SplashScreen.png");
    EXPECT_EQ(children[0]->getPosition(), (vel::Vec2{512, 384}));
    EXPECT_EQ(children[0]->getScaleX(), 2.0f);
    EXPECT_EQ(children[1]->pictureName(), "SplashScreen2.png");
    EXPECT_FLOAT_EQ(children[1]->getScaleX(), 0.8f);
    EXPECT_EQ(children[1]->getScaleY(), 1.0f);

    vel::Audio::instance().clearCalls();
    tap({512, 384});
    backKey();
    // One second of frames stays well short of the plug-in start at 3.1 s, which is why analytics
    // must still be empty below.
    frames(60);
    EXPECT_TRUE(vel::Audio::instance().calls().empty());
    EXPECT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_TRUE(analytics_->calls().empty());
}

TEST_F(SplashTest, BannerBetweenPlugInsAndMenuShrinksTheSplashAndTheMenuEntersShrunk) {
    ASSERT_TRUE(launch());
    // The listener is set in the same frame as init, so the banner event fired below can reach the
    // game.
    secondsUntil([this] { return adKitStarted(); });
    vel::Scene* splash = running();
    seconds(0.2);
    // On the 768 point high surface a banner of 96 leaves (768 - 96) / 768 = 0.875, the scale
    // expected in the store.
    admob_->setBannerHeight(96);
    admob_->fireReceiveAd("home");
    EXPECT_EQ(store().getFloat("AdScale"), 0.875f);
    // About 0.7 s after the plug-ins started, the menu is still some 0.3 s away, so `splash` is
    // the running scene. A scale strictly between the two ends shows that the shrink is gradual.
    seconds(0.5);
    EXPECT_LT(splash->getScaleY(), 1.0f);
    EXPECT_GT(splash->getScaleY(), 0.875f);
    secondsUntil([this] { return menuRunning(); });
    EXPECT_EQ(running()->getScaleY(), 0.875f);
    // Anchored at the middle of its top edge, the shrunk scene leaves the freed strip at the
    // bottom.
    EXPECT_EQ(running()->getAnchorPoint(), (vel::Vec2{0.5f, 1.0f}));
}

}  // namespace
