/*
 * Turns rows of data into sprites. A row names its picture, place, scale, look and parent; addNode
 * resolves these against the current window and design scale, so a row holds design values, not
 * pixels. addFamily expands one entry into numbered rows and sends each through addNode.
 */
#include "shell/NodeTable.hpp"

#include <cstdint>

#include "shell/Globals.hpp"
#include "vel/Sprite.hpp"

namespace layout {

std::string Picture::name() const {
    return numbered ? layout::numbered(format, number) : std::string(format);
}

vel::Vec2 Place::point() const {
    // Parking wins over the row's own coordinates and insets.
    if (parked) return kParkingPoint;
    return designPoint(x, y) + vel::Vec2{widthTimes(insetX), widthTimes(insetY)};
}

Scale2 ScaleForm::resolve() const {
    Scale2 s;
    switch (kind) {
        case Kind::Uniform:
            s = {designScale() * factor, designScale() * factor};
            // Here a wide node's x becomes 1.3 outright, whatever the factor; the Window case
            // multiplies by 1.3 instead.
            if (wide && isIphone5) s.x = 1.3f;
            break;
        case Kind::Layout:
            s = layoutScale(factor);
            break;
        case Kind::Window:
            s = {winScaleX() * factor, winScaleY() * factor};
            if (wide && isIphone5) s.x *= 1.3f;
            break;
        case Kind::Custom:
            s = {CustomScaleX * winScaleX() * factor, CustomScaleY * winScaleY() * factor};
            break;
        case Kind::Fixed:
            s = {x, y};
            break;
    }
    return s;
}

vel::Sprite* addNode(const NodeRow& row) {
    vel::Sprite* sprite = vel::Sprite::create(row.picture.name());
    setScale(sprite, row.scale.resolve());
    if (row.look.rotation != 0.0f) sprite->setRotation(row.look.rotation);
    if (row.look.anchor) sprite->setAnchorPoint(*row.look.anchor);
    sprite->setPosition(row.at.point());
    // A negative opacity means the row sets none.
    if (row.look.opacity >= 0) sprite->setOpacity(static_cast<std::uint8_t>(row.look.opacity));
    if (row.look.hidden) sprite->setVisible(false);
    if (row.parent) row.parent->addChild(sprite, row.z);
    if (row.into) *row.into = sprite;
    return sprite;
}

void addNodes(std::span<const NodeRow> rows) {
    for (const NodeRow& row : rows) addNode(row);
}

void addFamily(const NodeFamily& family) {
    // The shorter of the two lists sets how many nodes are made.
    for (std::size_t i = 0; i < family.into.size() && i < family.at.size(); ++i) {
        // k counts from 1. With firstNumber 3, z 10 and zByNumber set, the second entry has k = 2
        // and gets picture number 4 and z 12.
        const int k = static_cast<int>(i) + 1;
        const vel::Vec2 p = family.at[i];
        addNode({&family.into[i],
                 family.parent,
                 Picture(family.format, family.firstNumber + k - 1),
                 {p.x, p.y},
                 family.scale,
                 family.zByNumber ? family.z + k : family.z,
                 family.look});
    }
}

}  // namespace layout
