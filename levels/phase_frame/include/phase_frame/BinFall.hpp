// The trip of a carried item into a container (the bucket or the dustbin of level 1): a hop onto
// the target arrow, then a spinning, hopping fall to its landing place, a callback, and the item
// gone (scale 0). And the slide of a container's sub-layer out of the room.
#pragma once

#include <functional>

#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace phase {

struct FallSpec {
    vel::Vec2 arrowAt;        // the target arrow's position: the hop starts there
    vel::Vec2 landAt;         // where the fall ends
    float spin = 720.0f;      // degrees turned during the fall
    float hopHeight = 30.0f;  // the first hop (0.3 s)
    float hopSeconds = 0.3f;
    float fallHeight = 60.0f;  // the hop during the fall (0: none)
    float fallSeconds = 0.5f;
    float spinSeconds = 0.5f;  // the spin runs beside the fall (level 3 turns for longer)
    // Between the hop and the fall (the item goes behind the bin's front, say; empty: nothing).
    std::function<void()> afterHop{};
};

// On the item: a hop in place together with an immediate move onto the arrow; `afterHop`; the
// fall (a move to the landing place, the spin and a hop, together); `landed`; scale 0 at once;
// `done`. Any callback may be empty.
vel::ActionPtr fallIntoBin(const FallSpec& spec, std::function<void()> landed,
                           std::function<void()> done);

// The dustbin form of level 1: the fall ends 150 below the target arrow.
FallSpec dustbinFall(vel::Vec2 arrowAt);

// On a sub-layer: a delay, then "Tool Entry & Exit 1.mp3" together with a move by `by` under an
// ease-in of `easeInRate`, then `then`.
vel::ActionPtr slideAway(float delay, vel::Vec2 by, float seconds, float easeInRate,
                         std::function<void()> then);

}  // namespace phase
