/*
 * Shows the loading picture that covers level select until the owner removes it. init raises the
 * shared isLoading flag but never lowers it, so whoever removes the overlay must do that. The ads
 * notice is built hidden and made visible through adsNotice(). Touches are only recorded.
 */
#include "shell/LoadingScreen.hpp"

#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/SceneSetup.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"

namespace act = vel::act;

LoadingScreen* LoadingScreen::create() {
    return vel::make<LoadingScreen>();
}

LoadingScreen::~LoadingScreen() = default;

bool LoadingScreen::init() {
    if (!vel::Layer::init()) return false;
    isLoading = true;
    const vel::Size win = layout::winSize();
    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    // Moves the two loading pictures down by a share of I5_Height, in design points and so before
    // scaling.
    const float inset = 1.6f * static_cast<float>(I5_Height);

    background_ = vel::Sprite::create("LoadingBG.png");
    background_->setPosition({win.width / 2.0f, win.height / 2.0f});
    background_->setScale(sx, sy);
    // This replaces the horizontal factor sx and leaves the vertical one as set.
    if (isIphone5) background_->setScaleX(1.3f);
    addChild(background_, 0);

    loading_ = vel::Sprite::create("loading_ani_1.png");
    loading_->setPosition(layout::designPoint(490, 422.0f - inset));
    loading_->setScale(sx, sy);
    addChild(loading_, 0);

    house_ = vel::Sprite::create("loading_house.png");
    house_->setPosition(layout::designPoint(509, 158.0f - inset));
    house_->setScale(sx, sy);
    addChild(house_, 0);

    adsNotice_ = vel::Sprite::create("LoadingAdsText.png");
    adsNotice_->setPosition(layout::designPoint(512, 85));
    adsNotice_->setScale(sx, sy);
    adsNotice_->setVisible(false);
    addChild(adsNotice_, 0);
    // One pulse lasts 1.4 seconds, so 15 of them make 21, far beyond the 6 seconds level select
    // keeps the overlay when an ad is due.
    adsNotice_->runAction(
        act::repeat(act::sequence(act::scaleTo(0.7f, 1.02f * d), act::scaleTo(0.7f, d)), 15));

    screen::listenToTouches(this);
    return true;
}

bool LoadingScreen::onTouchBegan(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    return true;
}

void LoadingScreen::onTouchMoved(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void LoadingScreen::onTouchEnded(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}
