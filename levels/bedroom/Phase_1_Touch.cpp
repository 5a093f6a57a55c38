// The bedroom's touch handlers: the intake, the input lock, and the routing of each touch to the
// stage's case or to the open jigsaw popup. Touch began claims every touch; only touch began
// tests the lock, so a drag under way goes on and a release still works.
#include "bedroom/Phase_1.hpp"
#include "common/InputLock.hpp"
#include "common/TouchIntake.hpp"
#include "shell/Globals.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace {

// The touch in the level's spaces: the level layer, the bucket and dustbin layers and the open
// popup (when there is one).
void intake(Phase_1& level, const vel::Touch& t, common::TouchPhase phase,
            const Phase_1::Popup* popup) {
    const vel::Node* subs[2] = {level.bucketLayer, level.dustbinLayer};
    const common::TouchPoints points =
        common::takeTouch(t, phase, {&level, subs, popup ? popup->layer : nullptr});
    level.touchPoint = points.level;
    level.bucketTouch = points.sub[0];
    level.dustbinTouch = points.sub[1];
    if (points.hasPopup) level.popupTouch = points.popup;
}

}  // namespace

const Phase_1::Popup* Phase_1::openPopup() const {
    if (!isPlayAreaPopupOpen) return nullptr;
    if (mirror.open) return &mirror;
    if (bricks.open) return &bricks;
    return nullptr;
}

bool Phase_1::onTouchBegan(vel::Touch* t) {
    const Popup* popup = openPopup();
    intake(*this, *t, common::TouchPhase::Began, popup);

    if (common::isInputLocked(room)) return true;
    if (isPlayAreaPopupOpen) {
        if (popup) beganInPopup(popupTouch);
        return true;
    }
    beganInRoom(touchPoint);
    return true;
}

void Phase_1::beganInRoom(vel::Vec2 p) {
    if (thingOfStage()) {  // the five carried things
        pickThing(p);
        return;
    }
    switch (stage) {
        case kTilted:
            tapTilted(p);
            break;
        case kFloorItems:
            pickFloorItem();
            break;
        case kDustbinItems:
            pickDustbinItem();
            break;
        case kDrawer:
            tapDrawer(p);
            break;
        case kMirror:
        case kWall:
            tapJigsawObject(p);
            break;
        case kDuster:
            pickDuster(p);
            break;
        case kMop:
            pickMop(p);
            break;
        default:  // the waits 12 and 50, and 10 after the end
            break;
    }
}

void Phase_1::onTouchMoved(vel::Touch* t) {
    const Popup* popup = openPopup();
    intake(*this, *t, common::TouchPhase::Moved, popup);

    if (drag.held()) {
        if (thingOfStage()) {
            holdThing(touchPoint);
            return;
        }
        switch (stage) {
            case kFloorItems:
                holdFloorItem();
                break;
            case kDustbinItems:
                holdDustbinItem();
                break;
            case kDuster:
                rubCobwebs(touchPoint);
                break;
            case kMop:
                rubFloor(touchPoint);
                break;
            default:
                break;
        }
        return;
    }
    if (popup) movedInPopup(popupTouch);
}

void Phase_1::onTouchEnded(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Ended, {this, {}, nullptr}).level;
    if (drag.held()) {
        if (thingOfStage()) {
            missThing();
            return;
        }
        switch (stage) {
            case kFloorItems:
                missFloorItem();
                break;
            case kDustbinItems:
                missDustbinItem();
                break;
            case kDuster:
                releaseDuster();
                break;
            case kMop:
                releaseMop();
                break;
            case kTilted:  // the duster is on its way out: only the drag state changes
                drag.letGo();
                break;
            default:
                break;
        }
        return;
    }
    if (openPopup()) endedInPopup();
}
