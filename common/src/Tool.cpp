/*
 * Builds the action chains that bring a tool in, make it pulse at rest and take it away again,
 * with the entry sound started alongside the movement. The functions returning an ActionPtr leave
 * running it to the caller, while the others run the chain on the tool themselves.
 */
#include "common/Tool.hpp"

#include "common/AssetNames.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace common {

namespace act = vel::act;

namespace {

// An empty function is accepted, so callers can leave out the last step of a chain.
vel::ActionPtr callback(std::function<void()> fn) {
    return act::call([fn = std::move(fn)] {
        if (fn) fn();
    });
}

// The goal is fixed when the action is built, before any delay has run: a tool at x 100 with dx 50
// ends at 150 even if it is moved while it waits.
vel::ActionPtr slideMove(const vel::Node* tool, const ToolSlide& slide) {
    const vel::Vec2 to = tool->getPosition() + vel::Vec2{slide.dx, 0.0f};
    vel::ActionPtr move = act::moveTo(slide.seconds, to);
    if (slide.easeOutRate > 0.0f) move = act::easeOut(std::move(move), slide.easeOutRate);
    return move;
}

}  // namespace

vel::ActionPtr toolEntry(vel::Vec2 rest, const ToolEntrySpec& spec) {
    vel::ActionPtr move = act::moveTo(spec.seconds, rest);
    if (spec.easeOutRate > 0.0f) move = act::easeOut(std::move(move), spec.easeOutRate);
    // The sound sits inside the spawn, behind the delay, so it is heard when the tool starts to
    // move.
    vel::ActionPtr slide = act::spawn(fx::playStep(asset::kToolEntrySound), std::move(move));
    if (spec.delay <= 0.0f) return slide;
    return act::sequence(act::delay(spec.delay), std::move(slide));
}

vel::ActionPtr idlePulse(Scale2 rest, const PulseSpec& pulse) {
    vel::ActionPtr out = act::scaleTo(pulse.seconds, rest.x * pulse.factor, rest.y * pulse.factor);
    if (pulse.outRate > 0.0f) out = act::easeOut(std::move(out), pulse.outRate);
    vel::ActionPtr back = act::scaleTo(pulse.seconds, rest.x, rest.y);
    if (pulse.inRate > 0.0f) back = act::easeIn(std::move(back), pulse.inRate);
    return act::repeat(act::sequence(std::move(out), std::move(back)), 0xffffffffu);
}

void enterTool(vel::Node* tool, vel::Vec2 rest, Scale2 restScale, const ToolEntrySpec& spec,
               const PulseSpec& pulse) {
    tool->runAction(act::sequence(toolEntry(rest, spec), idlePulse(restScale, pulse)));
}

vel::ActionPtr toolExit(vel::Vec2 rest, std::function<void()> then) {
    // The tool is parked only after the move is over, and `then` runs last, when the tool has
    // already left its place.
    return act::sequence(
        act::moveTo(0.5f, rest),
        act::spawn(fx::playStep(asset::kToolEntrySound), act::place(kParkingPoint)),
        callback(std::move(then)));
}

void slideToolIn(vel::Node* tool, float delay, const ToolSlide& slide) {
    tool->runAction(
        act::sequence(act::delay(delay),
                      act::spawn(fx::playStep(asset::kToolEntrySound), slideMove(tool, slide))));
}

void slideToolOut(vel::Node* tool, float delay, std::function<void()> atStart,
                  std::function<void()> then, const ToolSlide& slide) {
    tool->runAction(act::sequence(act::delay(delay),
                                  act::spawn(act::call([atStart = std::move(atStart)] {
                                                 if (atStart) atStart();
                                                 fx::play(asset::kToolEntrySound);
                                             }),
                                             slideMove(tool, slide)),
                                  callback(std::move(then))));
}

}  // namespace common
