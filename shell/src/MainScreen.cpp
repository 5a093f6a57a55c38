/*
 * Runs the main menu: animated scenery, buttons that open level select or web pages, and a quit
 * popup on the back key. init builds the picture first and then the buttons, since the star takes
 * its place from the play button. bg_ doubles as the input lock: while it has running actions,
 * presses and the back key are ignored, so handlers give it a delay to block repeats. Leaving for
 * level select also stops the timers. Two globals set here tell level select how to start.
 */
#include "shell/MainScreen.hpp"

#include <cstdint>

#include "ScreenParts.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/NativeBridge.hpp"
#include "shell/NodeTable.hpp"
#include "shell/SceneSetup.hpp"
#include "shell/WebLinks.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Random.hpp"

namespace act = vel::act;
using layout::byUniform;

namespace {

// The game's "endless" repeat count.
constexpr std::uint32_t kEndless = 4294967295u;

// The girl stands on her feet; the broom turns about its grip.
constexpr layout::NodeLook kGirlAnchor = layout::anchoredAt({0.4f, 0.0f});
constexpr layout::NodeLook kBroomAnchor = layout::anchoredAt({0.88f, 0.69f});

}  // namespace

vel::Scene* MainScreen::createScene() {
    return screen::sceneWith<MainScreen>();
}

MainScreen* MainScreen::create() {
    return vel::make<MainScreen>();
}

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
    if (!vel::Layer::init()) return false;
    // With this flag set, level select treats the visit as coming from the menu and shows no
    // interstitial. The zero position makes its map start with the opening glide.
    IscomeFromMS = true;
    ScrollLevelPosX = 0.0f;

    screen::enter("MainScreen", "MainScreen", "id1");

    buildPicture();
    buildButtons();

    const float d = layout::designScale();
    star_ = vel::ParticleSystem::create("effect_wancheng_star4.plist");
    star_->setScale(d);
    star_->setPosition(play_->getPosition());
    addChild(star_, 200);
    // The star burst stays stopped until the play button restarts it.
    star_->stopSystem();

    scheduleOnce([this](float) { LoadBgMusic(); }, 0.5f, "LoadBgMusic");

    // The layer's 0.8 narrows all its children. The background's 1.3 makes up for it: 0.8 times
    // 1.3 is 1.04 of the texture's width.
    if (isIphone5) {
        setScaleX(0.8f);
        bg_->setScaleX(1.3f);
    }

    screen::addBottomBand(this);

    screen::listenToTouches(this);
    screen::listenToKeys(this);
    return true;
}

