// Frame animations: a list of picture (or sprite frame) names shown one after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vel/Action.hpp"

namespace vel {

struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0.1f;  // seconds per frame
    std::uint32_t loops = 1;
    // Whether the sprite returns to its first picture when the animation ends.
    bool restoreOriginalFrame = false;

    // Frames named by a printf format with one integer, first..last inclusive.
    static Animation fromFormat(const char* format, int first, int last, float delayPerUnit);
};

namespace act {
// Shows the frames on the target sprite; the sprite's content size follows each frame. Stopping
// it leaves the current frame.
ActionPtr animate(const Animation& animation);
}  // namespace act

}  // namespace vel
