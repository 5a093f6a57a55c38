// The progress bar that a tool's rubs fill: a back sprite "p2_prog_back.png" at the layout
// x-scale holding a bar progress timer of "p2_prog_front.png" that fills from the bottom up.
#pragma once

#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

class ProgressBar {
public:
    // Builds the bar at `parkedAt` (where it waits off the screen), added to `parent` at `z`,
    // at 0 %.
    void create(vel::Node* parent, vel::Vec2 parkedAt, int z);

    // Slides the whole bar in or out (after `delay`).
    void slideBy(float dx, float seconds = 0.5f, float delay = 0.0f);
    void slideTo(vel::Vec2 to, float seconds = 0.5f);

    // The bar's coming in at a tool's pick. While the back stands at its rest x the bar is in for
    // the task under way and keeps its percentage (a tool picked again); otherwise the
    // percentage goes to 0 and the back slides by `dx` to its rest, from `dx` short of it when
    // `fromStart` (else from where it stands).
    struct Entry {
        vel::Vec2 rest;
        float dx = -500.0f;
        bool fromStart = true;
        float seconds = 0.5f;
    };
    void comeIn(const Entry& entry);

    // Raises the bar by `percent`, the sum taken in double precision; however many fractional
    // steps are added, it stays within 0 to 100 (the timer clamps).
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
