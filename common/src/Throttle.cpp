#include "common/Throttle.hpp"

#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Node.hpp"

namespace common {

bool throttle(vel::Node* node, float seconds) {
    if (node->getNumberOfRunningActions() > 0) return false;
    node->runAction(vel::act::delay(seconds));
    return true;
}

bool throttledSound(vel::Node* node, float seconds, const char* sound) {
    if (!throttle(node, seconds)) return false;
    vel::Audio::instance().playEffect(sound);
    return true;
}

void endRubbing(vel::Node* throttleNode) {
    throttleNode->stopAllActions();
    vel::Audio::instance().stopAllEffects();
}

}  // namespace common
