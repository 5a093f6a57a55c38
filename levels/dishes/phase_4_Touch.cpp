// The dish-washing level's touch handlers: the intake, the input lock that all three handlers
// obey, and the order in which each handler tries the level's items.
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Sprite.hpp"

bool phase_4_plates_cleaning::onTouchBegan(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Began, {this, {}, nullptr}).level;
    if (common::isInputLocked(background)) return true;

    // A dish that was just picked lets the bottle be tried as well; every other success ends
    // the touch's tests.
    pickDish();
    if (pickBottle()) return true;
    if (pickSponge()) return true;
    if (washStep == kTapReady && waterOn()) return true;
    if (washStep == kTapToStop && waterOff()) return true;
    if (washStep == kPlateReady && pickPlate()) return true;
    if (dustbinPhase) pickLeftover();
    return true;
}

void phase_4_plates_cleaning::onTouchMoved(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Moved, {this, {}, nullptr}).level;
    if (common::isInputLocked(background)) return;

    if (dishHeld) dragDish();
    if (bottleHeld) dragBottle();
    if (spongeHeld) rubDish();
    if (plateHeld && !plateDragsOff) dragPlate();
    if (leftoverHeld) dragLeftover();
}

void phase_4_plates_cleaning::onTouchEnded(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Ended, {this, {}, nullptr}).level;
    if (common::isInputLocked(background)) return;

    // A flag still set at the release means the drag did not reach its target.
    if (dishHeld) {
        missDish();
    } else if (bottleHeld) {
        missBottle();
    } else if (spongeHeld) {
        missSponge();
    } else if (plateHeld) {
        missPlate();
    }
    if (leftoverHeld) missLeftover();
}
