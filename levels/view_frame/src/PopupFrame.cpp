#include "view_frame/PopupFrame.hpp"

#include <vector>

#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace view {

namespace act = vel::act;

common::PopupSpec popupLayerSpec(int z) {
    common::PopupSpec s;
    s.z = z;
    s.rise = 0.0f;
    s.seconds = 0.0f;
    s.layoutScaleX = false;
    s.playAreaFlag = false;
    s.flies = false;
    s.openSound = nullptr;
    s.closeSound = nullptr;
    return s;
}

namespace {

vel::ActionPtr grow(const PopIn& p) {
    vel::ActionPtr to = act::scaleTo(p.seconds, 1.0f);
    if (p.ease == PopIn::Ease::BackOut) return act::easeBackOut(std::move(to));
    return act::easeElasticInOut(std::move(to), p.period);
}

}  // namespace

vel::Layer* PopupFrame::openFrame(vel::Node* level, const PopupFrameSpec& spec) {
    spec_ = spec;
    opening_ = false;
    closing_ = false;
    closed_ = false;
    vel::Layer* popup = open(level, popupLayerSpec(spec.z));
    layout::addNode({&dimmer_, popup, kDimmerPicture, {512, 384}, layout::byUniform(), 0,
                     layout::withOpacity(0)});
    frame_ = nullptr;
    sidePanel_ = nullptr;
    return popup;
}

vel::Sprite* PopupFrame::addFramePicture() {
    return layout::addNode({&frame_, layer(), kFramePicture, {kFramePlace.x, kFramePlace.y}});
}

vel::Sprite* PopupFrame::addSidePanel() {
    return layout::addNode(
        {&sidePanel_, layer(), kSidePanelPicture, {kSidePanelPlace.x, kSidePanelPlace.y}});
}

void PopupFrame::startOpening() {
    vel::Layer* popup = layer();
    if (!popup || !dimmer_) return;
    for (vel::Node* child : popup->getChildren()) {
        if (child != dimmer_) child->setScale(0.0f);
    }
    opening_ = true;
    const PopIn& p = spec_.popIn;
    dimmer_->runAction(act::sequence(act::fadeTo(p.dimmerSeconds, 255),
                                     act::call([this] { popIn(); }), act::delay(p.seconds),
                                     act::call([this] { opening_ = false; })));
}

void PopupFrame::popIn() {
    vel::Layer* popup = layer();
    if (!popup) return;
    const PopIn& p = spec_.popIn;
    if (p.sound) fx::play(p.sound);
    // Children from the second on: the dimmer is always the first.
    const std::vector<vel::Node*>& children = popup->getChildren();
    for (std::size_t i = 1; i < children.size(); ++i) children[i]->runAction(grow(p));
    poppedIn();
}

bool PopupFrame::closeFrame() {
    if (closing_ || !dimmer_ || !finish()) return false;
    closing_ = true;
    const Closing& c = spec_.closing;
    dimmer_->runAction(act::sequence(act::delay(c.delay), act::call([this] { stepA(); }),
                                     act::fadeTo(c.fadeSeconds, 0), act::call([this] {
                                         closing_ = false;
                                         closed_ = true;
                                         shut();
                                         stepB();
                                     })));
    return true;
}

void PopupFrame::stepA() {
    vel::Layer* popup = layer();
    if (!popup) return;
    const Closing& c = spec_.closing;
    if (c.sound) fx::play(c.sound);
    if (c.dimmerAtOnce) dimmer_->setOpacity(0);
    if (c.shrink == Closing::Shrink::Layer) {
        popup->runAction(act::easeBackIn(act::scaleTo(c.shrinkSeconds, 0.0f)));
        return;
    }
    for (vel::Node* child : popup->getChildren()) {
        if (child != dimmer_) child->runAction(act::easeBackIn(act::scaleTo(c.shrinkSeconds, 0.0f)));
    }
}

}  // namespace view
