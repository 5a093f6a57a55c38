/*
 * Runs the gear, home, sound and next buttons laid over a level. Touches go through onTouchBegan,
 * which drops them while guard_ has a running action or a play-area popup is open, then finds the
 * button, bounces it and acts on it. Home and sound start folded behind the gear, which slides
 * them out and back. Home and next change the scene; sound flips isBG_Sound, which NativeBridge
 * also reads. The level calls for the pulsing next and home buttons through EnableNextButton and
 * HighLightButton.
 */
#include "shell/SettingPanel.hpp"

#include <cstdio>

#include "ScreenParts.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/LevelTable.hpp"
#include "shell/SceneSetup.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/Scene.hpp"

namespace {

// The gear's design position, where home and sound also wait while folded.
constexpr float kFoldX = 65.0f;
constexpr float kFoldY = 700.0f;
constexpr int kLaundryLevel = 7;

}  // namespace

SettingPanel* SettingPanel::create() {
    return vel::make<SettingPanel>();
}

SettingPanel::~SettingPanel() = default;

bool SettingPanel::init() {
    if (!vel::Layer::init()) return false;
    const float d = layout::designScale();
    const vel::Vec2 fold = layout::designPoint(kFoldX, kFoldY);

    // A sprite without a picture that serves as a timer: while it runs an action, onTouchBegan
    // ignores touches.
    guard_ = vel::Sprite::create();
    guard_->setPosition(layout::designPoint(512, 384));
    guard_->setScale(d);
    addChild(guard_);
    // Buttons stay dead for the first 1.5 s.
    guard_->runAction(vel::act::delay(1.5f));

    vel::Sprite* items[3] = {};
    for (int k = 1; k <= 3; ++k) {
        items[k - 1] = vel::Sprite::create(layout::numbered("SettingItem%d.png", k));
        items[k - 1]->setScale(0.0f);
        items[k - 1]->setPosition(fold);
        addChild(items[k - 1], k);
    }
    gear_ = items[0];
    home_ = items[1];
    sound_ = items[2];
    // Raised above home and sound, at z 2 and 3, so that they slide out from behind the gear.
    gear_->setLocalZOrder(5);
    gear_->setScale(d);

    next_ = vel::Sprite::create("CommonDoneButton.png");
    // Stays at scale 0 until EnableNextButton shows it.
    next_->setScale(0.0f);
    next_->setPosition(layout::designPoint(5.0f * static_cast<float>(I5_Width) + 965.0f, kFoldY));
    addChild(next_, 10);

    // The flag outlives the panel, so a panel made while the sound is muted must start with the
    // muted picture.
    sound_->setTexture(isBG_Sound ? "SettingItem3.png" : "SettingItem4.png");

    screen::listenToTouches(this);
    screen::listenToKeys(this);
    return true;
}

// Offsets are measured in the gear's on-screen width, so the gaps follow the scale. With the gear
// at x 65 and 60 wide, home stops at 134 and sound at 203. Sound has twice as far to go and twice
// the time.
void SettingPanel::OpenSettingPanel() {
    const float d = layout::designScale();
    const vel::Vec2 g = gear_->getPosition();
    const float w = gear_->getBoundingBox().size.width;
    home_->runAction(vel::act::easeBackOut(vel::act::spawn(
        vel::act::scaleTo(0.25f, d), vel::act::moveTo(0.25f, {g.x + 1.15f * w, g.y}))));
    sound_->runAction(vel::act::easeBackOut(vel::act::spawn(
        vel::act::scaleTo(0.5f, d), vel::act::moveTo(0.5f, {g.x + 2.3f * w, g.y}))));
}

// Each button slides back first and drops to scale 0 only on arrival, so it is seen folding in.
void SettingPanel::CloseSettingPanel() {
    const vel::Vec2 fold = layout::designPoint(kFoldX, kFoldY);
    vel::Sprite* home = home_;
    vel::Sprite* sound = sound_;
    home_->runAction(vel::act::sequence(vel::act::easeBackIn(vel::act::moveTo(0.25f, fold)),
                                        vel::act::call([home] { home->setScale(0.0f); }),
                                        vel::act::delay(1.0f)));
    sound_->runAction(vel::act::sequence(vel::act::easeBackIn(vel::act::moveTo(0.5f, fold)),
                                         vel::act::call([sound] { sound->setScale(0.0f); }),
                                         vel::act::delay(1.0f)));
}