// Places the scenery and starts its motion. Several actions run on one node side by side, such as
// the girl's slide and her breathing, because one changes position and the other scale.
void MainScreen::buildPicture() {
    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float inset = 2.6f * static_cast<float>(I5_Width);
    // The girl, the broom and the title wait 1024 beside their rest places.
    // clang-format off
    const layout::NodeRow rows[] = {
        {&bg_, this, "mainscreen_Bg.png", {512, 384}},
        {&boat1_, this, "LS_Boat_1.png", {1500, 384}},
        {&boat2_, this, "LS_Boat_2.png", {-2000, 517}},
        {&house_, this, "mv_house.png", {497, 451}, layout::byWindow()},
        {&girl_, this, "mv_girl.png", {854 + 1024, 83}, byUniform(), 0, kGirlAnchor},
        {&dirt1_, this, "mv_dirt.png", {665, 87}},
        {&dirt2_, this, "mv_dirt.png", {730, 94}},
        {&broom_, this, "mv_broom_1.png", {763 + 1024, 320}, byUniform(), 0, kBroomAnchor},
        {&title_, this, "mv_title.png", {481, 656 + 1024}},
    };
    // clang-format on
    layout::addNodes(rows);

    // Blocks input for 2 seconds, until the entrances are over: the title arrives after 1.6
    // seconds and the last round button settles after 2.
    bg_->runAction(act::delay(2.0f));
    const vel::Vec2 p1 = boat1_->getPosition();
    // The boat sails 1500 to the left in 32 seconds, then jumps back to its start plus the inset.
    // The target is absolute, so each round ends at the same spot although later rounds begin
    // farther right.
    boat1_->runAction(
        act::sequence(act::delay(1.0f),
                      act::repeat(act::sequence(act::moveTo(32.0f, {p1.x - 1500.0f, p1.y + 40.0f}),
                                                act::place({p1.x + inset, p1.y})),
                                  kEndless)));
    const vel::Vec2 p2 = boat2_->getPosition();
    // The second boat sails the other way and jumps back to exactly where it began.
    boat2_->runAction(act::sequence(
        act::delay(1.3f),
        act::repeat(
            act::sequence(act::moveTo(33.0f, {p2.x + 2000.0f, p2.y + 10.0f}), act::place(p2)),
            kEndless)));

    girl_->runAction(act::repeat(
        act::sequence(act::scaleTo(1.5f, sx, 1.01f * sy), act::scaleTo(1.5f, sx, sy)), kEndless));
    vel::Sprite* girl = girl_;
    // Both times are drawn once, when the screen is built, so the blinking keeps one rhythm until
    // the screen is gone.
    const float blink = 0.2f + 0.1f * vel::rand01();
    const float rest = 1.0f + vel::rand01();
    // The move of -1024 cancels the 1024 added to the start position: at scale 1 the girl goes
    // from x 1878 to 854. Blinking begins only after she has arrived.
    girl_->runAction(act::sequence(
        act::delay(1.0f), act::easeOut(act::moveBy(0.5f, {-1024.0f, 0.0f}), 0.5f),
        act::repeat(act::sequence(
                        act::call([girl] { girl->setTexture("mv_girl_1.png"); }), act::delay(blink),
                        act::call([girl] { girl->setTexture("mv_girl.png"); }), act::delay(rest)),
                    kEndless)));

    // The broom uses the same delay, duration and easing as the girl, so that the two slide in
    // together.
    broom_->runAction(
        act::sequence(act::delay(1.0f), act::easeOut(act::moveBy(0.5f, {-1024.0f, 0.0f}), 0.5f)));
    scheduleEvery([this](float) { action_broom(); }, 7.0f, "action_broom");

    title_->runAction(
        act::sequence(act::delay(1.0f), act::easeOut(act::moveBy(0.6f, {0.0f, -1024.0f}), 1.0f)));
    // The pause is drawn once too. The six steps before it take 3.6 seconds, and the last of them
    // repeats the resting scale, so it only holds the title still.
    const float titlePause = static_cast<float>(vel::rand() % 2 + 1);
    title_->runAction(act::repeat(
        act::sequence(act::easeBackOut(act::scaleTo(0.6f, 1.1f * sx, 0.9f * sy)),
                      act::scaleTo(0.6f, 0.9f * sx, 1.13f * sy), act::scaleTo(0.6f, sx, sy),
                      act::easeBackOut(act::scaleTo(0.6f, sx, 1.2f * sy)),
                      act::scaleTo(0.6f, sx, sy), act::scaleTo(0.6f, sx, sy),
                      act::delay(titlePause)),
        kEndless));
}

