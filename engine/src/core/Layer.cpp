#include "vel/Layer.hpp"

#include <new>

#include "vel/Director.hpp"

namespace vel {
namespace {

// Hands a freshly initialised object to the pool, or destroys it when init failed.
template <class T>
T* finishCreate(T* obj, bool ok) {
    if (!ok) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace

// ---- Layer -----------------------------------------------------------------------------------

Layer* Layer::create() {
    auto* l = new (std::nothrow) Layer();
    return l ? finishCreate(l, l->init()) : nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    setPosition(0, 0);
    return true;
}

// ---- LayerColor ------------------------------------------------------------------------------

LayerColor* LayerColor::create(Color4B color) {
    auto* l = new (std::nothrow) LayerColor();
    return l ? finishCreate(l, l->init(color)) : nullptr;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* l = new (std::nothrow) LayerColor();
    return l ? finishCreate(l, l->init(color, width, height)) : nullptr;
}

bool LayerColor::init() {
    return init(Color4B{0, 0, 0, 0});
}

bool LayerColor::init(Color4B color) {
    const Size win = Director::instance().getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

}  // namespace vel
