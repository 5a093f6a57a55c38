// Node tables: a scene's sprites written as data, one row per sprite (where it is kept, its
// parent, its picture, its place, its scale form, its z and how it starts), built by one builder
// in row order, which is also the drawing order among nodes of equal z.
//
//   const layout::NodeRow rows[] = {
//       {&room, this, "phase_1_bg.png", {512, 384}},
//       {&tilted[3], this, {"ph1_unstableimg_%d.png", 4}, {622, 343, 0.2, 0.1},
//       layout::byLayout()},
//       {&pillowInHand, this, "ph1_pillow_Use.png", layout::kParked, layout::byLayout()},
//       {&bucketFront, bucketLayer, "ph1_bucket_front.png", {218, 130}, layout::byLayout(), 2,
//        layout::kHidden},
//   };
//   layout::addNodes(rows);
#pragma once

#include <optional>
#include <span>
#include <string>

#include "shell/Layout.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace layout {

// A picture by name, or by a printf format and its number.
struct Picture {
    Picture(const char* name) : format(name) {}  // NOLINT: a plain name reads as a picture
    Picture(const char* format_, int number_) : format(format_), number(number_), numbered(true) {}
    std::string name() const;

    const char* format = nullptr;
    int number = 0;
    bool numbered = false;
};

// A place: the design point (x, y) plus `insetX` and `insetY` times `I5_Width` (added unscaled,
// in double precision); or the parking point.
struct Place {
    float x = 0.0f;
    float y = 0.0f;
    double insetX = 0.0;
    double insetY = 0.0;
    bool parked = false;
    vel::Vec2 point() const;
};
inline constexpr Place kParked{0.0f, 0.0f, 0.0, 0.0, true};

// How a node is scaled.
struct ScaleForm {
    enum class Kind : unsigned char {
        Uniform,  // the uniform design scale
        Layout,   // the layout x-scale: `CustomScaleX` across, H / 768 up
        Window,   // W / 1024 across, H / 768 up
        Custom,   // `CustomScaleX` x W / 1024 across, `CustomScaleY` x H / 768 up
        Fixed,    // (x, y) as given
    };
    Kind kind = Kind::Uniform;
    float factor = 1.0f;  // times the form's scale (Fixed: unused)
    float x = 1.0f;       // Fixed only
    float y = 1.0f;
    // On the wide layout (`isIphone5`) the x scale is 1.3 (Uniform) or 1.3 times the form's
    // (Window): the frame pictures that fill the wide screen.
    bool wide = false;
    Scale2 resolve() const;
};
constexpr ScaleForm byUniform(float factor = 1.0f) {
    return {ScaleForm::Kind::Uniform, factor};
}
constexpr ScaleForm byLayout(float factor = 1.0f) {
    return {ScaleForm::Kind::Layout, factor};
}
constexpr ScaleForm byWindow(float factor = 1.0f) {
    return {ScaleForm::Kind::Window, factor};
}
constexpr ScaleForm byCustom(float factor = 1.0f) {
    return {ScaleForm::Kind::Custom, factor};
}
constexpr ScaleForm fixedScale(float x, float y) {
    return {ScaleForm::Kind::Fixed, 1.0f, x, y};
}
constexpr ScaleForm fixedScale(float s) {
    return fixedScale(s, s);
}
// Frame pictures: uniform (or window) scale, 1.3 across on the wide layout.
constexpr ScaleForm wideUniform() {
    return {ScaleForm::Kind::Uniform, 1.0f, 1.0f, 1.0f, true};
}
constexpr ScaleForm wideWindow() {
    return {ScaleForm::Kind::Window, 1.0f, 1.0f, 1.0f, true};
}

// How a node starts: an opacity (negative: the sprite's own, 255), hidden, turned, and its anchor
// (none: the middle).
struct NodeLook {
    int opacity = -1;
    bool hidden = false;
    float rotation = 0.0f;
    std::optional<vel::Vec2> anchor{};
};
inline constexpr NodeLook kHidden{-1, true, 0.0f};
constexpr NodeLook withOpacity(int opacity) {
    return {opacity, false, 0.0f};
}
constexpr NodeLook anchoredAt(vel::Vec2 anchor) {
    return {-1, false, 0.0f, anchor};
}

struct NodeRow {
    vel::Sprite** into = nullptr;  // where the sprite is kept (may be null)
    vel::Node* parent = nullptr;
    Picture picture{""};
    Place at{};
    ScaleForm scale = byUniform();
    int z = 0;
    NodeLook look{};
};

// Builds one row: the sprite made, scaled, turned, placed, given its look, added to its parent at
// its z and kept where the row says. Returns the sprite.
vel::Sprite* addNode(const NodeRow& row);
// Builds the rows in order.
void addNodes(std::span<const NodeRow> rows);

// A numbered family of sprites: sprite k (1 to n) shows `picture`'s format with number
// `firstNumber` + k - 1, stands at design point `at[k - 1]` and is kept in `into[k - 1]`; its z is
// `z`, or `z` + k when `zByNumber` is set (the family's own stacking).
struct NodeFamily {
    std::span<vel::Sprite*> into{};
    vel::Node* parent = nullptr;
    const char* format = nullptr;
    std::span<const vel::Vec2> at{};
    ScaleForm scale = byUniform();
    int z = 0;
    NodeLook look{};
    int firstNumber = 1;
    bool zByNumber = false;
};
void addFamily(const NodeFamily& family);

}  // namespace layout
