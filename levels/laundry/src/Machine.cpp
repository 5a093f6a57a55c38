// The machine's taps: the door (stages 0, 2 and 6), the powder box (31 and 35), the knob (3 and
// 5) and the start button (4 and 61); the powder poured from the cup (32); the wash that the
// start button runs, with the drum's eight turns that end it.
#include "PassTable.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/PlayAreaFlag.hpp"
#include "common/Rects.hpp"
#include "laundry/Phase_5.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// The door is one sprite whose picture changes. Opening passes through the half-open picture to
// the wide one, and closing runs the same way back.
constexpr const char* kDoorOpen = "ph5_machine_door_open.png";
constexpr const char* kDoorOpenWide = "ph5_machine_door_open1.png";
constexpr const char* kSwitchSound = "Washing machine on_off button.mp3";
constexpr const char* kPowderSound = "washing powder.mp3";
constexpr float kSwitchSeconds = 0.7f;

// The shake of the machine during the wash: 75 swings of 0.2 s (15 s).
vel::ActionPtr shake() {
    // The last swing ends at 0.2 degrees, not at 0, so whatever is shaken has to be set straight
    // afterwards, as washTurnsEnded() does for the body and the door.
    return act::repeat(act::sequence(act::rotateTo(0.1f, -0.2f), act::rotateTo(0.1f, 0.2f)), 75);
}

// Where the arrow over a part of the machine stands: 50 above it.
vel::Vec2 arrowOver(const vel::Node* part) {
    return part->getPosition() + vel::Vec2{0.0f, 50.0f};
}

// Shows `pictures` one after another, 0.2 s apart.
vel::ActionPtr doorFrames(vel::Sprite* door, std::initializer_list<const char*> pictures) {
    // A pause goes between pictures only, so the first shows at once: two pictures take 0.2 s,
    // three take 0.4 s. The steps keep the bare pointers, which is fine for string literals.
    std::vector<vel::ActionPtr> steps;
    for (const char* picture : pictures) {
        if (!steps.empty()) steps.push_back(act::delay(0.2f));
        steps.push_back(act::call([door, picture] { door->setTexture(picture); }));
    }
    return act::sequence(std::move(steps));
}

}  // namespace

void Phase_5::setUpMachine() {
    // The tap is tested against a fixed place, so the area stays the same while the door's picture
    // changes. It has no sound of its own because tapDoor() plays the opening or the closing one
    // by stage.
    doorTap.setup({.sound = nullptr,
                   .byPlace = true,
                   .finger = common::windowSize(60.0f, 60.0f),
                   .place = {machinePoint(655.0f, 290.0f), common::windowSize(250.0f, 100.0f)}});
    doorTap.onTap = [this](int) { tapDoor(); };

    // Asks for kInBox and not kVisible, since the box is still hidden when stage 31 waits for its
    // first tap.
    powderBoxTap.setup({.nodes = {powderBox}, .needs = common::pick::kInBox});
    powderBoxTap.onTap = [this](int) { tapPowderBox(); };
    knobTap.setup({.nodes = {knob}, .needs = common::pick::kInBox, .sound = kSwitchSound});
    knobTap.onTap = [this](int) { tapKnob(); };
    startTap.setup({.nodes = {startButton}, .needs = common::pick::kInBox, .sound = kSwitchSound});
    startTap.onTap = [this](int) { tapStart(); };

    // The powder cup is carried by the moving cup, which pours and flies back.
    pouring.setup({.arrows = &arrows,
                   .targetArrow = 1,
                   .rules = {.needs = common::pick::kVisible,
                             .look = common::kNoLook,
                             .heldZ = 20,
                             .hidesPanel = false,
                             .dropZ = 20,
                             .homeSeconds = kFlightHome}});
    pouring.setItems({{.item = powderCup, .carried = movingCup}});
    // The drop target is the point where the arrow stands over the box, 50 above its position.
    pouring.targetAt = [this](int) { return arrowOver(powderBox); };
    pouring.onPick = [this](int) { stopHint(); };
    pouring.onDrop = [this](int) { pour(); };
}

// ---- taps ---------------------------------------------------------------------------------

void Phase_5::tapDoor() {
    arrows.hide(1);
    const laundry::PassTable& t = table();
    // Each case sets the next stage at once, without waiting for the door's pictures. The default
    // can stand for kUnloadDoor because the door is routed in these three stages alone.
    switch (stage) {
        case kOpenDoor: {
            fx::play(common::asset::kDoorOpenSound);
            door->runAction(doorFrames(door, {kDoorOpen, kDoorOpenWide}));
            stage = kLoading;
            // The basket's position is local to its own layer, so an x offset is added to bring
            // the hint's start into the level's space.
            const vel::Vec2 from =
                basket->getPosition() + vel::Vec2{common::widthTimes(2.0), 30.0f};
            hint.path(from, pass() == 1 ? doorAt(-60.0f, 20.0f) : doorAt(0.0f, 30.0f));
            break;
        }
        case kCloseDoor:
            fx::play(common::asset::kDoorCloseSound);
            door->runAction(doorFrames(door, {kDoorOpenWide, kDoorOpen, kDoorClosed}));
            stage = kOpenPowderBox;
            arrows.show(1, arrowOver(powderBox));
            break;
        default:  // kUnloadDoor
            fx::play(common::asset::kDoorOpenSound);
            door->runAction(doorFrames(door, {kDoorOpen, kDoorOpenWide}));
            stage = kHanging;
            doorSparkle->resetSystem();
            for (int i = 1; i <= kClothes; ++i) {
                lineShadows[i - 1]->setVisible(true);
                leftClips[i - 1]->setVisible(true);
                // One cloth of the pass hangs by its left clip alone; the pass table names it,
                // counting from 1.
                if (i != t.oneClipCloth) rightClips[i - 1]->setVisible(true);
            }
            hint.path(doorAt(-60.0f, 30.0f), rope->getPosition() + vel::Vec2{0.0f, -30.0f});
            break;
    }
    ToolComplete_Par2(doorAt(-60.0f, 40.0f));
}

