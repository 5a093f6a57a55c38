/*
 * Builds the buttons, bands and popup layers that several screens share. A popup passes through
 * three steps: openPopupLayers makes its dimmer and an unseen layer, which the caller fills and
 * grows; pressPopupButton plays the press and then runs the caller's step; closePopupLayers
 * shrinks the layer and removes the dimmer. The layer and dimmer pointers belong to the screen and
 * are changed through references.
 */
#include "ScreenParts.hpp"

#include "shell/Effects.hpp"
#include "shell/Layout.hpp"
#include "vel/Animation.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace screen {

void pressLinkButton(vel::Node* guard, vel::Sprite* button, float sx, float sy,
                     std::string WebLinks::*page) {
    fx::play("bubble pop.mp3");
    guard->runAction(act::delay(0.5f));
    // The member pointer is followed only when the bounce ends, so links replaced by setWebLinks
    // in the meantime are the ones used.
    button->runAction(act::sequence(fx::bounce({sx, sy}, 0.9f, 0.2f), act::call([page] {
                                        vel::Application::openURL(webLinks().*page);
                                    })));
}

void addBottomBand(vel::Node* parent) {
    vel::Sprite* band = vel::Sprite::create("DDBlack_Part.png");
    // Anchored by its top edge at design y 0, the band hangs below the design area.
    band->setAnchorPoint({0.5f, 1.0f});
    band->setPosition(layout::designPoint(512, 0));
    band->setScale(1.0f);
    parent->addChild(band, 10);
}

MoreGames addMoreGames(vel::Node* parent, vel::Vec2 at, float lift) {
    MoreGames more;
    more.button = vel::Sprite::create("Mainscreen_moregames.png");
    more.button->setPosition(at);
    more.button->setScale(1.0f);
    parent->addChild(more.button, 0);
    more.frames = vel::Sprite::create("Hs_moreimg1.png");
    const vel::Size face = more.button->getContentSize();
    more.frames->setPosition({face.width / 2.0f, face.height / 2.0f + lift});
    more.frames->setScale(1.0f);
    more.button->addChild(more.frames, -1);
    vel::Animation frames;
    // The list ends with the picture the sprite starts with, so the loop closes evenly; six
    // pictures at 1.2 s make a 7.2 s round.
    frames.frames = {"Hs_moreimg2.png", "Hs_moreimg3.png", "Hs_moreimg4.png",
                     "Hs_moreimg5.png", "Hs_moreimg6.png", "Hs_moreimg1.png"};
    frames.delayPerUnit = 1.2f;
    more.frames->runAction(act::repeatForever(act::animate(frames)));
    return more;
}

void openPopupLayers(vel::Node* parent, int z, vel::LayerColor*& dimmer, vel::Layer*& layer) {
    const float d = layout::designScale();
    // A closed popup's layer is still attached at scale 0, so it is removed here before the
    // pointer is reused.
    if (layer) {
        layer->removeFromParent();
        layer = nullptr;
    }
    dimmer = vel::LayerColor::create(vel::Color4B{10, 10, 10, 210});
    dimmer->setScale(1.5f * d);
    parent->addChild(dimmer, z);

    layer = vel::Layer::create();
    layer->setScale(0.0f);
    parent->addChild(layer, z);
}

void pressPopupButton(vel::Node* guard, vel::Sprite* button, std::function<void()> then) {
    // The 0.8 s outlast the 0.2 s bounce, so the guard is still busy when `then` runs.
    guard->runAction(act::delay(0.8f));
    fx::play("click_btn.mp3");
    button->runAction(
        act::sequence(fx::bounce(layout::designScale(), 0.9f, 0.1f), act::call(std::move(then))));
}

void closePopupLayers(vel::Layer* layer, vel::LayerColor*& dimmer) {
    layer->runAction(act::easeElasticInOut(act::scaleTo(0.3f, 0.0f), 0.3f));
    if (dimmer) {
        dimmer->runAction(act::sequence(act::delay(0.3f), act::removeSelf()));
        // The pointer is cleared at once, though the node lives on until its removal 0.3 s later.
        dimmer = nullptr;
    }
}

}  // namespace screen
