// The car wash's tray: the tools table of the seven tools that come one at a time at their stages
// (picture, rest place, finger floor, offsets, targets, rub, rings, sounds, frames, exits), the
// blower's two contacts with each dust bit (a nudge, then the blow), the shower's rinse of the
// foams, the towel's wipe of the drops (which stay where they lie for the polish), the water
// machine's puddles with its spray on over a dirty one, and the floor tool's dusts. Each tool's end
// moves the stage switch on as its steps say. The welder's and the polish towel's canvases are in
// Canvases.cpp.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/AssetNames.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// The blower's and the shower's burst at their ends.
constexpr vel::Vec2 kBlowerBurst{488, 451};
// A dust bit's two contacts: a nudge, then the blow that sends it off the car.
constexpr vel::Vec2 kNudge{-50, 50};
constexpr vel::Vec2 kBlow{-550, 500};
constexpr float kBitSeconds = 0.5f;

view::ToolRow::Pulse pulseAfterRelease(float seconds) {
    return {.low = 1.1f, .seconds = seconds};
}

// The shower's frames: 1 to 5 once, then 6 to 9 for ever, 0.1 s each.
vel::ActionPtr showerFrames() {
    const vel::Animation opening =
        vel::Animation::fromFormat("Car_Clean_Shower_Anim_%d.png", 1, 5, 0.1f);
    const vel::Animation running =
        vel::Animation::fromFormat("Car_Clean_Shower_Anim_%d.png", 6, 9, 0.1f);
    return act::sequence(act::animate(opening), act::repeatForever(act::animate(running)));
}

}  // namespace

