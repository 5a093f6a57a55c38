// The bath's stages: the stage switch's blocks, the dustbin trip (stage kBathDustbin) and the
// washing (stage kBathWashing): the soap that fills the soap foams, the first rinse, the
// shampoo's pours, the rubbing hand that fills the shampoo foams and the second rinse, one tray
// row after another, and the scene's end after the last rinse.
#include "Bath.hpp"
#include "DogCare.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using namespace dog_care;

namespace act = vel::act;

namespace {

// The foams fill by 3 a rub while at 250 or less, and are full (255) at 250.
constexpr common::FillRule kFoam{.step = kFoamStep, .gate = kFoamFull, .full = kFoamFull};
// The soap's rings: on the tail (not on its dirt's own point), the body and the face.
constexpr vel::Vec2 kSoapRings[kDogParts] = {{655, 184}, {350, 286}, {287, 463}};
// The shower rinses while its hit node is over the dog, inside this window.
constexpr vel::Rect kRinseWindow{{129, 226}, {616 - 129, 610 - 226}};
constexpr vel::Vec2 kRinseBurstAt{339, 306};
constexpr vel::Vec2 kShowerFromFinger{0, 400};
// The shampoo bottle stands over the drop it pours, 130 right and 120 up, and tilts 70 degrees.
constexpr vel::Vec2 kPourFromDrop{130, 120};
constexpr float kTilt = 70.0f;
constexpr vel::Vec2 kFallingDropFromBottle{-120, 5};

bool rinsing(vel::Vec2 hit) {
    return hit.x >= kRinseWindow.minX() && hit.x <= kRinseWindow.maxX() &&
           hit.y >= kRinseWindow.minY() && hit.y <= kRinseWindow.maxY();
}

// A plate tool, the hand and the shower: held at the finger, rubbing (or not) what the row says.
common::RubToolSpec held(common::RubToolSpec spec) {
    spec.doneBeforeClean = false;
    spec.silencesAtEnd = false;
    return view::toolSpec(spec);
}

}  // namespace

namespace dog_care {

vel::Vec2 restPoint(vel::Vec2 design) {
    return common::designPoint(design);
}

}  // namespace dog_care

void DogCleaning::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kBathDustbin, [this] { bin.enter([this] { bin.armAll(0.1f); }); });
    s.on(kBathWashing, [this] { washingComes(toolIndex()); });
}

// ---- stage kBathDustbin: the junk into the dustbin ---------------------------------------------

void DogCleaning::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = kBinHome,
                      .waitOffset = kBinWaitsBy,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .fingerFloor = kFingerFloor,
                      .heldZ = 15,
                      .missZ = 0});
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(0.15f)); };
    // Once the bin has gone, the soap a second later.
    bin.onGone = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stage kBathWashing: the tray's five rows
// ----------------------------------------------------

void DogCleaning::setUpTray() {
    tray.setup({.frame = &frame, .pulseLow = 1.1f, .pulseSeconds = 0.5f});
    const view::Entry showerComes{.ease = view::Entry::Ease::BackOut, .seconds = 0.5f};
    // The soap fills the soap foams under the hit node; back to rest in 0.5 s at a release.
    common::RubToolSpec soapSpec =
        held({.fill = kFoam, .everySpot = true, .rubSound = "soap rub.mp3", .throttle = &soapRub});
    soapSpec.homeSeconds = 0.5f;
    tray.add({.rest = kSoapRest,
              .spec = soapSpec,
              .ringDelay = -1.0f,
              .exit = {.delay = 2.0f, .sound = nullptr, .seconds = 0.5f, .eased = false},
              .exitBy = kPlateWaitsBy,
              .exitByFromRest = true},
             {soapFoams.begin(), soapFoams.end()}, soap);
    // The shower: held 400 above the finger, its hit node at the finger; both rinses are the
    // level's own moves. It pulses less than the others, so its pulse is its own. It is takeable
    // once it is in (it comes back busy for the second rinse).
    common::RubToolSpec showerSpec =
        held({.grip = {.toolOffset = kShowerFromFinger, .hitOffset = -kShowerFromFinger},
              .loop = common::asset::kShowerSound});
    showerSpec.silencesAtEnd = true;
    const view::ToolRow rinse{
        .rest = kShowerRest,
        .entry = showerComes,
        .readyOnArrival = true,
        .idlePulse = view::IdlePulse::Still,
        .spec = showerSpec,
        .ringDelay = -1.0f,
        .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.5f, .eased = false},
        .exitBy = kShowerWaitsBy,
        .effect = showerSpray};
    tray.add(rinse, {}, shower);
    // The bottle pours the drop under it (its own moves, its own rings); back to rest in 0.5 s at
    // a release.
    common::RubToolSpec bottleSpec = held({});
    bottleSpec.homeSeconds = 0.5f;
    tray.add({.rest = kBottleRest,
              .spec = bottleSpec,
              .ringDelay = -1.0f,
              .exit = {.delay = 0.5f, .sound = nullptr, .seconds = 0.5f, .eased = false},
              .exitBy = kPlateWaitsBy},
             {}, bottle);
    // The hand fills the shampoo foams under its own box.
    tray.add({.rest = kHandRest,
              .entry = showerComes,
              .spec = held({.hitBy = common::HitBy::ToolBox,
                            .fill = kFoam,
                            .everySpot = true,
                            .rubSound = "soap rub.mp3",
                            .throttle = &soapRub}),
              .ringDelay = -1.0f,
              .exit = {.delay = 0.2f,
                       .sound = common::asset::kPanelEntry,
                       .seconds = 0.5f,
                       .eased = false},
              .exitBy = {-1500.0f, 0.0f}},
             {shampooFoams.begin(), shampooFoams.end()}, hand);
    tray.add(rinse, {}, shower);

    tray.onPick = [this](int t) { toolPicked(t); };
    tray.onDrag = [this](int t, const common::Finger&) { toolMoved(t); };
    tray.onRub = [this](int, vel::Sprite*) { frame.rings.hideAll(); };
    tray.onRelease = [this](int t) { toolReleased(t); };
    tray.tools.onHome = [this](int t) {
        if (t == kSoap || t == kShampoo) common::markTakeable(tray.tool(t));
    };
    tray.beforeExit = [this](int t) { beforeExit(t); };
    tray.afterExit = [this](int t) { afterExit(t); };
}

