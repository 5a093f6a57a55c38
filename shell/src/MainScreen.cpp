#include "shell/MainScreen.hpp"

#include <cstdint>

#include "shell/Layout.hpp"
#include "vel/Director.hpp"
#include "ScreenParts.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/NativeBridge.hpp"
#include "shell/ScreenFrame.hpp"
#include "shell/WebLinks.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Random.hpp"

namespace act = vel::act;

namespace {

// The game's "endless" repeat count.
constexpr std::uint32_t kEndless = 4294967295u;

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
    star_->stopSystem();

    scheduleOnce([this](float) { LoadBgMusic(); }, 0.5f, "LoadBgMusic");

    if (isIphone5) {
        setScaleX(0.8f);
        bg_->setScaleX(1.3f);
    }

    screen::addBottomBand(this);

    screen::listenToTouches(this);
    screen::listenToKeys(this);
    return true;
}

void MainScreen::buildPicture() {
    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    const float inset = 2.6f * static_cast<float>(I5_Width);

    bg_ = vel::Sprite::create("mainscreen_Bg.png");
    bg_->setPosition(layout::designPoint(512, 384));
    bg_->setScale(d);
    addChild(bg_);
    bg_->runAction(act::delay(2.0f));

    boat1_ = vel::Sprite::create("LS_Boat_1.png");
    const vel::Vec2 p1 = layout::designPoint(1500, 384);
    boat1_->setPosition(p1);
    boat1_->setScale(d);
    addChild(boat1_);
    boat1_->runAction(
        act::sequence(act::delay(1.0f),
                      act::repeat(act::sequence(act::moveTo(32.0f, {p1.x - 1500.0f, p1.y + 40.0f}),
                                                act::place({p1.x + inset, p1.y})),
                                  kEndless)));

    boat2_ = vel::Sprite::create("LS_Boat_2.png");
    const vel::Vec2 p2 = layout::designPoint(-2000, 517);
    boat2_->setPosition(p2);
    boat2_->setScale(d);
    addChild(boat2_);
    boat2_->runAction(act::sequence(
        act::delay(1.3f),
        act::repeat(
            act::sequence(act::moveTo(33.0f, {p2.x + 2000.0f, p2.y + 10.0f}), act::place(p2)),
            kEndless)));

    house_ = vel::Sprite::create("mv_house.png");
    house_->setPosition(layout::designPoint(497, 451));
    house_->setScale(sx, sy);
    addChild(house_);

    girl_ = vel::Sprite::create("mv_girl.png");
    girl_->setAnchorPoint({0.4f, 0.0f});
    const vel::Vec2 girlRest = layout::designPoint(854, 83);
    girl_->setPosition({girlRest.x + 1024.0f, girlRest.y});
    girl_->setScale(d);
    addChild(girl_);
    girl_->runAction(act::repeat(
        act::sequence(act::scaleTo(1.5f, sx, 1.01f * sy), act::scaleTo(1.5f, sx, sy)), kEndless));
    vel::Sprite* girl = girl_;
    const float blink = 0.2f + 0.1f * vel::rand01();
    const float rest = 1.0f + vel::rand01();
    girl_->runAction(act::sequence(
        act::delay(1.0f), act::easeOut(act::moveBy(0.5f, {-1024.0f, 0.0f}), 0.5f),
        act::repeat(act::sequence(
                        act::call([girl] { girl->setTexture("mv_girl_1.png"); }), act::delay(blink),
                        act::call([girl] { girl->setTexture("mv_girl.png"); }), act::delay(rest)),
                    kEndless)));

    dirt1_ = vel::Sprite::create("mv_dirt.png");
    dirt1_->setPosition(layout::designPoint(665, 87));
    dirt1_->setScale(d);
    addChild(dirt1_);
    dirt2_ = vel::Sprite::create("mv_dirt.png");
    dirt2_->setPosition(layout::designPoint(730, 94));
    dirt2_->setScale(d);
    addChild(dirt2_);

    broom_ = vel::Sprite::create("mv_broom_1.png");
    broom_->setAnchorPoint({0.88f, 0.69f});
    const vel::Vec2 broomRest = layout::designPoint(763, 320);
    broom_->setPosition({broomRest.x + 1024.0f, broomRest.y});
    broom_->setScale(d);
    addChild(broom_);
    broom_->runAction(
        act::sequence(act::delay(1.0f), act::easeOut(act::moveBy(0.5f, {-1024.0f, 0.0f}), 0.5f)));
    scheduleEvery([this](float) { action_broom(); }, 7.0f, "action_broom");

    title_ = vel::Sprite::create("mv_title.png");
    const vel::Vec2 titleRest = layout::designPoint(481, 656);
    title_->setPosition({titleRest.x, titleRest.y + 1024.0f});
    title_->setScale(d);
    addChild(title_);
    title_->runAction(
        act::sequence(act::delay(1.0f), act::easeOut(act::moveBy(0.6f, {0.0f, -1024.0f}), 1.0f)));
    const float titlePause = static_cast<float>(vel::rand() % 2 + 1);
    title_->runAction(act::repeat(
        act::sequence(act::easeBackOut(act::scaleTo(0.6f, 1.1f * sx, 0.9f * sy)),
                      act::scaleTo(0.6f, 0.9f * sx, 1.13f * sy), act::scaleTo(0.6f, sx, sy),
                      act::easeBackOut(act::scaleTo(0.6f, sx, 1.2f * sy)),
                      act::scaleTo(0.6f, sx, sy), act::scaleTo(0.6f, sx, sy),
                      act::delay(titlePause)),
        kEndless));
}

