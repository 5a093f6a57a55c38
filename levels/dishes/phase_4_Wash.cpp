// The second half of a dish's cycle: the sponge rubs the soaped dish until the dirt fades, a tap
// on the tap starts the water that rinses it, another stops it, and the rinsed plate is carried
// into its slot in the clean basket.
#include <cstdio>

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Rects.hpp"
#include "common/Rub.hpp"
#include "common/legacy/Legacy.hpp"
#include "dishes/phase_4_Detail.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

namespace {

constexpr float kSpongeLift = 60.0f;
constexpr float kRubSoundSeconds = 1.3f;
// The plate dirt takes one step per rub while it is at 100 or more; at 100 or less it is done.
constexpr common::RubRule kSpongeRub{1, 100, 100};
constexpr int kFoamStep = 2;
constexpr const char* kShowerLoop = "11shower_spa.mp3";

vel::Vec2 plateAt() {
    return designPoint(dishes::kPlateAt.x, dishes::kPlateAt.y);
}

// The foam's breathing once the rub is done: smaller and fainter, then back.
vel::ActionPtr foamBreath(float growSeconds, float fadeSeconds) {
    const common::Scale2 small = dishes::customScale(0.85f);
    const common::Scale2 big = dishes::customScale(0.9f);
    return act::repeatForever(act::sequence(
        act::spawn(act::scaleTo(2.0f, small.x, small.y), act::fadeTo(2.0f, 225)),
        act::spawn(act::scaleTo(growSeconds, big.x, big.y), act::fadeTo(fadeSeconds, 255))));
}

}  // namespace

// ---- the sponge ---------------------------------------------------------------------------

bool phase_4_plates_cleaning::pickSponge() {
    if (!takeItem(sponge, spongeHeld, false)) return false;
    showArrowAt(dishes::kArrowOverBasin);
    sponge->setPosition(touchPoint + vel::Vec2{0.0f, kSpongeLift});
    return true;
}

void phase_4_plates_cleaning::rubDish() {
    sponge->setPosition(touchPoint + vel::Vec2{0.0f, kSpongeLift});
    sponge->setLocalZOrder(3);
    hand.shrink();
    const vel::Size reach = common::windowSize(100, 100);
    if (!common::rectsMeet(common::rectFromCentre(sponge, reach),
                           common::rectFromCentre(plateDirt, reach))) {
        return;
    }
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    if (!common::takesRub(plateDirt, kSpongeRub)) return;

    if (common::throttle(plateDirt, kRubSoundSeconds)) {
        workSoundId = vel::Audio::instance().playEffect("soap rub.mp3");
    }
    if (!rubBubblesRunning) {
        rubBubblesRunning = true;
        for (vel::ParticleSystem* b : rubBubbles) b->resetSystem();
    }
    const common::RubResult rub = common::rubOnce(plateDirt, kSpongeRub);
    common::addOpacity(soapPuddle, -1);
    soapPuddle->setScale(soapPuddle->getScale() - 0.005f);
    // The foam fades in as the dish is rubbed; it stops at full rather than wrapping to nothing.
    for (vel::Sprite* foam : foams) common::addOpacity(foam, kFoamStep);
    if (rub == common::RubResult::Cleaned) rubDone();
}

void phase_4_plates_cleaning::rubDone() {
    for (vel::ParticleSystem* b : rubBubbles) b->stopSystem();
    rubBubblesRunning = false;
    for (vel::Sprite* foam : foams) {
        foam->setVisible(true);
        foam->setOpacity(255);
    }
    foams[0]->runAction(foamBreath(2.2f, 2.2f));
    foams[1]->runAction(foamBreath(2.1f, 2.0f));
    soapPuddle->setOpacity(0);
    sponge->setOpacity(254);
    plateDirt->setOpacity(50);
    spongeHeld = false;
    sponge->runAction(act::sequence(dishes::slideX(dishes::kSlide, 0.4f), dishes::toolSound(),
                                    act::delay(0.0f), act::call([this] { readyTap(); }),
                                    act::delay(0.3f), act::call([this] {
                                        exitStep = 3;
                                        tool_exit();
                                    })));
}

void phase_4_plates_cleaning::readyTap() {
    washStep = kTapReady;
    showArrowAt(dishes::kArrowOverTap);
    common::burstAt(burst, plateAt(), common::asset::kParticleSound);
    play_vocal();
}

void phase_4_plates_cleaning::missSponge() {
    vel::Audio::instance().stopEffect(workSoundId);
    rubBubblesRunning = false;
    for (vel::ParticleSystem* b : rubBubbles) b->stopSystem();
    missItem(sponge, spongeHeld, designPoint(dishes::kSpongeRest.x, dishes::kSpongeRest.y), [this] {
        hintPath({790, 311}, {381, 238});
    });
}

// ---- the tap ------------------------------------------------------------------------------

bool phase_4_plates_cleaning::tapHit() const {
    const vel::Rect touch{touchPoint, common::windowSize(150, 150)};
    return common::rectsMeet(touch, common::designRect(602, 599, 100, 100));
}

