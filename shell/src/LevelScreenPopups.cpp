// Level select's two popups: the reset popup of a finished level and the rate-us popup. Both are
// built when they open, grow in from nothing and shrink away when closed; their buttons are served
// by the screen's touch-began handler.
#include "ScreenParts.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/NativeBridge.hpp"
#include "shell/WebLinks.hpp"
#include "vel/Actions.hpp"
#include "vel/Application.hpp"
#include "vel/Director.hpp"
#include "vel/Store.hpp"

namespace act = vel::act;

// The three points are design points for the picture, the action button and the close button, in
// that order.
void LevelScreen::ResetCreate() {
    openPopup(reset_, "Resetpopup.png", "ResetBtn.png", "ResetcloseBtn.png", {506, 424}, {375, 250},
              {615, 250});
}

void LevelScreen::RateUsCreate(float /*dt*/) {
    openPopup(rateUs_, "RateUsPopup.png", "RateUsPopupBtn.png", "RateUscloseBtn.png", {512, 455},
              {370, 180}, {645, 180});
}

// Fills the given Popup with new layers and sprites, so both popups share one path. Setting open
// sends the following touches to touchPopup and keeps onTouchEnded from starting a level.
void LevelScreen::openPopup(Popup& popup, const char* picture, const char* action,
                            const char* close, vel::Vec2 picturePos, vel::Vec2 actionPos,
                            vel::Vec2 closePos) {
    const float d = layout::designScale();
    popup.open = true;
    screen::openPopupLayers(this, 100, popup.dimmer, popup.layer);
    // The map must not scroll behind the popup; closePopup turns scrolling on again.
    scroll_->setTouchEnabled(false);

    popup.picture = vel::Sprite::create(picture);
    popup.picture->setPosition(layout::designPoint(picturePos.x, picturePos.y));
    popup.picture->setScale(layout::winScaleX(), layout::winScaleY());
    popup.layer->addChild(popup.picture);
    popup.close = vel::Sprite::create(close);
    popup.close->setPosition(layout::designPoint(closePos.x, closePos.y));
    popup.close->setScale(d);
    popup.layer->addChild(popup.close);
    popup.action = vel::Sprite::create(action);
    popup.action->setPosition(layout::designPoint(actionPos.x, actionPos.y));
    popup.action->setScale(d);
    popup.layer->addChild(popup.action);

    popup.layer->runAction(act::sequence(act::delay(0.3f), act::scaleTo(0.1f, d)));
}

// Tests the close button before the action button and returns false when neither is hit. The
// popup's address decides which close method runs, while the caller supplies the action.
bool LevelScreen::touchPopup(Popup& popup, void (LevelScreen::*onAction)()) {
    // The layer has its own scale, which changes as it grows in, so the point is converted through
    // the layer and not through the screen.
    const vel::Vec2 p = popup.layer->convertToNodeSpace(world_);
    vel::Sprite* hit = nullptr;
    void (LevelScreen::*callback)() = nullptr;
    if (popup.close->getBoundingBox().containsPoint(p)) {
        hit = popup.close;
        callback = &popup == &reset_ ? &LevelScreen::closeReset : &LevelScreen::closeRateUs;
    } else if (popup.action->getBoundingBox().containsPoint(p)) {
        hit = popup.action;
        callback = onAction;
    }
    if (!hit) return false;

    // The handler goes along as a callback together with guard_, the sprite whose actions hold off
    // input.
    screen::pressPopupButton(guard_, hit, [this, callback] { (this->*callback)(); });
    return true;
}

void LevelScreen::closePopup(Popup& popup) {
    screen::closePopupLayers(popup.layer, popup.dimmer);
    scroll_->setTouchEnabled(true);
    popup.open = false;
}

// Clears the level's progress in memory and in the store, then opens it through the same timer as
// an ordinary tap.
void LevelScreen::confirmReset() {
    // The bounds keep the index within entries 0 to 19; level 7 clears entry 7.
    if (WhichLevel >= 0 && WhichLevel < 20) isPlayAreaDone[WhichLevel] = 0;
    vel::Store::instance().setBool(levelCompleteKey(WhichLevel), false);
    // The cleared flag is flushed before the timer can replace this screen.
    vel::Store::instance().flush();
    scheduleOnce([this](float dt) { OpenLevels(dt); }, 0.7f, "OpenLevels");
    closePopup(reset_);
}

void LevelScreen::rateGame() {
    vel::Application::openURL(webLinks().storePage);
    // removeOverlay reads this flag, and once it is set the popup is no longer scheduled.
    NativeBridge::getInstance()->SetUserDefaultBool("IsRivewDone", true);
    closePopup(rateUs_);
}
