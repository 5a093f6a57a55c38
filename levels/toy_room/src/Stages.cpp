// The toy room's stage switch, the taps on the robot, the car and the joker that open their
// close-ups one after another (stage 2), the hand-over from one repair to the next, and the level
// end. The floor tasks (stages 0, 1 and 3) are in Floor.cpp and Balls.cpp, each close-up in its own
// files.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Effects.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// A close-up opens this long after its toy was tapped.
constexpr float kPopupDelay = 1.0f;

// A mended toy's bounce: to 1.2 under an ease back-out, then back to 1.
vel::ActionPtr mendedBounce() {
    return act::sequence(act::easeBackOut(act::scaleTo(0.5f, 1.2f)), act::scaleTo(0.3f, 1.0f));
}

}  // namespace

void ToyRoomView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(
        kToyBox,
        [this] {
            toyBoxTrip.enter(nullptr);
            for (vel::Sprite* toy : boxItems) common::markTakeable(toy);
        },
        common::asset::kPanelEntry);
    s.on(kShelf, [this] {
        for (int k = 1; k <= toy_room::kShelfToyCount; ++k) {
            frame.rings.showAt(
                k, common::designPoint(toy_room::kFloorToyHomes[static_cast<std::size_t>(k - 1)]),
                0.1f);
        }
    });
    s.on(kRepairs, [this] {
        showHint(common::designPoint(949, 456));
        common::markTakeable(roomRobot);
    });
    s.on(kBalls, [this] {
        showHint(common::designPoint(234, 406));
        doorTap.arm(true);
    });
}

void ToyRoomView::showHint(vel::Vec2 at) {
    hintHand->setPosition(at);
    hintHand->setVisible(true);
}

// ---- stage 2: the repairs, one at a time -------------------------------------------------------

void ToyRoomView::setUpTaps() {
    robotTap.setup(
        {.nodes = {roomRobot}, .needs = common::pick::kTakeable, .sound = toy_room::kToySound});
    robotTap.onTap = [this](int) { tapRepair(roomRobot, &ToyRoomView::Robotpopup, "Robotpopup"); };
    carTap.setup(
        {.nodes = {roomCar}, .needs = common::pick::kTakeable, .sound = toy_room::kToySound});
    carTap.onTap = [this](int) { tapRepair(roomCar, &ToyRoomView::CarPopup, "CarPopup"); };
    // The joker answers in a rectangle of the room, wherever its picture is.
    jokerTap.setup({.sound = toy_room::kToySound,
                    .byPlace = true,
                    .place = common::designRect(714, 391, 106, 180)});
    jokerTap.accepts = [this](int) { return common::isTakeable(jokerFace); };
    jokerTap.onTap = [this](int) { tapRepair(jokerFace, &ToyRoomView::JokerPopup, "JokerPopup"); };
}

// The toy is used up at once (a second tap in the second before its close-up does nothing), and
// its close-up opens a second later.
void ToyRoomView::tapRepair(vel::Sprite* toy, void (ToyRoomView::*open)(), const char* key) {
    common::markUsed(toy);
    hintHand->setVisible(false);
    scheduleOnce([this, open](float) { (this->*open)(); }, kPopupDelay, key);
}

// The popup bin's trip for a close-up's group of junk (its items in the close-up's space, each
// carried at the finger under the floor): set up afresh, without the hooks of the group before.
view::BinTrip& ToyRoomView::popupBinFor(view::BinTripSpec spec) {
    spec.dustbin = popupBin;
    spec.rest = toy_room::kPopupBinHome;
    spec.holdOffset = {0, 0};
    spec.fingerFloor = 150.0f;
    view::BinTrip& bin = popupBinTrip;
    bin.onPick = nullptr;
    bin.onHome = nullptr;
    bin.onLanded = nullptr;
    bin.onAllIn = nullptr;
    bin.onDrop = nullptr;
    bin.onGone = nullptr;
    bin.setup(frame, std::move(spec));
    return bin;
}

void ToyRoomView::robotRepaired() {
    roomRobot->setTexture("Toy_Repair_Robot_2.png");
    frame.burstAt(roomRobot->getPosition());
    Random_Vocal();
    roomRobot->runAction(mendedBounce());
    // The hand points at the car, which answers once the hand shows.
    hintHand->setPosition(common::designPoint(970, 178));
    hintHand->runAction(act::sequence(act::delay(1.0f), act::show(),
                                      act::call([this] { common::markTakeable(roomCar); })));
}

void ToyRoomView::carRepaired() {
    roomCar->setTexture("Toy_Repair_Car_2.png");
    frame.burstAt(roomCar->getPosition());
    Random_Vocal();
    roomCar->runAction(mendedBounce());
    roomCar->runAction(act::repeatForever(
        act::sequence(act::easeBackOut(act::moveBy(1.0f, {-20, -20})),
                      act::easeBackIn(act::moveBy(1.0f, {20, 20})), act::delay(2.0f))));
    showHint(common::designPoint(782, 455));
    common::markTakeable(jokerFace);
}

void ToyRoomView::jokerDressed() {
    frame.burstAt(jokerFace->getPosition() - vel::Vec2{0, 30});
    Random_Vocal();
    jokerFace->runAction(
        act::sequence(act::easeBackOut(act::scaleTo(0.5f, 0.5f)), act::scaleTo(0.3f, 0.45f)));
    frame.stages.nextStage(1.0f);
}

// ---- the level end -----------------------------------------------------------------------------

void ToyRoomView::levelEnd() {
    fx::play(common::asset::kDoorCloseSound);
    sideDoor->setTexture(toy_room::kDoorClosed);
    const vel::Size win = layout::winSize();
    Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
    Random_Vocal();
}
