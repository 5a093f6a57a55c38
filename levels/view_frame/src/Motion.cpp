/*
 * Builds the shared motions for entering, leaving, pulsing and jumping as actions that the caller
 * runs on a node. Only addFallingFamily places sprites and starts their actions itself.
 */
#include "view_frame/Motion.hpp"

#include <utility>
#include <vector>

#include "shell/Effects.hpp"
#include "shell/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace view {

namespace act = vel::act;

// Goes to low first and then to high, so one pass takes twice the given seconds. low may be the
// larger value, which makes the node swell instead of shrink.
vel::ActionPtr pulse(float low, float high, float seconds) {
    return act::repeatForever(
        act::sequence(act::scaleTo(seconds, low), act::scaleTo(seconds, high)));
}

// The four turns add up to zero, so the node does not drift. With 10 degrees it stands at -10, 0,
// 10 and 0 after each half second.
vel::ActionPtr wobble(float degrees) {
    return act::repeatForever(
        act::sequence(act::rotateBy(0.5f, -degrees), act::rotateBy(0.5f, degrees),
                      act::rotateBy(0.5f, degrees), act::rotateBy(0.5f, -degrees)));
}

vel::ActionPtr comeIn(const Entry& how, vel::Vec2 to) {
    vel::ActionPtr move = act::moveTo(how.seconds, to);
    switch (how.ease) {
        case Entry::Ease::ElasticInOut:
            move = act::easeElasticInOut(std::move(move), how.period);
            break;
        case Entry::Ease::BackInOut:
            move = act::easeBackInOut(std::move(move));
            break;
        case Entry::Ease::BackOut:
            move = act::easeBackOut(std::move(move));
            break;
        case Entry::Ease::None:
            break;
    }
    if (!how.sound) return move;
    // Spawned beside the move, so the sound does not hold it up.
    return act::spawn(fx::playStep(how.sound), std::move(move));
}

vel::ActionPtr elasticEntry(vel::Vec2 to, float seconds, float period) {
    return comeIn({.ease = Entry::Ease::ElasticInOut, .seconds = seconds, .period = period}, to);
}

vel::ActionPtr leave(const Leave& how, vel::Vec2 to, std::function<void()> then) {
    std::vector<vel::ActionPtr> steps;
    if (how.delay > 0.0f) steps.push_back(act::delay(how.delay));
    if (how.sound) steps.push_back(fx::playStep(how.sound));
    vel::ActionPtr move = act::moveTo(how.seconds, to);
    steps.push_back(how.eased ? act::easeBackIn(std::move(move)) : std::move(move));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

// The scales are absolute and end at 1, so this suits sprites whose resting scale is 1.
vel::ActionPtr squash(float each) {
    return act::sequence(act::scaleTo(each, 1.05f, 0.98f), act::scaleTo(each, 0.98f, 1.05f),
                         act::scaleTo(each, 1.0f, 1.0f));
}

// Shows the copy 100 above where it stands, lets it hop and turn once, then drops it on home.
// landed runs after 0.3 + 0.3 = 0.6 seconds.
vel::ActionPtr copyJump(vel::Vec2 home, std::function<void()> landed) {
    std::vector<vel::ActionPtr> steps;
    steps.push_back(act::show());
    steps.push_back(act::moveBy(0.0f, {0.0f, 100.0f}));
    steps.push_back(act::spawn(act::jumpBy(0.3f, {0, 0}, 50.0f, 1), act::rotateBy(0.3f, 360.0f)));
    steps.push_back(act::moveTo(0.3f, home));
    if (landed) steps.push_back(act::call(std::move(landed)));
    return act::sequence(std::move(steps));
}

void addFallingFamily(const layout::NodeFamily& family, const char* sound) {
    layout::addFamily(family);
    const vel::Vec2 lift{0.0f, 1000.0f * layout::winScaleY()};
    for (std::size_t i = 0; i < family.into.size() && i < family.at.size(); ++i) {
        vel::Sprite* item = family.into[i];
        // Read after addFamily has placed the item, and before the lift moves it away.
        const vel::Vec2 home = item->getPosition();
        item->setPosition(home + lift);
        std::vector<vel::ActionPtr> steps;
        // Staggers the falls: the first item starts after 0.1 seconds, the third after 0.3 and
        // arrives at 0.6.
        steps.push_back(act::delay(0.1f * static_cast<float>(i + 1)));
        if (sound) steps.push_back(fx::playStep(sound));
        steps.push_back(act::moveTo(0.3f, home));
        item->runAction(act::sequence(std::move(steps)));
    }
}

}  // namespace view
