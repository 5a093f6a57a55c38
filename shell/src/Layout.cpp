/*
 * Turns positions and scales of a 1024 by 768 design frame into window values and formats numbered
 * names. The window factors are worked out from the director's size on each call, while
 * CustomScaleX and CustomScaleY are stored globals. They must be set, as applyLevelLayoutScale
 * does, before layoutScale reads CustomScaleX.
 */
#include "shell/Layout.hpp"

#include <cstdio>

#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Node.hpp"

namespace layout {

vel::Size winSize() {
    return vel::Director::instance().getWinSize();
}

float winScaleX() {
    return winSize().width / 1024.0f;
}

float winScaleY() {
    return winSize().height / 768.0f;
}

vel::Vec2 designPoint(float x, float y) {
    return {winScaleX() * x, winScaleY() * y};
}

vel::Vec2 designPoint(vel::Vec2 p) {
    return designPoint(p.x, p.y);
}

// The mean of both factors keeps a picture's proportions in a window of another shape: 2048 by
// 1152 gives 2 and 1.5, so 1.75.
float designScale() {
    return (winScaleX() + winScaleY()) / 2.0f;
}

float widthTimes(double factor) {
    return static_cast<float>(factor * static_cast<double>(I5_Width));
}

Scale2 layoutScale(float factor) {
    return {CustomScaleX * factor, winScaleY() * factor};
}

void setUniformScale(vel::Node* node, float factor) {
    node->setScale(designScale() * factor);
}

void setLayoutScale(vel::Node* node, float factor) {
    setScale(node, layoutScale(factor));
}

void setScale(vel::Node* node, Scale2 s) {
    node->setScale(s.x, s.y);
}

void applyLevelLayoutScale() {
    if (isIphone5) {
        CustomScaleX = winScaleX() * 0.8f;
        CustomScaleY = winScaleY() * 1.3f;
    } else {
        CustomScaleX = winScaleX();
        CustomScaleY = winScaleY();
    }
}

void park(vel::Node* node) {
    node->setPosition(kParkingPoint);
}

// A result longer than 127 characters is cut to fit the buffer.
std::string numbered(const char* format, int a) {
    char name[128];
    std::snprintf(name, sizeof name, format, a);
    return name;
}

std::string numbered(const char* format, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace layout