void DogCleaning::washingComes(int t) {
    tray.enter(t);
    switch (t) {
        case kSoap:
        case kShampoo:
            plate->runAction(view::elasticEntry(restPoint(kPlateHome)));
            break;
        case kFirstRinse:
        case kSecondRinse:
            hintHand->runAction(act::sequence(act::delay(0.4f), act::show()));
            break;
        default:
            break;
    }
}

void DogCleaning::toolPicked(int t) {
    switch (t) {
        case kSoap:
            for (int h = 1; h <= kDogParts; ++h) {
                if (common::isTakeable(soapFoams[static_cast<std::size_t>(h - 1)])) continue;
                frame.rings.showAt(h, common::designPoint(kSoapRings[h - 1]), 0.1f);
            }
            plate->setPosition(restPoint(kPlateHome) + kPlateWaitsBy);
            break;
        case kShampoo:
            for (int j = 1; j <= kShampooDropCount; ++j) {
                vel::Sprite* drop = drops[static_cast<std::size_t>(j - 1)];
                if (!common::isTakeable(drop)) frame.rings.showAt(j, drop->getPosition(), 0.1f);
            }
            plate->setPosition(restPoint(kPlateHome) + kPlateWaitsBy);
            break;
        case kFirstRinse:
        case kSecondRinse:
            hintHand->stopAllActions();
            hintHand->setVisible(false);
            break;
        default:
            break;
    }
}

void DogCleaning::toolMoved(int t) {
    switch (t) {
        case kFirstRinse:
        case kSecondRinse:
            rinse(t);
            return;
        case kShampoo:
            pourOver();
            return;
        default:
            tray.tools.rubSpots(t);
            return;
    }
}

void DogCleaning::toolReleased(int t) {
    switch (t) {
        case kSoap:
        case kShampoo:
            // Back to rest in 0.5 s, busy until it is there; the plate comes back too.
            common::markUsed(tray.tool(t));
            fx::play(common::asset::kPanelEntry);
            plate->runAction(act::moveTo(0.5f, restPoint(kPlateHome)));
            break;
        case kFirstRinse:
        case kSecondRinse:
            shower->runAction(view::pulse(1.01f, 1.0f, 0.5f));
            hintHand->setVisible(true);
            break;
        default:
            break;
    }
}

// ---- the rinses
// ----------------------------------------------------------------------------------

void DogCleaning::rinse(int t) {
    if (!rinsing(frame.hitNode->getPosition())) return;
    const bool first = t == kFirstRinse;
    const std::array<vel::Sprite*, kDogParts>& foams = first ? soapFoams : shampooFoams;
    const std::array<vel::Sprite*, kDogParts>& dirts = first ? dog.soapDirts : dog.shampooDirts;
    for (std::size_t k = 0; k < foams.size(); ++k) {
        common::addOpacity(foams[k], -1);
        common::addOpacity(dirts[k], -1);
    }
    if (dirts[0]->getOpacity() <= 5) tray.done(t);
}

