// The main menu: its 2 s lock, the play zone's edges, the five buttons, the quit popup and the
// music.
#include "ShellFixture.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/MainScreen.hpp"
#include "shell/WebLinks.hpp"

namespace {

// Starts the app once per test but leaves entering the menu to the test, so that a test can set
// globals, volumes or host answers before the menu is created and reads them.
class MainScreenTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
    }
    // The menu as the splash opens it.
    void enterMenu() {
        // Drops what the launch has sent, so the list then holds only the calls of the menu's own
        // creation.
        analytics_->clearCalls();
        vel::Director::instance().replaceScene(MainScreen::createScene());
        // A replaced scene takes over on the next frame; without this step the lookup below would
        // still search the old scene.
        frames(1);
        menu = runningLayer<MainScreen>();
        ASSERT_NE(menu, nullptr);
        // Cleared last, so that the effect counts in the tests start at zero with the menu already
        // up.
        vel::Audio::instance().clearCalls();
    }
    // The menu's input lock is an action running on the background, so stepping until none is left
    // waits out a lock of any length: 2 s at the start, shorter ones after a button. It relies on
    // the background having no endless action.
    void unlock() {
        while (menu->background()->getNumberOfRunningActions() > 0) frames(1);
    }
    // A point of the menu layer (its buttons' space) in world space.
    vel::Vec2 onScreen(vel::Vec2 layerPoint) const { return menu->convertToWorldSpace(layerPoint); }
    // A node's position is in its parent's space, so the parent converts it. This also works for
    // the quit buttons while the menu or the popup layer around them is scaled.
    vel::Vec2 centreOf(vel::Node* n) const {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    // Counts direct children of exactly the class Layer. The dimmer behind the popup is a
    // LayerColor and is not counted, so the result is the number of popup layers.
    int popupLayers() const {
        int n = 0;
        for (vel::Node* c : menu->getChildren()) {
            if (c->className() == "Layer") ++n;
        }
        return n;
    }

    // Not owned: the scene holds the layer. It is set by enterMenu and must not be used once
    // another screen has replaced the menu.
    MainScreen* menu = nullptr;
};

TEST_F(MainScreenTest, CreationSetsTheGlobalsAndSendsItsAnalytics) {
    // Both globals start with the opposite of what is expected. The offset has to go back to 0,
    // because level select plays its intro scroll only when no offset is remembered.
    ScrollLevelPosX = 300.0f;
    IscomeFromMS = false;
    enterMenu();
    EXPECT_TRUE(IscomeFromMS);
    EXPECT_EQ(ScrollLevelPosX, 0.0f);
    const auto calls = analytics_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "MainScreen"}));
    EXPECT_EQ(calls[1],
              (plat::AnalyticsCall{.op = "event",
                                   .name = "MainScreen",
                                   .params = {{"item_id", "id1"}, {"item_name", "MainScreen"}}}));
    EXPECT_FLOAT_EQ(menu->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(menu->background()->getScaleX(), 1.3f);
    EXPECT_TRUE(dispatchOn());
    EXPECT_TRUE(menu->isScheduled("action_broom"));
}

