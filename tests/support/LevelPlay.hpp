// Play helpers for the level tests: the clock and a finger as free functions over the driver of
// the running test, so that a level's play code reads as the moves a child makes. The points are
// design points of the window (y up), as the driver takes them.
//
//   vel::testing::play::setPlayDriver(&driver);   // done by vel::testing::LevelTest
//   tap(worldCentre(level->drawer));              // down, a frame, up, a frame
//   seconds(0.5);
#pragma once

#include <string>
#include <vector>

#include "Driver.hpp"
#include "vel/Director.hpp"
#include "vel/Scene.hpp"

namespace vel::testing::play {

// The driver the helpers act on (nullptr between tests). Only one driver exists at a time.
void setPlayDriver(Driver* driver);
Driver& playDriver();

// The clock, in frames of 1/60 s.
void frames(int n);
void seconds(double s);

// One finger (or another one with its own id); no frame is run after these three.
void down(Vec2 p, int id = 0);
void move(Vec2 p, int id = 0);
void up(Vec2 p, int id = 0);
// Down, a frame, up, a frame.
void tap(Vec2 p, int id = 0);
// Down at `from`, `steps` moves along the line to `to` (a frame after each), up at `to`.
void drag(Vec2 from, Vec2 to, int steps = 8);
// Move i of `steps` along the line from `from` to `to`, then a frame.
void moveStep(Vec2 from, Vec2 to, int i, int steps);
// With the finger down at `from`: moves along the line to `to` (a frame after each, `steps` of
// them at the most) while `held()` holds.
template <class F>
void moveWhile(Vec2 from, Vec2 to, int steps, F held) {
    for (int i = 1; i <= steps && held(); ++i) moveStep(from, to, i, steps);
}

// With something held: moves by one point to and fro at `finger` while `going()` holds, a frame
// after each, at most `limit` moves. The number of moves made.
template <class F>
int rubWhile(Vec2 finger, int limit, F going) {
    int n = 0;
    while (n < limit && going()) {
        move(finger + Vec2{static_cast<float>(n % 2), 0.0f});
        frames(1);
        ++n;
    }
    return n;
}

// Steps the clock a frame at a time until `done()` holds, at most `limit` seconds; whether it did.
template <class F>
bool waitFor(F done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

// A point of `space` in world points.
Vec2 toWorld(const Node* space, Vec2 local);
// A node's bounding box in world points (its parents scale and move it, none turns it).
Rect worldBox(const Node* node);
// The part of `node`'s world box that it keeps through the next `n` frames, which run: a pulsing
// arrow's box at the small end of its pulse.
Rect boxKeptOver(const Node* node, int n);

// How often the effect `file` was played since the driver started.
int playCount(const std::string& file);
// Whether the effect `file` is playing now.
bool effectPlaying(const std::string& file);
// Closes the store and opens its file again, as a new launch reads it.
void reopenStore();

// The running scene's first child of class T, or nullptr.
template <class T>
T* runningLayer() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace vel::testing::play
