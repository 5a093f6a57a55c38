/*
 * Slides a layer of choice icons into view, reports taps on them and slides it out again. The
 * phase steers it: Parked after create, Called while rise waits out its delay, Up when icons
 * answer, Leaving once leave has begun. Touches enter through began, which tries the done button
 * first and then the icons; a tap on the done button starts leave. Icon numbers start at 1, and 0
 * means that none was hit.
 */
#include "view_frame/ChoicePanel.hpp"
#include "common/AssetNames.hpp"

#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

vel::Sprite* addDoneButton(vel::Node* level, vel::Sprite** into, vel::Vec2 at, int z) {
    vel::Sprite* done = layout::addNode({.into = into,
                                         .parent = level,
                                         .picture = common::asset::kDoneButton,
                                         .at = {.x = at.x, .y = at.y},
                                         .scale = layout::fixedScale(1.0f),
                                         .z = z,
                                         .look = layout::kHidden});
    // The pulse already runs while the button is hidden, so offerDone only has to show it.
    done->runAction(pulse(1.1f, 1.0f, 1.0f));
    return done;
}

// Runs in the order delay, sound, move, callback, so the sound starts with the move and not with
// the wait. how.period matters only for the elastic ease.
vel::ActionPtr panelMove(const PanelMove& how, vel::Vec2 to, std::function<void()> then) {
    std::vector<vel::ActionPtr> steps;
    if (how.delay > 0.0f) steps.push_back(act::delay(how.delay));
    if (how.sound) steps.push_back(fx::playStep(how.sound));
    vel::ActionPtr move = act::moveTo(how.seconds, to);
    switch (how.ease) {
        case PanelMove::Ease::BackOut:
            move = act::easeBackOut(std::move(move));
            break;
        case PanelMove::Ease::BackIn:
            move = act::easeBackIn(std::move(move));
            break;
        case PanelMove::Ease::ElasticInOut:
            move = act::easeElasticInOut(std::move(move), how.period);
            break;
    }
    steps.push_back(std::move(move));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

vel::Layer* ChoicePanel::create(ViewFrame& frame, const ChoicePanelSpec& spec) {
    spec_ = spec;
    layer_ = vel::Layer::create();
    layer_->setPosition(spec_.parkedAt);
    frame.level()->addChild(layer_, spec_.z);
    lock_.on(spec_.guard ? spec_.guard : frame.background, spec_.lockSeconds);
    phase_ = Phase::Parked;
    choices_ = 0;
    return layer_;
}

void ChoicePanel::setIcons(std::vector<vel::Node*> icons) {
    icons_ = std::move(icons);
}

vel::Node* ChoicePanel::icon(int k) const {
    if (k < 1 || k > iconCount()) return nullptr;
    return icons_[static_cast<std::size_t>(k - 1)];
}

void ChoicePanel::rise() {
    if (!layer_ || phase_ != Phase::Parked) return;
    phase_ = Phase::Called;
    // The icons answer once the panel moves up into reach, not while it waits below the window.
    PanelMove up = spec_.rise;
    // The delay is taken out of the move and run here, so that the phase can change between the
    // two. With a delay of 0.5 the icons answer from 0.5 seconds on, while the panel is still
    // moving.
    std::vector<vel::ActionPtr> steps;
    if (up.delay > 0.0f) {
        steps.push_back(act::delay(up.delay));
        steps.push_back(act::call([this] {
            // leave may have been called during the delay; the check keeps Leaving from being
            // overwritten.
            if (phase_ == Phase::Called) phase_ = Phase::Up;
        }));
        // Cleared so that panelMove does not wait a second time.
        up.delay = 0.0f;
    } else {
        phase_ = Phase::Up;
    }
    steps.push_back(panelMove(up, {0.0f, 0.0f}));
    layer_->runAction(act::sequence(std::move(steps)));
}

void ChoicePanel::offerDone() {
    if (spec_.done && phase_ != Phase::Leaving) spec_.done->setVisible(true);
}

// A repeated call is ignored, so onGone and onEnd are not queued twice. onGone comes when the move
// ends, onEnd after a further endDelay.
void ChoicePanel::leave() {
    if (!layer_ || phase_ == Phase::Leaving) return;
    phase_ = Phase::Leaving;
    std::vector<vel::ActionPtr> steps;
    steps.push_back(panelMove(spec_.leave, spec_.leaveTo, [this] {
        if (onGone) onGone();
    }));
    if (spec_.endDelay > 0.0f) steps.push_back(act::delay(spec_.endDelay));
    steps.push_back(act::call([this] {
        if (onEnd) onEnd();
    }));
    layer_->runAction(act::sequence(std::move(steps)));
}

bool ChoicePanel::began(const common::Finger& finger) {
    if (phase_ == Phase::Leaving) return false;
    return doneTapped(finger) || iconTapped(finger);
}

bool ChoicePanel::doneTapped(const common::Finger& finger) {
    vel::Node* done = spec_.done;
    if (!done || !common::canTake(done, finger.at(done->getParent()), common::pick::kVisible)) {
        return false;
    }
    done->setVisible(false);
    if (spec_.doneSound) fx::play(spec_.doneSound);
    leave();
    return true;
}

// Where icons overlap, the one earlier in the list wins.
int ChoicePanel::iconAt(vel::Vec2 p) const {
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (common::canTake(icons_[i], p, spec_.iconNeeds)) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool ChoicePanel::iconTapped(const common::Finger& finger) {
    if (phase_ != Phase::Up) return false;
    const int k = iconAt(finger.at(layer_));
    if (k == 0) return false;
    // Asked only after a hit, so taps beside the icons do not reach the lock.
    if (spec_.lockSeconds > 0.0f && !lock_.pass()) return false;
    if (spec_.tapSound) fx::play(spec_.tapSound);
    // Counted before onChoose, so the callback sees a total that includes this choice.
    ++choices_;
    if (onChoose) onChoose(k);
    return true;
}

}  // namespace view
