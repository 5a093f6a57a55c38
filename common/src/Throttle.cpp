/*
 * Limits how often something may happen, with a delay action running on a guard node as the timer.
 * pass() succeeds only when the guard is idle, and then starts the delay that shuts out later
 * calls.
 */
#include "common/Throttle.hpp"

#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Node.hpp"

namespace common {

void Throttle::create(vel::Node* owner, float seconds) {
    vel::Node* guard = vel::Node::create();
    owner->addChild(guard);
    on(guard, seconds);
}

void Throttle::on(vel::Node* guard, float seconds) {
    guard_ = guard;
    seconds_ = seconds;
}

// Without a guard this is closed, so pass() and play() refuse until on() has run.
bool Throttle::open() const {
    return guard_ && guard_->getNumberOfRunningActions() == 0;
}

bool Throttle::pass() {
    if (!open()) return false;
    guard_->runAction(vel::act::delay(seconds_));
    return true;
}

bool Throttle::play(const char* sound) {
    if (!pass()) return false;
    fx::play(sound);
    return true;
}

void Throttle::hold(float seconds) {
    if (guard_) guard_->runAction(vel::act::delay(seconds));
}

void Throttle::end() {
    if (guard_) guard_->stopAllActions();
}

void endRubbing(Throttle& throttle) {
    throttle.end();
    vel::Audio::instance().stopAllEffects();
}

}  // namespace common