// Adds the buttons and their endless motion. The round ones start at scale 0, so their bounds stay
// empty until popIn enlarges them.
void MainScreen::buildButtons() {
    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    const float inset = 2.6f * static_cast<float>(I5_Width);
    // Each call builds a new action, so every button runs its own copy. One pass takes 1.35
    // seconds and ends at the window scale.
    auto stretches = [sx, sy] {
        return act::sequence(act::scaleTo(0.45f, 1.13f * sx, sy),
                             act::scaleTo(0.45f, sx, 1.13f * sy), act::scaleTo(0.45f, sx, sy));
    };
    // Grows past the target to 1.1 times d and settles at d, in 0.9 seconds after the wait. Waits
    // of 0.9, 1.0 and 1.1 bring the buttons in one after another.
    auto popIn = [d](float after) {
        return act::sequence(act::delay(after), act::easeBackOut(act::scaleTo(0.4f, 1.1f * d)),
                             act::easeBackOut(act::scaleTo(0.5f, d)));
    };
    // The three round buttons pop in from nothing.
    // clang-format off
    const layout::NodeRow buttons[] = {
        {&play_, this, "Mainscreen_playbtn.png", {482, 351}, layout::fixedScale(0.0f)},
        {&share_, this, "Mainscreen_sharebtn.png", {373, 234}, layout::fixedScale(0.0f)},
        {&rate_, this, "Mainscreen_rateusbtn.png", {582, 231}, layout::fixedScale(0.0f)},
    };
    // clang-format on
    layout::addNodes(buttons);
    play_->runAction(act::sequence(
        popIn(0.9f), act::delay(0.5f),
        act::repeat(act::sequence(stretches(), act::delay(1.0f + 0.5f * vel::rand01())),
                    kEndless)));
    // A jump over no distance with height -15 dips the button and brings it back to its place, so
    // repeats do not make it drift. The second jump has no height and leaves it where it is.
    share_->runAction(act::sequence(
        popIn(1.0f),
        act::repeat(act::sequence(
                        stretches(),
                        act::spawn(act::scaleTo(0.7f, 1.2f * d),
                                   act::jumpBy(0.7f, {0.0f, 0.0f}, -15.0f, 1)),
                        act::spawn(act::scaleTo(0.7f, d), act::jumpBy(0.7f, {0.0f, 0.0f}, 0.0f, 1)),
                        act::delay(1.3f + 0.3f * vel::rand01())),
                    kEndless)));
    // The same pattern as the share button but with longer steps, so the two do not move in
    // unison.
    rate_->runAction(act::sequence(
        popIn(1.1f),
        act::repeat(act::sequence(
                        stretches(),
                        act::spawn(act::scaleTo(0.7f, 1.2f * d),
                                   act::jumpBy(0.9f, {0.0f, 0.0f}, -15.0f, 1)),
                        act::spawn(act::scaleTo(0.9f, d), act::jumpBy(0.9f, {0.0f, 0.0f}, 0.0f, 1)),
                        act::delay(1.7f + 0.3f * vel::rand01())),
                    kEndless)));

    const vel::Vec2 moreAt = layout::designPoint(85, 640);
    // The inset moves the button left in window points, after the design point has been scaled.
    const screen::MoreGames more = screen::addMoreGames(this, {moreAt.x - inset, moreAt.y}, 0.0f);
    moreGames_ = more.button;
    moreGamesFrames_ = more.frames;

    layout::addNode({&privacy_, this, "Privacy_Policy.png", {120, 70, -2.6}});
}

// Starts the sweep, the swing and both dirt pulses at once. The frames take 2 seconds, the swing
// 1.56 and the second dirt pulse 3.6, all done before the timer calls again after 7. The first
// frame is repeated at the end to restore the resting picture.
void MainScreen::action_broom() {
    const float d = layout::designScale();
    vel::Animation sweep;
    sweep.frames = {"mv_broom_1.png", "mv_broom_2.png", "mv_broom_3.png", "mv_broom_4.png",
                    "mv_broom_1.png"};
    sweep.delayPerUnit = 0.4f;
    broom_->runAction(act::animate(sweep));
    broom_->runAction(act::sequence(act::rotateTo(0.26f, -5.0f), act::rotateTo(0.26f, 5.0f),
                                    act::rotateTo(0.26f, -5.0f), act::rotateTo(0.26f, 5.0f),
                                    act::rotateTo(0.26f, -5.0f), act::rotateTo(0.26f, 5.0f)));
    dirt1_->runAction(act::repeat(fx::bounce(d, 0.9f, 0.5f), 3));
    dirt2_->runAction(
        act::repeat(act::sequence(act::scaleTo(0.6f, 1.1f * d), act::scaleTo(0.6f, d)), 3));
}

