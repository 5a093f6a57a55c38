/*
 * Answers whether a finger can reach something and how much of it shows, by sampling boxes point
 * by point against the boxes covering them, and by trying a node at its nearest permitted place.
 */
#include "Reach.hpp"

#include <algorithm>

#include "vel/Node.hpp"

namespace vel::testing::play {

bool hasFreePoint(const Rect& box, const std::vector<Rect>& covers) {
    // A box wholly off the screen leaves a loop empty, so the answer is false.
    for (float x = std::max(box.minX(), 0.0f); x <= std::min(box.maxX(), 1024.0f); x += 1.0f) {
        for (float y = std::max(box.minY(), 0.0f); y <= std::min(box.maxY(), 768.0f); y += 1.0f) {
            bool covered = false;
            for (const Rect& c : covers) covered = covered || c.containsPoint({x, y});
            if (!covered) return true;
        }
    }
    return false;
}

float visibleFraction(const Rect& box, const std::vector<Rect>& covers) {
    int onScreen = 0;
    int free = 0;
    // Samples sit at cell centres: a box from 0 to 10 gives ten, 0.5 to 9.5.
    for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1.0f) {
        for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1.0f) {
            if (!kScreen.containsPoint({x, y})) continue;
            ++onScreen;
            bool covered = false;
            for (const Rect& c : covers) covered = covered || c.containsPoint({x, y});
            if (!covered) ++free;
        }
    }
    return onScreen > 0 ? static_cast<float>(free) / static_cast<float>(onScreen) : 0.0f;
}

Vec2 clampTo(Vec2 p, const Rect& r) {
    return {std::clamp(p.x, r.minX(), r.maxX()), std::clamp(p.y, r.minY(), r.maxY())};
}

bool meetsFrom(Node* moving, Vec2 offset, const Rect& fingers, const Rect& target) {
    const Vec2 saved = moving->getPosition();
    // With a target centre at y 100, offset 20 and fingers from y 150, the wanted finger at 80
    // becomes 150 and the node goes to 170.
    moving->setPosition(clampTo(target.center() - offset, fingers) + offset);
    const bool met = moving->getBoundingBox().intersectsRect(target);
    moving->setPosition(saved);
    return met;
}

}  // namespace vel::testing::play
