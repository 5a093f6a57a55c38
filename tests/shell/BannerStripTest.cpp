// The banner strip: the scene anchor, the replace/push/pop/first-scene rules, the banner-scale
// setter with its two log lines, the 1 s rescale, and host banner heights that are ignored.
#include <cmath>
#include <limits>

#include "ShellFixture.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "shell/BannerStrip.hpp"
#include "shell/NativeBridge.hpp"

namespace {

// Starts from the running splash scene with no banner, which is a stored scale of 1. The tests
// then change the stored scale, switch scenes and look at the vertical scale of the scenes
// involved.
class BannerStripTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
        splash = running();
        ASSERT_NE(splash, nullptr);
    }

    // A scene with one node at its bottom edge and one at its top edge.
    vel::Scene* sceneWithMarks() {
        // The marks sit on the edges of a 768 high scene, so their world positions show which edge
        // moves when the scene is scaled.
        vel::Scene* s = vel::Scene::create();
        bottom = vel::Node::create();
        bottom->setPosition({512, 0});
        s->addChild(bottom);
        top = vel::Node::create();
        top->setPosition({512, 768});
        s->addChild(top);
        return s;
    }

    // Writes the store directly and so bypasses the setter: nothing is logged and the running
    // scene is not rescaled.
    void setStoredScale(float s) { store().setFloat("AdScale", s); }

    vel::Scene* splash = nullptr;
    vel::Node* bottom = nullptr;
    vel::Node* top = nullptr;
};

TEST_F(BannerStripTest, ReplaceShowsTheNewSceneAtTheBannerScaleWithAFreeBand) {
    setStoredScale(0.9f);
    // The stored value alone does not change the splash, so it is shrunk by hand to look like a
    // scene under a banner.
    splash->setScaleY(0.9f);
    vel::Scene* next = sceneWithMarks();
    vel::Director::instance().replaceScene(next);
    // Both scales change during the replace call itself, before a frame has run. The scene that
    // leaves goes back to full height.
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    EXPECT_EQ(next->getScaleY(), 0.9f);
    EXPECT_EQ(next->getAnchorPoint(), (vel::Vec2{0.5f, 1.0f}));

    frames(1);
    ASSERT_EQ(running(), next);
    // With the anchor at the top centre only the bottom edge moves: it rises by (1 - 0.9) x 768 =
    // 76.8, which is the free band, while the top stays at 768.
    EXPECT_NEAR(bottom->convertToWorldSpace({0, 0}).y, 0.1f * 768.0f, 1e-3f);
    EXPECT_NEAR(top->convertToWorldSpace({0, 0}).y, 768.0f, 1e-3f);
    EXPECT_NEAR(bottom->convertToWorldSpace({0, 0}).x, 512.0f, 1e-3f);
}

// The odd scales are markers that show which scenes a switch touches. A replace resets the scene
// that leaves and a pop resets both scenes, while a scene entering by replace or push keeps its
// own value.
TEST_F(BannerStripTest, WithoutABannerSwitchesOnlySetScalesToOne) {
    splash->setScaleY(0.7f);
    vel::Scene* next = vel::Scene::create();
    next->setScaleY(0.6f);
    vel::Director::instance().replaceScene(next);
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    EXPECT_EQ(next->getScaleY(), 0.6f);
    frames(1);

    vel::Scene* sub = vel::Scene::create();
    sub->setScaleY(0.5f);
    vel::Director::instance().pushScene(sub);
    EXPECT_EQ(sub->getScaleY(), 0.5f);
    EXPECT_EQ(next->getScaleY(), 0.6f);
    frames(1);
    vel::Director::instance().popScene();
    EXPECT_EQ(sub->getScaleY(), 1.0f);
    EXPECT_EQ(next->getScaleY(), 1.0f);
}

