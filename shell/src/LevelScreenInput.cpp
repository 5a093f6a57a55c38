// Level select's touches and back key: the home and more-games buttons, the level tap and the
// fade back to the main menu.
#include "ScreenParts.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/MainScreen.hpp"
#include "shell/WebLinks.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Store.hpp"

namespace act = vel::act;

namespace {

// A release this far or farther from where the touch began is a drag, not a tap.
constexpr float kTapSlop = 10.0f;

}  // namespace

// Buttons and popups react to the press, levels to the release in onTouchEnded. world_ keeps the
// unconverted point because touchPopup converts it to the popup layer's own space.
bool LevelScreen::onTouchBegan(vel::Touch* touch) {
    world_ = touch->getLocation();
    start_ = current_ = convertToNodeSpace(world_);
    if (guard_->getNumberOfRunningActions() > 0 || isLoading) return true;

    // An open popup takes the whole touch, even one that misses its buttons, so nothing beneath it
    // can react.
    if (rateUs_.open) {
        touchPopup(rateUs_, &LevelScreen::rateGame);
        return true;
    }
    if (reset_.open) {
        touchPopup(reset_, &LevelScreen::confirmReset);
        return true;
    }

    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    vel::Director& director = vel::Director::instance();
    if (home_->getBoundingBox().containsPoint(current_)) {
        fx::play("bubble pop.mp3");
        home_->runAction(fx::bounce({CustomScaleX, sy}, 0.9f, 0.15f));
        director.getEventDispatcher().setEnabled(false);
        // Pending timers such as OpenLevels must not fire once the main menu is on its way, or
        // they would replace the scene a second time.
        unscheduleAllCallbacks();
        director.replaceScene(MainScreen::createScene());
    } else if (moreGames_->getBoundingBox().containsPoint(current_)) {
        screen::pressLinkButton(guard_, moreGames_, sx, sy, &WebLinks::developerPage);
    }
    return true;
}

void LevelScreen::onTouchMoved(vel::Touch* touch) {
    current_ = convertToNodeSpace(touch->getLocation());
}

void LevelScreen::onTouchEnded(vel::Touch* touch) {
    current_ = convertToNodeSpace(touch->getLocation());
    if (guard_->getNumberOfRunningActions() > 0 || isLoading || rateUs_.open || reset_.open) {
        return;
    }
    // A finger that moved by (3, 4) is 5 away and counts as a tap; one that moved by (6, 8) is
    // exactly 10 away and counts as a drag.
    if (!(start_.distance(current_) < kTapSlop)) return;
    if (!vel::Rect(scroll_->getPosition(), viewSize_).containsPoint(current_)) return;

    // Taking off the offset turns a point in the view into a point on the map: x 300 with the map
    // scrolled to -2000 gives 2300.
    const vel::Vec2 map = scroll_->convertTouchToNodeSpace(touch) - scroll_->getContentOffset();
    int level = 0;
    for (int n = 1; n <= kLevels; ++n) {
        if (hitBoxes_[n - 1]->getBoundingBox().containsPoint(map)) {
            level = n;
            break;
        }
    }
    if (level == 0) return;

    // The first tap stores 1 instead of the offset. Being nonzero, it is enough to skip the
    // opening glide on the next visit; later taps store the real offset.
    ScrollLevelPosX = ScrollLevelPosX == 0.0f ? 1.0f : scroll_->getContentOffset().x;

    fx::play("Tap Button.mp3");
    vel::Sprite* picture = pictures_[level - 1];
    picture->runAction(act::sequence(act::fadeTo(0.2f, 150), act::fadeTo(0.2f, 255)));

    WhichLevel = level;
    // The lock of 0.9 seconds outlasts the 0.7 seconds until OpenLevels, so no second level can be
    // tapped in between.
    guard_->runAction(act::delay(0.9f));

    // A finished level asks for a reset first. Input stays on here because the popup needs it, and
    // WhichLevel tells confirmReset which level is meant.
    if (vel::Store::instance().getBool(levelCompleteKey(level))) {
        ResetCreate();
        return;
    }

    tapBurst_->setPosition(picture->getPosition());
    tapBurst_->resetSystem();
    fx::play("particle 1.mp3");
    vel::Director::instance().getEventDispatcher().setEnabled(false);
    scheduleOnce([this](float dt) { OpenLevels(dt); }, 0.7f, "OpenLevels");
}

void LevelScreen::onKeyReleased(vel::KeyCode key) {
    if (key != vel::KeyCode::Back) return;
    if (guard_->getNumberOfRunningActions() > 0) return;
    vel::Director& director = vel::Director::instance();
    director.getEventDispatcher().setEnabled(false);
    unscheduleAllCallbacks();
    director.replaceScene(vel::TransitionFade::create(0.5f, MainScreen::createScene()));
    // The lock covers the fade of 0.5 seconds, during which this screen still exists.
    guard_->runAction(act::delay(1.0f));
}
