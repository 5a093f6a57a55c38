/*
 * Uses a running delay on the guard node as the lock, so any other action on that node locks input
 * too.
 */
#include "common/InputLock.hpp"

#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace common {

void lockInput(vel::Node* guard, float seconds) {
    guard->runAction(vel::act::delay(seconds));
}

bool isInputLocked(const vel::Node* guard) {
    return guard->getNumberOfRunningActions() > 0;
}

void unlockInput(vel::Node* guard) {
    guard->stopAllActions();
}

}  // namespace common
