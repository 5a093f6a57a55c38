// The progress bar that a tool's rubs fill: a back sprite "p2_prog_back.png" at the layout
// x-scale holding a bar progress timer of "p2_prog_front.png" that fills from the bottom up.
#pragma once

#include "vel/Math.hpp"

namespace vel {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace vel

namespace common {

class ProgressBar {
public:
    // Builds the bar at `parkedAt` (where it waits off the screen), added to `parent` at `z`,
    // at 0 %.
    void create(vel::Node* parent, vel::Vec2 parkedAt, int z);

    // Slides the whole bar in or out.
    void slideBy(float dx, float seconds = 0.5f);
    void slideTo(vel::Vec2 to, float seconds = 0.5f);

    // Raises the bar by `percent` (clamped at 100 by the timer), the sum taken in double
    // precision.
    void add(double percent);
    void set(float percent);
    float percent() const;

    vel::Sprite* back() const { return back_; }
    vel::ProgressTimer* timer() const { return timer_; }

private:
    vel::Sprite* back_ = nullptr;
    vel::ProgressTimer* timer_ = nullptr;
};

}  // namespace common
