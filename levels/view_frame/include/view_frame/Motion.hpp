// The motions the view levels repeat: a tool's or a dustbin's entry under the level's ease, the
// slide out that ends with a step, the idle pulse, the squash, the copy jump into a bin, and the
// junk falling into the room at creation.
#pragma once

#include <functional>

#include "shell/NodeTable.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace view {

// Forever: a scale to `low` in `seconds`, then back to `high` in `seconds` (absolute scales).
vel::ActionPtr pulse(float low = 0.9f, float high = 1.0f, float seconds = 1.0f);

// Forever: a turn by -d, +d, +d and -d degrees, 0.5 s each (the spider remover's wobble, 10
// degrees each way unless the level says).
vel::ActionPtr wobble(float degrees = 10.0f);

// How a tool or a dustbin comes in to its rest place: a move of `seconds` under the level's ease,
// with `sound` (null: none) played as it starts.
struct Entry {
    enum class Ease : unsigned char {
        ElasticInOut,  // of `period`
        BackInOut,
        BackOut,
        None,  // a plain move
    };
    Ease ease = Ease::ElasticInOut;
    float seconds = 1.0f;
    float period = 0.3f;
    const char* sound = nullptr;
};
vel::ActionPtr comeIn(const Entry& how, vel::Vec2 to);

// A move to `to` in `seconds` under an elastic in-out ease of `period`.
vel::ActionPtr elasticEntry(vel::Vec2 to, float seconds = 1.0f, float period = 0.3f);

// How a used thing leaves: after `delay`, `sound` (null: none) and a move to `to` in `seconds`
// under an ease back-in (or a plain move); then `then` (may be empty). Nothing moves a used thing
// during the delay, so `to` is taken from where it stands when it starts to leave.
struct Leave {
    float delay = 0.5f;
    const char* sound = "Panel Exit.mp3";
    float seconds = 0.5f;
    bool eased = true;
};
vel::ActionPtr leave(const Leave& how, vel::Vec2 to, std::function<void()> then);

// The squash of a picked or filled thing: to (1.05, 0.98), to (0.98, 1.05) and back to 1, each in
// `each` seconds.
vel::ActionPtr squash(float each = 0.12f);

// The copy jump: the bin's hidden copy shows, is lifted 100 at once, hops in place once (height
// 50) while turning 360 degrees in 0.3 s, and moves back to `home` in 0.3 s; then `landed`.
vel::ActionPtr copyJump(vel::Vec2 home, std::function<void()> landed);

// A numbered family that falls into the room at creation, one after another: sprite k is made
// 1000 design points above its place and, 0.1 k s later, falls to it in 0.3 s with `sound` at
// the start of its fall (null: none).
void addFallingFamily(const layout::NodeFamily& family, const char* sound);

}  // namespace view
