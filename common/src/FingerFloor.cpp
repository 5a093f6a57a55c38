/*
 * Reads a finger's position above a floor; a negative floorY means no floor, and a moving finger
 * below it goes to raisedTo if that is higher.
 */
#include "common/FingerFloor.hpp"

namespace common {

vel::Vec2 flooredAt(const Finger& finger, const vel::Node* space, float floorY, float raisedTo) {
    if (floorY < 0.0f) return finger.at(space);
    vel::Vec2 p = finger.at(space, floorY);
    if (raisedTo > floorY && finger.moving() && !vel::isUnreachable(p) &&
        finger.raw(space).y < floorY) {
        p.y = raisedTo;
    }
    return p;
}

}  // namespace common