TEST_F(MainScreenTest, PictureSlidesIntoPlaceAndTheBroomSweepsEverySevenSeconds) {
    enterMenu();
    vel::Node* girl = d().findOneByPicture("mv_girl.png");
    vel::Node* broom = d().findOneByPicture("mv_broom_1.png");
    vel::Node* title = d().findOneByPicture("mv_title.png");
    ASSERT_TRUE(girl && broom && title);
    // The pieces start one screen width, 1024, away from their final places: the girl to the
    // right, the title above.
    EXPECT_EQ(girl->getPosition(), (vel::Vec2{854 + 1024, 83}));
    EXPECT_EQ(title->getPosition(), (vel::Vec2{481, 656 + 1024}));
    seconds(1.7);
    EXPECT_NEAR(girl->getPositionX(), 854.0f, 1e-3f);
    EXPECT_NEAR(broom->getPositionX(), 763.0f, 1e-3f);
    EXPECT_NEAR(title->getPositionY(), 656.0f, 1e-3f);
    // Both buttons are shifted left by 2.6 insets of 44, which is 114.4. They come to rest at 85 -
    // 114.4 = -29.4 and 120 - 114.4 = 5.6 in the layer's own coordinates.
    EXPECT_NEAR(menu->moreGamesButton()->getPositionX(), 85 - 2.6f * 44, 1e-3f);
    EXPECT_NEAR(menu->privacyButton()->getPositionX(), 120 - 2.6f * 44, 1e-3f);
    seconds(0.3);  // the play button rests between its pop-in and its stretches
    EXPECT_FLOAT_EQ(menu->playButton()->getScaleX(), 1.0f);

    // Two seconds have passed, so this stops at 7.45 s, shortly after the scheduled sweep began
    // and with the second broom picture showing. At 9.15 s the sweep is over and the first picture
    // is back.
    seconds(7.0 - 2.0 + 0.45);
    EXPECT_EQ(broom->pictureName(), "mv_broom_2.png");
    seconds(1.7);
    EXPECT_EQ(broom->pictureName(), "mv_broom_1.png");
    EXPECT_FLOAT_EQ(broom->getRotation(), 5.0f);
}

// Tap and key are both dropped at 1.9 s and not kept for later, as no popup is open afterwards. At
// 2.05 s the same key press works.
TEST_F(MainScreenTest, TapsAndTheBackKeyWaitTwoSeconds) {
    enterMenu();
    seconds(1.9);
    tap(centreOf(menu->playButton()));
    backKey();
    EXPECT_EQ(effectCount("particle 1.mp3"), 0);
    EXPECT_FALSE(menu->isQuitPopupOpen());
    EXPECT_TRUE(dispatchOn());
    seconds(0.15);
    backKey();
    EXPECT_TRUE(menu->isQuitPopupOpen());
}

// A tap position relative to the centre of the play button, in the menu layer's units, and whether
// it should start the game.
struct ZoneCase {
    float dx;
    float dy;
    bool play;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << "(" << c.dx << ", " << c.dy << ") from the centre, " << (c.play ? "plays" : "stays");
}

class PlayZone : public MainScreenTest, public ::testing::WithParamInterface<ZoneCase> {};

// All four edges at 100 belong to the zone and 101 is outside. The corner (-100, -100) is about
// 141 points from the centre and still plays, which rules out a circle.
TEST_P(PlayZone, IsASquareOf200AroundTheButton) {
    const ZoneCase c = GetParam();
    enterMenu();
    unlock();
    const vel::Vec2 centre = menu->playButton()->getPosition();
    // The offsets are applied in layer space and converted afterwards. The layer is scaled to 0.8
    // in x, so 100 points here cover only 80 on the screen.
    tap(onScreen({centre.x + c.dx, centre.y + c.dy}));
    EXPECT_EQ(effectCount("particle 1.mp3"), c.play ? 1 : 0);
    // Input goes off exactly when the tap plays, and the wait that follows is long enough for
    // level select to replace the menu.
    EXPECT_EQ(dispatchOn(), !c.play);
    seconds(0.45);
    EXPECT_EQ(runningLayer<LevelScreen>() != nullptr, c.play);
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayZone,
                         ::testing::Values(ZoneCase{0, 0, true}, ZoneCase{-100, 0, true},
                                           ZoneCase{-101, 0, false}, ZoneCase{0, -100, true},
                                           ZoneCase{0, -101, false}, ZoneCase{100, 0, true},
                                           ZoneCase{101, 0, false}, ZoneCase{0, 100, true},
                                           ZoneCase{0, 101, false}, ZoneCase{-100, -100, true}));

