/*
 * Starts and stops a tool's looping picture frames and its particle spray.
 */
#include "common/HeldTool.hpp"

#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace common {

void startToolFrames(vel::Sprite* tool, const std::vector<std::string>& frames,
                     float secondsPerFrame) {
    vel::Animation animation;
    animation.frames = frames;
    animation.delayPerUnit = secondsPerFrame;
    tool->runAction(vel::act::repeatForever(vel::act::animate(animation)));
}

// The frame loop never ends by itself, so it must stop before the rest picture is set, or its next
// frame would replace that picture. Other actions on the tool stop too.
void stopToolFrames(vel::Sprite* tool, const std::string& restPicture) {
    tool->stopAllActions();
    tool->setTexture(restPicture);
}

void startSpray(vel::ParticleSystem* spray, vel::Vec2 at, float rotation) {
    spray->setPosition(at);
    spray->setRotation(rotation);
    spray->resetSystem();
}

void stopSpray(vel::ParticleSystem* spray) {
    spray->stopSystem();
    park(spray);
}

}  // namespace common
