// From launch to a level through the real touch path: splash, main menu, play, level select's
// overlay and intro scroll, and a tap on level 1.
#include "LevelScreenFixture.hpp"
#include "shell/MainScreen.hpp"

namespace {

class EndToEndTest : public LevelScreenFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();  // the launch is part of the test
    }
    template <class L>
    bool waitFor(double limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            if (runningLayer<L>()) return true;
            frames(1);
        }
        return runningLayer<L>() != nullptr;
    }
};

TEST_F(EndToEndTest, LaunchToALevelTap) {
    ASSERT_TRUE(launch({1920, 1080}));
    ASSERT_TRUE(waitFor<MainScreen>(4.2));
    MainScreen* menu = runningLayer<MainScreen>();
    seconds(2.05);
    const vel::Vec2 play = menu->convertToWorldSpace(menu->playButton()->getPosition());
    tap(play);
    EXPECT_FALSE(dispatchOn());
    ASSERT_TRUE(waitFor<LevelScreen>(0.5));
    screen = runningLayer<LevelScreen>();
    EXPECT_TRUE(IscomeFromMS);

    // The overlay goes after 3 s (no interstitial from the menu); the intro scroll ends at 8 s.
    seconds(8.1);
    EXPECT_FALSE(isLoading);
    EXPECT_FALSE(IscomeFromMS);
    ASSERT_EQ(screen->scrollView()->getContentOffset().x, 0.0f);
    EXPECT_EQ(hostCalls("NetworkisConnected"), 0);

    tap(LevelScreen::levelPoint(1));
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(ScrollLevelPosX, 1.0f);
    EXPECT_FALSE(dispatchOn());
    seconds(0.65);
    EXPECT_EQ(runningLayer<LevelScreen>(), screen);
    EXPECT_TRUE(screen->isScheduled("OpenLevels"));
    seconds(0.1);
    expectLevelOpened(1);
}

}  // namespace
