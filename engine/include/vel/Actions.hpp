// Builders for every action the game uses. Durations are in seconds (converted to whole ticks).
// Interval actions capture their start state (position, scale, ...) when they start: at
// runAction for the outermost action, when reached for the parts of a sequence.
//
// Moves compose: every action that moves the node (place, move to/by, jump to/by) applies only
// its own change since its last step to the node's current position. Moves running together on
// one node (a jump beside a move in a spawn) add up in any order, a position set while one runs
// sticks, and a move running alone lands exactly on its end.
//
//   node->runAction(act::sequence(act::delay(0.5f), act::moveBy(0.5f, {1024, 0}),
//                                 act::call([this] { arm(); })));
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace vel::act {

// ---- instant ---------------------------------------------------------------------------------
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
// Removes the target from its parent (with cleanup unless told otherwise).
ActionPtr removeSelf(bool cleanup = true);
ActionPtr place(Vec2 position);

// ---- interval --------------------------------------------------------------------------------
ActionPtr delay(float seconds);
ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 delta);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr scaleBy(float seconds, float factor);
ActionPtr scaleBy(float seconds, float factorX, float factorY);
// Turns the short way: the start angle is first reduced to within one turn (fmod 360) and a
// difference beyond 180 degrees is shortened by 360, so rotate-to 720 from rest makes one full
// clockwise turn and ends at 360.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr fadeTo(float seconds, std::uint8_t opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr tintTo(float seconds, Color3B color);
ActionPtr tintTo(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Toggles visibility `times` times over the duration; the node ends visible. Stopped early, it
// gets back the visibility it had when it started.
ActionPtr blink(float seconds, int times);
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps);

// ---- composition -----------------------------------------------------------------------------
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr sequence(A&&... actions) {
    std::vector<ActionPtr> v;
    v.reserve(sizeof...(A));
    (v.push_back(std::forward<A>(actions)), ...);
    return sequence(std::move(v));
}
// Runs its members together; lasts as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr spawn(A&&... actions) {
    std::vector<ActionPtr> v;
    v.reserve(sizeof...(A));
    (v.push_back(std::forward<A>(actions)), ...);
    return spawn(std::move(v));
}
// `times` up to 4294967295 (the game's "endless" repeat) without overflow (a length beyond the
// tick range counts as endless). A body that takes no time (a call, an instant action, anything
// of length 0) runs one pass per frame, so such a repeat never loops without end inside a frame.
ActionPtr repeat(ActionPtr action, std::uint32_t times);
ActionPtr repeatForever(ActionPtr action);
// Runs `action` on `target` instead of the node that runs this (keeping `target` alive); it
// advances while the node that runs it runs.
ActionPtr targeted(Node* target, ActionPtr action);
// Runs `action` `factor` times as fast (0 or less: it stands still).
ActionPtr speed(ActionPtr action, float factor);

// ---- easing (wrap a finite action) -----------------------------------------------------------
// The inner action is driven by the eased fraction; a zero-length inner action applies at once.
// An endless inner action cannot be eased: it runs as it is (with a log line).
ActionPtr easeIn(ActionPtr action, float rate);
ActionPtr easeOut(ActionPtr action, float rate);
ActionPtr easeInOut(ActionPtr action, float rate);
ActionPtr easeBackIn(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);
ActionPtr easeBackInOut(ActionPtr action);
ActionPtr easeElasticIn(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticInOut(ActionPtr action, float period = 0.3f);
ActionPtr easeSineIn(ActionPtr action);
ActionPtr easeSineOut(ActionPtr action);
ActionPtr easeSineInOut(ActionPtr action);
ActionPtr easeExponentialIn(ActionPtr action);
ActionPtr easeExponentialOut(ActionPtr action);
ActionPtr easeExponentialInOut(ActionPtr action);
ActionPtr easeBounceIn(ActionPtr action);
ActionPtr easeBounceOut(ActionPtr action);
ActionPtr easeBounceInOut(ActionPtr action);

}  // namespace vel::act

namespace vel::ease {
// The easing curves themselves, t in [0, 1] -> eased t (0 -> 0, 1 -> 1).
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace vel::ease
