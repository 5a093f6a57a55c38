// After the fifth clean dish: the two dishes left in the dirty basket are carried onto the arrow
// over the dustbin, where a copy of each falls into the bin; then the dustbin and the basket leave
// and the level ends.
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Rects.hpp"
#include "dishes/phase_4_Detail.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr float kBinLock = 1.5f;
constexpr int kLevelNumber = 4;
constexpr int kAllBinned = 8;

}  // namespace

bool phase_4_plates_cleaning::pickLeftover() {
    vel::Sprite* d = dish(leftoverIndex);
    if (!takeItem(d, leftoverHeld, true)) return false;
    arrow()->setVisible(true);  // where it stands, over the bin
    d->setPosition(touchPoint);
    d->setLocalZOrder(3);
    return true;
}

void phase_4_plates_cleaning::dragLeftover() {
    const int n = leftoverIndex;
    vel::Sprite* d = dish(n);
    d->setPosition(touchPoint);
    d->setLocalZOrder(3);
    const vel::Rect dishRect = common::rectFromCentre(d, common::windowSize(100, 100));
    if (!common::rectsMeet(dishRect, arrow()->getBoundingBox())) return;

    arrows.hide(1);
    common::lockInput(background, kBinLock);
    leftoverHeld = false;
    play_vocal();
    burst->setPosition(arrow()->getPosition());
    burst->resetSystem();
    dishes::playSound(common::asset::kItemPlaced);
    hand.shrink();
    d->setPosition(touchPoint);
    // The bin dish's place is read in the bin layer's space, which stands at the origin by now.
    d->runAction(act::sequence(act::moveTo(0.5f, binDish(n)->getPosition()), act::hide(),
                               act::call([this, n] { binDishFalls(n); })));
}

void phase_4_plates_cleaning::binDishFalls(int n) {
    vel::Sprite* fall = binDish(n);
    fall->setVisible(true);
    fall->runAction(
        act::sequence(act::spawn(act::call([] { dishes::playSound(common::asset::kDustbinDrop); }),
                                 act::jumpBy(0.5f, {0.0f, 0.0f}, 25.0f, 1),
                                 act::scaleTo(0.5f, 0.4f * common::designScale()),
                                 act::moveBy(0.5f, {-5.0f, -70.0f})),
                      act::scaleTo(0.0f, 0.0f), act::call([this] { nextLeftover(); })));
}

void phase_4_plates_cleaning::nextLeftover() {
    hand.grow(0.6f);
    hintPath({807, 347}, {76, 572});
    ++leftoverIndex;
    if (leftoverIndex != kAllBinned) return;

    // Both are in: the dustbin leaves to the left, the basket to the right, and the level ends.
    binLayer->runAction(
        act::spawn(dishes::toolSound(), act::easeIn(dishes::slideX(-dishes::kSlide, 0.5f), 0.4f)));
    dustbinPhase = false;
    common::park(arrow());
    hand.shrink();
    basketFront->runAction(act::sequence(act::delay(0.5f), dishes::slideX(dishes::kSlide)));
    dirtyBasket->runAction(act::sequence(act::delay(0.5f), dishes::slideX(dishes::kSlide),
                                         act::delay(0.5f), act::call([this] { levelEnd(); })));
}

void phase_4_plates_cleaning::missLeftover() {
    vel::Sprite* d = dish(leftoverIndex);
    missItem(
        d, leftoverHeld, dishes::dishHome(leftoverIndex), [d] { d->setLocalZOrder(2); }, 0.25f);
}

void phase_4_plates_cleaning::levelEnd() {
    // The shower and its sound come before the panel opens.
    common::LevelEnd end;
    end.level = this;
    end.panel = panel;
    end.shower = shower;
    end.levelNumber = kLevelNumber;
    end.menuButtonAction = [this] { MenuButtonAction(); };
    end.showerFirst = true;
    common::endLevel(end);
}
