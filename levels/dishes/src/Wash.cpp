// The second half of a dish's cycle: the sponge rubs the soaped dish until the dirt fades, a tap
// on the tap starts the water that rinses it, another stops it, and the rinsed plate is carried
// into its slot in the clean basket.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "common/Rub.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;
using enum dishes::WashStep;

namespace {

constexpr float kSpongeLift = 60.0f;
// The plate dirt takes one step per rub while it is at 100 or more; at 100 or less it is done.
constexpr common::RubRule kSpongeRub{.step = 1, .gate = 100, .threshold = 100};
constexpr int kFoamStep = 2;

// The foam's breathing once the rub is done: smaller and fainter, then back.
vel::ActionPtr foamBreath(float growSeconds, float fadeSeconds) {
    const common::Scale2 small = layout::byCustom(0.85f).resolve();
    const common::Scale2 big = layout::byCustom(0.9f).resolve();
    return act::repeatForever(act::sequence(
        act::spawn(act::scaleTo(2.0f, small.x, small.y), act::fadeTo(2.0f, 225)),
        act::spawn(act::scaleTo(growSeconds, big.x, big.y), act::fadeTo(fadeSeconds, 255))));
}

}  // namespace

void phase_4_plates_cleaning::setUpWash() {
    // The sponge is carried 60 above the finger; its moves rub the dish, and the rub's end is its
    // drop.
    common::CarryRules spongeRules = dishes::carryRules(layout::byUniform());
    spongeRules.heldOffset = {0.0f, kSpongeLift};
    spongeRules.heldZ = std::nullopt;
    spongeCarry.setup({.rules = spongeRules});
    spongeCarry.setItems({{.item = sponge}});
    spongeCarry.onPick = [this](int) {
        showArrowAt(dishes::kArrowOverBasin);
        hand.shrink();
    };
    spongeCarry.onMove = [this](int) { rubDish(); };
    spongeCarry.reached = [this](int, const vel::Node*) { return rubbedClean(); };
    spongeCarry.onDrop = [this](int) { rubDone(); };
    spongeCarry.onMiss = [this](int) {
        common::lockInput(background, dishes::kMissLock);
        vel::Audio::instance().stopEffect(workSoundId);
        rubBubblesRunning = false;
        for (vel::ParticleSystem* b : rubBubbles) b->stopSystem();
    };
    spongeCarry.onHome = [this](int) {
        hand.grow(dishes::kHandSize);
        arrows.hide(1);
        hintPath({790, 311}, {381, 238});
    };

    // The tap: the touch's rectangle (150 by 150) meets the tap's, in wash step 1 or 3.
    const common::TapSetup tapPlace{.byPlace = true,
                                    .finger = common::windowSize(150, 150),
                                    .place = common::designRect(602, 599, 100, 100)};
    waterOnTap.setup(tapPlace);
    waterOnTap.accepts = [this](int) { return washStep == kTapReady; };
    waterOnTap.onTap = [this](int) { waterOn(); };
    waterOffTap.setup(tapPlace);
    waterOffTap.accepts = [this](int) { return washStep == kTapToStop; };
    waterOffTap.onTap = [this](int) { waterOff(); };

    // The rinsed plate: carried at the finger into its slot in the clean basket.
    common::CarryRules plateRules = dishes::carryRules(layout::byUniform());
    plateRules.needs = common::pick::kTakeableVisible;
    plateRules.look = common::kNoLook;
    plateRules.heldZ = 10;
    plateRules.dropSound = common::asset::kItemPlaced;
    plateCarry.setup({.rules = plateRules});
    plateCarry.setItems({{.item = basinPlate}});
    plateCarry.accepts = [this](int) { return washStep == kPlateReady; };
    plateCarry.reached = [this](int, const vel::Node* plate) {
        return common::rectsMeet(dishes::reachOf(plate), dishes::reachOf(rackSlot(dishIndex)));
    };
    plateCarry.onPick = [this](int) {
        showArrowAt(dishes::kArrowOverCleanBasket);
        hand.shrink();
    };
    plateCarry.onMove = [this](int) { hand.shrink(); };
    plateCarry.onDrop = [this](int) { dropPlate(); };
    plateCarry.onMiss = [this](int) { common::lockInput(background, dishes::kMissLock); };
    plateCarry.onHome = [this](int) {
        hand.grow(dishes::kHandSize);
        arrows.hide(1);
    };
}

