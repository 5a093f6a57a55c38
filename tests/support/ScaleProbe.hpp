// A node that records the running scene's vertical scale whenever it is drawn: it shows the scale
// a capture drew at (a full-height capture under a banner strip, say).
#pragma once

#include <cstdint>

#include "vel/Director.hpp"
#include "vel/Node.hpp"
#include "vel/Scene.hpp"

namespace vel::testing {

class ScaleProbe : public Node {
public:
    void visit(Renderer& renderer, const Affine& parentToWorld,
               std::uint8_t parentOpacity) override {
        seen = Director::instance().getRunningScene()->getScaleY();
        Node::visit(renderer, parentToWorld, parentOpacity);
    }
    float seen = -1.0f;
};

}  // namespace vel::testing
