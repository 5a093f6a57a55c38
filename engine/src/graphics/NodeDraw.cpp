// Drawing entry points of the scene-graph classes. Placeholder bodies until the renderer lands.
#include "vel/Layer.hpp"
#include "vel/Node.hpp"
#include "vel/Scene.hpp"

namespace vel {

void Node::visit(Renderer&, const Affine&, std::uint8_t) {}
void Node::draw(Renderer&, const Affine&, std::uint8_t) {}
void Node::visit() {}
void LayerColor::draw(Renderer&, const Affine&, std::uint8_t) {}
void TransitionFade::visit(Renderer&, const Affine&, std::uint8_t) {}

}  // namespace vel
