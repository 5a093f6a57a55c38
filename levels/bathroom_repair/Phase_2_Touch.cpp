// The bathroom's touch handlers: the intake into the layer's and the bin layer's spaces, the
// input lock, the finger floors, and the routing to the litter, the tools and the tap. Touch
// began claims every touch; only touch began tests the lock, so a drag under way goes on and a
// release still works.
#include "bathroom_repair/Phase_2.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "vel/Sprite.hpp"

namespace {

// While tool 1 is held the finger may go lower.
constexpr float kToolOneFloorY = 90.0f;

}  // namespace

bool Phase_2::onTouchBegan(vel::Touch* t) {
    const vel::Node* subs[1] = {binLayer};
    const common::TouchPoints points =
        common::takeTouch(*t, common::TouchPhase::Began, {this, subs, nullptr});
    touchPoint = points.level;
    binTouch = points.sub[0];

    if (common::isInputLocked(background)) return true;
    if (stage == kLitterPhase) {
        pickLitter();
    } else if (stage == kToolPhase) {
        if (const int tool = sidePanel.iconAt(touchPoint, drag)) pickTool(tool);
    }
    tapTest(touchPoint);
    return true;
}

void Phase_2::onTouchMoved(vel::Touch* t) {
    const bool toolOne = stage == kToolPhase && drag.held() && current == 1;
    common::TouchFloor floor;
    floor.level = toolOne ? kToolOneFloorY : common::kTouchFloorY;
    const vel::Node* subs[1] = {binLayer};
    const common::TouchPoints points =
        common::takeTouch(*t, common::TouchPhase::Moved, {this, subs, nullptr}, floor);
    touchPoint = points.level;
    binTouch = points.sub[0];

    if (!drag.held()) return;
    if (stage == kLitterPhase) {
        holdLitter();
    } else {
        rubWithTool(t);
    }
}

void Phase_2::onTouchEnded(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Ended, {this, {}, nullptr}).level;
    if (!drag.held()) return;
    if (stage == kLitterPhase) {
        releaseLitter();
    } else {
        releaseTool();
    }
}
