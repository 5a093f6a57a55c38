// Rubbing with a level's rub tools (common/RubTools.hpp) through the real touch path: the finger
// point that puts a held tool's hit box on a spot, rubs until the spot is clean, and the reach of
// a spot from the region a finger may take. Header-only, for the level tests that link common.
#pragma once

#include <algorithm>

#include "LevelPlay.hpp"
#include "Reach.hpp"
#include "common/RubTools.hpp"
#include "vel/Node.hpp"

namespace vel::testing::play {

// Where the finger (in the tools' space) puts the middle of tool t's hit box, relative to it.
inline Vec2 hitFromFinger(const common::RubTools& tools, int t) {
    const common::RubToolSpec& s = tools.spec(t);
    Vec2 at = s.grip.toolOffset;
    if (s.hitBy == common::HitBy::HitNode) at = at + s.grip.hitOffset;
    if (s.hitSquare > 0.0f) at = at + Vec2{s.hitSquare / 2.0f, s.hitSquare / 2.0f};
    return at;
}

// The finger, in world points, that puts the middle of tool t's hit box on the middle of the
// spot's target where it stands now, moved into `fingers` (in the tools' space: the screen, above
// the tool's floor).
inline Vec2 fingerOnSpot(const common::RubTools& tools, int t, const common::DirtSpot& spot,
                         const Rect& fingers) {
    const Vec2 local = clampTo(tools.targetOf(t, spot).center() - hitFromFinger(tools, t), fingers);
    return toWorld(tools.tool(t)->getParent(), local);
}

// Whether tool t, held by a finger in `fingers`, can meet the spot's target: the tool and its
// hit node are put where that finger holds them (then back).
inline bool reachesSpot(const common::RubTools& tools, int t, const common::DirtSpot& spot,
                        const Rect& fingers, Node* hitNode) {
    Node* tool = tools.tool(t);
    const common::RubToolSpec& s = tools.spec(t);
    const Vec2 finger =
        tool->getParent()->convertToNodeSpace(fingerOnSpot(tools, t, spot, fingers));
    const Vec2 toolWas = tool->getPosition();
    const Vec2 hitWas = hitNode->getPosition();
    tool->setPosition(finger + s.grip.toolOffset);
    hitNode->setPosition(tool->getPosition() + s.grip.hitOffset);
    const bool meets = tools.hitBox(t).intersectsRect(tools.targetOf(t, spot));
    tool->setPosition(toolWas);
    hitNode->setPosition(hitWas);
    return meets;
}

// With tool t in hand: moves the finger onto the spot (a point to and fro, so that every move is
// a new position; a frame after each) until the spot is clean or `most` moves were made. Returns
// the moves made.
inline int rubUntilClean(const common::RubTools& tools, int t, const common::DirtSpot& spot,
                         const Rect& fingers, int most = 400) {
    int moves = 0;
    while (moves < most && tools.drag().held() && !tools.spotClean(t, spot)) {
        const Vec2 at = fingerOnSpot(tools, t, spot, fingers);
        move(at +
             Vec2{at.x >= 1023.0f ? -static_cast<float>(moves % 2) : static_cast<float>(moves % 2),
                  0.0f});
        frames(1);
        ++moves;
    }
    return moves;
}

}  // namespace vel::testing::play
