/*
 * Slides a layer of tool icons in from the right, then lends the tools out and takes them back.
 * slideIn() ends by starting bringIconsIn(); after that takes() and iconAt() answer touches,
 * take() hides icon and strip, and showStrip() and returnTool() bring them back. No flags are
 * kept: an icon's opacity and running actions tell whether its tool is takeable, still coming in
 * or finished. create() must come first, since the moves and tests work on its layer and icons.
 */
#include "bathroom_repair/ToolStrip.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Pick.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace bathroom_repair {

namespace act = vel::act;

namespace {

vel::ActionPtr entrySound() {
    return act::call([] { vel::Audio::instance().playEffect(common::asset::kToolEntrySound); });
}

}  // namespace

void ToolStrip::create(vel::Node* parent, const std::string& picture, vel::Vec2 pictureAt,
                       const std::vector<ToolIcon>& icons, const ToolStripStyle& style, int z) {
    style_ = style;
    layer_ = vel::Layer::create();
    layer_->setPositionX(style.parkedX);
    parent->addChild(layer_, z);

    picture_ = vel::Sprite::create(picture);
    common::setUniformScale(picture_);
    picture_->setPosition(pictureAt);
    layer_->addChild(picture_);

    icons_.clear();
    for (std::size_t k = 0; k < icons.size(); ++k) {
        vel::Sprite* icon = vel::Sprite::create(icons[k].picture);
        common::setLayoutScale(icon);
        icon->setPosition(icons[k].place + vel::Vec2{style.iconShift, 0.0f});
        icon->setOpacity(255);
        layer_->addChild(icon, static_cast<int>(k + 1));
        icons_.push_back(icon);
    }
}

// The move is relative, from 1024 to 0, so a second call without slideOut() between would carry
// the strip on to -1024.
void ToolStrip::slideIn() {
    layer_->runAction(act::sequence(
        act::spawn(entrySound(), act::moveBy(style_.slideSeconds, {-style_.parkedX, 0.0f})),
        act::call([this] { bringIconsIn(); })));
}

void ToolStrip::bringIconsIn() {
    for (int k = 1; k <= count(); ++k) {
        // Icon 4 waits 0.4 s, dims for 0.7 s and brightens for 0.5 s, so it is takeable 1.6 s
        // after the strip has arrived.
        icon(k)->runAction(act::sequence(
            act::delay(style_.iconStagger * static_cast<float>(k)),
            act::spawn(
                entrySound(), act::fadeTo(style_.dimSeconds, style_.dimOpacity),
                act::easeBackOut(act::moveBy(style_.iconSeconds, {-style_.iconShift, 0.0f}))),
            act::fadeTo(style_.brightSeconds, 255)));
    }
}

void ToolStrip::slideOut() {
    layer_->runAction(act::spawn(
        entrySound(), act::easeBackIn(act::moveBy(style_.leaveSeconds, {style_.parkedX, 0.0f}))));
}

bool ToolStrip::takes(int t, vel::Vec2 p) const {
    return common::canTake(icon(t), p, common::pick::kStillTakeable);
}

int ToolStrip::iconAt(vel::Vec2 p, const common::DragState& drag) const {
    if (!drag.idle()) return 0;
    for (int t = 1; t <= count(); ++t) {
        if (takes(t, p)) return t;
    }
    return 0;
}

vel::Vec2 ToolStrip::take(int t) {
    icon(t)->setVisible(false);
    layer_->setVisible(false);
    return icon(t)->getPosition();
}

void ToolStrip::showStrip() {
    layer_->setVisible(true);
}

void ToolStrip::returnTool(vel::Node* tool, int t, vel::Vec2 home, std::function<void()> done) {
    vel::Sprite* i = icon(t);
    tool->runAction(act::sequence(act::moveTo(style_.homeSeconds, home),
                                  act::place(common::kParkingPoint),
                                  act::call([i, done = std::move(done)] {
                                      i->setVisible(true);
                                      if (done) done();
                                  })));
}

void ToolStrip::finish(int t) {
    // The flight home takes the same 0.5 s as this delay, so the icon dims about when its tool
    // lands; meanwhile the running action keeps it from being taken.
    vel::Sprite* i = icon(t);
    const std::uint8_t dim = style_.dimOpacity;
    i->runAction(
        act::sequence(act::delay(style_.doneDelay), act::call([i, dim] { i->setOpacity(dim); })));
}

bool ToolStrip::finished(int t) const {
    // Opacity alone isn't enough: an icon coming in also passes through the dim value, but with
    // its action still running.
    return icon(t)->getOpacity() == style_.dimOpacity && icon(t)->getNumberOfRunningActions() == 0;
}

}  // namespace bathroom_repair
