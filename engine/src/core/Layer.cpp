/*
 * Builds nodes fitted to the window, and coloured ones that may take a size of their own. The
 * shorter LayerColor init overloads fill in defaults and end in the three-argument one, which does
 * the work.
 */
#include "vel/Layer.hpp"

#include <new>

#include "WindowSized.hpp"
#include "vel/Director.hpp"

namespace vel {

// ---- Layer -----------------------------------------------------------------------------------

Layer* Layer::create() {
    return finishCreate(new (std::nothrow) Layer(), [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    if (!Node::init()) return false;
    fitToWindow(*this);
    return true;
}

// ---- LayerColor ------------------------------------------------------------------------------

LayerColor* LayerColor::create(Color4B color) {
    return finishCreate(new (std::nothrow) LayerColor(),
                        [&](LayerColor* l) { return l->init(color); });
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return finishCreate(new (std::nothrow) LayerColor(),
                        [&](LayerColor* l) { return l->init(color, width, height); });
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
    // Comes after Layer::init and its fitToWindow call, so the size asked for here is the one that
    // stays.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // The colour set above has no alpha, so the fourth channel goes in as the opacity.
    setOpacity(color.a);
    return true;
}

}  // namespace vel
