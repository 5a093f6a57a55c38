/*
 * Decides whether a touch may take a node and plays the pick animation. The touch must lie in the
 * bounding box; the other tests apply only when PickNeeds asks for them.
 */
#include "common/Pick.hpp"

#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace common {

bool canTake(const vel::Node* node, vel::Vec2 p, const PickNeeds& needs) {
    if (!node->getBoundingBox().containsPoint(p)) return false;
    if (needs.still && node->getNumberOfRunningActions() > 0) return false;
    // Exactly one action must be running. Together with still, no node can pass.
    if (needs.oneAction && node->getNumberOfRunningActions() != 1) return false;
    if (needs.takeable && !isTakeable(node)) return false;
    return !needs.visible || node->isVisible();
}

void showPick(vel::Node* node, const PickLook& look, unsigned char blinkEnd) {
    switch (look.kind) {
        case PickLook::Kind::None:
            break;
        case PickLook::Kind::Blink:
            // The node keeps blinkEnd as its opacity, so where opacity also marks state, blinkEnd
            // must be the mark wanted after the blink.
            node->runAction(vel::act::sequence(vel::act::fadeTo(look.seconds, look.blinkLow),
                                               vel::act::fadeTo(look.seconds, blinkEnd)));
            break;
        case PickLook::Kind::Bounce:
            node->runAction(fx::bounce(look.rest.resolve(), look.factor, look.seconds));
            break;
    }
}

}  // namespace common