void Phase_5::tapPowderBox() {
    arrows.hide(1);
    // The first tap opens the box and shows the way from the cup with the hint. The second comes
    // after pour() has set stage 35, and it hides the box and clears the heap.
    if (stage == kOpenPowderBox) {
        stage = kPowder;
        powderBox->setVisible(true);
        hint.path(powderCup->getPosition() + vel::Vec2{0.0f, -20.0f},
                  powderBox->getPosition() + vel::Vec2{0.0f, 30.0f});
        return;
    }
    powderBox->setVisible(false);
    powderHeap->setOpacity(0);
    stage = kKnobOn;
    arrows.show(1, arrowOver(knob));
}

void Phase_5::tapKnob() {
    arrows.hide(1);
    // The stage moves on at the tap, so the start button can already be pressed during the knob's
    // 0.7 s turn. The display is uncovered when the knob goes on and covered when it goes off.
    if (stage == kKnobOn) {
        stage = kStart;
        knob->runAction(act::rotateTo(kSwitchSeconds, 0.0f));
        displayCover->setVisible(false);
    } else {
        stage = kStop;
        displayCover->setVisible(true);
        knob->runAction(act::rotateTo(kSwitchSeconds, kSwitchOff));
    }
    arrows.show(1, arrowOver(startButton));
}

void Phase_5::tapStart() {
    arrows.hide(1);
    if (stage == kStart) {
        startWash();
        return;
    }
    stage = kUnloadDoor;
    displayCover->setVisible(true);
    startButton->runAction(act::rotateTo(kSwitchSeconds, kSwitchOff));
    arrows.show(1, doorAt(-60.0f, 50.0f));
}

// ---- the wash -----------------------------------------------------------------------------

void Phase_5::startWash() {
    stage = kWashing;
    startButton->runAction(act::rotateTo(kSwitchSeconds, 0.0f));
    // The knob and the button are not among the shaken nodes, so they are scaled away for the
    // wash. The button's turn to 0 goes on unseen.
    knob->setScale(0.0f);
    startButton->setScale(0.0f);
    machineBody->runAction(shake());
    door->runAction(shake());
    displayLayer->runAction(shake());
    // Eight turns of 2 s make 16 s, one more than the shake's 15 s. The callback therefore
    // straightens the machine after the last swing; with fewer turns the shake would tilt it
    // again.
    drum->runAction(act::sequence(act::repeat(act::rotateBy(2.0f, 360.0f), 8),
                                  act::call([this] { washTurnsEnded(); })));
    common::raisePlayAreaFlag(this);
    displayLayer->runAction(act::easeBackOut(act::scaleTo(0.0f, 1.0f)));
    // Set before the timer is scheduled, so the first tick, 0.5 s later, starts from the full
    // value.
    countdownValue = kCountdownStart;
    scheduleEvery([this](float) { CallTimer(); }, 0.5f, "CallTimer");
}

void Phase_5::washTurnsEnded() {
    // Must match the scale given to the knob and button rows in buildMachine(), or they would come
    // back at another size.
    const common::Scale2 rest = layout::byWindow().resolve();
    common::setScale(knob, rest);
    common::setScale(startButton, rest);
    machineBody->setRotation(0.0f);
    door->setRotation(0.0f);
    // The end of the drum's turns, not the countdown, opens the next stage.
    stage = kKnobOff;
    arrows.show(1, arrowOver(knob));
}

// ---- the powder ---------------------------------------------------------------------------

void Phase_5::pour() {
    const vel::Vec2 rest = machinePoint(563.0f, 565.0f);
    const vel::Vec2 tilted = machinePoint(555.0f, 555.0f);
    // Read up front and stored in the sequence, before settle() ends the carry.
    const vel::Vec2 home = pouring.home();
    movingCup->runAction(act::sequence(
        act::place(rest), act::spawn(act::rotateTo(0.5f, 50.0f), act::moveTo(0.5f, tilted)),
        act::call([this] {
            // The heap's fade of 2.89 s fits in the 3.1 s pause, so it is full before the cup
            // swings back.
            powderStream->resetSystem();
            fx::play(kPowderSound);
            powderHeap->runAction(act::fadeIn(2.89f));
        }),
        act::delay(3.1f), act::call([this] {
            play_vocal();
            ToolComplete_Par2(powderBox->getPosition());
        }),
        act::spawn(act::rotateTo(0.5f, 0.0f), act::moveTo(0.5f, rest)), act::moveTo(0.5f, home),
        act::place(common::kParkingPoint), act::call([this] {
            // The resting cup reappears only once the moving one is parked, so two cups never show
            // together. The stage changes here, about 4.6 s after the drop (0.5 + 3.1 + 0.5 +
            // 0.5), which keeps the box from being closed while powder still falls.
            powderCup->setVisible(true);
            stage = kClosePowderBox;
            pouring.settle();
            arrows.show(1, arrowOver(powderBox));
        })));
}
