/*
 * Holds the room's shared places, in design points, and the helpers that start a particle system
 * or a germ's endless movement.
 */
#include "Shared.hpp"

#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

namespace bathroom_clean {

vel::Vec2 toiletArrowAt() {
    return designPoint(85, 230);
}
vel::Vec2 bathtubArrowAt() {
    return designPoint(450, 295);
}
vel::Vec2 basinArrowAt() {
    return designPoint(825, 430);
}
vel::Vec2 barOutAt() {
    return designPoint(-443, 403);
}
// Exactly 500 to the right of the waiting place: -443 + 500 = 57.
vel::Vec2 barInAt() {
    return designPoint(57, 403);
}

vel::ParticleSystem* addRunningSystem(vel::Node* parent, const char* file, vel::Vec2 at, int z) {
    vel::ParticleSystem* system = vel::ParticleSystem::create(file);
    common::setLayoutScale(system);
    system->setPosition(at);
    parent->addChild(system, z);
    return system;
}

void wander(vel::Sprite* germ, int number, float frameSeconds, vel::ActionPtr path) {
    // The doubled percent sign survives the first formatting: germ 3 gives "pimple_germ_3_%d.png",
    // which is then filled with 1 to 3.
    germ->runAction(act::repeatForever(act::animate(vel::Animation::fromFormat(
        common::numbered("pimple_germ_%d_%%d.png", number).c_str(), 1, 3, frameSeconds))));
    // A path has to end where it began, such as 70 down and 70 up, or the germ drifts further each
    // round.
    germ->runAction(act::repeatForever(std::move(path)));
}

}  // namespace bathroom_clean
