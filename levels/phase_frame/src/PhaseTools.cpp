/*
 * Builds the actions that bring tools in, pulse them at rest and take them out, and the rub specs
 * of the spray bottles, the towel and the duster. Entries and exits carry the tool-entry sound
 * beside a move or a placing. The spec functions just fill in values; a throttle is kept as a bare
 * pointer, so it has to outlive the tool that uses it.
 */
#include "phase_frame/PhaseTools.hpp"

#include "common/AssetNames.hpp"
#include "common/Throttle.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace phase {

namespace act = vel::act;

namespace {

// An empty `fn` is allowed: it is tested when the action fires, so callers pass their optional
// `then` straight through.
vel::ActionPtr callback(std::function<void()> fn) {
    return act::call([fn = std::move(fn)] {
        if (fn) fn();
    });
}

vel::ActionPtr slideMove(const vel::Node* tool, const ToolSlide& slide) {
    // The target is fixed when the action is built, not when it starts: a tool at x 900 with dx
    // -200 goes to 700, even if something moves it during the delay before.
    const vel::Vec2 to = tool->getPosition() + vel::Vec2{slide.dx, 0.0f};
    vel::ActionPtr move = act::moveTo(slide.seconds, to);
    if (slide.easeOutRate > 0.0f) move = act::easeOut(std::move(move), slide.easeOutRate);
    return move;
}

}  // namespace

vel::ActionPtr toolEntry(vel::Vec2 rest, const ToolEntrySpec& spec) {
    vel::ActionPtr move = act::moveTo(spec.seconds, rest);
    if (spec.easeOutRate > 0.0f) move = act::easeOut(std::move(move), spec.easeOutRate);
    vel::ActionPtr slide =
        act::spawn(fx::playStep(common::asset::kToolEntrySound), std::move(move));
    if (spec.delay <= 0.0f) return slide;
    return act::sequence(act::delay(spec.delay), std::move(slide));
}

vel::ActionPtr idlePulse(common::Scale2 rest, const PulseSpec& pulse) {
    // Both scales are absolute, so the pulse does not drift: a rest of 0.8 and a factor of 1.1 go
    // to 0.88 and back to 0.8.
    vel::ActionPtr out = act::scaleTo(pulse.seconds, rest.x * pulse.factor, rest.y * pulse.factor);
    if (pulse.outRate > 0.0f) out = act::easeOut(std::move(out), pulse.outRate);
    vel::ActionPtr back = act::scaleTo(pulse.seconds, rest.x, rest.y);
    if (pulse.inRate > 0.0f) back = act::easeIn(std::move(back), pulse.inRate);
    return act::repeat(act::sequence(std::move(out), std::move(back)), 0xffffffffu);
}

void enterTool(vel::Node* tool, vel::Vec2 rest, common::Scale2 restScale, const ToolEntrySpec& spec,
               const PulseSpec& pulse) {
    // The pulse repeats without a practical end, so it has to be the last step of the sequence.
    tool->runAction(act::sequence(toolEntry(rest, spec), idlePulse(restScale, pulse)));
}

vel::ActionPtr toolExit(vel::Vec2 rest, std::function<void()> then) {
    return act::sequence(
        act::moveTo(0.5f, rest),
        act::spawn(fx::playStep(common::asset::kToolEntrySound), act::place(common::kParkingPoint)),
        callback(std::move(then)));
}

void slideToolIn(vel::Node* tool, float delay, const ToolSlide& slide) {
    tool->runAction(act::sequence(
        act::delay(delay),
        act::spawn(fx::playStep(common::asset::kToolEntrySound), slideMove(tool, slide))));
}

void slideToolOut(vel::Node* tool, float delay, std::function<void()> atStart,
                  std::function<void()> then, const ToolSlide& slide) {
    tool->runAction(act::sequence(act::delay(delay),
                                  act::spawn(act::call([atStart = std::move(atStart)] {
                                                 // Runs when the delay is over, not when slideToolOut
                                                 // is called.
                                                 if (atStart) atStart();
                                                 fx::play(common::asset::kToolEntrySound);
                                             }),
                                             slideMove(tool, slide)),
                                  callback(std::move(then))));
}

common::RubToolSpec sprayBottle(int n) {
    common::RubToolSpec s;
    s.heldFrames = {common::numbered("ph2_tool_use_%d_1.png", n),
                    common::numbered(common::asset::kSprayBottleFormat, n)};
    s.frameSeconds = 0.25f;
    s.restPicture = common::numbered(common::asset::kSprayBottleFormat, n);
    s.loop = "spray.mp3";
    s.sprays = true;
    return s;
}

common::RubToolSpec sprayBottleTool() {
    common::RubToolSpec s;
    s.grip = {{0.0f, 120.0f}, {-75.0f, 90.0f}};
    s.sprays = true;
    s.sprayOffset = {-21.0f, 89.0f};
    s.loop = "spray.mp3";
    return s;
}

common::RubToolSpec towelTool(common::Throttle* sound) {
    common::RubToolSpec s;
    s.grip = {{-10.0f, 50.0f}, {}};
    s.hitBy = common::HitBy::ToolBox;
    s.rubSound = "tool4_tissue_rub.mp3";
    s.throttle = sound;
    return s;
}

common::RubToolSpec dusterTool(common::Throttle* sound) {
    common::RubToolSpec s;
    // The hit offset counts from the tool, which puts the hit node at the finger + (-80, 120).
    s.grip = {{-40.0f, 60.0f}, {-40.0f, 60.0f}};
    s.rubSound = common::asset::kWebClean;
    s.throttle = sound;
    return s;
}

}  // namespace phase
