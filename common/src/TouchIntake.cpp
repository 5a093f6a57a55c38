/*
 * Converts one world point into level, sub-layer and popup coordinates in a single step, and keeps
 * moves above a floor. How much is filled in depends on the phase: an ended touch gets only its
 * world and level points.
 */
#include "common/TouchIntake.hpp"

#include "vel/Events.hpp"
#include "vel/Node.hpp"

namespace common {

TouchPoints takeTouchAt(vel::Vec2 world, TouchPhase phase, const TouchSpaces& spaces,
                        const TouchFloor& floor) {
    TouchPoints out;
    out.world = world;
    out.level = spaces.level ? spaces.level->convertToNodeSpace(world) : world;
    if (phase == TouchPhase::Ended) return out;

    out.sub.reserve(spaces.subLayers.size());
    for (const vel::Node* layer : spaces.subLayers)
        out.sub.push_back(layer->convertToNodeSpace(world));
    if (spaces.popup) {
        out.popup = spaces.popup->convertToNodeSpace(world);
        out.hasPopup = true;
    }
    if (phase != TouchPhase::Moved) return out;

    // The popup is tested against its own floor, apart from the level.
    if (out.hasPopup && floor.clampPopup && out.popup.y < floor.popup) out.popup.y = floor.popup;
    // The level's height decides for the sub-layers too: once it is below the floor, each sub
    // point gets the level's floor value as its y.
    if (out.level.y < floor.level) {
        out.level.y = floor.level;
        for (vel::Vec2& p : out.sub) p.y = floor.level;
    }
    return out;
}

TouchPoints takeTouch(const vel::Touch& touch, TouchPhase phase, const TouchSpaces& spaces,
                      const TouchFloor& floor) {
    return takeTouchAt(touch.getLocation(), phase, spaces, floor);
}

}  // namespace common
