#include "common/Tool.hpp"

#include <vector>

#include "common/AssetNames.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Node.hpp"

namespace common {

namespace {

vel::ActionPtr playSound(const char* sound) {
    return vel::act::call([sound] { vel::Audio::instance().playEffect(sound); });
}

}  // namespace

vel::ActionPtr toolEntry(vel::Vec2 rest, const ToolEntrySpec& spec) {
    vel::ActionPtr move = vel::act::moveTo(spec.seconds, rest);
    if (spec.easeOutRate > 0.0f) move = vel::act::easeOut(std::move(move), spec.easeOutRate);
    vel::ActionPtr slide = vel::act::spawn(playSound(asset::kToolEntrySound), std::move(move));
    if (spec.delay <= 0.0f) return slide;
    return vel::act::sequence(vel::act::delay(spec.delay), std::move(slide));
}

vel::ActionPtr idlePulse(Scale2 rest) {
    return vel::act::repeat(
        vel::act::sequence(vel::act::scaleTo(0.3f, rest.x * 0.95f, rest.y * 0.95f),
                           vel::act::scaleTo(0.3f, rest.x, rest.y)),
        0xffffffffu);
}

void enterTool(vel::Node* tool, vel::Vec2 rest, Scale2 restScale, const ToolEntrySpec& spec) {
    tool->runAction(vel::act::sequence(toolEntry(rest, spec), idlePulse(restScale)));
}

void stopIdlePulse(vel::Node* tool, Scale2 restScale) {
    tool->stopAllActions();
    setScale(tool, restScale);
}

vel::ActionPtr toolExit(vel::Vec2 rest, std::function<void()> then) {
    return vel::act::sequence(
        vel::act::moveTo(0.5f, rest),
        vel::act::spawn(playSound(asset::kToolEntrySound), vel::act::place(kParkingPoint)),
        vel::act::call([then = std::move(then)] {
            if (then) then();
        }));
}

}  // namespace common
