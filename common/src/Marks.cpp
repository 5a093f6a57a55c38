/*
 * Keeps the state of tools and props in the nodes themselves, as exact opacity and tag values.
 * ToolMarks uses byTag to choose whether readiness lives in the tag or in the opacity. Any fade or
 * other opacity change on a marked node therefore changes its state too.
 */
#include "common/Marks.hpp"

#include "vel/Node.hpp"

namespace common {

bool isTakeable(const vel::Node* node) {
    return node->getOpacity() == kTakeable;
}

bool isUsed(const vel::Node* node) {
    return node->getOpacity() == kUsed;
}

bool isCleaned(const vel::Node* node) {
    return node->getOpacity() == kCleaned;
}

void markTakeable(vel::Node* node) {
    node->setOpacity(kTakeable);
}

void markUsed(vel::Node* node) {
    node->setOpacity(kUsed);
}

bool isInHand(const vel::Node* node) {
    return node->getTag() == kInHand;
}

void markInHand(vel::Node* node, bool inHand) {
    node->setTag(inHand ? kInHand : kFree);
}

bool ToolMarks::ready(const vel::Node* tool) const {
    if (byTag) return tool->getTag() == kToolReady;
    // Without byTag, a tool at kMarked, the opacity markLoaded sets, is ready only if takesLoaded
    // is set.
    return isTakeable(tool) || (takesLoaded && tool->getOpacity() == kMarked);
}

void ToolMarks::markWaiting(vel::Node* tool) const {
    tool->setTag(kFree);
    if (!byTag) tool->setOpacity(kGhost);
}

void ToolMarks::markReady(vel::Node* tool) const {
    if (byTag) {
        tool->setTag(kToolReady);
    } else {
        markTakeable(tool);
    }
}

void ToolMarks::markBusy(vel::Node* tool) const {
    tool->setTag(kFree);
    if (!byTag) markUsed(tool);
}

void ToolMarks::markHeld(vel::Node* tool) const {
    // The in-hand mark and the ready tag share the node's single tag, so in byTag mode this
    // replaces the ready mark until markPutBack restores it.
    markInHand(tool, true);
}

void ToolMarks::markPutBack(vel::Node* tool) const {
    if (byTag) {
        tool->setTag(kToolReady);
    } else {
        // Only the tag is cleared; the opacity stays, so a loaded tool is still loaded after it is
        // put back.
        markInHand(tool, false);
    }
}

void ToolMarks::markDone(vel::Node* tool, std::uint8_t dimmed) const {
    tool->setTag(kFree);
    if (!byTag) tool->setOpacity(dimmed);
}

void ToolMarks::markUsedUp(vel::Node* tool) const {
    tool->setTag(kFree);
    // Written in byTag mode too, unlike the opacity in markDone, so isCleaned holds for either
    // kind of tool.
    tool->setOpacity(kCleaned);
}

void ToolMarks::markLoaded(vel::Node* tool) const {
    if (!byTag) tool->setOpacity(kMarked);
}

}  // namespace common
