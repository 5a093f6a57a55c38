/*
 * Carries things to ghosts that mark their places, where thing k fits only ghost k. Picking a
 * thing shows its ghost and coming home hides it again; after a drop the ghost is left visible.
 */
#include "view_frame/GhostCarry.hpp"

#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace view {

void GhostCarry::setup(const GhostCarrySpec& spec) {
    spec_ = spec;
    placed_ = 0;
    common::CarrySetup s;
    s.space = spec.space;
    s.rules.needs = spec.needs;
    s.rules.look = common::kNoLook;
    s.rules.heldOffset = spec.lift;
    s.rules.fingerFloor = spec.fingerFloor;
    s.rules.heldZ = spec.heldZ;
    s.rules.hidesPanel = false;
    s.rules.marksInHand = true;
    s.rules.dropZ = spec.heldZ;
    s.rules.homeSeconds = 0.0f;
    carry.setup(s);
    std::vector<common::CarryItem> items;
    for (std::size_t i = 0; i < spec_.things.size(); ++i) {
        common::CarryItem item{spec_.things[i]};
        item.homeZ = spec.homeZ;
        // Picture numbers start at 1, so the thing at index 0 gets number 1.
        if (spec.heldPicture)
            item.heldPicture = common::numbered(spec.heldPicture, static_cast<int>(i) + 1);
        items.push_back(item);
    }
    carry.setItems(std::move(items));
    carry.reached = [this](int k, const vel::Node* carried) {
        return carried->getBoundingBox().intersectsRect(ghost(k)->getBoundingBox());
    };
    carry.onPick = [this](int k) {
        ghost(k)->setVisible(true);
        if (onPick) onPick(k);
    };
    // The carry is settled and placed_ raised before onPlaced, so the callback sees the new count
    // and can check whether this was the last thing.
    carry.onDrop = [this](int k) {
        carry.retire(k);
        carry.settle();
        ++placed_;
        if (onPlaced) onPlaced(k);
    };
    carry.onHome = [this](int k) {
        ghost(k)->setVisible(false);
        if (onHome) onHome(k);
    };
}

}  // namespace view
