// The design layout: every scene places its nodes on a 1024 by 768 frame. A design point (x, y)
// goes to (W / 1024 * x, H / 768 * y), W by H being the window size in design points, and the
// scale forms below size the nodes. Nodes that are not in use wait at the parking point.
#pragma once

#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

// Far off the screen; nodes wait here instead of being hidden or removed.
inline constexpr vel::Vec2 kParkingPoint{100000.0f, 100000.0f};

// W / 1024 and H / 768 (1 after launch).
float winScaleX();
float winScaleY();
vel::Vec2 designPoint(float x, float y);
// The uniform design scale, (W / 1024 + H / 768) / 2.
float designScale();

// A scale given per axis.
struct Scale2 {
    float x = 1.0f;
    float y = 1.0f;
};

// The layout x-scale, `CustomScaleX` across and H / 768 up, times `factor`.
Scale2 layoutScale(float factor = 1.0f);

// Puts `node` at `factor` times the uniform design scale, or the layout x-scale.
void setUniformScale(vel::Node* node, float factor = 1.0f);
void setLayoutScale(vel::Node* node, float factor = 1.0f);
void setScale(vel::Node* node, Scale2 s);

// Sets `CustomScaleX` and `CustomScaleY` as a level does on creation: W / 1024 * 0.8 and
// H / 768 * 1.3 on the wide layout (`isIphone5`), else W / 1024 and H / 768.
void applyLevelLayoutScale();

// Moves `node` to the parking point.
void park(vel::Node* node);

}  // namespace common