// The pulse never ends by itself; a press on the button stops it in onTouchBegan.
void SettingPanel::pulse(vel::Sprite* button) {
    const float d = layout::designScale();
    button->runAction(vel::act::repeatForever(fx::bounce(d, 0.9f, 0.5f)));
}

void SettingPanel::EnableNextButton() {
    next_->setScale(layout::designScale());
    pulse(next_);
}

void SettingPanel::HighLightButton() {
    pulse(home_);
}

void SettingPanel::HideSettingPanel() {
    gear_->setVisible(false);
    home_->setVisible(false);
    sound_->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    gear_->setVisible(true);
    home_->setVisible(true);
    sound_->setVisible(true);
}

void SettingPanel::onKeyReleased(vel::KeyCode /*key*/) {
    // The back key does nothing inside a level.
}

// Returns true on every path, even when the touch is ignored, and records the point before any
// check.
bool SettingPanel::onTouchBegan(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    if (guard_->getNumberOfRunningActions() > 0 || isPlayAreaPopupOpen) return true;

    vel::Sprite* hit = nullptr;
    // The first match wins. While the panel is folded, home and sound lie at the gear's place, so
    // the gear has to be tested first.
    for (vel::Sprite* button : {gear_, home_, sound_, next_}) {
        if (button->getBoundingBox().containsPoint(touchPoint_)) {
            hit = button;
            break;
        }
    }
    if (!hit) return true;

    vel::Audio::instance().playEffect("bubble pop.mp3");
    const float d = layout::designScale();
    // Ends a pulse or an unfinished slide, which would otherwise fight with the bounce over the
    // scale.
    hit->stopAllActions();
    hit->runAction(fx::bounce(d, 0.9f, 0.2f));
    guard_->stopAllActions();
    // Longer than the 0.4 s bounce and the 0.5 s slide, so the next press finds the buttons at
    // rest.
    guard_->runAction(vel::act::delay(1.2f));

    vel::Director& director = vel::Director::instance();
    if (hit == gear_) {
        // The opacity doubles as the open flag: 255 means folded, 254 means open, a difference too
        // small to see. Code that sets the gear's opacity would upset this toggle.
        if (gear_->getOpacity() == 255) {
            gear_->setOpacity(254);
            OpenSettingPanel();
        } else {
            gear_->setOpacity(255);
            CloseSettingPanel();
        }
    } else if (hit == home_) {
        if (vel::Node* level = getParent()) level->runAction(vel::act::delay(1.3f));
        director.replaceAllScenes(LevelScreen::createScene());
    } else if (hit == sound_) {
        vel::Audio& audio = vel::Audio::instance();
        if (isBG_Sound) {
            isBG_Sound = false;
            audio.setEffectsVolume(0.0f);
            audio.setBackgroundMusicVolume(0.0f);
            sound_->setTexture("SettingItem4.png");
        } else {
            isBG_Sound = true;
            // These volumes match the ones NativeBridge::SoundOn sets; change them together.
            audio.setEffectsVolume(1.0f);
            audio.setBackgroundMusicVolume(0.3f);
            sound_->setTexture("SettingItem3.png");
        }
    } else if (hit == next_) {
        if (vel::Node* level = getParent()) level->runAction(vel::act::delay(1.0f));
        // Raised before the scene is made, because the laundry takes its pass from ClothMode when
        // it is created.
        ClothMode += 1;
        // A null scene means the level can't be built; the current scene then stays and only a log
        // line is written.
        if (vel::Scene* laundry = createLevelScene(kLaundryLevel)) {
            director.replaceScene(laundry);
        } else {
            vel::logf(vel::LogLevel::Info, "shell", "the laundry level is not built yet");
        }
    }
    return true;
}

void SettingPanel::onTouchMoved(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void SettingPanel::onTouchEnded(vel::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}
