// The toy room's last floor task (stage 3): the balls jiggle in the cupboard behind its side door
// from the start; a tap on the door throws them out onto their shuffled spots, and each goes back
// onto its own slot. The eleventh ends the level.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Random.hpp"
#include "vel/Sprite.hpp"

using toy_room::kBallCount;

namespace act = vel::act;

namespace {

// A ball lands, then waits this long before it can be taken (its ring shows then too).
constexpr float kBallWait = 3.0f;

// The squash of a ball taken, and of a slot that takes its ball.
vel::ActionPtr squash(float wide, float high) {
    return act::sequence(act::scaleTo(0.15f, wide, high), act::scaleTo(0.15f, high, wide),
                         act::scaleTo(0.15f, 1.0f, 1.0f));
}

}  // namespace

void ToyRoomView::setUpBalls() {
    doorTap.setup({.sound = common::asset::kDoorOpenSound,
                   .byPlace = true,
                   .place = common::designRect(177, 342, 120, 130)});
    doorTap.arm(false);
    doorTap.onTap = [this](int) {
        doorTap.arm(false);  // one tap only
        hintHand->setVisible(false);
        sideDoor->setTexture(toy_room::kDoorOpen);
        frame.rings.hideAll();
        sideDoor->runAction(act::sequence(act::delay(0.3f), act::call([this] { releaseBalls(); })));
    };

    ballCarry.setup({.things = {balls.begin(), balls.end()},
                     .ghosts = {ballGhosts.begin(), ballGhosts.end()},
                     .fingerFloor = 150.0f,
                     .heldZ = 15});
    ballCarry.onPick = [this](int k) {
        frame.rings.hideAll();
        balls[static_cast<std::size_t>(k - 1)]->runAction(squash(1.05f, 0.9f));
    };
    ballCarry.onPlaced = [this](int k) { ballPlaced(k); };
    ballCarry.onHome = [this](int) { ballRingsBack(); };
}

// Ball k's jiggle behind the door, for ever: every 0.1 k s a hop in place and a shake sideways,
// each of a new height and width from 5 to 10. The hops overlap and add up to nothing.
void ToyRoomView::startJiggle(int k) {
    vel::Sprite* ball = balls[static_cast<std::size_t>(k - 1)];
    ball->runAction(act::repeatForever(
        act::sequence(act::delay(0.1f * static_cast<float>(k)), act::call([ball] {
                          vel::Random& random = vel::Random::instance();
                          const auto height = static_cast<float>(random.uniformInt(5, 10));
                          ball->runAction(act::jumpBy(0.5f, {0, 0}, height, 1));
                          const auto side = static_cast<float>(random.uniformInt(5, 10));
                          ball->runAction(act::sequence(act::moveBy(0.2f, {side, 0}),
                                                        act::moveBy(0.2f, {-side, 0})));
                      }))));
}

// The door is open: each ball stops jiggling, jumps out onto its spot turning, bounces, and can
// be taken once it has waited there.
void ToyRoomView::releaseBalls() {
    vel::Random& random = vel::Random::instance();
    for (int k = 1; k <= kBallCount; ++k) {
        vel::Sprite* ball = balls[static_cast<std::size_t>(k - 1)];
        const float turn = k % 2 == 1 ? -360.0f : 360.0f;
        ball->setLocalZOrder(10);
        ball->stopAllActions();
        const auto height = static_cast<float>(random.uniformInt(150, 200));
        ball->runAction(act::sequence(
            act::delay(0.03f * static_cast<float>(k)),
            act::spawn(act::jumpBy(1.0f, {0, 0}, height, 1), act::rotateBy(1.0f, turn),
                       act::moveTo(1.0f, ballSpot(k))),
            act::spawn(act::jumpBy(0.5f, {0, 0}, 30.0f, 1), act::rotateBy(0.5f, -turn))));
        frame.rings.showAt(k, ballSpot(k), kBallWait);
        ball->runAction(act::sequence(act::delay(kBallWait),
                                      act::call([ball] { common::markTakeable(ball); })));
    }
}

void ToyRoomView::ballRingsBack() {
    for (int j = 1; j <= kBallCount; ++j) {
        if (balls[static_cast<std::size_t>(j - 1)]->isVisible()) {
            frame.rings.show(j, toy_room::kRingDelay);
        }
    }
}

void ToyRoomView::ballPlaced(int k) {
    vel::Sprite* ball = balls[static_cast<std::size_t>(k - 1)];
    vel::Sprite* slot = ballGhosts[static_cast<std::size_t>(k - 1)];
    ball->setVisible(false);
    ball->setOpacity(common::kMarked);
    slot->stopAllActions();
    slot->setOpacity(common::kMarked);
    slot->runAction(act::tintTo(0.0f, common::kMarked, common::kMarked, common::kMarked));
    slot->runAction(squash(1.08f, 0.85f));
    frame.burstAt(slot->getPosition());
    ballRingsBack();
    if (ballCarry.placed() < kBallCount) return;
    Random_Vocal();
    sideDoor->runAction(act::sequence(act::delay(1.0f), act::call([this] { levelEnd(); })));
}
