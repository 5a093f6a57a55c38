// Layers: plain layers that cover the window and colour layers.
#pragma once

#include "vel/Node.hpp"

namespace vel {

// A plain layer covers the window (content size = the window size in design points), sits at
// (0, 0) with its position placing its lower-left corner, and scales and rotates about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init() override;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const Affine& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    LayerColor() = default;
};

}  // namespace vel
