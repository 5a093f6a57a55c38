// The first half of a dish's cycle: the dish of the cycle carried from the dirty basket into the
// basin, then the soap bottle carried onto it, where it pours three times and leaves.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

void phase_4_plates_cleaning::setUpDishAndSoap() {
    // The dish of the cycle: a pick lets the touch go on to the bottle's test.
    common::CarryRules dishRules = dishes::carryRules(layout::byCustom());
    dishRules.heldZ = 3;
    dishRules.passesTouchOn = true;
    dishRules.dropSound = common::asset::kItemPlaced;
    dishRules.restoresZ = true;  // back to z 2, the z of dishes 1 to 5
    dishRules.settleDelay = 0.3f;
    dishCarry.setup({.rules = dishRules});
    dishCarry.setItems({{.item = dish(1)},
                        {.item = dish(2)},
                        {.item = dish(3)},
                        {.item = dish(4)},
                        {.item = dish(5)}});
    dishCarry.arm(dishIndex);
    dishCarry.reached = [](int, const vel::Node* d) {
        return common::rectsMeet(common::rectFromCentre(d, common::windowSize(80, 80)),
                                 common::designRect(383, 236, 70, 70));
    };
    dishCarry.onPick = [this](int) {
        hand.shrink();
        arrow()->setVisible(true);  // where it stands, over the basin
    };
    dishCarry.onMove = [this](int k) {
        hand.shrink();
        dish(k)->setLocalZOrder(3);
    };
    dishCarry.onDrop = [this](int) { dropDish(); };

    common::CarryRules bottleRules = dishes::carryRules(layout::byUniform());
    bottleRules.heldZ = std::nullopt;
    bottleRules.dropSound = common::asset::kItemPlaced;
    bottleCarry.setup({.rules = bottleRules});
    bottleCarry.setItems({{.item = bottle}});
    bottleCarry.reached = [](int, const vel::Node* b) {
        return common::rectsMeet(b->getBoundingBox(), common::designRect(334, 325, 100, 100));
    };
    bottleCarry.onPick = [this](int) {
        hand.shrink();
        arrow()->setVisible(true);  // where it stands, over the basin
        bottleShadow->setVisible(false);
    };
    bottleCarry.onMove = [this](int) {
        bottle->setLocalZOrder(3);
        hand.shrink();
    };
    bottleCarry.onDrop = [this](int) {
        // The pour: the bottle tilts over the dish, pours, goes back and leaves; the sponge comes.
        arrows.hide(1);
        hand.stop();
        hand.shrink();
        bottleCarry.settle();
        common::markUsed(bottle);
        bottle->runAction(act::sequence(act::moveTo(0.25f, designPoint(510, 432)),
                                        act::rotateTo(0.25f, -40.0f), act::call([this] { pour(); }),
                                        act::delay(2.25f), act::call([this] { bottleBack(); }),
                                        act::delay(0.7f), act::call([this] {
                                            exitStep = 2;
                                            tool_exit();
                                        })));
    };
    // A release short of the target: the lock, and once home the hint hand back and the arrow put
    // away.
    for (common::CarriedItems* carry : {&dishCarry, &bottleCarry}) {
        carry->onMiss = [this](int) { common::lockInput(background, dishes::kMissLock); };
    }
    dishCarry.onHome = [this](int) {
        hand.grow(dishes::kHandSize);
        arrows.hide(1);
    };
    bottleCarry.onHome = [this](int) {
        hand.grow(dishes::kHandSize);
        arrows.hide(1);
        bottleShadow->setVisible(true);
    };
}

// ---- the dish -----------------------------------------------------------------------------

void phase_4_plates_cleaning::dropDish() {
    // The drop: the dish goes into the basin, where the basin plate takes its place.
    vel::Sprite* d = dish(dishIndex);
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    dishCarry.settle();
    common::markUsed(d);
    d->runAction(
        act::sequence(act::moveTo(0.25f, designPoint(371, 236)), act::hide(), act::call([this] {
                          basinPlate->setPosition(designPoint(dishes::kPlateAt));
                          common::markTakeable(basinPlate);
                      })));
    basinPlate->runAction(act::sequence(act::delay(0.25f), act::call([this] {
                                            basinPlate->setTexture(
                                                common::numbered(dishes::kDishPicture, dishIndex));
                                            basinPlate->setLocalZOrder(1);
                                        }),
                                        act::show()));
    plateDirt->runAction(act::sequence(
        act::delay(0.25f), act::call([this] { plateDirt->setOpacity(common::kTakeable); }),
        act::call([this] {
            common::burstAt(burst, designPoint(dishes::kPlateAt), common::asset::kParticleSound);
            play_vocal();
        }),
        act::delay(0.3f), act::call([this] {
            if (exitStep == 4) exitStep = 1;
            tool_exit();
        })));
}

// ---- the soap bottle ----------------------------------------------------------------------

void phase_4_plates_cleaning::pour() {
    bottle->runAction(act::repeat(
        act::sequence(
            act::call([this] { bottle->setTexture("p4_liquid_panle_1.png"); }), act::delay(0.28f),
            act::call([this] { bottle->setTexture(dishes::kBottlePicture); }), act::delay(0.28f)),
        3));
    drops->runAction(act::repeat(
        act::sequence(act::fadeTo(0.25f, 255),
                      act::spawn(act::moveBy(0.25f, {0.5f, -180.0f}), fx::playStep("drop2.mp3")),
                      act::fadeTo(0.25f, 0), act::moveTo(0.0f, designPoint(dishes::kDropsAt))),
        3));
    soapPuddle->setOpacity(255);
    soapPuddle->setScale(0.0f);
    soapPuddle->runAction(
        act::sequence(act::delay(0.5f), act::scaleTo(1.5f, 1.3f * common::designScale())));
}

void phase_4_plates_cleaning::bottleBack() {
    const vel::Vec2 rest = designPoint(dishes::kBottleRest);
    bottle->runAction(act::sequence(act::spawn(act::moveTo(0.4f, rest), act::rotateTo(0.4f, 0.0f)),
                                    act::delay(0.15f),
                                    act::moveTo(0.3f, rest + vel::Vec2{dishes::kSlide, 0.0f})));
    common::burstAt(burst, designPoint(dishes::kPlateAt), common::asset::kParticleSound);
    play_vocal();
}
