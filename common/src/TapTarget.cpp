/*
 * Turns a finger going down into a 1-based hit index, with 0 for a miss. began() moves the finger
 * into the setup's space, asks hitAt(), and plays the sound and calls onTap only on a hit. It
 * returns takesTouch, so a tap can act and still leave the touch to others.
 */
#include "common/TapTarget.hpp"

#include "shell/Effects.hpp"
#include "vel/Node.hpp"

namespace common {

int TapTarget::hitAt(vel::Vec2 p) const {
    if (!armed_) return 0;
    if (setup_.anywhere) return !accepts || accepts(1) ? 1 : 0;
    if (setup_.byPlace) {
        // Without a size the finger is a point, which lies in the place or not.
        const bool point = !(setup_.finger.width > 0.0f) && !(setup_.finger.height > 0.0f);
        const bool meets = point ? setup_.place.containsPoint(p)
                                 : vel::Rect{p, setup_.finger}.intersectsRect(setup_.place);
        return meets && (!accepts || accepts(1)) ? 1 : 0;
    }
    // A refused node does not end the search: where nodes 1 and 2 overlap, refusing 1 can still
    // give 2.
    for (std::size_t i = 0; i < setup_.nodes.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        if (!canTake(setup_.nodes[i], p, setup_.needs)) continue;
        if (accepts && !accepts(k)) continue;
        return k;
    }
    return 0;
}

bool TapTarget::began(const Finger& finger) {
    const int k = hitAt(finger.at(setup_.space));
    if (k == 0) return false;
    if (setup_.sound) fx::play(setup_.sound);
    if (onTap) onTap(k);
    return setup_.takesTouch;
}

}  // namespace common
