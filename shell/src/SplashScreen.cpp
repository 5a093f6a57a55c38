/*
 * Shows the splash pictures while ads are loaded, then moves on to the main menu. The steps form a
 * chain in which each one starts the next: init schedules setPackageName, which waits and calls
 * startAdKit, which schedules CallMethod to replace the scene. Breaking any link leaves the game
 * on the splash.
 */
#include "shell/SplashScreen.hpp"

#include "shell/AdNetwork.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/MainScreen.hpp"
#include "shell/SceneSetup.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"

vel::Scene* SplashScreen::createScene() {
    return screen::sceneWith<SplashScreen>();
}

SplashScreen* SplashScreen::create() {
    return vel::make<SplashScreen>();
}

bool SplashScreen::init() {
    if (!vel::Layer::init()) return false;
    const vel::Size win = layout::winSize();
    const float d = layout::designScale();
    const vel::Vec2 centre{win.width / 2.0f, win.height / 2.0f};

    back_ = vel::Sprite::create("SplashScreen.png");
    back_->setPosition(centre);
    back_->setScale(2.0f * d);
    addChild(back_);

    front_ = vel::Sprite::create("SplashScreen2.png");
    front_->setPosition(centre);
    front_->setScale(d);
    // Replaces only the x scale; y keeps the design scale.
    if (isIphone5) front_->setScaleX(layout::winScaleX() * 0.8f);
    addChild(front_);

    // The waits add up to 0.1 + 3 + 1 = 4.1 s before the main menu, and tests that skip the splash
    // by frame count depend on that.
    scheduleOnce([this](float) { setPackageName(); }, 0.1f, "setPackageName");
    return true;
}

void SplashScreen::setPackageName() {
    AdNetwork::getInstance()->AndroidAllAdLoad();
    runAction(vel::act::sequence(vel::act::delay(3.0f), vel::act::call([this] { startAdKit(); })));
}

void SplashScreen::startAdKit() {
    AdNetwork* ads = AdNetwork::getInstance();
    ads->AndroidAllAdLoad();
    // The ad kit is set up before it is asked to load.
    ads->initAdKit();
    ads->loadAdKit();
    scheduleOnce([this](float) { CallMethod(); }, 1.0f, "CallMethod");
}

void SplashScreen::CallMethod() {
    vel::Director::instance().replaceScene(MainScreen::createScene());
}