bool phase_4_plates_cleaning::waterOn() {
    if (!tapHit()) return false;
    arrows.hide(1);
    tap->setTexture("p4_tap_1.png");
    washStep = kWaterOn;
    dishes::playSound(common::asset::kTapSound);
    tapWater->resetSystem();
    tapWater->setVisible(true);
    // Tied to the level, so that the loop stops if the child leaves while the water runs.
    workSoundId = common::playLoop(this, kShowerLoop);
    plateDirt->runAction(act::sequence(act::delay(0.8f), act::fadeTo(3.0f, 0)));
    basinWater->runAction(act::sequence(act::delay(0.8f), act::fadeTo(1.5f, 255)));
    for (vel::Sprite* foam : foams) {
        foam->stopAllActions();
        foam->runAction(act::sequence(act::delay(0.8f), act::fadeTo(3.5f, 0)));
    }
    runAction(act::sequence(act::delay(4.0f), act::call([this] {
                                showArrowAt(dishes::kArrowOverRunningTap);
                                washStep = kTapToStop;
                            })));
    return true;
}

bool phase_4_plates_cleaning::waterOff() {
    if (!tapHit()) return false;
    basinPlate->setOpacity(254);
    tap->setTexture("p4_tap.png");
    arrows.hide(1);
    washStep = kPlateReady;
    dishes::playSound(common::asset::kTapSound);
    tapWater->stopSystem();
    tapWater->setVisible(false);
    common::stopLoop(this, workSoundId);
    entryStep = 2;
    tool_entry();
    common::burstAt(burst, designPoint(383, 233), common::asset::kParticleSound);
    play_vocal();
    runAction(act::sequence(act::delay(1.5f), act::call([this] {
                                hand.grow(0.6f);
                                hintPath({381, 237}, {807, 370});
                            })));
    return true;
}

// ---- the clean basket ---------------------------------------------------------------------

bool phase_4_plates_cleaning::pickPlate() {
    if (!basinPlate->getBoundingBox().containsPoint(touchPoint)) return false;
    if (!basinPlate->isVisible() || basinPlate->getOpacity() != 255) return false;
    showArrowAt(dishes::kArrowOverCleanBasket);
    hand.shrink();
    dishes::playSound(common::asset::kTapSound);
    plateHeld = true;
    basinPlate->setPosition(touchPoint);
    basinPlate->setLocalZOrder(10);
    return true;
}

void phase_4_plates_cleaning::dragPlate() {
    basinPlate->setPosition(touchPoint);
    hand.shrink();
    const vel::Size reach = common::windowSize(100, 100);
    vel::Sprite* slot = rackSlot(dishIndex);
    if (!common::rectsMeet(common::rectFromCentre(basinPlate, reach),
                           common::rectFromCentre(slot, reach))) {
        return;
    }
    dishes::playSound(common::asset::kItemPlaced);
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    plateHeld = false;
    // Used from here: the plate cannot be picked again during its flight into the rack, which
    // would count it twice.
    basinPlate->setOpacity(254);
    basinPlate->runAction(act::sequence(
        act::spawn(act::rotateTo(0.4f, -90.0f), act::jumpBy(0.4f, {0.0f, 0.0f}, 200.0f, 1),
                   act::moveTo(0.4f, slot->getPosition())),
        act::hide(), act::call([this] { basinPlate->setRotation(0.0f); })));
    slot->runAction(act::sequence(act::delay(0.4f),
                                  act::spawn(act::call([this] { plateInRack(); }), act::show()),
                                  act::call([this] { countCleanDish(); })));
}

void phase_4_plates_cleaning::plateInRack() {
    // The clean basket's pictures show how full it is.
    const int c = cleanedCount;
    if (c < 0 || c > 4) return;
    char back[32];
    char front[32];
    std::snprintf(back, sizeof back, "p4_basket_clean_%d.png", c + 1);
    std::snprintf(front, sizeof front, "p4_basket_clean_%d.png", c + 2);
    cleanBasketBack->setTexture(back);
    cleanBasketFront->setTexture(front);
}

void phase_4_plates_cleaning::countCleanDish() {
    ++cleanedCount;
    exitStep = 4;
    if (cleanedCount != 5) {
        tool_exit();  // the clean basket leaves and the dirty one brings the next dish
        washStep = kWashIdle;
        return;
    }
    // The last dish: the dustbin comes in from the left for the two left over.
    basinWater->runAction(act::fadeTo(0.3f, 0));
    plateDragsOff = true;
    dustbinPhase = true;
    binLayer->runAction(act::sequence(
        act::delay(2.8f),
        act::spawn(dishes::toolSound(), act::easeIn(dishes::slideX(dishes::kSlide, 0.5f), 0.4f))));
    tool_exit();
}

void phase_4_plates_cleaning::missPlate() {
    missItem(basinPlate, plateHeld, plateAt());
}
