// Drawing entry points of the scene-graph classes.
#include <algorithm>
#include <cmath>

#include "vel/Layer.hpp"
#include "vel/Node.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Renderer.hpp"
#include "vel/Scene.hpp"

namespace vel {

// Draws in three steps: children with a negative local z, the node itself, then the remaining
// children. Transform and opacity are combined on the way down, so each call gets the finished
// values of its parent.
void Node::visit(Renderer& renderer, const Affine& parentToWorld, std::uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    const auto opacity =
        static_cast<std::uint8_t>((static_cast<unsigned>(opacity_) * parentOpacity + 127) / 255);
    // Without cascading, children start again from 255, which also cuts them off from the opacity
    // of nodes further up.
    const std::uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    // A global z holds for the node and for the subtree under it (unless a child sets its own).
    const float savedZ = renderer.currentGlobalZ();
    if (globalZ_ != 0.0f) renderer.setCurrentGlobalZ(globalZ_);
    if (children_.empty()) {
        draw(renderer, toWorld, opacity);
    } else {
        // The first loop stops at the first child whose z is not negative and the second goes on
        // from there, so the split relies on ascending z order.
        const std::vector<Node*> sorted = getSortedChildren();
        std::size_t i = 0;
        for (; i < sorted.size() && sorted[i]->getLocalZOrder() < 0; ++i)
            sorted[i]->visit(renderer, toWorld, childOpacity);
        draw(renderer, toWorld, opacity);
        for (; i < sorted.size(); ++i) sorted[i]->visit(renderer, toWorld, childOpacity);
    }
    // Siblings visited next would otherwise inherit this node's global z.
    renderer.setCurrentGlobalZ(savedZ);
}

void Node::draw(Renderer&, const Affine&, std::uint8_t) {}

// Has an effect only while a RenderTexture is being drawn into; otherwise the call does nothing.
void Node::visit() {
    if (RenderTexture* canvas = RenderTexture::drawing()) canvas->drawNode(this);
}

void LayerColor::draw(Renderer& renderer, const Affine& nodeToWorld,
                      std::uint8_t displayedOpacity) {
    const Color3B c = getColor();
    // The colour is passed as opaque because the opacity travels in its own argument; putting it
    // into both would apply it twice.
    renderer.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), nodeToWorld,
                      Color4B{c.r, c.g, c.b, 255}, displayedOpacity);
}

void TransitionFade::visit(Renderer& renderer, const Affine& parentToWorld,
                           std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const double t = getProgress();
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    // First half: the outgoing scene under a rising colour; second half: the incoming one as the
    // colour clears.
    Scene* shown = t < 0.5 ? out_ : in_;
    if (shown) shown->visit(renderer, toWorld, parentOpacity);
    // Cover peaks at t = 0.5, exactly where the scenes are swapped, so the colour hides the
    // change. At t = 0.25 it is 0.5, giving alpha 128 over the outgoing scene.
    const double cover = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255.0));
    if (alpha > 0) {
        renderer.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), toWorld,
                          Color4B{color_.r, color_.g, color_.b, 255}, alpha);
    }
}

}  // namespace vel