void MainScreen::buildButtons() {
    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    const float inset = 2.6f * static_cast<float>(I5_Width);
    auto stretches = [sx, sy] {
        return act::sequence(act::scaleTo(0.45f, 1.13f * sx, sy),
                             act::scaleTo(0.45f, sx, 1.13f * sy), act::scaleTo(0.45f, sx, sy));
    };
    auto popIn = [d](float after) {
        return act::sequence(act::delay(after), act::easeBackOut(act::scaleTo(0.4f, 1.1f * d)),
                             act::easeBackOut(act::scaleTo(0.5f, d)));
    };

    play_ = vel::Sprite::create("Mainscreen_playbtn.png");
    play_->setPosition(layout::designPoint(482, 351));
    play_->setScale(0.0f);
    addChild(play_);
    play_->runAction(act::sequence(
        popIn(0.9f), act::delay(0.5f),
        act::repeat(act::sequence(stretches(), act::delay(1.0f + 0.5f * vel::rand01())),
                    kEndless)));

    share_ = vel::Sprite::create("Mainscreen_sharebtn.png");
    share_->setPosition(layout::designPoint(373, 234));
    share_->setScale(0.0f);
    addChild(share_);
    share_->runAction(act::sequence(
        popIn(1.0f),
        act::repeat(act::sequence(
                        stretches(),
                        act::spawn(act::scaleTo(0.7f, 1.2f * d),
                                   act::jumpBy(0.7f, {0.0f, 0.0f}, -15.0f, 1)),
                        act::spawn(act::scaleTo(0.7f, d), act::jumpBy(0.7f, {0.0f, 0.0f}, 0.0f, 1)),
                        act::delay(1.3f + 0.3f * vel::rand01())),
                    kEndless)));

    rate_ = vel::Sprite::create("Mainscreen_rateusbtn.png");
    rate_->setPosition(layout::designPoint(582, 231));
    rate_->setScale(0.0f);
    addChild(rate_);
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
    const screen::MoreGames more = screen::addMoreGames(this, {moreAt.x - inset, moreAt.y}, 0.0f);
    moreGames_ = more.button;
    moreGamesFrames_ = more.frames;

    privacy_ = vel::Sprite::create("Privacy_Policy.png");
    const vel::Vec2 priv = layout::designPoint(120, 70);
    privacy_->setPosition({priv.x - inset, priv.y});
    privacy_->setScale(d);
    addChild(privacy_);
}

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
    dirt1_->runAction(act::repeat(screen::bounce(0.5f, d), 3));
    dirt2_->runAction(
        act::repeat(act::sequence(act::scaleTo(0.6f, 1.1f * d), act::scaleTo(0.6f, d)), 3));
}

void MainScreen::LoadBgMusic() {
    vel::Audio& audio = vel::Audio::instance();
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    if (isBG_Sound) {
        audio.setBackgroundMusicVolume(0.3f);
        audio.setEffectsVolume(1.0f);
    }
}

bool MainScreen::inPlayZone(vel::Vec2 p) const {
    const vel::Size zone{100.0f * layout::winScaleX(), 100.0f * layout::winScaleY()};
    return vel::Rect(p, zone).intersectsRect(vel::Rect(play_->getBoundingBox().center(), zone));
}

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
        screen::playSound("particle 1.mp3");
        vel::Director::instance().getEventDispatcher().setEnabled(false);
        unscheduleAllCallbacks();
        star_->resetSystem();
        play_->runAction(act::sequence(
            screen::bounce(0.2f, sx, sy),
            act::call([] { vel::Director::instance().replaceScene(LevelScreen::createScene()); })));
    } else if (moreGames_->getBoundingBox().containsPoint(touchPoint_)) {
        screen::pressLinkButton(bg_, moreGames_, sx, sy, &WebLinks::developerPage);
    } else if (rate_->getBoundingBox().containsPoint(touchPoint_)) {
        screen::playSound("bubble pop.mp3");
        rate_->runAction(screen::bounce(0.2f, sx, sy));
        bg_->runAction(act::delay(0.5f));
        vel::Application::openURL(webLinks().storePage);
    } else if (share_->getBoundingBox().containsPoint(touchPoint_)) {
        screen::playSound("bubble pop.mp3");
        bg_->runAction(act::delay(0.7f));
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

void MainScreen::onKeyReleased(vel::KeyCode key) {
    if (key != vel::KeyCode::Back) return;
    if (bg_->getNumberOfRunningActions() > 0 || quitOpen_) return;
    QuitPoupCreate();
}
