// The in-level menu panel inside a stand-in level: its input lock, hit order, gear, home, sound
// and next buttons, its folding positions and its pulses.
#include "ShellFixture.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/SettingPanel.hpp"

namespace {

// Builds the smallest level a panel can live in: a bare layer in its own scene, with the panel as
// its child. The panel acts on its parent, so tests can look at the level for the delay it starts
// there.
class SettingPanelTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
        level = vel::Layer::create();
        vel::Scene* scene = vel::Scene::create();
        scene->addChild(level);
        // Switched off on purpose, as it is when a level opens, so that CreationLayoutAndDispatch
        // can see that creating the panel switches it on again.
        vel::Director::instance().getEventDispatcher().setEnabled(false);
        panel = SettingPanel::create();
        level->addChild(panel, 20);
        vel::Director::instance().replaceScene(scene);
        frames(1);
        vel::Audio::instance().clearCalls();
    }

    // Past the panel's 1.5 s start lock (or a 1.2 s lock after a hit).
    void unlock() {
        while (panel->guardNode()->getNumberOfRunningActions() > 0) frames(1);
    }
    // Each accepted hit plays this sound once, so the count tells hits from ignored taps.
    int pops() const { return effectCount("bubble pop.mp3"); }

    vel::Layer* level = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, CreationLayoutAndDispatch) {
    EXPECT_TRUE(dispatchOn());
    EXPECT_EQ(panel->gearButton()->getPosition(), (vel::Vec2{65, 700}));
    EXPECT_EQ(panel->gearButton()->getScaleX(), 1.0f);
    EXPECT_EQ(panel->gearButton()->getLocalZOrder(), 5);
    EXPECT_EQ(panel->homeButton()->getScaleX(), 0.0f);
    EXPECT_EQ(panel->homeButton()->getLocalZOrder(), 2);
    EXPECT_EQ(panel->soundButton()->getLocalZOrder(), 3);
    EXPECT_EQ(panel->soundButton()->pictureName(), "SettingItem3.png");
    // The next button waits at x = 5 * 44 + 965 = 1185 with scale 0, so it shows nothing until the
    // level enables it.
    EXPECT_EQ(panel->nextButton()->getPosition(), (vel::Vec2{5 * 44 + 965, 700}));
    EXPECT_EQ(panel->nextButton()->getScaleX(), 0.0f);
    EXPECT_EQ(panel->nextButton()->getLocalZOrder(), 10);
    EXPECT_EQ(panel->gearButton()->getOpacity(), 255);
}

// The gear keeps its open or folded state in its own opacity: 255 is folded, 254 is open, a
// difference the eye cannot see. A tap flips it, so an unchanged value means the tap was refused.
TEST_F(SettingPanelTest, LockedForTheFirstSecondAndAHalfAndAfterEveryHit) {
    seconds(1.4);
    tap({65, 700});
    EXPECT_EQ(pops(), 0);
    EXPECT_EQ(panel->gearButton()->getOpacity(), 255);

    seconds(0.15);
    tap({65, 700});
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(panel->gearButton()->getOpacity(), 254);

    // The lock after a hit is 1.2 s: a tap 1.1 s later is dropped, one at 1.25 s counts. The
    // dropped tap must not start the lock afresh, or the last one would fail too.
    seconds(1.1);
    tap({65, 700});
    EXPECT_EQ(pops(), 1);
    seconds(0.15);
    tap({65, 700});
    EXPECT_EQ(pops(), 2);
    EXPECT_EQ(panel->gearButton()->getOpacity(), 255);
}

// The level's popup flag is read at the time of the tap. The refused tap starts no lock, so the
// next one works at once when the flag is cleared.
TEST_F(SettingPanelTest, LevelPopupBlocksThePanel) {
    unlock();
    isPlayAreaPopupOpen = true;
    tap({65, 700});
    EXPECT_EQ(pops(), 0);
    isPlayAreaPopupOpen = false;
    tap({65, 700});
    EXPECT_EQ(pops(), 1);
}

