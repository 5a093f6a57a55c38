// Hit tests between rectangles, for levels that test fixed places and boxes taken from moving
// sprites instead of a hit node. Rectangles meet when neither lies wholly to one side of the
// other: touching edges meet.
#pragma once

#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

// A rectangle of `size` whose lower-left corner is the centre of the node's bounding box.
vel::Rect rectFromCentre(const vel::Node* node, vel::Size size);
// A size given in design points, stretched by the window factors (w x W / 1024, h x H / 768).
vel::Size windowSize(float width, float height);
// A fixed place: its lower-left corner at the design point (x, y), its size as given.
vel::Rect designRect(float x, float y, float width, float height);
bool rectsMeet(const vel::Rect& a, const vel::Rect& b);

// A point, or a box, of `from`'s space as it stands in `to`'s space, taken through world space;
// the box is the axis-aligned box of its four corners. Tests between a node of one layer and a
// node of a scaled or moved layer compare the two in one space this way.
vel::Vec2 pointInSpace(vel::Vec2 p, const vel::Node* from, const vel::Node* to);
vel::Rect rectInSpace(const vel::Rect& box, const vel::Node* from, const vel::Node* to);

}  // namespace common
