// Tap targets: things that answer a tap (touch began) and hold nothing. A target is a list of
// nodes tried in order (the first that passes takes the tap), or a fixed place met by a rectangle
// at the finger; it may be armed or not, and what a tap does is the level's.
//
//   drawer.setup({.nodes = {drawerSprite}, .needs = pick::kInBox, .sound = "drawer close.mp3"});
//   drawer.onTap = [this](int) { ... };
#pragma once

#include <functional>
#include <vector>

#include "common/Pick.hpp"
#include "common/Touch.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

struct TapSetup {
    const vel::Node* space = nullptr;  // where the nodes stand (nullptr: the level layer)
    std::vector<vel::Node*> nodes{};   // tried in order; the tap's number is the node's (1-based)
    PickNeeds needs = pick::kStill;
    const char* sound = "Tap Button.mp3";  // played when a tap is taken (null: none)
    // A fixed place instead of nodes: the rectangle whose lower-left corner is the finger and
    // whose size is `finger` meets `place` (design points; touching edges meet); with no size,
    // the finger's point lies in `place` (its edges included).
    bool byPlace = false;
    vel::Size finger{};
    vel::Rect place{};
    bool anywhere = false;   // any touch at all is a tap on it (while armed)
    bool takesTouch = true;  // a taken tap ends the route
};

class TapTarget : public TouchPiece {
public:
    void setup(TapSetup setup) { setup_ = std::move(setup); }
    void setNodes(std::vector<vel::Node*> nodes) { setup_.nodes = std::move(nodes); }
    // Whether the target answers at all (default: always).
    void arm(bool armed) { armed_ = armed; }
    bool armed() const { return armed_; }

    // A further test of node k (1-based) (an arrow still shown over it, a germ still alive).
    std::function<bool(int k)> accepts;
    // The tap on node k (1 for a place), after its sound.
    std::function<void(int k)> onTap;

    bool began(const Finger& finger) override;
    // The node (or place) that a tap at `p` (in the target's space) would take; 0: none.
    int hitAt(vel::Vec2 p) const;

private:
    TapSetup setup_;
    bool armed_ = true;
};

}  // namespace common