TEST_F(SettingPanelTest, GearIsTestedBeforeTheButtonsUnderIt) {
    unlock();
    // Folded buttons sit under the gear at scale 0. Giving home its full size makes the point hit
    // both, so the result depends on the order of the tests alone.
    panel->homeButton()->setScale(1.0f);  // home unfolded in place, right under the gear
    ASSERT_TRUE(panel->homeButton()->getBoundingBox().containsPoint({65, 700}));
    tap({65, 700});
    EXPECT_EQ(panel->gearButton()->getOpacity(), 254);
    frames(2);
    // Home would have replaced the level with level select at once: the stand-in level still runs.
    EXPECT_EQ(running()->getChildren().front(), level);
    EXPECT_EQ(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(pops(), 1);
}

TEST_F(SettingPanelTest, MissesChangeNothing) {
    unlock();
    tap({400, 400});
    EXPECT_EQ(pops(), 0);
    // A miss starts no lock, so a stray touch does not delay the next real one.
    EXPECT_EQ(panel->guardNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(SettingPanelTest, OpenAndClosePositionsFollowTheGearWidth) {
    // The distances are multiples of the gear's width of 80: home moves 1.15 * 80 = 92 to x 157,
    // sound 2.3 * 80 = 184 to x 249. Other tests tap at these two positions.
    const float w = panel->gearButton()->getBoundingBox().size.width;
    ASSERT_EQ(w, 80.0f);
    panel->OpenSettingPanel();
    seconds(0.55);
    EXPECT_NEAR(panel->homeButton()->getPositionX(), 65 + 1.15f * w, 1e-3f);
    EXPECT_NEAR(panel->soundButton()->getPositionX(), 65 + 2.3f * w, 1e-3f);
    EXPECT_EQ(panel->homeButton()->getPositionY(), 700.0f);
    EXPECT_FLOAT_EQ(panel->homeButton()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(panel->soundButton()->getScaleX(), 1.0f);

    panel->CloseSettingPanel();
    seconds(0.55);
    EXPECT_EQ(panel->homeButton()->getPosition(), (vel::Vec2{65, 700}));
    EXPECT_EQ(panel->soundButton()->getPosition(), (vel::Vec2{65, 700}));
    EXPECT_EQ(panel->homeButton()->getScaleX(), 0.0f);
    EXPECT_EQ(panel->soundButton()->getScaleX(), 0.0f);
}

// The gear decides by its opacity and not by where the buttons are. OpenSettingPanel leaves the
// opacity at 255, so the panel is open while the gear still counts it as folded, and one tap is
// spent on catching up.
TEST_F(SettingPanelTest, OpenedByTheLevelTheFirstGearTapOnlyMarksIt) {
    unlock();
    panel->OpenSettingPanel();
    seconds(0.6);
    tap({65, 700});  // opacity 255 -> 254, opens again: no visible change
    seconds(0.6);
    EXPECT_NEAR(panel->homeButton()->getPositionX(), 157.0f, 1e-3f);
    unlock();
    tap({65, 700});  // 254 -> 255: folds
    seconds(0.6);
    EXPECT_EQ(panel->homeButton()->getScaleX(), 0.0f);
}

// Hiding changes only what is drawn; the hit tests do not ask for visibility. The gear tap unfolds
// the hidden row, and the sound button then answers at x 249. The next button is left out of the
// hiding.
TEST_F(SettingPanelTest, HiddenButtonsStillTakeTaps) {
    unlock();
    panel->HideSettingPanel();
    EXPECT_FALSE(panel->gearButton()->isVisible());
    EXPECT_FALSE(panel->soundButton()->isVisible());
    EXPECT_TRUE(panel->nextButton()->isVisible());
    tap({65, 700});
    EXPECT_EQ(pops(), 1);
    seconds(0.6);
    unlock();
    tap({249, 700});
    EXPECT_FALSE(isBG_Sound);
    panel->ShowSettingPanel();
    EXPECT_TRUE(panel->homeButton()->isVisible());
}

TEST_F(SettingPanelTest, SoundButtonSwitchesBothVolumesAndItsPicture) {
    unlock();
    tap({65, 700});
    seconds(0.6);
    unlock();
    tap({249, 700});
    EXPECT_FALSE(isBG_Sound);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    EXPECT_EQ(panel->soundButton()->pictureName(), "SettingItem4.png");

    // The next level's panel shows the same setting.
    SettingPanel* later = SettingPanel::create();
    EXPECT_EQ(later->soundButton()->pictureName(), "SettingItem4.png");

    // The lock started by the first tap on the sound button has to run out before the second one
    // can count.
    unlock();
    tap({249, 700});
    EXPECT_TRUE(isBG_Sound);
    EXPECT_EQ(musicVolume(), 0.3f);
    EXPECT_EQ(effectsVolume(), 1.0f);
    EXPECT_EQ(panel->soundButton()->pictureName(), "SettingItem3.png");
}

TEST_F(SettingPanelTest, HomeReplacesTheLevelWithLevelSelectOnTheNextFrame) {
    unlock();
    tap({65, 700});
    seconds(0.6);
    unlock();
    tap({157, 700});
    EXPECT_EQ(pops(), 2);
    // The delay is put on the level, but the change of scene does not wait for it: one frame later
    // level select is running, with no fade.
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u);  // the 1.3 s delay on the level
    EXPECT_TRUE(dispatchOn());
    frames(1);
    ASSERT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(dynamic_cast<vel::TransitionFade*>(running()), nullptr);
}

// Replacing only the top scene would leave the hub below level select, alive and never shown. A
// stack of one scene proves that home clears everything underneath.
TEST_F(SettingPanelTest, HomeInsideAPushedSceneLeavesNoSceneUnderLevelSelect) {
    // The panel's level is the hub; a sub-scene with a panel of its own is pushed over it.
    vel::Layer* sub = vel::Layer::create();
    vel::Scene* subScene = vel::Scene::create();
    subScene->addChild(sub);
    SettingPanel* subPanel = SettingPanel::create();
    sub->addChild(subPanel, 20);
    vel::Director::instance().pushScene(subScene);
    frames(1);
    while (subPanel->guardNode()->getNumberOfRunningActions() > 0) frames(1);
    tap({65, 700});
    seconds(0.6);
    while (subPanel->guardNode()->getNumberOfRunningActions() > 0) frames(1);
    tap({157, 700});
    frames(1);
    ASSERT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(vel::Director::instance().getSceneStack().size(), 1u) << "the hub went too";
}

TEST_F(SettingPanelTest, NextAddsOneToClothModeWhereTheLevelShowsIt) {
    // The bedroom's placement: x scale 0.8 and shifted left by 2.1 insets.
    panel->setScaleX(0.8f);
    panel->setPositionX(static_cast<float>(-2.1 * 44));
    unlock();
    panel->EnableNextButton();
    // Enabling brings the button from scale 0 to its full size, without which its area would be
    // empty and the tap below would miss.
    EXPECT_EQ(panel->nextButton()->getScaleX(), 1.0f);
    ClothMode = 0;
    // The layer scales around its middle at 512, so the button at 1185 shows at 512 + 673 * 0.8 -
    // 92.4 = 958.
    tap({958, 700});
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(ClothMode, 1);
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u);
    // Until the laundry level is built in, nothing opens and that is logged.
    const bool laundryBuilt = logTexts("the laundry level is not built yet").empty();
    frames(1);
    // Written to hold in both builds: the scene must change exactly when no message about the
    // laundry level was logged.
    EXPECT_EQ(running()->getChildren().front() != level, laundryBuilt);
}

TEST_F(SettingPanelTest, GearShowsWhereTheLevelPlacesThePanel) {
    panel->setScaleX(0.8f);
    panel->setPositionX(static_cast<float>(-2.1 * 44));
    unlock();
    // From the gear's own x of 65: 512 - 447 * 0.8 = 154.4, less the shift of 92.4, gives 62. The
    // hit test has to follow the panel's scale and shift.
    tap({62, 700});  // the gear shows at x 62
    EXPECT_EQ(panel->gearButton()->getOpacity(), 254);
}

TEST_F(SettingPanelTest, PulsesRunForEverAroundTheDesignScale) {
    // The next button must be enabled first, since it starts at scale 0. HighLightButton then sets
    // the home button pulsing as well.
    panel->EnableNextButton();
    panel->HighLightButton();
    // One pulse takes a second: down to 0.9 at the half and back to 1.0 at the end. The long wait
    // after it shows that the action repeats and does not run out.
    seconds(0.5);
    EXPECT_NEAR(panel->nextButton()->getScaleX(), 0.9f, 1e-4f);
    EXPECT_NEAR(panel->homeButton()->getScaleX(), 0.9f, 1e-4f);
    seconds(0.5);
    EXPECT_NEAR(panel->nextButton()->getScaleX(), 1.0f, 1e-4f);
    seconds(30);
    EXPECT_GT(panel->nextButton()->getNumberOfRunningActions(), 0u);
}

// Waiting out the lock first makes sure that it is not the lock that stops the key. The same level
// must still be in front two frames later, with no button sound.
TEST_F(SettingPanelTest, BackKeyDoesNothingInALevel) {
    unlock();
    backKey();
    frames(2);
    EXPECT_EQ(pops(), 0);
    EXPECT_EQ(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(running()->getChildren().front(), level);
}

}  // namespace
