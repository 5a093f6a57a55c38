// The hint hand: the animated "Common_hand.png" (or a picture of the level's own) that shows the
// child a tap or a drag. A drag hint walks the hand along a path again and again; a stroke hint
// moves it by a distance and snaps it back; a swing moves it to and fro between two points; a tap
// hint shows its two click pictures one after the other. Levels that hide the hand while an item
// is in hand shrink it to scale 0 and let its hint run on; others hide it, or park it.
#pragma once

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace common {

class HintHand {
public:
    // The hand (`picture`) added to `parent` at `z`, standing at `at` with `scale`.
    vel::Sprite* create(vel::Node* parent, vel::Vec2 at, Scale2 scale, int z,
                        const char* picture = asset::kHand);
    vel::Sprite* sprite() const { return hand_; }

    // A drag hint from `from` to `to`: every action of the hand stopped, then, 4294967295 times
    // (for ever in practice), shown, at `from` at once, a move to `to` in `seconds`, hidden.
    void path(vel::Vec2 from, vel::Vec2 to, float seconds = 1.5f) const;
    // A swing: every action stopped, hidden at `from`, then for ever shown, a move to `a` and a
    // move to `b`, `seconds` each (after the first pass it swings between the two).
    void swing(vel::Vec2 from, vel::Vec2 a, vel::Vec2 b, float seconds = 1.0f) const;
    // A tap hint at `at`: every action stopped, seen at once or hidden, then after `delay` shown
    // and for ever the two click pictures, `secondsPerFrame` each.
    void tap(vel::Vec2 at, float delay, bool seenAtOnce, float secondsPerFrame = 0.5f) const;
    // A stroke hint: every action stopped, then for ever a move by `by` in `seconds` and a move
    // back by it at once.
    void stroke(vel::Vec2 by, float seconds) const;
    // Every action stopped: the hint ends where the hand stands.
    void stop() const;
    // Every action stopped, and the hand waits at the parking point.
    void park() const;

    // Scale 0 (its hint keeps running, unseen), and back to `factor` x the uniform design scale.
    void shrink() const;
    void grow(float factor) const;

private:
    vel::Sprite* hand_ = nullptr;
};

}  // namespace common
