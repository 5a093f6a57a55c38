/*
 * Restarts one particle system at a given point, no more often than its gate lets through, and
 * does nothing until on has supplied a system.
 */
#include "view_frame/DustPuff.hpp"

#include "common/Layout.hpp"
#include "vel/Particles.hpp"

namespace view {

void DustPuff::on(vel::ParticleSystem* dust, float seconds) {
    dust_ = dust;
    gate_.on(dust, seconds);
}

bool DustPuff::puffAt(vel::Vec2 at) {
    if (!dust_ || !gate_.pass()) return false;
    dust_->setPosition(at);
    dust_->resetSystem();
    return true;
}

void DustPuff::follow(vel::Vec2 at) {
    if (dust_) dust_->setPosition(at);
}

void DustPuff::park() {
    if (dust_) common::park(dust_);
}

}  // namespace view
