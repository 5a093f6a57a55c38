// The frame of the window-sized nodes (scenes and layers): placed by their lower-left corner at
// the origin, the anchor in the middle, as large as the window.
#pragma once

#include "vel/Director.hpp"
#include "vel/Node.hpp"

namespace vel {

inline void fitToWindow(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::instance().getWinSize());
    node.setPosition(0, 0);
}

}  // namespace vel
