// What goes on while a tool is in hand and stops when it is let go: frames that the tool shows
// for ever and a spray whose particles follow the tool (the looped sound that goes with them is
// in LoopedSounds.hpp).
#pragma once

#include <string>
#include <vector>

#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

// The tool shows `frames` one after another, `secondsPerFrame` each, for ever.
void startToolFrames(vel::Sprite* tool, const std::vector<std::string>& frames,
                     float secondsPerFrame);
// Every action of the tool stops and its rest picture comes back.
void stopToolFrames(vel::Sprite* tool, const std::string& restPicture);

// The spray: placed at `at`, turned to `rotation` and restarted.
void startSpray(vel::ParticleSystem* spray, vel::Vec2 at, float rotation);
// Stopped and moved to the parking point.
void stopSpray(vel::ParticleSystem* spray);

}  // namespace common
