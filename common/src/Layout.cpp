/*
 * Fits a 1024 by 768 design to the window. A 1280 by 768 window gives scales of 1.25 and 1, so
 * design point 100, 100 lands at 125, 100 and designScale, their mean, is 1.125.
 */
#include "common/Layout.hpp"

#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Node.hpp"

namespace common {

float winScaleX() {
    return vel::Director::instance().getWinSize().width / 1024.0f;
}
float winScaleY() {
    return vel::Director::instance().getWinSize().height / 768.0f;
}

vel::Vec2 designPoint(float x, float y) {
    return {winScaleX() * x, winScaleY() * y};
}

float designScale() {
    return (winScaleX() + winScaleY()) / 2.0f;
}

// The horizontal part comes from a shared global, so applyLevelLayoutScale must have run before
// this is used.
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

}  // namespace common