// The rules read the stored scale at the moment of each switch. A covered scene can therefore hold
// an outdated scale until the pop that uncovers it.
TEST_F(BannerStripTest, PushAndPopFollowTheBannerAsItIsWhenTheyHappen) {
    setStoredScale(0.9f);
    vel::Scene* hub = vel::Scene::create();
    vel::Director::instance().replaceScene(hub);
    frames(1);
    ASSERT_EQ(hub->getScaleY(), 0.9f);

    // The covered scene keeps its scale; the sub-scene enters at the banner scale.
    vel::Scene* sub = vel::Scene::create();
    vel::Director::instance().pushScene(sub);
    EXPECT_EQ(sub->getScaleY(), 0.9f);
    EXPECT_EQ(sub->getAnchorPoint(), (vel::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(hub->getScaleY(), 0.9f);
    frames(1);

    // The banner goes while the hub is covered: popping brings it back at full height.
    setStoredScale(1.0f);
    vel::Director::instance().popScene();
    EXPECT_EQ(sub->getScaleY(), 1.0f);
    EXPECT_EQ(hub->getScaleY(), 1.0f);
    frames(1);

    // And a banner that came while covered is applied on the pop.
    vel::Scene* sub2 = vel::Scene::create();
    vel::Director::instance().pushScene(sub2);
    EXPECT_EQ(sub2->getScaleY(), 1.0f);
    frames(1);
    setStoredScale(0.85f);
    vel::Director::instance().popScene();
    EXPECT_EQ(sub2->getScaleY(), 1.0f);
    EXPECT_EQ(hub->getScaleY(), 0.85f);
}

TEST_F(BannerStripTest, ReplaceWithTheSceneAlreadyWaitingSkipsTheEnteringStep) {
    setStoredScale(0.9f);
    vel::Scene* next = vel::Scene::create();
    vel::Director& director = vel::Director::instance();
    director.replaceScene(next);
    ASSERT_EQ(next->getScaleY(), 0.9f);
    // The values 0.5, 0.8 and 0.3 differ so the steps can be told apart: had the entering step run
    // again, next would be at 0.8. The leaving step does run and puts the splash back to 1.
    next->setScaleY(0.5f);
    setStoredScale(0.8f);
    splash->setScaleY(0.3f);
    director.replaceScene(next);  // refused: it is already the scene to enter
    EXPECT_EQ(next->getScaleY(), 0.5f);
    EXPECT_EQ(splash->getScaleY(), 1.0f);
}

TEST_F(BannerStripTest, ScaleSetterStoresLogsAndRescalesOverOneSecond) {
    clearLogs();
    const auto flushes = store().flushCount();
    // The second argument is the number printed at the end of the log line. The first log line is
    // written with the scale from before the change.
    NativeBridge::getInstance()->GameAdsScaleSet(0.9f, 1);
    EXPECT_EQ(store().getFloat("AdScale"), 0.9f);
    EXPECT_EQ(store().flushCount(), flushes + 1);
    ASSERT_EQ(logTexts().size(), 2u);
    EXPECT_EQ(logTexts()[0], "Cur View Scale 1.000000");
    EXPECT_EQ(logTexts()[1], "set View Scale 0.900000 = 1");

    // Frame 30 lies inside the one second action, so the scale is between its ends; by frame 62
    // the action is over.
    frames(30);
    EXPECT_GT(splash->getScaleY(), 0.9f);
    EXPECT_LT(splash->getScaleY(), 1.0f);
    frames(32);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(splash->getScaleX(), 1.0f);

    // Every scene that enters afterwards starts at the banner scale.
    vel::Scene* next = vel::Scene::create();
    vel::Director::instance().replaceScene(next);
    EXPECT_EQ(next->getScaleY(), 0.9f);
}

TEST_F(BannerStripTest, TheSameScaleAgainOnlyLogsTheCurrentScale) {
    NativeBridge::getInstance()->GameAdsScaleSet(0.9f, 2);
    // The first rescale has to finish here, otherwise its action would still be counted at the end
    // of the test.
    frames(70);
    clearLogs();
    const auto flushes = store().flushCount();
    NativeBridge::getInstance()->GameAdsScaleSet(0.9f, 1);
    ASSERT_EQ(logTexts().size(), 1u);
    EXPECT_EQ(logTexts()[0], "Cur View Scale 0.900000");
    // An unchanged scale is neither saved again nor animated.
    EXPECT_EQ(store().flushCount(), flushes);
    EXPECT_EQ(splash->getNumberOfRunningActions(), 0u);
}

TEST_F(BannerStripTest, RescaleWithNoSceneRunningWaitsForTheNextSwitch) {
    // After the reset there is no running scene to animate. The strip is installed again so that
    // its rules apply to the scene started below.
    vel::Director::instance().reset();
    installBannerStrip();
    NativeBridge::getInstance()->GameAdsScaleSet(0.8f, 2);
    EXPECT_EQ(store().getFloat("AdScale"), 0.8f);
    vel::Scene* first = vel::Scene::create();
    vel::Director::instance().runWithScene(first);
    EXPECT_EQ(first->getScaleY(), 0.8f);
}

TEST_F(BannerStripTest, HostBannerHeightBecomesTheScaleOnTheNextFrame) {
    // The scale comes from the screen size in pixels: 1 - 100 / 1080 = 0.9074.
    CurscreenSize = {1920, 1080};
    plat::callNative("bannerAdScaleGet", 100.0f);
    // The call from the host only queues the work; the stored scale changes when the next frame
    // runs it.
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    frames(1);
    EXPECT_NEAR(store().getFloat("AdScale"), 0.9074f, 1e-4f);
    EXPECT_EQ(logTexts("set View Scale").size(), 1u);
    EXPECT_NE(logTexts("set View Scale")[0].find(" = 2"), std::string::npos);
}

class BadBannerHeight : public BannerStripTest, public ::testing::WithParamInterface<float> {};

// Starts from a real banner scale of 0.9, so a bad height that reset the scale to 1 would be
// noticed as well.
TEST_P(BadBannerHeight, IsLoggedAndTheStoredScaleStays) {
    NativeBridge::getInstance()->GameAdsScaleSet(0.9f, 2);
    frames(70);
    clearLogs();
    plat::callNative("bannerAdScaleGet", GetParam());
    frames(1);
    EXPECT_EQ(store().getFloat("AdScale"), 0.9f);
    EXPECT_TRUE(logTexts("set View Scale").empty());
    // Not even the setter's first log line appears, so the height is rejected before the setter is
    // reached.
    EXPECT_TRUE(logTexts("Cur View Scale").empty());
    EXPECT_EQ(logTexts("banner height").size(), 1u);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.9f);
}

// Heights of zero or less are no banner, and one that fills a 768 high screen leaves a scale of 0
// or below. NaN is listed because each ordered comparison with it is false, so a simple range test
// can let it slip through.
INSTANTIATE_TEST_SUITE_P(Heights, BadBannerHeight,
                         ::testing::Values(0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN(),
                                           768.0f, 1000.0f,
                                           std::numeric_limits<float>::infinity()));

TEST_F(BannerStripTest, HostBannerFailureRestoresFullHeightOnlyWhenShrunk) {
    auto flushes = store().flushCount();
    plat::callNative("bannerAdScaleFaild");
    frames(1);
    // At full height there is nothing to undo: no write and no action.
    EXPECT_EQ(store().flushCount(), flushes);
    EXPECT_EQ(splash->getNumberOfRunningActions(), 0u);

    NativeBridge::getInstance()->GameAdsScaleSet(0.875f, 1);
    frames(70);
    ASSERT_FLOAT_EQ(splash->getScaleY(), 0.875f);
    flushes = store().flushCount();
    // From 0.875 the same call saves a scale of 1 with one flush and animates the scene back over
    // the following second.
    plat::callNative("bannerAdScaleFaild");
    frames(1);
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(store().flushCount(), flushes + 1);
    frames(62);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 1.0f);
}

}  // namespace
