// The drag of a carried item: pick (touch began), hold and drop onto the target arrow (touch
// moved), miss and fly home (touch ended). The item stands in the space of the layer that holds
// it and follows that layer's touch point; the target arrow stands in the level layer, and the two
// boxes are compared as they are.
#pragma once

#include <cstdint>
#include <functional>

#include "common/DragState.hpp"
#include "vel/Math.hpp"

class SettingPanel;

namespace vel {
class Node;
}

namespace common {

struct CarrySpec {
    vel::Vec2 heldOffset{0.0f, 60.0f};  // from the finger to the carried item
    int heldZ = 20;                     // the item's z while it is held
    float homeSeconds = 0.5f;           // a missed drop's flight home
};

// The nodes of one carry.
struct Carry {
    vel::Node* item = nullptr;         // what the child touches; its position is the drag home
    vel::Node* carried = nullptr;      // what follows the finger (the item unless a stand-in is)
    vel::Node* ownArrow = nullptr;     // the arrow over the item (hidden while carried), or null
    vel::Node* targetArrow = nullptr;  // the arrow over the drop place
    SettingPanel* panel = nullptr;     // hidden while the item is carried, or null
};

// A pick's test: `p` inside the item's box, the item running no action, the drag state idle
// and, where the stage uses opacity codes, the item's opacity 255 (takeable).
bool canPick(const vel::Node* item, vel::Vec2 p, const DragState& drag, bool needTakeable);
// The same test without a drag state, for levels that keep one held flag per kind of item.
bool canTake(const vel::Node* item, vel::Vec2 p, bool needTakeable);

// The blink of a picked item: fade to 130 in 0.15 s, then to `endOpacity` in 0.15 s.
void blink(vel::Node* node, std::uint8_t endOpacity = 255);

// The pick: "Tap Button.mp3"; the blink on the carried node; drag state 1; the item's arrow
// hidden; the target arrow shown at `targetAt`; drag home = the item's position; the carried
// node at the finger plus the held offset and at the held z; the panel's buttons hidden.
void pickItem(DragState& drag, vel::Vec2& home, const Carry& carry, vel::Vec2 finger,
              vel::Vec2 targetAt, const CarrySpec& spec = {});

// The hold: while the drag state is 1 the carried node follows the finger plus the held offset;
// when its box meets the target arrow's box the drag state becomes 2 and true is returned (the
// caller then runs `dropItem` and its drop sequence).
bool holdItem(DragState& drag, const Carry& carry, vel::Vec2 finger, const CarrySpec& spec = {});

// The common steps of a drop: the carried node's z to `dropZ`, the item's and the target arrow
// hidden, the drop sound played, the panel's buttons shown again.
void dropItem(const Carry& carry, int dropZ, const char* dropSound);

// The miss (touch ended with the drag state 1): drag state 2; the target arrow hidden; the
// panel's buttons shown; the carried node flies home, then `restore` puts back what the pick
// changed and the drag state settles to 0. Returns false (doing nothing) when nothing is held.
bool missItem(DragState& drag, const Carry& carry, vel::Vec2 home, std::function<void()> restore,
              const CarrySpec& spec = {});

}  // namespace common
