#include "common/CloseUp.hpp"

#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"

namespace common {

namespace act = vel::act;

namespace {

vel::ActionPtr safeCall(std::function<void()> fn) {
    return act::call([fn = std::move(fn)] {
        if (fn) fn();
    });
}

vel::ActionPtr slideMove(const vel::Node* tool, const ToolSlide& slide) {
    const vel::Vec2 to = tool->getPosition() + vel::Vec2{slide.dx, 0.0f};
    vel::ActionPtr move = act::moveTo(slide.seconds, to);
    if (slide.easeOutRate > 0.0f) move = act::easeOut(std::move(move), slide.easeOutRate);
    return move;
}

}  // namespace

vel::Layer* openCloseUp(vel::Node* parent, CloseUp& closeUp, const PopupSpec& spec) {
    closeUp.spec = spec;
    closeUp.closing = false;
    closeUp.closeButton = nullptr;
    closeUp.layer = openPopup(parent, closeUp.open, spec);
    return closeUp.layer;
}

bool closeCloseUp(CloseUp& closeUp, std::function<void()> closed) {
    if (!closeUp.layer || closeUp.closing) return false;
    closeUp.closing = true;
    closePopup(
        closeUp.layer, closeUp.open,
        [&closeUp, closed = std::move(closed)] {
            closeUp.layer = nullptr;
            closeUp.closeButton = nullptr;
            closeUp.closing = false;
            if (closed) closed();
        },
        closeUp.spec);
    return true;
}

bool dropCloseUp(CloseUp& closeUp, std::function<void()> closed) {
    if (!closeUp.layer || closeUp.closing) return false;
    closeUp.closing = true;
    if (closeUp.spec.playAreaFlag) isPlayAreaPopupOpen = false;
    closeUp.layer->runAction(act::sequence(act::call([&closeUp, closed = std::move(closed)] {
                                               closeUp.open = false;
                                               closeUp.layer = nullptr;
                                               closeUp.closeButton = nullptr;
                                               closeUp.closing = false;
                                               if (closed) closed();
                                           }),
                                           act::removeSelf()));
    return true;
}

void slideToolIn(vel::Node* tool, float delay, const ToolSlide& slide) {
    tool->runAction(act::sequence(
        act::delay(delay),
        act::spawn(act::call([] { vel::Audio::instance().playEffect(asset::kToolEntrySound); }),
                   slideMove(tool, slide))));
}

void slideToolOut(vel::Node* tool, float delay, std::function<void()> atStart,
                  std::function<void()> then, const ToolSlide& slide) {
    tool->runAction(act::sequence(act::delay(delay),
                                  act::spawn(act::call([atStart = std::move(atStart)] {
                                                 if (atStart) atStart();
                                                 vel::Audio::instance().playEffect(
                                                     asset::kToolEntrySound);
                                             }),
                                             slideMove(tool, slide)),
                                  safeCall(std::move(then))));
}

vel::ActionPtr bounce(float base, std::function<void()> then, float factor, float seconds) {
    return act::sequence(act::scaleTo(seconds, factor * base), act::scaleTo(seconds, base),
                         safeCall(std::move(then)));
}

vel::ActionPtr flyHome(vel::Vec2 home, std::function<void()> then, float seconds) {
    return act::sequence(act::moveTo(seconds, home), safeCall(std::move(then)));
}

}  // namespace common
