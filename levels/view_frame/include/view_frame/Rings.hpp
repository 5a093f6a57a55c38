// The ring indicators: blinking, turning "round_Indicator.png" sprites over the active targets,
// numbered from 1. Showing ring i: after a delay it shows and then, for ever (a repeat of
// 4294967295 passes), blinks once in 0.5 s at the start of each 4.5 s turn, +360 degrees for an
// odd i and -360 for an even one. Hiding stops its actions and hides it.
#pragma once

#include <span>
#include <vector>

#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace view {

class Rings {
public:
    // `count` hidden rings at `scale`, added to `parent` at `z`.
    void create(vel::Node* parent, int count, float scale = 0.8f, int z = 50);

    int size() const { return static_cast<int>(rings_.size()); }
    // Ring i (1-based); nullptr outside 1 to size().
    vel::Sprite* at(int i) const;

    // `Show_Round_Indication`: ring i, where it stands, shown after `delay` and then blinking and
    // turning. Its earlier actions stop first.
    void show(int i, float delay) const;
    // Ring i moved to `where`, then shown as above.
    void showAt(int i, vel::Vec2 where, float delay) const;
    // Ring k (from 1) at design point `points[k - 1]`, shown after `delay`, for every point (the
    // rings over the junk's homes while it falls in).
    void showAtEach(std::span<const vel::Vec2> points, float delay) const;
    // Ring i stops and hides.
    void hide(int i) const;
    // `Hide_Round_Indication`: every ring stops and hides.
    void hideAll() const;

private:
    std::vector<vel::Sprite*> rings_;
};

}  // namespace view
