/*
 * Builds rectangles for hit tests and carries points and boxes from one node's space to another's
 * by way of world space.
 */
#include "common/Rects.hpp"

#include <algorithm>

#include "common/Layout.hpp"
#include "vel/Node.hpp"

namespace common {

vel::Rect rectFromCentre(const vel::Node* node, vel::Size size) {
    // The node's centre becomes the lower-left corner, and the box reaches right and up from it:
    // centre (100, 100) and size 40 by 40 cover 100 to 140.
    return {node->getBoundingBox().center(), size};
}

vel::Size windowSize(float width, float height) {
    return {width * winScaleX(), height * winScaleY()};
}

vel::Rect designRect(float x, float y, float width, float height) {
    // Only the position goes through designPoint; width and height are used as given.
    return {designPoint(x, y), {width, height}};
}

bool rectsMeet(const vel::Rect& a, const vel::Rect& b) {
    return a.intersectsRect(b);
}

vel::Vec2 pointInSpace(vel::Vec2 p, const vel::Node* from, const vel::Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(p));
}

vel::Rect rectInSpace(const vel::Rect& box, const vel::Node* from, const vel::Node* to) {
    // Under rotation any corner can become the outermost, so all four are converted and the
    // upright box around them is returned. A 2 by 2 square turned by 45 degrees gives a box about
    // 2.83 wide.
    const vel::Vec2 corners[4] = {pointInSpace({box.minX(), box.minY()}, from, to),
                                  pointInSpace({box.maxX(), box.minY()}, from, to),
                                  pointInSpace({box.minX(), box.maxY()}, from, to),
                                  pointInSpace({box.maxX(), box.maxY()}, from, to)};
    vel::Vec2 lo = corners[0];
    vel::Vec2 hi = corners[0];
    for (const vel::Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

}  // namespace common
