// Things carried one at a time onto their own ghosts: thing k goes only onto ghost k. A pick (the
// first thing under the finger, as `needs` says) takes the hand (tag 1) and shows its ghost;
// the thing rides `lift` above the finger under its floor (its moving picture, if it has one)
// and is placed the moment its box meets its own ghost's (tag 0, never taken again, the hand
// free; the level's `onPlaced` does the rest). A release short of it puts it back home at once
// with its picture and z (or the level's home z), tag 0, its ghost hidden. Built on the kit's
// carried items.
//
//   things.setup({items, ghosts, nullptr, {0, 100}, 150, 2, "KClean_KitchenMoveItm_%d.png"});
//   things.onPlaced = [this](int k) { ... the ghost becomes the thing ... };
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/Carry.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace view {

struct GhostCarrySpec {
    std::vector<vel::Sprite*> things{};
    std::vector<vel::Sprite*> ghosts{};  // ghost k is thing k's
    const vel::Node* space = nullptr;    // where they stand (nullptr: the level layer)
    vel::Vec2 lift{};                    // the thing from the finger
    float fingerFloor = 100.0f;
    int heldZ = 0;                      // its local z while carried
    std::optional<int> homeZ{};         // its z back home after a release (none: the one it had)
    const char* heldPicture = nullptr;  // a format with the thing's number (null: its own)
    common::PickNeeds needs = common::pick::kTakeableVisible;  // at 255 and visible
};

class GhostCarry : public common::TouchPiece {
public:
    void setup(const GhostCarrySpec& spec);

    // After the pick's own steps (tag, ghost shown), the placing's (tag, retired, the hand
    // free) and the way home's (tag, ghost hidden).
    std::function<void(int k)> onPick;
    std::function<void(int k)> onPlaced;
    std::function<void(int k)> onHome;

    int placed() const { return placed_; }
    vel::Sprite* thing(int k) const { return spec_.things.at(static_cast<std::size_t>(k - 1)); }
    vel::Sprite* ghost(int k) const { return spec_.ghosts.at(static_cast<std::size_t>(k - 1)); }

    bool began(const common::Finger& finger) override { return carry.began(finger); }
    void moved(const common::Finger& finger) override { carry.moved(finger); }
    void ended(const common::Finger& finger) override { carry.ended(finger); }
    bool holding() const override { return carry.holding(); }

    common::CarriedItems carry;

private:
    GhostCarrySpec spec_;
    int placed_ = 0;
};

}  // namespace view
