/*
 * Slides popup layers in and out with a sound and keeps their open flags in step. openPopup raises
 * the flags at once, while closePopup lowers them only after the slide out. Both calls need
 * matching specs, or the distance and the shared flag will not agree.
 */
#include "common/Popup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace {

vel::ActionPtr playSound(const char* sound) {
    return vel::act::call([sound] { vel::Audio::instance().playEffect(sound); });
}

}  // namespace

vel::Layer* openPopup(vel::Node* parent, bool& openFlag, const PopupSpec& spec) {
    vel::Layer* popup = vel::Layer::create();
    parent->addChild(popup, spec.z);
    if (spec.layoutScaleX) popup->setScaleX(CustomScaleX);
    // Starts the layer rise above its resting place, and the slide takes the same distance off
    // again: with a rise of 800, y goes from 0 to 800 and back to 0.
    popup->setPositionY(popup->getPositionY() + spec.rise);
    popup->runAction(vel::act::spawn(
        playSound(asset::kPopupOpenSound),
        vel::act::easeOut(vel::act::moveBy(spec.seconds, {0.0f, -spec.rise}), spec.easeRate)));
    if (spec.playAreaFlag) isPlayAreaPopupOpen = true;
    openFlag = true;
    return popup;
}

void closePopup(vel::Layer* popup, bool& openFlag, std::function<void()> closed,
                const PopupSpec& spec) {
    popup->runAction(vel::act::sequence(
        vel::act::spawn(
            playSound(asset::kPopupCloseSound),
            vel::act::easeOut(vel::act::moveBy(spec.seconds, {0.0f, spec.rise}), spec.easeRate)),
        vel::act::call([&openFlag, closed, shared = spec.playAreaFlag] {
            if (shared) isPlayAreaPopupOpen = false;
            openFlag = false;
            if (closed) closed();
        }),
        vel::act::removeSelf()));
}

vel::Sprite* addPopupSprite(vel::Node* popup, const char* picture, vel::Vec2 at, int z,
                            float factor) {
    vel::Sprite* sprite = vel::Sprite::create(picture);
    setUniformScale(sprite, factor);
    sprite->setPosition(at);
    popup->addChild(sprite, z);
    return sprite;
}

bool tapCloseButton(vel::Sprite* button, vel::Vec2 p, std::function<void()> then) {
    if (!button->getBoundingBox().containsPoint(p)) return false;
    // Refuses a second tap while the press animation runs, so one press calls then once.
    if (button->getNumberOfRunningActions() > 0) return false;
    vel::Audio::instance().playEffect(asset::kBubblePop);
    const float d = designScale();
    // Dips to 95 percent of the design scale and returns to it, so the button should rest at that
    // scale; then follows after 0.3 seconds.
    button->runAction(vel::act::sequence(vel::act::scaleTo(0.15f, 0.95f * d),
                                         vel::act::scaleTo(0.15f, d),
                                         vel::act::call([then = std::move(then)] {
                                             if (then) then();
                                         })));
    return true;
}

}  // namespace common
