// Looking at the running scene the way a player sees it: nodes in drawing order, the pictures
// they show, where they stand in design points, and a readable dump of the tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace app {

// Drawing order, visibility and world centres are the test driver's, so that scripts see the
// scene exactly as the tests do.
using vel::testing::drawingOrder;
using vel::testing::isShown;
using vel::testing::worldCentre;

// The shown nodes under `root` that show `picture`, in drawing order.
std::vector<vel::Node*> nodesShowing(vel::Node* root, const std::string& picture);

// The shown nodes under `root` that show any picture and whose centre is inside the design frame,
// in drawing order (the monkey's drag starts).
std::vector<vel::Node*> pictureNodes(vel::Node* root);

// The class of the scene's own layer: its first child that is a layer ("MainScreen", "Phase_1"),
// else its first child, else the scene's class itself ("TransitionFade" while fading).
std::string sceneLayerName(const vel::Scene* scene);

// One line per node, indented by depth: class, picture, position (local and world), scale,
// rotation, opacity, visibility, z, tag and running actions.
std::string describeTree(vel::Node* root);

// The first node whose world transform is not finite, described; nullopt when all are.
std::optional<std::string> findNonFinite(vel::Node* root);

// A number for people: at most two decimals, no trailing zeros ("512", "0.88").
std::string formatNumber(double value);
std::string formatPoint(vel::Vec2 p);

}  // namespace app