// ---- the sponge ---------------------------------------------------------------------------

void phase_4_plates_cleaning::rubDish() {
    sponge->setLocalZOrder(3);
    hand.shrink();
    if (!common::rectsMeet(dishes::reachOf(sponge), dishes::reachOf(plateDirt))) return;
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    if (!common::takesRub(plateDirt, kSpongeRub)) return;

    if (rubSound.pass()) workSoundId = fx::play("soap rub.mp3");
    if (!rubBubblesRunning) {
        rubBubblesRunning = true;
        for (vel::ParticleSystem* b : rubBubbles) b->resetSystem();
    }
    common::rubOnce(plateDirt, kSpongeRub);
    common::addOpacity(soapPuddle, -1);
    soapPuddle->setScale(soapPuddle->getScale() - 0.005f);
    // The foam fades in as the dish is rubbed; it stops at full rather than wrapping to nothing.
    for (vel::Sprite* foam : foams) common::addOpacity(foam, kFoamStep);
}

bool phase_4_plates_cleaning::rubbedClean() const {
    return common::isCleaned(plateDirt);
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
    common::markUsed(sponge);
    plateDirt->setOpacity(50);
    spongeCarry.settle();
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
    common::burstAt(burst, designPoint(dishes::kPlateAt), common::asset::kParticleSound);
    play_vocal();
}

// ---- the tap ------------------------------------------------------------------------------

void phase_4_plates_cleaning::waterOn() {
    arrows.hide(1);
    tap->setTexture("p4_tap_1.png");
    washStep = kWaterOn;
    tapWater->resetSystem();
    tapWater->setVisible(true);
    // Tied to the level, so that the loop stops if the child leaves while the water runs.
    workSoundId = common::playLoop(this, common::asset::kShowerSound);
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
}

void phase_4_plates_cleaning::waterOff() {
    common::markUsed(basinPlate);
    tap->setTexture(dishes::kTapPicture);
    arrows.hide(1);
    washStep = kPlateReady;
    tapWater->stopSystem();
    tapWater->setVisible(false);
    common::stopLoop(this, workSoundId);
    entryStep = 2;
    tool_entry();
    common::burstAt(burst, designPoint(383, 233), common::asset::kParticleSound);
    play_vocal();
    runAction(act::sequence(act::delay(1.5f), act::call([this] {
                                hand.grow(dishes::kHandSize);
                                hintPath({381, 237}, {807, 370});
                            })));
}

// ---- the clean basket ---------------------------------------------------------------------

void phase_4_plates_cleaning::dropPlate() {
    vel::Sprite* slot = rackSlot(dishIndex);
    arrows.hide(1);
    hand.stop();
    hand.shrink();
    plateCarry.settle();
    // Used from here: the plate cannot be picked again during its flight into the rack, which
    // would count it twice.
    common::markUsed(basinPlate);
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
    cleanBasketBack->setTexture(common::numbered(dishes::kCleanBasketPicture, c + 1));
    cleanBasketFront->setTexture(common::numbered(dishes::kCleanBasketPicture, c + 2));
}

void phase_4_plates_cleaning::countCleanDish() {
    ++cleanedCount;
    exitStep = 4;
    if (cleanedCount != 5) {
        tool_exit();  // the clean basket leaves and the dirty one brings the next dish
        washStep = kWashIdle;
        return;
    }
    // The last dish: plate drags are off for the rest of the level, and the dustbin comes in from
    // the left for the two left over.
    basinWater->runAction(act::fadeTo(0.3f, 0));
    plateCarry.retire(1);
    dustbinPhase = true;
    binLayer->runAction(act::sequence(
        act::delay(2.8f),
        act::spawn(dishes::toolSound(), act::easeIn(dishes::slideX(dishes::kSlide, 0.5f), 0.4f))));
    tool_exit();
}
