// The main menu's quit popup: the back key opens it; button 1 asks the host to quit, button 2
// closes it.
#include <cstdio>

#include "ScreenParts.hpp"
#include "shell/Layout.hpp"
#include "shell/MainScreen.hpp"
#include "shell/NativeBridge.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"

namespace act = vel::act;

// Leaves the popup invisible at first: openPopupLayers gives the new layer scale 0, and the
// picture and buttons are its children, so they show only as the layer grows.
void MainScreen::QuitPoupCreate() {
    const float d = layout::designScale();
    quitOpen_ = true;
    screen::openPopupLayers(this, 5, quitDimmer_, quitLayer_);

    quitPicture_ = vel::Sprite::create("QuitPopup.png");
    quitPicture_->setPosition(layout::designPoint(512, 384));
    quitPicture_->setScale(d);
    quitLayer_->addChild(quitPicture_);

    vel::Sprite* buttons[2] = {};
    const float xs[2] = {390.0f, 630.0f};
    for (int n = 1; n <= 2; ++n) {
        buttons[n - 1] = vel::Sprite::create(layout::numbered("QuitPopupBtn_%d.png", n));
        buttons[n - 1]->setPosition(layout::designPoint(xs[n - 1], 305));
        buttons[n - 1]->setScale(d);
        quitLayer_->addChild(buttons[n - 1]);
    }
    quitBtn1_ = buttons[0];
    quitBtn2_ = buttons[1];

    // Full size is reached 0.4 s after opening: a 0.2 s wait, then 0.2 s of growth.
    quitLayer_->runAction(
        act::sequence(act::delay(0.2f), act::easeElasticInOut(act::scaleTo(0.2f, d), 0.3f)));
}

void MainScreen::touchQuitPopup(vel::Vec2 world) {
    if (!quitLayer_) return;
    // The buttons' bounding boxes are in the layer's space, so the world point is converted before
    // the tests.
    const vel::Vec2 p = quitLayer_->convertToNodeSpace(world);
    vel::Sprite* hit = nullptr;
    if (quitBtn1_->getBoundingBox().containsPoint(p)) {
        // Stored now because popupButtonStep runs only after the button's bounce and reads the
        // choice from here.
        chosenButton_ = 1;
        hit = quitBtn1_;
    } else if (quitBtn2_->getBoundingBox().containsPoint(p)) {
        chosenButton_ = 2;
        hit = quitBtn2_;
    }
    if (!hit) return;

    screen::pressPopupButton(bg_, hit, [this] { popupButtonStep(); });
}

void MainScreen::popupButtonStep() {
    if (chosenButton_ == 1) {
        NativeBridge::getInstance()->QuitGame();
        return;
    }
    // The layer goes by value, so quitLayer_ keeps pointing at the shrunken layer until the next
    // openPopupLayers removes it; quitDimmer_ goes by reference and is nulled.
    screen::closePopupLayers(quitLayer_, quitDimmer_);
    quitOpen_ = false;
}
