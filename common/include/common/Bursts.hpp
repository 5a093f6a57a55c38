// Particle effects that wait stopped until a step restarts them: the item bursts at a finished
// spot, and the building of every effect system.
#pragma once

#include <string>

#include "common/Layout.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

// A system from its description, at the layout x-scale, added to `parent` at `z`, placed at
// `at` and stopped at once, so that nothing plays until an effect restarts it.
vel::ParticleSystem* addStoppedSystem(vel::Node* parent, const std::string& file, vel::Vec2 at,
                                      int z);
// The same at a scale of the level's own.
vel::ParticleSystem* addStoppedSystem(vel::Node* parent, const std::string& file, vel::Vec2 at,
                                      int z, Scale2 scale);

// An item burst: the system moved to `at`, restarted, and `sound` played ("particle 1.mp3").
void burstAt(vel::ParticleSystem* system, vel::Vec2 at, const char* sound);

}  // namespace common
