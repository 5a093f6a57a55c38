/*
 * Restarts the given particle system from its beginning and plays the tool-done sound with it.
 */
#include "common/ToolDoneStar.hpp"

#include "common/AssetNames.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace common {

void toolDoneStar(vel::ParticleSystem* star) {
    star->resetSystem();
    vel::Audio::instance().playEffect(asset::kToolDoneSound);
}

}  // namespace common
