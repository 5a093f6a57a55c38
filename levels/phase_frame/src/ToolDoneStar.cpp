/*
 * Restarts the given star system and plays the tool-done sound; `star` must not be null.
 */
#include "phase_frame/ToolDoneStar.hpp"

#include "common/AssetNames.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace phase {

void toolDoneStar(vel::ParticleSystem* star) {
    star->resetSystem();
    vel::Audio::instance().playEffect(common::asset::kToolDoneSound);
}

}  // namespace phase
