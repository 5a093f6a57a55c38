/*
 * Builds the action sequences for a piece that hops and drops into a bin, and for a node that
 * slides off with the tool-entry sound. Both functions return the actions unstarted: nothing moves
 * until the caller runs them on a node, and the callbacks fire from inside the sequence.
 */
#include "phase_frame/BinFall.hpp"

#include <vector>

#include "common/AssetNames.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"

namespace phase {

vel::ActionPtr fallIntoBin(const FallSpec& spec, std::function<void()> landed,
                           std::function<void()> done) {
    namespace act = vel::act;
    std::vector<vel::ActionPtr> fall;
    fall.push_back(act::moveTo(spec.fallSeconds, spec.landAt));
    fall.push_back(act::rotateBy(spec.spinSeconds, spec.spin));
    if (spec.fallHeight > 0.0f) {
        fall.push_back(act::jumpBy(spec.fallSeconds, {0, 0}, spec.fallHeight, 1));
    }
    std::vector<vel::ActionPtr> steps;
    steps.push_back(act::spawn(act::jumpBy(spec.hopSeconds, {0, 0}, spec.hopHeight, 1),
                               act::place(spec.arrowAt)));
    if (spec.afterHop) steps.push_back(act::call(spec.afterHop));
    // The move, the spin and the arc run together, so `landed` waits for the longer of fallSeconds
    // and spinSeconds.
    steps.push_back(act::spawn(std::move(fall)));
    if (landed) steps.push_back(act::call(std::move(landed)));
    // A zero-second scale hides the piece at once, so `done` runs when it is already out of sight.
    steps.push_back(act::scaleTo(0.0f, 0.0f));
    if (done) steps.push_back(act::call(std::move(done)));
    return act::sequence(std::move(steps));
}

FallSpec dustbinFall(vel::Vec2 arrowAt) {
    FallSpec spec;
    spec.arrowAt = arrowAt;
    // An arrow at (300, 400) gives a landing at (300, 250).
    spec.landAt = arrowAt - vel::Vec2{0.0f, 150.0f};
    return spec;
}

vel::ActionPtr slideAway(float delay, vel::Vec2 by, float seconds, float easeInRate,
                         std::function<void()> then) {
    namespace act = vel::act;
    std::vector<vel::ActionPtr> steps;
    if (delay > 0.0f) steps.push_back(act::delay(delay));
    steps.push_back(act::spawn(
        act::call([] { vel::Audio::instance().playEffect(common::asset::kToolEntrySound); }),
        act::easeIn(act::moveBy(seconds, by), easeInRate)));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

}  // namespace phase
