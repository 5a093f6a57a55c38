// After the fifth clean dish: the two dishes left in the dirty basket are carried onto the arrow
// over the dustbin, where a copy of each falls into the bin; then the dustbin and the basket leave
// and the level ends.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr float kBinLock = 1.5f;
constexpr int kAllBinned = 8;

}  // namespace

void phase_4_plates_cleaning::setUpLeftovers() {
    common::CarryRules rules = dishes::carryRules(layout::byCustom());
    rules.heldZ = 3;
    rules.settleDelay = 0.25f;
    leftoverCarry.setup({.rules = rules});
    // Dishes 6 and 7, in that order; home again each gets z 2.
    leftoverCarry.setItems({{.item = dish(6), .homeZ = 2}, {.item = dish(7), .homeZ = 2}});
    leftoverCarry.accepts = [this](int) { return dustbinPhase; };
    leftoverCarry.arm(1);
    leftoverCarry.reached = [this](int, const vel::Node* d) {
        return common::rectsMeet(dishes::reachOf(d), arrow()->getBoundingBox());
    };
    leftoverCarry.onPick = [this](int) {
        hand.shrink();
        arrow()->setVisible(true);  // where it stands, over the bin
    };
    leftoverCarry.onMove = [this](int k) { dish(5 + k)->setLocalZOrder(3); };
    leftoverCarry.onDrop = [this](int k) { dropLeftover(5 + k); };
    leftoverCarry.onMiss = [this](int) { common::lockInput(background, dishes::kMissLock); };
    leftoverCarry.onHome = [this](int) {
        hand.grow(dishes::kHandSize);
        arrows.hide(1);
    };
}

void phase_4_plates_cleaning::dropLeftover(int n) {
    vel::Sprite* d = dish(n);
    arrows.hide(1);
    common::lockInput(background, kBinLock);
    leftoverCarry.settle();
    play_vocal();
    burst->setPosition(arrow()->getPosition());
    burst->resetSystem();
    fx::play(common::asset::kItemPlaced);
    hand.shrink();
    d->setPosition(touches.point());
    // The bin dish's place is read in the bin layer's space, which stands at the origin by now.
    d->runAction(act::sequence(act::moveTo(0.5f, binDish(n)->getPosition()), act::hide(),
                               act::call([this, n] { binDishFalls(n); })));
}

void phase_4_plates_cleaning::binDishFalls(int n) {
    vel::Sprite* fall = binDish(n);
    fall->setVisible(true);
    fall->runAction(act::sequence(act::spawn(fx::playStep(common::asset::kDustbinDrop),
                                             act::jumpBy(0.5f, {0.0f, 0.0f}, 25.0f, 1),
                                             act::scaleTo(0.5f, 0.4f * common::designScale()),
                                             act::moveBy(0.5f, {-5.0f, -70.0f})),
                                  act::scaleTo(0.0f, 0.0f), act::call([this] { nextLeftover(); })));
}

void phase_4_plates_cleaning::nextLeftover() {
    hand.grow(dishes::kHandSize);
    hintToBin();
    ++leftoverIndex;
    leftoverCarry.arm(leftoverIndex - 5);
    if (leftoverIndex != kAllBinned) return;

    // Both are in: the dustbin leaves to the left, the basket to the right, and the level ends.
    binLayer->runAction(
        act::spawn(dishes::toolSound(), act::easeIn(dishes::slideX(-dishes::kSlide, 0.5f), 0.4f)));
    dustbinPhase = false;
    common::park(arrow());
    hand.shrink();
    basketFront->runAction(act::sequence(act::delay(0.5f), dishes::slideX(dishes::kSlide)));
    dirtyBasket->runAction(act::sequence(act::delay(0.5f), dishes::slideX(dishes::kSlide),
                                         act::delay(0.5f), act::call([this] { end.run(); })));
}
