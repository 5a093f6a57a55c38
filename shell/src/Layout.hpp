// The design layout of the shell's screens: a design point (x, y) of the 1024 by 768 frame goes
// to (W / 1024 * x, H / 768 * y), W by H being the window size in design points.
#pragma once

#include "vel/Director.hpp"
#include "vel/Math.hpp"

namespace layout {

inline vel::Size win() {
    return vel::Director::instance().getWinSize();
}
inline float sx() {
    return win().width / 1024.0f;
}
inline float sy() {
    return win().height / 768.0f;
}
// The uniform design scale.
inline float d() {
    return (sx() + sy()) / 2.0f;
}
inline vel::Vec2 at(float x, float y) {
    return {sx() * x, sy() * y};
}

}  // namespace layout
