/*
 * Turns raw touches and keys into events for the Director's dispatcher. A touch must have a finite
 * position; it is then divided by the scale between the surface and the design size, so listeners
 * get design coordinates. An axis without a positive design or surface size passes through
 * unscaled, and keys are handed on as they come.
 */
#include <cmath>
#include <new>

#include "vel/Director.hpp"
#include "vel/Log.hpp"

namespace vel {

GLView* GLView::create(const std::string& name) {
    return finishCreate(new (std::nothrow) GLView(), [&](GLView* v) { return v->init(name); });
}

bool GLView::init(const std::string& name) {
    name_ = name;
    // The scale getters work from this stored copy, not from the size the Director reports at the
    // time of the call.
    frameSize_ = Director::instance().getSurfaceSize();
    return true;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // The negated comparisons also catch NaN, which fails every ordering test; infinity needs its
    // own check. A refused size leaves the previous design_ in force.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
        logf(LogLevel::Error, kEngineTag, "setDesignResolutionSize: bad size %g x %g; ignored",
             static_cast<double>(width), static_cast<double>(height));
        return;
    }
    design_ = Size(width, height);
}

float GLView::getScaleX() const {
    if (!(design_.width > 0.0f) || !(frameSize_.width > 0.0f)) return 1.0f;
    // A surface 1920 wide with a design width of 960 gives 2, so toView puts a touch at 300 on
    // 150.
    return frameSize_.width / design_.width;
}

float GLView::getScaleY() const {
    if (!(design_.height > 0.0f) || !(frameSize_.height > 0.0f)) return 1.0f;
    return frameSize_.height / design_.height;
}

// Exact fit: each axis scales on its own, so the frame maps onto the whole design area.
Vec2 GLView::toView(float px, float py) const {
    return {px / getScaleX(), py / getScaleY()};
}

namespace {
bool usable(float px, float py) {
    if (std::isfinite(px) && std::isfinite(py)) return true;
    logLine(LogLevel::Warn, kEngineTag, "touch with a non-finite position ignored");
    return false;
}
}  // namespace

void GLView::handleTouchBegan(int id, float px, float py) {
    if (usable(px, py)) Director::instance().getEventDispatcher().touchBegan(id, toView(px, py));
}

void GLView::handleTouchMoved(int id, float px, float py) {
    if (usable(px, py)) Director::instance().getEventDispatcher().touchMoved(id, toView(px, py));
}

void GLView::handleTouchEnded(int id, float px, float py) {
    if (usable(px, py)) Director::instance().getEventDispatcher().touchEnded(id, toView(px, py));
}

void GLView::handleTouchCancelled(int id, float px, float py) {
    if (usable(px, py)) {
        Director::instance().getEventDispatcher().touchCancelled(id, toView(px, py));
    }
}

void GLView::handleKey(KeyCode key, bool pressed) {
    EventDispatcher& events = Director::instance().getEventDispatcher();
    if (pressed) {
        events.keyPressed(key);
    } else {
        events.keyReleased(key);
    }
}

}  // namespace vel
