// The dustbin trip of the view levels: the dustbin slides in; a junk item (visible, at opacity
// 255, the first under the finger) is carried, marked in hand (tag 1), above the finger under a
// finger floor with the arrow over the bin shown, and dropped the moment its box meets the
// arrow's: it is parked and its copy inside the bin jumps in (the copy jump); the landing bursts
// at the bin. When the last copy has landed the praise plays and the bin slides out again. The
// rings stand over the junk and come back over what is left after a drop or a miss. Built on the
// kit's carried items.
//
//   bin.setup(frame, {.dustbin = dustbin, .rest = {116, 132}, .items = junk, .copies = copies});
//   bin.onAllIn = [this] { stages.nextStage(1.0f); };
//   stages.on(0, [this] { bin.enter([this] { for (auto* j : junk) common::markTakeable(j); }); });
//
// A close-up's dustbin, whose junk is marked by tag, comes in plainly with a sound, the arrow
// placed over it, the junk armed at once (`armAll`); a miss locks the input and flies the item
// home:
//
//   bin.setup(frame, {.dustbin = popupBin, .rest = {113, 180}, .waitOffset = {-800, 0},
//                     .items = parts, .copies = copies, .space = popup, .heldZ = 15,
//                     .entry = {.ease = view::Entry::Ease::None, .seconds = 0.3f,
//                               .sound = common::asset::kPanelEntry},
//                     .byTag = true, .arrowAt = vel::Vec2{116, 278},
//                     .missLock = 0.5f, .homeSeconds = 0.3f});
//   bin.enter(nullptr);
//   bin.armAll(0.5f);
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "vel/Math.hpp"
#include "view_frame/Motion.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace view {

class ViewFrame;

// Where the view levels' dustbin stands while it is in the room (a design point).
inline constexpr vel::Vec2 kDustbinRest{116.0f, 132.0f};

// The view levels' dustbin, "NewDustbin_1.png" waiting at design point (-384, 132) (its rest
// place less 500 across) at `z` in `level`, kept in `into`; or waiting at `waitAt` in `parent`
// (a level's own dustbin: its own `picture`). The copies go inside it (hidden children, in its own
// space); then `coverDustbin` adds its front ("NewDustbin_2.png", or the level's own) in its
// middle, over them, and returns the front.
vel::Sprite* addDustbin(vel::Node* level, vel::Sprite** into, int z = 0);
vel::Sprite* addDustbin(vel::Node* parent, vel::Sprite** into, int z, vel::Vec2 waitAt,
                        const char* picture = common::asset::kNewDustbin);
vel::Sprite* coverDustbin(vel::Sprite* dustbin,
                          const char* frontPicture = common::asset::kNewDustbinFront);

struct BinTripSpec {
    vel::Sprite* dustbin = nullptr;
    vel::Vec2 rest = kDustbinRest;        // a design point
    vel::Vec2 waitOffset{-500.0f, 0.0f};  // where it waits and leaves to, from its rest place
    std::vector<vel::Sprite*> items{};    // the junk, in pick order; ring k stands over item k
    std::vector<vel::Sprite*> copies{};   // copy k (a hidden child of the dustbin) is item k's
    const vel::Node* space = nullptr;     // where the items stand (nullptr: the level layer)
    std::vector<int> rings{};             // the ring over item k (empty: ring k)
    bool ringsNeedTakeable = false;       // rings come back only over items at 255
    vel::Vec2 holdOffset{0.0f, 40.0f};    // the item from the finger
    float fingerFloor = 100.0f;
    float fingerRaisedTo = -1.0f;  // a finger below the floor is raised to this (<0: to it)
    int heldZ = 2;                 // the item's local z while carried (0 again at home)
    float ringDelay = 0.2f;        // the rings' delay when they come back
    Entry entry{};                 // its entry to the rest place (with its sound)
    Leave leave{1.0f, "Panel Exit.mp3", 0.5f};
    const char* dropSound = "put in dust bin.mp3";
    const char* pickSound = "Tap Button.mp3";  // as an item is taken (null: none)
    // The junk's marks: by opacity (taken at 255 while visible and marked in hand, tag 1, while
    // carried; the default), or by tag (taken while visible with tag 10, which it keeps while
    // carried and home again; tag 0 at the drop).
    bool byTag = false;
    // The arrow placed at `arrowAt` (a design point; none: where it stands) as the entry starts.
    std::optional<vel::Vec2> arrowAt{};
    // What meets the arrow's box for a drop: the carried item's box (the default), or the hit
    // node's, which follows the touch (not raised to the floor) while an item is carried.
    bool dropByHitNode = false;
    bool lastFirst = false;  // the junk under the finger looked for from the last down
    // A release short of the arrow: an input lock of `missLock` on the frame's background (0:
    // none) and the item's way home. At once (`homeSeconds` 0, the default) the rings come back
    // once it is home; a flight of `homeSeconds` starts with the item at its own z again (or at
    // `missZ`) and the rings back over the junk where it stands then.
    float missLock = 0.0f;
    float homeSeconds = 0.0f;
    std::optional<int> missZ{};
    // What the bin's leaving hides once it is out: the copies (the default) or the junk.
    bool leaveHidesItems = false;
    // Where it leaves to, from its rest place (none: back to where it waited).
    std::optional<vel::Vec2> leaveOffset{};
    // Each landing bursts at the bin (the default), or lands without a burst.
    bool landingBursts = true;
};

class BinTrip : public common::TouchPiece {
public:
    void setup(ViewFrame& frame, BinTripSpec spec);
    // The dustbin slides to its rest place; `arrived` when it is there (the junk armed, say).
    void enter(std::function<void()> arrived);
    // Every item may be taken (tag 10 by tag, else 255) and its ring shows over it after
    // `ringDelay`.
    void armAll(float ringDelay);

    // After the pick's own steps (rings hidden): what the level shows with it (an outline).
    std::function<void(int k)> onPick;
    // A release short of the arrow, once the item is home again and the rings are back.
    std::function<void(int k)> onHome;
    // A copy landed (after the burst and the count).
    std::function<void(int k)> onLanded;
    // The last copy landed: after the praise and the start of the bin's leaving.
    std::function<void()> onAllIn;
    // The bin's leaving is over: it is out (after it hid what it hides).
    std::function<void()> onGone;
    // A drop on the arrow, after its own steps (the item parked and hidden, the rings back),
    // before the copy's jump: the level's marks (an opacity).
    std::function<void(int k)> onDrop;

    int binned() const { return binned_; }
    int count() const { return static_cast<int>(spec_.items.size()); }
    const BinTripSpec& spec() const { return spec_; }
    // The ring over item k.
    int ringOf(int k) const;
    // Rings back, after the delay, over every item still visible (and at 255 with
    // `ringsNeedTakeable`).
    void ringsBack() const;

    bool began(const common::Finger& finger) override { return carry.began(finger); }
    void moved(const common::Finger& finger) override;
    void ended(const common::Finger& finger) override { carry.ended(finger); }
    bool holding() const override { return carry.holding(); }

    common::CarriedItems carry;

private:
    void dropped(int k);
    void missed(int k);
    void landed(int k);

    ViewFrame* frame_ = nullptr;
    BinTripSpec spec_;
    int binned_ = 0;
    std::vector<int> homeZ_;  // each item's z as set up
};

}  // namespace view