void MainScreen::LoadBgMusic() {
    vel::Audio& audio = vel::Audio::instance();
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    // Music starts in either case, but the volumes are written only when sound is on; otherwise
    // they stay as they were.
    if (isBG_Sound) {
        audio.setBackgroundMusicVolume(0.3f);
        audio.setEffectsVolume(1.0f);
    }
}

// Lays two equal rectangles with their corners at p and at the button's centre, which overlap when
// p is less than 100 design points away on both axes. At scale 1 with the centre at (482, 351),
// (400, 430) hits and (380, 351) misses. The button's pulsing does not change the zone's size.
bool MainScreen::inPlayZone(vel::Vec2 p) const {
    const vel::Size zone{100.0f * layout::winScaleX(), 100.0f * layout::winScaleY()};
    return vel::Rect(p, zone).intersectsRect(vel::Rect(play_->getBoundingBox().center(), zone));
}

// Handles presses in a fixed order: the lock, then the quit popup, which takes the whole touch,
// then the buttons. The first match wins, so the wide play zone goes before any neighbour it
// overlaps.
bool MainScreen::onTouchBegan(vel::Touch* touch) {
    touchWorld_ = touch->getLocation();
    touchPoint_ = convertToNodeSpace(touchWorld_);
    if (bg_->getNumberOfRunningActions() > 0) return true;
    if (quitOpen_) {
        touchQuitPopup(touchWorld_);
        return true;
    }

    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();

    if (inPlayZone(touchPoint_)) {
        fx::play("particle 1.mp3");
        // Input and timers stop before the bounce, since the scene is replaced only when the
        // bounce has finished and a second press would start that again.
        vel::Director::instance().getEventDispatcher().setEnabled(false);
        unscheduleAllCallbacks();
        star_->resetSystem();
        play_->runAction(act::sequence(
            fx::bounce({sx, sy}, 0.9f, 0.2f),
            act::call([] { vel::Director::instance().replaceScene(LevelScreen::createScene()); })));
    } else if (moreGames_->getBoundingBox().containsPoint(touchPoint_)) {
        screen::pressLinkButton(bg_, moreGames_, sx, sy, &WebLinks::developerPage);
    } else if (rate_->getBoundingBox().containsPoint(touchPoint_)) {
        fx::play("bubble pop.mp3");
        rate_->runAction(fx::bounce({sx, sy}, 0.9f, 0.2f));
        // The lock lets one press open the page only once while the button bounces.
        bg_->runAction(act::delay(0.5f));
        vel::Application::openURL(webLinks().storePage);
    } else if (share_->getBoundingBox().containsPoint(touchPoint_)) {
        fx::play("bubble pop.mp3");
        bg_->runAction(act::delay(0.7f));
        // The link opens after the three squash steps, 0.3 seconds in, well within the lock of 0.7
        // seconds.
        share_->runAction(act::sequence(
            act::scaleTo(0.1f, 0.9f * sx, sy), act::scaleTo(0.1f, sx, 0.9f * sy),
            act::scaleTo(0.1f, d), act::call([] {
                NativeBridge::getInstance()->openShareGameLink(webLinks().storePage.c_str());
            })));
    } else if (privacy_->getBoundingBox().containsPoint(touchPoint_)) {
        screen::pressLinkButton(bg_, privacy_, sx, sy, &WebLinks::privacyPage);
    }
    return true;
}

void MainScreen::onTouchMoved(vel::Touch* touch) {
    touchWorld_ = touch->getLocation();
    touchPoint_ = convertToNodeSpace(touchWorld_);
}

void MainScreen::onTouchEnded(vel::Touch* touch) {
    touchWorld_ = touch->getLocation();
    touchPoint_ = convertToNodeSpace(touchWorld_);
}

// The back key opens the quit popup, unless the lock is running or the popup is already open, so
// it cannot be stacked twice.
void MainScreen::onKeyReleased(vel::KeyCode key) {
    if (key != vel::KeyCode::Back) return;
    if (bg_->getNumberOfRunningActions() > 0 || quitOpen_) return;
    QuitPoupCreate();
}
