/*
 * Prepares particle systems that stay stopped until burstAt moves one into place and restarts it
 * with a sound.
 */
#include "common/Bursts.hpp"

#include "common/Layout.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace common {

vel::ParticleSystem* addStoppedSystem(vel::Node* parent, const std::string& file, vel::Vec2 at,
                                      int z) {
    return addStoppedSystem(parent, file, at, z, layoutScale());
}

vel::ParticleSystem* addStoppedSystem(vel::Node* parent, const std::string& file, vel::Vec2 at,
                                      int z, Scale2 scale) {
    vel::ParticleSystem* system = vel::ParticleSystem::create(file);
    setScale(system, scale);
    parent->addChild(system, z);
    system->setPosition(at);
    // Stopped at once so that nothing is emitted until burstAt resets it.
    system->stopSystem();
    return system;
}

void burstAt(vel::ParticleSystem* system, vel::Vec2 at, const char* sound) {
    // Placed before the reset, so the new burst starts from the new point.
    system->setPosition(at);
    system->resetSystem();
    vel::Audio::instance().playEffect(sound);
}

}  // namespace common
