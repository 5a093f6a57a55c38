#include "common/Rects.hpp"

#include "common/Layout.hpp"
#include "vel/Node.hpp"

namespace common {

vel::Rect rectFromCentre(const vel::Node* node, vel::Size size) {
    return {node->getBoundingBox().center(), size};
}

vel::Size windowSize(float width, float height) {
    return {width * winScaleX(), height * winScaleY()};
}

vel::Rect designRect(float x, float y, float width, float height) {
    return {designPoint(x, y), {width, height}};
}

bool rectsMeet(const vel::Rect& a, const vel::Rect& b) {
    return a.intersectsRect(b);
}

}  // namespace common