void CarCleanView::setUpTray(std::span<vel::Sprite* const> made) {
    using car_wash::kToolRest;
    auto sprite = [made](int t) { return made[static_cast<std::size_t>(t - 1)]; };
    auto rest = [](int t) { return kToolRest[static_cast<std::size_t>(t - 1)]; };
    tray.setup({.frame = &frame,
                .z = car_wash::kToolZ,
                .pulseLow = car_wash::kSmallPulse.low,
                .pulseSeconds = car_wash::kSmallPulse.seconds,
                .entry = {.ease = view::Entry::Ease::BackOut, .seconds = 0.5f}});

    std::vector<vel::Sprite*> bits(dustBits.begin(), dustBits.end());
    tray.add(
        {.picture = car_wash::kBlowerRestPicture,
         .rest = rest(kBlower),
         .readyOnArrival = true,
         .spec = view::toolSpec({.grip = {.toolOffset = {500, -600}, .hitOffset = {-700, 775}},
                                 .fingerFloor = 100,
                                 .heldFrames = {"CarClean_Blower_0.png", "CarClean_Blower_1.png",
                                                "CarClean_Blower_2.png"},
                                 .frameSeconds = 0.1f,
                                 .restPicture = car_wash::kBlowerRestPicture,
                                 .loop = common::asset::kVacuumSound,
                                 .silencesAtEnd = true}),
         .ringDelay = 0.1f,  // every bit's ring, blown off or not
         .hitScale = std::nullopt,
         .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.5f, .eased = false},
         .exitBy = {1500, 0},
         .effect = blowerSpray},
        bits, sprite(kBlower));
    tray.add({.picture = car_wash::kShowerRestPicture,
              .rest = rest(kShower),
              .readyOnArrival = true,
              .spec = view::toolSpec({.grip = {.toolOffset = {700, -400}, .hitOffset = {-820, 555}},
                                      .fingerFloor = 50,
                                      .restPicture = car_wash::kShowerRestPicture,
                                      .loop = common::asset::kShowerSound,
                                      .silencesAtEnd = true}),
              .ringDelay = -1.0f,
              .hitScale = std::nullopt,
              .exit = {.delay = 1.0f,
                       .sound = common::asset::kPanelEntry,
                       .seconds = 0.5f,
                       .eased = false},
              .exitBy = {1500, 0}},
             {}, sprite(kShower));
    // The towel wipes the drops it meets; they stay hidden where they lie for the polish.
    std::vector<vel::Sprite*> wet(drops.begin(), drops.end());
    tray.add({.picture = common::asset::kTowel,
              .rest = rest(kTowel),
              .readyOnArrival = true,
              .spec = view::toolSpec({.fingerFloor = car_wash::kPlateFloor,
                                      .hitBy = common::HitBy::ToolBox,
                                      .wipes = true,
                                      .everySpot = true,
                                      .rubSound = common::asset::kWebClean,
                                      .throttle = &webClean,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .ringDelay = -1.0f,
              .hitScale = std::nullopt,
              .exit = {.delay = 1.0f,
                       .sound = common::asset::kPanelEntry,
                       .seconds = 0.5f,
                       .eased = false},
              .exitBy = {2000, 0},
              .pulse = pulseAfterRelease(0.5f)},
             wet, sprite(kTowel));
    tray.add({.picture = car_wash::kWelderRestPicture,
              .rest = rest(kWelder),
              .readyOnArrival = true,
              .spec = view::toolSpec(
                  {.grip = {.toolOffset = {700, -500}, .hitOffset = {-795, 530}},
                   .fingerFloor = 50,
                   .heldFrames = {"Car_Clean_WeldingTool_2.png", "Car_Clean_WeldingTool_3.png"},
                   .frameSeconds = 0.1f,
                   .restPicture = car_wash::kWelderRestPicture,
                   .loop = "welder.mp3",
                   .silencesAtEnd = true}),
              .ringDelay = -1.0f,
              .hitScale = std::nullopt,
              .exitBy = {2000, 0}},
             {}, sprite(kWelder));
    std::vector<vel::Sprite*> water(puddles.begin(), puddles.end());
    tray.add({.picture = common::asset::kWaterMachine,
              .rest = rest(kWaterMachine),
              .readyOnArrival = true,
              .spec = view::toolSpec(
                  {.grip = {.hitOffset = {0, -50}},
                   .fingerFloor = 100,
                   .rub = view::rubRule(5),
                   .everySpot = false,  // the first dirty puddle under it
                   .heldFrames = {common::asset::kWaterMachine, common::asset::kWaterMachineFrame2},
                   .frameSeconds = 0.3f,
                   .restPicture = common::asset::kWaterMachine,
                   .loop = common::asset::kVacuumSound,
                   // The last puddle's burst is heard after every sound stopped.
                   .doneBeforeClean = true,
                   .silencesAtEnd = true}),
              .hitScale = std::nullopt,
              .exitToX = -500.0f,
              .effect = waterSpray,
              .effectOverTargets = true,
              .pulse = pulseAfterRelease(0.5f)},
             water, sprite(kWaterMachine));
    std::vector<vel::Sprite*> dusts(floorDusts.begin(), floorDusts.end());
    common::RubToolSpec floorSpec = view::toolSpec({.grip = {.hitOffset = {0, -50}},
                                                    .fingerFloor = car_wash::kPlateFloor,
                                                    .rub = view::rubRule(5),
                                                    .everySpot = true,
                                                    .rubSound = common::asset::kWebClean,
                                                    .throttle = &webClean,
                                                    .doneBeforeClean = false,
                                                    .silencesAtEnd = false});
    floorSpec.stopsPulse = false;  // it wobbles beside its pulse while held
    tray.add({.picture = common::asset::kGardenFloorTool,
              .rest = rest(kFloorTool),
              .readyOnArrival = true,
              .spec = floorSpec,
              .hitScale = std::nullopt,
              .exitBy = {1500, 0},
              .wobbles = true,
              .wobbleDegrees = 5.0f,
              .pulse = pulseAfterRelease(1.0f)},
             dusts, sprite(kFloorTool));
    tray.add({.picture = common::asset::kTowel,
              .rest = rest(kPolishTowel),
              .readyOnArrival = true,
              .spec = view::toolSpec({.fingerFloor = car_wash::kPlateFloor,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .ringDelay = -1.0f,
              .exitBy = {1500, 0},
              .pulse = pulseAfterRelease(0.5f)},
             {}, sprite(kPolishTowel));

    tray.onPick = [this](int t) { trayPicked(t); };
    tray.onDrag = [this](int t, const common::Finger& f) { trayMoved(t, f); };
    tray.onRub = [this](int t, vel::Sprite*) {
        if (t == kFloorTool) dustPuff.puffAt(frame.dust->getPosition());
    };
    // A puddle or a floor dust cleaned bursts (the tray's) and is praised; the last one's praise
    // is the tool's end.
    tray.onClean = [this](int t, vel::Sprite*) {
        if ((t == kWaterMachine || t == kFloorTool) && !tray.finished(t)) Random_Vocal();
    };
    tray.beforeExit = [this](int t) { trayDone(t); };
    tray.afterExit = [this](int t) {
        switch (t) {
            case kWelder:
                frame.stages.switchTo(kPlate, kPunch);
                break;
            case kWaterMachine:
            case kPolishTowel:
                frame.stages.nextStage();
                break;
            case kFloorTool:
                tray.tool(t)->setVisible(false);
                frame.stages.nextStage(1.0f);
                break;
            default:  // the blower, the shower and the towel moved the switch on at their ends
                break;
        }
    };
}

void CarCleanView::trayPicked(int t) {
    vel::Sprite* tool = tray.tool(t);
    switch (t) {
        case kShower:
            tool->runAction(showerFrames());
            break;
        case kTowel:
        case kWaterMachine:
        case kFloorTool:
            // These stay where they were taken until the finger moves.
            tool->setPosition(tray.tools.home());
            break;
        case kWelder:
        case kPolishTowel:
            canvasPicked(t);
            break;
        default:
            break;
    }
}

void CarCleanView::trayMoved(int t, const common::Finger& finger) {
    switch (t) {
        case kBlower:
            blowerMoved();
            return;
        case kShower:
            showerMoved();
            return;
        case kWelder:
            welderMoved(finger);
            return;
        case kPolishTowel:
            polishMoved(finger);
            return;
        case kFloorTool:
            // The dust follows 100 below the finger; it restarts at a rub when its throttle lets.
            frame.dust->setPosition(tray.tools.fingerOf(t, finger) + vel::Vec2{0, -100});
            break;
        default:
            break;
    }
    tray.tools.rubSpots(t);
}

// The tool's own steps at its end, before the tray's praise and exit.
void CarCleanView::trayDone(int t) {
    vel::Sprite* tool = tray.tool(t);
    switch (t) {
        case kBlower:
            tool->stopAllActions();
            frame.burstAt(common::designPoint(kBlowerBurst));
            frame.stages.nextStage();  // the tool plate comes at once
            break;
        case kShower:
            tool->stopAllActions();
            frame.burstAt(common::designPoint(kBlowerBurst));
            frame.stages.nextStage(1.5f);
            break;
        case kTowel:
            tool->stopAllActions();
            vel::Audio::instance().stopAllEffects();
            frame.burstAt(common::designPoint(car_wash::kCarAt));
            frame.stages.switchTo(kPlate, kSponge, 1.5f);
            break;
        case kWelder:
            common::stopToolFrames(tool, car_wash::kWelderRestPicture);
            frame.burstAt(common::designPoint(car_wash::kCarAt));
            crack.clear();
            common::park(crack.canvas.texture());
            break;
        case kFloorTool:
            vel::Audio::instance().stopAllEffects();
            break;
        case kPolishTowel:
            tool->stopAllActions();
            vel::Audio::instance().stopAllEffects();
            polish.clear();  // it stays where it is, empty
            frame.burstAt(common::designPoint(car_wash::kCarAt));
            break;
        default:  // the water machine: its spray stopped with its end
            break;
    }
}

// Each dust bit under the hit node, at rest and not yet blown off: the first contact nudges it,
// the second blows it off the car and counts. A bit once blown off never counts again.
void CarCleanView::blowerMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int n = 1; n <= car_wash::kDustBitCount; ++n) {
        vel::Sprite* bit = dustBits[static_cast<std::size_t>(n - 1)];
        const std::uint8_t mark = bit->getOpacity();
        if (mark < common::kUsed || bit->getNumberOfRunningActions() > 0) continue;
        if (!bit->getBoundingBox().intersectsRect(hit)) continue;
        frame.rings.hide(n);
        const bool blow = mark == common::kUsed;
        bit->runAction(act::spawn(act::rotateBy(kBitSeconds, -360.0f),
                                  act::moveBy(kBitSeconds, blow ? kBlow : kNudge)));
        bit->setOpacity(blow ? common::kMarked : common::kUsed);
        if (blow && ++blownOff == car_wash::kDustBitCount) {
            tray.done(kBlower);
            return;
        }
    }
}

// Each foam under the hit node that shows, not yet rinsed: it turns and shrinks away and counts.
void CarCleanView::showerMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (vel::Sprite* foam : foams) {
        if (foam->getOpacity() != common::kTakeable) continue;
        if (!foam->getBoundingBox().intersectsRect(hit)) continue;
        common::markUsed(foam);
        foam->stopAllActions();
        foam->runAction(act::sequence(
            act::spawn(act::rotateBy(0.3f, 360.0f), act::scaleTo(0.3f, 0.0f)), act::hide()));
        if (++rinsed == car_wash::kFoamCount) {
            tray.done(kShower);
            return;
        }
    }
}