// The two areas overlap, so the order of the tests in the menu matters: play is asked first. The
// point is 2 points inside the share button's corner so that it surely belongs to both.
TEST_F(MainScreenTest, PlayWinsOverTheShareButtonInsideItsZone) {
    enterMenu();
    unlock();
    // The share button's top-right corner lies inside the play zone.
    const vel::Rect share = menu->shareButton()->getBoundingBox();
    tap(onScreen({share.maxX() - 2, share.maxY() - 2}));
    EXPECT_EQ(effectCount("particle 1.mp3"), 1);
    EXPECT_EQ(effectCount("bubble pop.mp3"), 0);
}

TEST_F(MainScreenTest, PlaySwitchesInputOffAndOpensLevelSelect) {
    enterMenu();
    unlock();
    tap(centreOf(menu->playButton()));
    EXPECT_FALSE(dispatchOn());
    // The broom's repeating timer is stopped with the tap, so no new sweep starts while the menu
    // waits to be replaced.
    EXPECT_FALSE(menu->isScheduled("action_broom"));
    // Neither press can arrive while the dispatcher is off, which keeps a second action from
    // starting in the gap before level select opens.
    tap(centreOf(menu->shareButton()));
    backKey();
    EXPECT_EQ(effectCount("bubble pop.mp3"), 0);
    EXPECT_FALSE(menu->isQuitPopupOpen());
    // The change falls between 0.35 s and 0.45 s after the tap. Creating level select switches
    // input on again, hence the last check.
    seconds(0.35);
    EXPECT_EQ(runningLayer<LevelScreen>(), nullptr);
    seconds(0.1);
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_TRUE(dispatchOn());
}

TEST_F(MainScreenTest, ShareHandsTheStoreLinkToTheHost) {
    host_->setAnswer("ShareGameLink", plat::HostAnswer::True);
    enterMenu();
    unlock();
    tap(centreOf(menu->shareButton()));
    EXPECT_EQ(effectCount("bubble pop.mp3"), 1);
    // The tap only plays its sound; the host is called once the bounce has ended, within 0.35 s.
    EXPECT_EQ(hostCalls("ShareGameLink"), 0);
    seconds(0.35);
    ASSERT_EQ(hostCalls("ShareGameLink"), 1);
    EXPECT_EQ(host_->calls().back().argument, webLinks().storePage);
    // The Java signature of a method that takes one string and returns nothing. It must match the
    // host's method exactly, or the lookup fails.
    EXPECT_EQ(host_->calls().back().signature, "(Ljava/lang/String;)V");
    // The 0.7 s lock.
    seconds(0.3);
    tap(centreOf(menu->shareButton()));
    EXPECT_EQ(effectCount("bubble pop.mp3"), 1);
}

// Unlike the other link buttons this one does not wait for a bounce, so the link is checked with
// no time passing after the tap.
TEST_F(MainScreenTest, RateOpensTheStorePageAtOnce) {
    enterMenu();
    unlock();
    tap(centreOf(menu->rateButton()));
    EXPECT_EQ(urls_, std::vector<std::string>{webLinks().storePage});
}

TEST_F(MainScreenTest, MoreGamesAndPrivacyOpenTheirPagesAfterTheBounce) {
    enterMenu();
    unlock();
    tap(centreOf(menu->moreGamesButton()));
    EXPECT_TRUE(urls_.empty());
    seconds(0.45);
    EXPECT_EQ(urls_, std::vector<std::string>{webLinks().developerPage});
    // The first button's lock must run out, or the privacy tap would be ignored. The recorded
    // links pile up, so the second check expects both in order.
    unlock();
    tap(centreOf(menu->privacyButton()));
    seconds(0.45);
    EXPECT_EQ(urls_, (std::vector<std::string>{webLinks().developerPage, webLinks().privacyPage}));
    EXPECT_EQ(effectCount("bubble pop.mp3"), 2);
}

