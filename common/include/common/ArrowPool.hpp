// The arrow pool: pulsing "common_ArrowIndication.png" sprites, pointing down, over the next tap
// or drop target. All are created at the start, numbered from 1, and never removed.
#pragma once

#include <vector>

#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

class ArrowPool {
public:
    // `count` arrows at 0.6 x the layout x-scale, rotated 180 degrees, at `z`, parked, each
    // pulsing for ever between 0.5 and 0.6 x the layout x-scale (0.5 s each way).
    void create(vel::Node* parent, int count, int z = 19);

    int size() const { return static_cast<int>(arrows_.size()); }
    // Arrow k, 1-based.
    vel::Sprite* at(int k) const { return arrows_.at(static_cast<std::size_t>(k - 1)); }
    // Visible, at `where`.
    void show(int k, vel::Vec2 where) const;
    void hide(int k) const;
    void hideAll() const;

private:
    std::vector<vel::Sprite*> arrows_;
};

}  // namespace common
