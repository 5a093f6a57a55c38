// The design layout that every screen and level places its nodes on: a 1024 by 768 frame whose
// design point (x, y) goes to (W / 1024 * x, H / 768 * y), W by H being the window size in design
// points (1024 by 768 after launch, so design points map one to one). The scale forms below size
// the nodes; nodes that are not in use wait at the parking point.
#pragma once

#include <string>

#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace layout {

// Far off the screen; nodes wait here instead of being hidden or removed.
inline constexpr vel::Vec2 kParkingPoint{100000.0f, 100000.0f};

// The window in design points, and its two factors W / 1024 and H / 768.
vel::Size winSize();
float winScaleX();
float winScaleY();
vel::Vec2 designPoint(float x, float y);
vel::Vec2 designPoint(vel::Vec2 p);
// The uniform design scale, (W / 1024 + H / 768) / 2.
float designScale();

// `factor` x `I5_Width`, computed in double precision: the insets that some places add to a
// design point without the window factor.
float widthTimes(double factor);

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

// A picture name from a printf format with one or two numbers ("ph1_cleanobj_%d.png", 3).
std::string numbered(const char* format, int a);
std::string numbered(const char* format, int a, int b);

}  // namespace layout
