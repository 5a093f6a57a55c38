/*
 * Drives a dog's idle motion through actions and one-shot timers placed on the nodes it is given.
 * The blink and the wag repeat by themselves, while the eye and face loops end each round by
 * calling the method that draws the next. The callbacks capture this, so the object has to outlive
 * whatever it leaves running on those nodes. Call start once per dog, as it stops no loop started
 * earlier.
 */
#include "DogIdle.hpp"

#include <utility>

#include "vel/Actions.hpp"
#include "vel/Node.hpp"
#include "vel/Random.hpp"

namespace dog_care {

namespace act = vel::act;

namespace {

constexpr float kBlinkOpen = 3.0f;    // the eyelid hidden (the eye open)
constexpr float kBlinkClosed = 0.1f;  // the eyelid shown
constexpr float kWagEvery = 3.0f;     // a wag starts every 3 s (it lasts 1.2 s at the most)
constexpr float kWagSwing = 0.2f;     // each way
constexpr float kFaceSwing = 0.4f;    // each way
constexpr float kFaceRest = 4.0f;     // after the swing, before the next draw
constexpr float kPulseStep = 0.2f;    // the bath's still turn: four steps of 0.2 s
constexpr float kEyeMove = 0.5f;
constexpr float kEyeHold = 1.0f;

int draw(int lo, int hi) {
    return vel::Random::instance().uniformInt(lo, hi);
}

}  // namespace

void DogIdle::start(DogIdleSpec spec) {
    spec_ = std::move(spec);
    if (spec_.eyelid) {
        spec_.eyelid->runAction(act::repeatForever(act::sequence(
            act::hide(), act::delay(kBlinkOpen), act::show(), act::delay(kBlinkClosed))));
    }
    if (!spec_.wagging.empty()) {
        spec_.wagging.front()->runAction(
            act::repeatForever(act::sequence(act::call([this] { wag(); }), act::delay(kWagEvery))));
    }
    // The first moves wait on the nodes they move (their scene's timers all the same).
    if (spec_.eyeball) spec_.eyeball->scheduleOnce([this](float) { EyeRotat(); }, 3.0f, "EyeRotat");
    if (!spec_.facing.empty()) {
        spec_.facing.back()->scheduleOnce([this](float) { FaceRotate(); }, 5.0f, "FaceRotate");
    }
}

void DogIdle::wag() {
    ++wags_;
    // One draw of angle and count serves the whole group, which keeps the dirt in step with the
    // tail. With a = 7 and n = 2, each node goes +7 then -7 twice in 0.8 s and ends at its
    // starting angle.
    const auto a = static_cast<float>(draw(5, 10));
    const auto n = static_cast<unsigned>(draw(2, 3));
    for (vel::Node* node : spec_.wagging) {
        node->runAction(act::repeat(
            act::sequence(act::rotateBy(kWagSwing, a), act::rotateBy(kWagSwing, -a)), n));
    }
}

void DogIdle::EyeRotat() {
    if (!spec_.eyeball) return;
    ++eyeMoves_;
    const int corner = draw(1, 4);
    const auto s = static_cast<float>(draw(5, 8));
    const auto t = static_cast<float>(draw(3, 5));
    // The corner picks the two signs: with s = 6, corners 1 to 4 give (6, 6), (6, -6), (-6, 6) and
    // (-6, -6).
    const vel::Vec2 v{corner <= 2 ? s : -s, corner % 2 == 1 ? s : -s};
    // The way back is the exact opposite move, so the eyeball does not drift over many rounds.
    spec_.eyeball->runAction(act::sequence(act::moveBy(kEyeMove, v), act::delay(kEyeHold),
                                           act::moveBy(kEyeMove, -v), act::delay(t),
                                           act::call([this] { EyeRotat(); })));
}

void DogIdle::FaceRotate() {
    if (spec_.facing.empty()) return;
    ++faceMoves_;
    const auto a = static_cast<float>(draw(1, 3));
    const int variant = draw(1, 3);
    lastVariant_ = variant;
    vel::Node* face = spec_.facing.back();
    auto rearm = [this] { FaceRotate(); };
    if (variant == 3 && !spec_.pulsesWhenStill) {
        // Only the face waits, for 0.8 + 4 = 4.8 s, as long as a swinging round.
        face->runAction(
            act::sequence(act::delay(2 * kFaceSwing + kFaceRest), act::call(std::move(rearm))));
        return;
    }
    // The pulse ends on an absolute scale of 1, so it fits only nodes that rest at full scale.
    const float s = variant == 3 ? vel::Random::instance().uniform(1.01f, 1.03f) : 1.0f;
    for (vel::Node* node : spec_.facing) {
        std::vector<vel::ActionPtr> steps;
        if (variant == 3) {
            steps.push_back(act::scaleTo(kPulseStep, s));
            steps.push_back(act::scaleTo(kPulseStep, 1.0f));
            steps.push_back(act::scaleTo(kPulseStep, s));
            steps.push_back(act::scaleTo(kPulseStep, 1.0f));
        } else {
            const float first = variant == 1 ? a : -a;
            steps.push_back(act::rotateBy(kFaceSwing, first));
            steps.push_back(act::rotateBy(kFaceSwing, -first));
        }
        // One node re-arms for the group; if each did, the loops would multiply every round.
        if (node == face) {
            steps.push_back(act::delay(kFaceRest));
            steps.push_back(act::call(rearm));
        }
        node->runAction(act::sequence(std::move(steps)));
    }
}

}  // namespace dog_care
