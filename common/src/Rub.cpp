/*
 * Cleans or fills sprites step by step, with the opacity itself as the record of progress. Rubbing
 * lowers it and filling raises it. Both report Skipped when the gate refuses the node, and Cleaned
 * when the work is complete, which for a fill means fully opaque.
 */
#include "common/Rub.hpp"

#include <cstdint>

#include "vel/Node.hpp"

namespace common {

bool takesRub(const vel::Node* dirt, const RubRule& rule) {
    // With a gate of 0, dirt already at opacity 0 would be accepted and reported Cleaned again.
    return dirt->getOpacity() >= rule.gate;
}

bool takesFill(const vel::Node* target, const FillRule& rule) {
    return target->getOpacity() <= rule.gate;
}

int addOpacity(vel::Node* node, int delta) {
    int value = static_cast<int>(node->getOpacity()) + delta;
    // Clamped before the narrowing cast: 250 + 10 gives 255, where a bare cast would wrap to 4.
    value = value < 0 ? 0 : (value > 255 ? 255 : value);
    node->setOpacity(static_cast<std::uint8_t>(value));
    return value;
}

RubResult rubOnce(vel::Node* dirt, const RubRule& rule) {
    if (!takesRub(dirt, rule)) return RubResult::Skipped;
    int left = static_cast<int>(dirt->getOpacity()) - rule.step;
    // The last remnant goes in one step. From 100 with step 30, threshold 20 and a low enough
    // gate, the opacity runs 70, 40, then 10, which becomes 0.
    if (left <= rule.threshold) {
        dirt->setOpacity(0);
        return RubResult::Cleaned;
    }
    dirt->setOpacity(static_cast<std::uint8_t>(left > 255 ? 255 : left));
    return RubResult::Rubbed;
}

RubResult fillOnce(vel::Node* target, const FillRule& rule) {
    if (!takesFill(target, rule)) return RubResult::Skipped;
    if (addOpacity(target, rule.step) >= rule.full) {
        // Snaps to 255, as full may be lower: with full at 240, 200 + 50 counts as complete.
        target->setOpacity(255);
        return RubResult::Cleaned;
    }
    return RubResult::Rubbed;
}

vel::Rect centreSquare(const vel::Node* node, float size) {
    return {node->getBoundingBox().center(), {size, size}};
}

vel::Rect dirtTarget(const vel::Node* dirt, DirtTarget target, float squareSize) {
    return target == DirtTarget::CentreSquare ? centreSquare(dirt, squareSize)
                                              : dirt->getBoundingBox();
}

// Returns a zero-based index, or -1 for no hit. Where spots overlap, the earlier one in the list
// wins.
int firstDirtUnder(const vel::Rect& hitBox, std::span<vel::Node* const> dirts, DirtTarget target,
                   const RubRule& rule) {
    for (std::size_t i = 0; i < dirts.size(); ++i) {
        if (takesRub(dirts[i], rule) && dirtTarget(dirts[i], target).intersectsRect(hitBox)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace common
