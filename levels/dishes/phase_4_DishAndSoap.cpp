// The first half of a dish's cycle: the dish of the cycle carried from the dirty basket into the
// basin, then the soap bottle carried onto it, where it pours three times and leaves.
#include <cstdio>

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "dishes/phase_4_Detail.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

// ---- the dish -----------------------------------------------------------------------------

bool phase_4_plates_cleaning::pickDish() {
    // Only the dish of the cycle can be taken; the other dishes in the basket are not even tested.
    vel::Sprite* d = dish(dishIndex);
    if (!takeItem(d, dishHeld, true)) return false;
    arrow()->setVisible(true);  // where it stands, over the basin
    d->setPosition(touchPoint);
    d->setLocalZOrder(3);
    return true;
}

// The drop is tested at every call, so the dish goes into the basin in mid-drag, without waiting
// for the finger to lift.
void phase_4_plates_cleaning::dragDish() {
    vel::Sprite* d = dish(dishIndex);
    hand.shrink();
    d->setPosition(touchPoint);
    d->setLocalZOrder(3);
    // A fixed 80 by 80 design box round the dish's centre, so the size of the picture and its grab
    // scale do not change how near it must come.
    const vel::Rect dishRect = common::rectFromCentre(d, common::windowSize(80, 80));
    if (!common::rectsMeet(dishRect, common::designRect(383, 236, 70, 70))) return;

    // The drop: the dish goes into the basin, where the basin plate takes its place.
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    dishHeld = false;
    dishes::playSound(common::asset::kItemPlaced);
    d->setOpacity(254);
    // Three nodes run side by side from here and meet at 0.25 s: the dish lands and hides as the
    // basin plate and its dirt show in its place. Change the flight time and both 0.25 s delays
    // must change with it. The next hand-over starts at 0.25 + 0.3 = 0.55 s.
    d->runAction(act::sequence(
        act::moveTo(0.25f, designPoint(371, 236)), act::hide(), act::call([this] {
            basinPlate->setPosition(designPoint(dishes::kPlateAt.x, dishes::kPlateAt.y));
            basinPlate->setOpacity(255);
        })));
    basinPlate->runAction(act::sequence(act::delay(0.25f), act::call([this] {
                                            char picture[32];
                                            std::snprintf(picture, sizeof picture,
                                                          "p4_dirty_dish_%d.png", dishIndex);
                                            // dishIndex is read when the flight ends, not at the
                                            // drop, so it must keep its value until then.
                                            basinPlate->setTexture(picture);
                                            basinPlate->setLocalZOrder(1);
                                        }),
                                        act::show()));
    plateDirt->runAction(act::sequence(
        act::delay(0.25f), act::call([this] { plateDirt->setOpacity(255); }), act::call([this] {
            common::burstAt(burst, designPoint(dishes::kPlateAt.x, dishes::kPlateAt.y),
                            common::asset::kParticleSound);
            play_vocal();
        }),
        act::delay(0.3f), act::call([this] {
            // A 4 would make tool_exit swap the baskets again; 1 sends the dirty basket out and
            // brings the bottle in.
            if (exitStep == 4) exitStep = 1;
            tool_exit();
        })));
}

void phase_4_plates_cleaning::missDish() {
    vel::Sprite* d = dish(dishIndex);
    // The dish stays at order 3, above its neighbours, for the whole flight and sinks to 2 only
    // once home.
    missItem(
        d, dishHeld, dishes::dishHome(dishIndex), [d] { d->setLocalZOrder(2); }, 0.3f);
}

// ---- the soap bottle ----------------------------------------------------------------------

bool phase_4_plates_cleaning::pickBottle() {
    if (!takeItem(bottle, bottleHeld, false)) return false;
    arrow()->setVisible(true);  // where it stands, over the basin
    bottle->setPosition(touchPoint);
    // The shadow does not travel with the bottle; missBottle shows it again after a failed drop.
    bottleShadow->setVisible(false);
    return true;
}

