// The game session the window runs on, without a window: the host's quit, trips to the
// background, a resized frame, and the banner the desktop ad plug-in reports.
#include "Game.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "ProgramHelpers.hpp"
#include "SceneQuery.hpp"
#include "Script.hpp"
#include "ScriptRunner.hpp"
#include "shell/Globals.hpp"
#include "platform/Trace.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace {

// A fixed start time keeps runs repeatable, whatever the machine's clock says.
app::GameConfig headless() {
    app::GameConfig c;
    c.simulatedEpoch = 1767225600;
    return c;
}

// Taps the centre of the first node showing `picture`. A failed ASSERT here leaves only this
// helper, so the calling test goes on to its own checks.
void tapNode(app::Game& game, const std::string& picture) {
    const auto nodes = app::nodesShowing(game.runningScene(), picture);
    ASSERT_FALSE(nodes.empty()) << picture;
    const vel::Vec2 at = app::worldCentre(nodes.front());
    game.finger(app::FingerPhase::Began, at);
    // A frame runs between press and release, so the game meets them as two separate moments.
    game.frame();
    game.finger(app::FingerPhase::Ended, at);
    game.frame();
}

TEST(Game, TheQuitPopupsConfirmAsksTheHostToQuit) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    // At 60 frames a second this is 7 s, enough for the 4.1 s splash and for the menu to settle.
    game.frames(7 * 60);
    EXPECT_EQ(game.quitRequests(), 0);
    game.back();
    // The popup needs 0.4 s to grow to full size, and its buttons can't be hit properly before
    // that.
    game.frames(60);
    tapNode(game, "QuitPopupBtn_1.png");
    // The quit request comes only after the button's 0.2 s bounce, so the count is read a second
    // later.
    game.frames(60);
    // The window ends when this turns non-zero.
    EXPECT_EQ(game.quitRequests(), 1);
}

TEST(Game, FocusLossSendsTheAppToTheBackgroundAndBack) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    vel::Audio& audio = vel::Audio::instance();
    // Regaining focus that was never lost changes nothing.
    game.setForeground(true);
    EXPECT_TRUE(vel::Director::instance().isAnimationRunning());
    game.setForeground(false);
    EXPECT_FALSE(vel::Director::instance().isAnimationRunning());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    // Frames asked for in the background must not run, so the count has to stand still.
    const auto frozen = game.frameCount();
    game.frames(30);
    EXPECT_EQ(game.frameCount(), frozen);
    game.setForeground(true);
    EXPECT_TRUE(vel::Director::instance().isAnimationRunning());
    // The volumes return to 0.3 and 1, the levels SoundOn sets when the player has not muted the
    // sound.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST(Game, AResizedFrameKeepsTheDesignFrameAndItsTouches) {
    apptest::Workspace ws;
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(7 * 60);
    // The shape differs from 1024 by 768 on purpose: x shrinks by 0.5 and y by about 0.39, so
    // mixing up the two factors would miss the button.
    game.resize(512, 300);
    ASSERT_TRUE(game.screenshot(ws.path("small.png")));
    const apptest::Png shot = apptest::readPng(ws.path("small.png"));
    EXPECT_EQ(shot.width, 512);
    EXPECT_EQ(shot.height, 300);
    // Layout code works in design units, so the window's new size must not reach it.
    EXPECT_EQ(vel::Director::instance().getWinSize(), (vel::Size{1024, 768}));
    // A finger on the resized frame, in its pixels, still finds the play button.
    const auto nodes = app::nodesShowing(game.runningScene(), "Mainscreen_playbtn.png");
    ASSERT_FALSE(nodes.empty());
    const vel::Vec2 at = app::worldCentre(nodes.front());
    const float px = at.x * 512.0f / 1024.0f;
    // World y grows upwards and pixel y downwards, hence the flip. The world point (512, 384)
    // becomes pixel (256, 150), the middle of the small frame.
    const float py = (768.0f - at.y) * 300.0f / 768.0f;
    game.fingerPixels(app::FingerPhase::Began, px, py);
    game.frame();
    game.fingerPixels(app::FingerPhase::Ended, px, py);
    game.frames(120);
    EXPECT_EQ(game.sceneName(), "LevelScreen");
}

TEST(Game, ABannerHeightMakesTheBannerArriveAndTheStripShrinkTheScene) {
    app::GameConfig c = headless();
    c.bannerHeight = 96;
    app::Game game(c);
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    // A banner 96 high leaves (768 - 96) / 768 = 0.875 of the design height.
    EXPECT_NEAR(vel::Store::instance().getFloat("AdScale"), 0.875f, 1e-5);
    game.frames(2 * 60);
    // The stored scale is checked first; the running scene gets two more seconds to take it on,
    // and a looser tolerance.
    EXPECT_NEAR(game.runningScene()->getScaleY(), 0.875f, 1e-3);
}

TEST(Game, ScenesAreTracedFromTheFirstOne) {
    app::Game game(headless());
    std::vector<std::string> seen;
    // Set before launch, or the splash scene would be missed.
    game.setSceneObserver([&](const std::string& name) { seen.push_back(name); });
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    const auto& lines = plat::Trace::instance().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "scene run SplashScreen");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "scene replace MainScreen"), lines.end());
    // The exact list also rules out a scene reported twice or an extra one in between.
    EXPECT_EQ(seen, (std::vector<std::string>{"SplashScreen", "MainScreen"}));
}

TEST(Game, StartLevelOpensTheLaundrysFirstPassAsLevelSelectDoes) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    // As the first pass's next button leaves it: a laundry made now would be the second pass.
    ClothMode = 1;
    std::ostringstream out;
    std::ostringstream err;
    app::ScriptRunner runner(game, "play.txt", out, err);
    // An empty result means the command ran without an error.
    ASSERT_EQ(runner.execute(app::cmd::StartLevel{7}), std::nullopt) << err.str();
    game.frames(60);
    EXPECT_EQ(game.sceneName(), "Phase_5");
    // The command must put ClothMode back to 0 itself, since the test left it at 1.
    EXPECT_EQ(ClothMode, 0);
    EXPECT_EQ(WhichLevel, 7);
    // The coloured clothes' basket, not the white ones'.
    EXPECT_FALSE(app::nodesShowing(game.runningScene(), "ph5_bluebasket_1.png").empty());
    // Checking that the other basket is absent catches a scene built for the second pass even if
    // the counters look right.
    EXPECT_TRUE(app::nodesShowing(game.runningScene(), "ph5_pinkbasket_1.png").empty());
}

}  // namespace
