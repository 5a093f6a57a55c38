// What every carried item of the dishes shares: the start of a pick and a missed drop.
#include <utility>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "dishes/phase_4_Detail.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// Longer than the 0.3 s flight in missItem, so touches stay ignored until the item is home.
constexpr float kMissLock = 0.5f;

}  // namespace

// A refused item returns false before anything changes, so the caller must place and raise the
// item only after true.
bool phase_4_plates_cleaning::takeItem(vel::Sprite* item, bool& held, bool layoutScaled) {
    if (!common::canTake(item, touchPoint, true)) return false;
    hand.shrink();
    held = true;
    dishes::playSound(common::asset::kTapSound);
    grabScale(item, layoutScaled);
    return true;
}

// The held flag falls at once, but the hint hand, the arrow and the optional callback wait until
// the item has landed.
void phase_4_plates_cleaning::missItem(vel::Sprite* item, bool& held, vel::Vec2 home,
                                       std::function<void()> then, float settle) {
    common::lockInput(background, kMissLock);
    held = false;
    std::vector<vel::ActionPtr> steps;
    steps.push_back(act::spawn(dishes::toolSound(), act::moveTo(0.3f, home)));
    steps.push_back(act::call([this, then = std::move(then)] {
        hand.grow(0.6f);
        arrows.hide(1);
        if (then) then();
    }));
    // Only lengthens the item's own action, after the callback: a settle of 0.3 makes 0.6 s in
    // all.
    if (settle > 0.0f) steps.push_back(act::delay(settle));
    item->runAction(act::sequence(std::move(steps)));
}
