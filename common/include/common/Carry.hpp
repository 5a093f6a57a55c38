// Carried items: a family of sprites the child carries one at a time to a drop place, sharing one
// hand (drag state). A pick (touch began) takes the armed item, or the first in order under the
// finger; the item follows the finger while the touch moves and is dropped the moment it reaches
// its target (the target arrow's box, unless the family tests its own); a release short of the
// target flies it home, where what the pick changed is put back (its picture, z, arrow, and a
// stand-in that was carried in its place).
//
//   bin.setup({.space = dustbinLayer, .arrows = &arrows, .targetArrow = 11, .panel = panel,
//              .rules = {.dropSound = "put in dust bin.mp3"}});
//   bin.setItems({{dustbinItems[0], nullptr, 1, {0, 50}, "ph1_bucketitem_7.png"}, ...});
//   bin.targetAt = [this](int) { return dustbin->getPosition() + vel::Vec2{0, 100}; };
//   bin.onDrop = [this](int k) { /* the trip, ending with bin.settle() */ };
//   bin.arm(1);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/DragState.hpp"
#include "common/Pick.hpp"
#include "common/Touch.hpp"
#include "vel/Math.hpp"

class SettingPanel;

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace common {

class ArrowPool;

struct CarryItem {
    vel::Sprite* item = nullptr;     // what the finger takes; where it stands is the drag home
    vel::Sprite* carried = nullptr;  // a stand-in that follows the finger (null: the item)
    int ownArrow = 0;                // its arrow in the pool, hidden while it is carried (0: none)
    vel::Vec2 arrowLift{};           // where that arrow stands above it when it is home again
    std::string heldPicture{};       // the picture it shows while carried (empty: its own)
    std::optional<int> dropZ{};      // the z it drops at, when not the family's
    std::optional<int> homeZ{};      // the z it gets back home, when not the one it had
};

struct CarryRules {
    PickNeeds needs = pick::kStillTakeable;  // still and takeable
    PickLook look = kBlink;
    const char* pickSound = "Tap Button.mp3";
    vel::Vec2 heldOffset{0.0f, 60.0f};  // from the finger to the carried sprite
    float fingerFloor = -1.0f;          // the finger's floor while carried (<0: the level's)
    float fingerRaisedTo = -1.0f;       // a finger below that floor is raised to this (<0: to it)
    std::optional<int> heldZ = 20;      // the z while carried (none: as it is)
    bool hidesPanel = true;             // the panel's buttons hide while an item is carried
    bool passesTouchOn = false;         // a pick lets the route's later pieces see the touch too
    // The item (what the finger takes, not a stand-in) is marked in hand while it is carried
    // (tag 1, `markInHand`), and free again (0) at its drop and once it is home.
    bool marksInHand = false;
    // The drop.
    std::optional<int> dropZ = 1;  // (none: as it is)
    const char* dropSound = nullptr;
    // Items under the finger are looked for from the last down (the one drawn on top first).
    bool lastFirst = false;
    // The flight home of a release short of the target (0: back home at once).
    float homeSeconds = 0.5f;
    const char* homeSound = nullptr;  // played as the flight starts
    float settleDelay = 0.0f;         // the item stays busy this long once home
    bool restoresZ = true;            // home again it gets back the z it had (or its homeZ)
};

struct CarrySetup {
    const vel::Node* space = nullptr;  // where the items stand (nullptr: the level layer)
    ArrowPool* arrows = nullptr;
    int targetArrow = 0;  // the arrow over the drop place (0: none)
    SettingPanel* panel = nullptr;
    CarryRules rules{};
    // A drop target of the level's own instead of a pool arrow: shown at `targetAt` at the pick,
    // hidden at the drop and the miss.
    vel::Node* target = nullptr;
    // The carried sprites stand in the level layer while the items stand in `space` (a scaled
    // sub-layer): they follow the finger's level point. A stand-in's flight home always ends on
    // the item's place as the stand-in's parent sees it.
    bool heldInLevel = false;
};

class CarriedItems : public TouchPiece {
public:
    void setup(const CarrySetup& setup);
    void setItems(std::vector<CarryItem> items);
    // From now on only item k (1-based) may be taken; 0: the first under the finger, in order.
    void arm(int k) { armed_ = k; }
    // Item k is never taken again (it is in the bin, say).
    void retire(int k);
    bool retired(int k) const { return retired_.at(static_cast<std::size_t>(k - 1)); }

    // A further test of item k at a pick (its step of the level has come, say).
    std::function<bool(int k)> accepts;
    // Where the target arrow shows for item k at its pick.
    std::function<vel::Vec2(int k)> targetAt;
    // The drop test for item k (default: the carried sprite's box meets the target arrow's).
    std::function<bool(int k, const vel::Node* carried)> reached;
    // After the pick's common steps (the sound, the look, the hand taken and its mark, the arrows,
    // the home, the carried sprite at the finger and its z, the panel).
    std::function<void(int k)> onPick;
    // Each move while an item is carried, after it followed the finger.
    std::function<void(int k)> onMove;
    // The drop, after its common steps (z, arrows hidden, sound, panel shown, the mark freed): the
    // level's drop sequence, which ends with `settle()`.
    std::function<void(int k)> onDrop;
    // A release short of the target, before the flight home, and once the item is home (after
    // the pick's changes and the mark were put back; the hand then settles).
    std::function<void(int k)> onMiss;
    std::function<void(int k)> onHome;

    bool began(const Finger& finger) override;
    void moved(const Finger& finger) override;
    void ended(const Finger& finger) override;
    bool holding() const override { return drag_.held(); }

    // The hand is free again (the last step of a drop sequence).
    void settle() { drag_.settle(); }

    const DragState& drag() const { return drag_; }
    // The item in hand, or the one last carried (0 before the first pick).
    int current() const { return current_; }
    vel::Vec2 home() const { return home_; }
    int count() const { return static_cast<int>(items_.size()); }
    const CarryItem& item(int k) const { return items_.at(static_cast<std::size_t>(k - 1)); }
    vel::Sprite* carriedOf(int k) const;

private:
    bool takes(int k, vel::Vec2 p) const;
    vel::Node* targetNode() const;
    void showTarget(int k);
    void hideTarget();
    void backHome(int k);
    vel::Vec2 heldAt(const Finger& finger) const;
    vel::Vec2 homeOf(int k) const;
    void pick(int k, const Finger& finger);
    void drop(int k);
    void miss(int k);

    CarrySetup setup_;
    std::vector<CarryItem> items_;
    std::vector<bool> retired_;
    DragState drag_;
    int armed_ = 0;
    int current_ = 0;
    vel::Vec2 home_;
    // What the pick changed, put back at home.
    int homeZ_ = 0;
    std::string homePicture_;
};

}  // namespace common
