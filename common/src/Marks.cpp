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

}  // namespace common