TEST_F(MainScreenTest, QuitPopupOpensOnceAndOnlyItsButtonsAnswer) {
    enterMenu();
    unlock();
    backKey();
    ASSERT_TRUE(menu->isQuitPopupOpen());
    vel::Layer* popup = menu->quitPopupLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getChildren().size(), 3u);
    EXPECT_EQ(popupLayers(), 1);
    // A second key press with the popup open must neither build another popup nor replace the
    // first, so the layer pointer has to stay the same.
    backKey();
    EXPECT_EQ(menu->quitPopupLayer(), popup);
    seconds(0.45);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);

    // With the popup fully open, a tap on the play button behind it and one on an empty place must
    // both go nowhere.
    tap(centreOf(menu->playButton()));
    tap(onScreen({900, 700}));
    EXPECT_EQ(effectCount("particle 1.mp3"), 0);
    EXPECT_EQ(effectCount("click_btn.mp3"), 0);
    EXPECT_TRUE(dispatchOn());
}

TEST_F(MainScreenTest, SecondButtonClosesAndTheNextBackKeyBuildsAFreshPopup) {
    enterMenu();
    unlock();
    backKey();
    seconds(0.45);
    tap(centreOf(menu->quitButton(2)));
    EXPECT_EQ(effectCount("click_btn.mp3"), 1);
    // The popup counts as closed within 0.25 s, while its layer may still be shrinking. By 0.6 s
    // the layer is at scale 0 but still reachable, and the dimmer is gone.
    seconds(0.25);
    EXPECT_FALSE(menu->isQuitPopupOpen());
    seconds(0.35);
    EXPECT_FLOAT_EQ(menu->quitPopupLayer()->getScaleX(), 0.0f);
    int dimmers = 0;
    for (vel::Node* c : menu->getChildren()) dimmers += c->className() == "LayerColor";
    EXPECT_EQ(dimmers, 0);

    backKey();  // still inside the 0.8 s lock of the button press
    EXPECT_FALSE(menu->isQuitPopupOpen());
    unlock();
    backKey();
    EXPECT_TRUE(menu->isQuitPopupOpen());
    // One layer, not two: the shrunken one has to be removed when the next popup is built.
    EXPECT_EQ(popupLayers(), 1);
    EXPECT_EQ(hostCalls("QuitGame"), 0);
}

TEST_F(MainScreenTest, FirstButtonAsksTheHostToQuit) {
    host_->setAnswer("QuitGame", plat::HostAnswer::True);
    enterMenu();
    unlock();
    backKey();
    seconds(0.45);
    tap(centreOf(menu->quitButton(1)));
    seconds(0.25);
    ASSERT_EQ(hostCalls("QuitGame"), 1);
    // The host's integer argument is recorded as text, hence the quoted zero. The popup stays
    // open, since closing the game is left to the host.
    EXPECT_EQ(host_->calls().back().argument, "0");
    EXPECT_TRUE(menu->isQuitPopupOpen());
}

// The sound setting and the two volumes expected once the menu's music has started.
struct MusicCase {
    bool sound;
    float music;
    float effects;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << "sound " << (c.sound ? "on" : "off") << ", music " << c.music << ", effects "
        << c.effects;
}

class MenuMusic : public MainScreenTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MenuMusic, StartsAfterHalfASecond) {
    isBG_Sound = GetParam().sound;
    // Both volumes start at 0, so 0.3 and 1.0 can only come from the menu. With sound off they
    // must stay at 0.
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    vel::Audio::instance().setEffectsVolume(0.0f);
    enterMenu();
    seconds(0.45);
    EXPECT_FALSE(vel::Audio::instance().isBackgroundMusicPlaying());
    seconds(0.1);
    // The track is expected in both cases: with sound off the music is still started, just
    // silently, so it can be made audible later by raising the volume.
    EXPECT_EQ(vel::Audio::instance().currentMusic(), "MAIN SCREEN.mp3");
    EXPECT_EQ(musicVolume(), GetParam().music);
    EXPECT_EQ(effectsVolume(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(Sound, MenuMusic,
                         ::testing::Values(MusicCase{true, 0.3f, 1.0f},
                                           MusicCase{false, 0.0f, 0.0f}));

}  // namespace
