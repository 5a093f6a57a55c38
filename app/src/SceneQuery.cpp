/*
 * Answers questions about a node tree as text or as lists of nodes: which shown nodes carry a
 * picture, which layer is running, what the tree looks like, and whether a transform holds a
 * number that is not finite. The walks over a whole tree use drawingOrder, so lists and lines come
 * out in that order.
 */
#include "SceneQuery.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Script.hpp"
#include "vel/Layer.hpp"
#include "vel/Node.hpp"
#include "vel/Scene.hpp"

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

bool finite(const vel::Affine& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Counts the parent links up to `root`: 0 for the root itself, 1 for its child. It also stops
// where the parents end.
int depthOf(const vel::Node* node, const vel::Node* root) {
    int depth = 0;
    for (const vel::Node* n = node; n && n != root; n = n->getParent()) ++depth;
    return depth;
}

}  // namespace

std::string formatNumber(double value) {
    // These must leave before the trimming below, which counts on a decimal point.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    // The point stops the loop over the zeros, so 100.00 becomes "100." and then "100", not "1";
    // 1.50 becomes "1.5".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string formatPoint(vel::Vec2 p) {
    return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ")";
}

std::vector<vel::Node*> nodesShowing(vel::Node* root, const std::string& picture) {
    std::vector<vel::Node*> out;
    for (vel::Node* n : drawingOrder(root)) {
        if (n->pictureName() == picture && isShown(n)) out.push_back(n);
    }
    return out;
}

std::vector<vel::Node*> pictureNodes(vel::Node* root) {
    std::vector<vel::Node*> out;
    for (vel::Node* n : drawingOrder(root)) {
        if (n->pictureName().empty() || !isShown(n)) continue;
        // Only the centre decides, edges included: x = 1024 is kept, while a picture reaching into
        // the frame from a centre outside is left out.
        const vel::Vec2 c = worldCentre(n);
        if (c.x >= 0 && c.x <= kDesignWidth && c.y >= 0 && c.y <= kDesignHeight) out.push_back(n);
    }
    return out;
}

std::string sceneLayerName(const vel::Scene* scene) {
    if (!scene) return "(no scene)";
    const auto& children = scene->getChildren();
    // The first child that is a layer gives the name; without one, the first child of whatever
    // kind does, and an empty scene gives its own.
    for (const vel::Node* child : children) {
        if (dynamic_cast<const vel::Layer*>(child)) return child->className();
    }
    if (!children.empty()) return children.front()->className();
    return scene->className();
}

std::string describeTree(vel::Node* root) {
    std::string out;
    for (vel::Node* n : drawingOrder(root)) {
        out.append(static_cast<std::size_t>(depthOf(n, root)) * 2, ' ');
        out += n->className();
        const std::string picture = n->pictureName();
        out += " " + (picture.empty() ? std::string("-") : quoteIfNeeded(picture));
        out += " at " + formatPoint(n->getPosition());
        out += " world " + formatPoint(worldCentre(n));
        out += " scale " + formatPoint({n->getScaleX(), n->getScaleY()});
        out += " rotation " + formatNumber(n->getRotation());
        out += " opacity " + std::to_string(n->getOpacity());
        out += n->isVisible() ? " visible" : " hidden";
        out += " z " + std::to_string(n->getLocalZOrder());
        // Shown only when set: local order 3 with global order 1.5 reads "z 3/1.5".
        if (n->getGlobalZOrder() != 0.0f) out += "/" + formatNumber(n->getGlobalZOrder());
        out += " tag " + std::to_string(n->getTag());
        out += " actions " + std::to_string(n->getNumberOfRunningActions());
        out += "\n";
    }
    return out;
}

// Stops at the first bad node in drawing order; nullopt means that each world transform is finite.
std::optional<std::string> findNonFinite(vel::Node* root) {
    for (vel::Node* n : drawingOrder(root)) {
        if (!finite(n->nodeToWorldTransform())) {
            return n->className() + " " + quoteIfNeeded(n->pictureName()) + " at " +
                   formatPoint(n->getPosition()) + " scale " +
                   formatPoint({n->getScaleX(), n->getScaleY()});
        }
    }
    return std::nullopt;
}

}  // namespace app
