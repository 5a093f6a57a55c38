#include <string>
#include <vector>

#include "Fixture.hpp"
#include "platform/DesktopAds.hpp"

namespace {

class Listener : public plat::AdMobListener {
public:
    // One text for each callback, in order of arrival, so a comparison checks order and count
    // together.
    std::vector<std::string> got;
    plat::AdMob* admob = nullptr;
    // Starts at a value no test expects, so a callback that never came cannot pass for a height of
    // 0 or 90.
    int heightOnReceive = -1;

    void adViewDidReceiveAd(const std::string& n) override {
        got.push_back("receive " + n);
        // Asked from inside the callback, because the height must already be known when the
        // listener is told of the banner. Before the arrival it is 0.
        if (admob) heightOnReceive = admob->getBannerHeightInPixels("");
    }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string&) override {
        got.push_back("fail " + n);
    }
    void adViewWillPresentScreen(const std::string& n) override { got.push_back("present " + n); }
    void adViewDidDismissScreen(const std::string& n) override { got.push_back("dismiss " + n); }
};

class DesktopAdsTest : public PlatformTest {};

TEST_F(DesktopAdsTest, BannerArrivesAfterTheDelayWithTheConfiguredHeight) {
    plat::DesktopAdMob admob({.bannerHeight = 90, .bannerDelayFrames = 30});
    Listener listener;
    listener.admob = &admob;
    admob.setListener(&listener);
    EXPECT_FALSE(admob.isAvailable("home"));
    EXPECT_EQ(admob.getBannerHeightInPixels(""), 0);

    admob.cache("home");
    admob.cache("home");  // a second request while loading changes nothing
    // 29 frames is one short of the delay of 30, so the listener must still be silent. The next
    // frame brings exactly one text, though cache() was called twice.
    frames(29);
    EXPECT_TRUE(listener.got.empty());
    frames(1);
    EXPECT_EQ(listener.got, std::vector<std::string>{"receive home"});
    EXPECT_EQ(listener.heightOnReceive, 90);
    EXPECT_TRUE(admob.isAvailable("home"));

    // Showing the loaded banner brings no second arrival.
    admob.show("home");
    // Twice the banner delay, long enough for a new request to be answered if show() had made one.
    frames(60);
    EXPECT_EQ(listener.got.size(), 1u);
}

TEST_F(DesktopAdsTest, ShowingAnUnloadedBannerRequestsIt) {
    plat::DesktopAdMob admob({.bannerHeight = 50, .bannerDelayFrames = 2});
    Listener listener;
    admob.setListener(&listener);
    admob.show("home");
    frames(2);
    EXPECT_EQ(listener.got, std::vector<std::string>{"receive home"});
}

TEST_F(DesktopAdsTest, WithoutABannerHeightTheRequestFails) {
    // A height of 0 stands for no banner to give. The failure comes after the same kind of delay
    // as an arrival, here 3 frames.
    plat::DesktopAdMob admob({.bannerHeight = 0, .bannerDelayFrames = 3});
    Listener listener;
    admob.setListener(&listener);
    admob.cache("home");
    frames(3);
    EXPECT_EQ(listener.got, std::vector<std::string>{"fail home"});
    EXPECT_FALSE(admob.isAvailable("home"));
}

TEST_F(DesktopAdsTest, InterstitialShowPresentsThenDismissesAtTheNextFrame) {
    plat::DesktopAdMob admob;
    Listener listener;
    admob.setListener(&listener);
    EXPECT_FALSE(admob.isAvailable("gameover"));
    admob.cache("gameover");
    // No frame has run since cache(), unlike the banner, which has to wait out its delay.
    EXPECT_TRUE(admob.isAvailable("gameover"));

    admob.show("gameover");
    // show() returns before the listener hears anything. Both callbacks then come within one
    // frame, present before dismiss.
    EXPECT_TRUE(listener.got.empty());
    frames(1);
    EXPECT_EQ(listener.got, (std::vector<std::string>{"present gameover", "dismiss gameover"}));

    // Still available for the next one.
    EXPECT_TRUE(admob.isAvailable("gameover"));
    admob.show("gameover");
    frames(1);
    EXPECT_EQ(listener.got.size(), 4u);
}

TEST_F(DesktopAdsTest, UnavailableInterstitialShowsNothing) {
    plat::DesktopAdMob admob;
    Listener listener;
    admob.setListener(&listener);
    // Never cached, so there is nothing to show. The second placement is cached but then switched
    // off, which must have the same effect.
    admob.show("gameover");
    admob.cache("rewarded");
    admob.setAvailable("rewarded", false);  // a script says "ad rewarded unavailable"
    admob.show("rewarded");
    frames(2);
    EXPECT_TRUE(listener.got.empty());
}

TEST_F(DesktopAdsTest, CallbacksAfterThePluginWentAreDropped) {
    // Declared outside the block, so the listener outlives the plugin and can be checked after it
    // is gone. The banner was due one frame later.
    Listener listener;
    {
        plat::DesktopAdMob admob({.bannerHeight = 90, .bannerDelayFrames = 1});
        admob.setListener(&listener);
        admob.cache("home");
    }
    frames(2);
    EXPECT_TRUE(listener.got.empty());
}

TEST_F(DesktopAdsTest, EveryCallIsTraced) {
    auto plugins = plat::makeDesktopPlugins({.bannerHeight = 90, .bannerDelayFrames = 1});
    plat::setPlugins(std::move(plugins));
    plat::admob().init();
    plat::admob().cache("home");
    plat::analytics().setScreenName("MainScreen", "");
    frames(1);
    // No listener was set, yet the callback is still traced, with a note saying so. An empty
    // screen class is written as a pair of quotes so that it stays visible.
    EXPECT_EQ(traceLines(),
              (std::vector<std::string>{"admob init", "admob cache home",
                                        "analytics screen MainScreen class=\"\"",
                                        "admob callback adViewDidReceiveAd home (no listener)"}));
}

}  // namespace