// ---- the shampoo
// ---------------------------------------------------------------------------------

void DogCleaning::pourOver() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int j = 1; j <= kShampooDropCount; ++j) {
        vel::Sprite* drop = drops[static_cast<std::size_t>(j - 1)];
        if (drop->getOpacity() != 0 || !drop->getBoundingBox().intersectsRect(hit)) continue;
        // The first dry drop under the bottle only: a second would start a second pour of it.
        pour(j);
        return;
    }
}

void DogCleaning::pour(int j) {
    ++pours;
    frame.rings.hideAll();
    tray.tools.putDown();
    common::markUsed(bottle);
    bottle->setTag(common::kFree);
    vel::Sprite* drop = drops[static_cast<std::size_t>(j - 1)];
    bottle->setPosition(drop->getPosition() + kPourFromDrop);
    const auto pourStarts = [this, drop] {
        bottle->setTexture(kBottle2);
        vel::Sprite* falling = vel::Sprite::create("Dog_Clean_Shampoo_Drop.png");
        falling->setPosition(bottle->getPosition() + kFallingDropFromBottle);
        falling->setScale(0.0f);
        addChild(falling, 50);
        fx::play("drop2.mp3");
        falling->runAction(act::sequence(
            act::spawn(act::scaleTo(0.3f, 1.0f), act::moveTo(0.5f, drop->getPosition())),
            act::call([this, drop] {
                drop->setScale(0.0f);
                drop->setOpacity(common::kTakeable);
                drop->runAction(act::scaleTo(0.5f, 1.0f));
                frame.burstAt(drop->getPosition());
            }),
            act::removeSelf()));
    };
    bottle->runAction(act::sequence(
        act::rotateBy(0.5f, -kTilt), act::call(pourStarts), act::delay(1.0f),
        act::call([this] { bottle->setTexture(kBottle1); }),
        act::spawn(act::rotateBy(0.5f, kTilt), act::moveTo(0.5f, restPoint(kBottleRest))),
        act::call([this] { backFromPour(); })));
    plate->runAction(act::sequence(act::delay(1.5f), act::moveTo(0.5f, restPoint(kPlateHome))));
}

void DogCleaning::backFromPour() {
    tray.tools.settle();
    for (const vel::Sprite* drop : drops) {
        if (drop->getOpacity() != common::kTakeable) {
            bottle->runAction(toolPulse(0.5f));
            common::markTakeable(bottle);
            return;
        }
    }
    bottle->stopAllActions();
    tray.done(kShampoo);
}

// ---- the ends
// ------------------------------------------------------------------------------------

void DogCleaning::beforeExit(int t) {
    vel::Sprite* tool = tray.tool(t);
    switch (t) {
        case kSoap:
            // Back to rest and the plate home, then both wait out 2 s before they leave.
            tool->stopAllActions();
            tool->runAction(act::moveTo(0.5f, restPoint(kSoapRest)));
            plate->runAction(
                act::sequence(act::moveTo(0.5f, restPoint(kPlateHome)), act::delay(1.5f),
                              fx::playStep(common::asset::kPanelEntry),
                              act::moveTo(0.5f, restPoint(kPlateHome) + kPlateWaitsBy)));
            break;
        case kShampoo:
            plate->runAction(
                act::sequence(act::delay(0.5f), fx::playStep(common::asset::kPanelEntry),
                              act::moveTo(0.5f, restPoint(kPlateHome) + kPlateWaitsBy)));
            break;
        case kFirstRinse:
        case kSecondRinse: {
            frame.burstAt(common::designPoint(kRinseBurstAt));
            const bool first = t == kFirstRinse;
            for (vel::Sprite* s : first ? soapFoams : shampooFoams) s->setOpacity(0);
            for (vel::Sprite* s : first ? dog.soapDirts : dog.shampooDirts) s->setOpacity(0);
            tool->stopAllActions();
            tool->setScale(1.0f);
            tool->setPosition(restPoint(kShowerRest));
            break;
        }
        case kRubbing:
            for (vel::Sprite* drop : drops) drop->setVisible(false);
            tool->stopAllActions();
            tool->setScale(1.0f);
            break;
        default:
            break;
    }
}

void DogCleaning::afterExit(int t) {
    if (t < kSecondRinse) {
        frame.stages.nextTool();
        return;
    }
    // The bath is over: the cheer and the stars, and the pop a second later.
    fx::play(kCheer);
    frame.shower->resetSystem();
    runAction(act::sequence(act::delay(1.0f), act::call([this] { popSubScene(this); })));
}