void phase_4_plates_cleaning::dragBottle() {
    bottle->setPosition(touchPoint);
    bottle->setLocalZOrder(3);
    hand.shrink();
    // Here the bottle's whole bounding box counts, so its edge is enough to start the pour.
    if (!common::rectsMeet(bottle->getBoundingBox(), common::designRect(334, 325, 100, 100))) {
        return;
    }

    // The pour: the bottle tilts over the dish, pours, goes back and leaves; the sponge comes.
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    bottleHeld = false;
    dishes::playSound(common::asset::kItemPlaced);
    bottle->setOpacity(254);
    // Pouring starts at 0.5 s, bottleBack at 2.75 s and the sponge's entry at 3.45 s. The 2.25 s
    // wait has to cover everything pour() starts, because pour() returns at once and its actions
    // run alongside this sequence.
    bottle->runAction(act::sequence(act::moveTo(0.25f, designPoint(510, 432)),
                                    act::rotateTo(0.25f, -40.0f), act::call([this] { pour(); }),
                                    act::delay(2.25f), act::call([this] { bottleBack(); }),
                                    act::delay(0.7f), act::call([this] {
                                        // Must be set before the call, since tool_exit picks its
                                        // work by this step.
                                        exitStep = 2;
                                        tool_exit();
                                    })));
}

void phase_4_plates_cleaning::pour() {
    // Three rounds of 0.56 s take 1.68 s and end on the resting picture, well before the bottle
    // goes back.
    bottle->runAction(act::repeat(
        act::sequence(
            act::call([this] { bottle->setTexture("p4_liquid_panle_1.png"); }), act::delay(0.28f),
            act::call([this] { bottle->setTexture("p4_liquid_panle.png"); }), act::delay(0.28f)),
        3));
    // Each fall lasts 0.75 s, so three fill the 2.25 s wait exactly. The drops return to their
    // start only after fading out, so the jump up is not seen.
    drops->runAction(act::repeat(
        act::sequence(act::fadeTo(0.25f, 255),
                      act::spawn(act::moveBy(0.25f, {0.5f, -180.0f}),
                                 act::call([] { dishes::playSound("drop2.mp3"); })),
                      act::fadeTo(0.25f, 0),
                      act::moveTo(0.0f, designPoint(dishes::kDropsAt.x, dishes::kDropsAt.y))),
        3));
    // Full opacity is harmless at scale 0; the puddle appears by growing, from 0.5 s to 2 s into
    // the pour.
    soapPuddle->setOpacity(255);
    soapPuddle->setScale(0.0f);
    soapPuddle->runAction(
        act::sequence(act::delay(0.5f), act::scaleTo(1.5f, 1.3f * common::designScale())));
}

// The bottle needs 0.4 + 0.15 + 0.3 = 0.85 s to stand up and slide away, while dragBottle waits
// 0.7 s, so the sponge's hand-over begins during the last 0.15 s of the slide. The burst and the
// praise do not wait for any of it.
void phase_4_plates_cleaning::bottleBack() {
    const vel::Vec2 rest = designPoint(dishes::kBottleRest.x, dishes::kBottleRest.y);
    bottle->runAction(act::sequence(act::spawn(act::moveTo(0.4f, rest), act::rotateTo(0.4f, 0.0f)),
                                    act::delay(0.15f),
                                    act::moveTo(0.3f, rest + vel::Vec2{dishes::kSlide, 0.0f})));
    common::burstAt(burst, designPoint(dishes::kPlateAt.x, dishes::kPlateAt.y),
                    common::asset::kParticleSound);
    play_vocal();
}

void phase_4_plates_cleaning::missBottle() {
    missItem(bottle, bottleHeld, designPoint(dishes::kBottleRest.x, dishes::kBottleRest.y),
             [this] { bottleShadow->setVisible(true); });
}
