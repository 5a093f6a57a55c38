/*
 * Turns short play commands into calls on one shared driver, which the fixture registers before a
 * test and clears after it. Touches alone run no frame; the composed gestures step the clock
 * between them so that the game sees each stage. The box helpers measure nodes in world points,
 * and the rest read the audio state or reopen the store.
 */
#include "LevelPlay.hpp"

#include <algorithm>

#include "vel/Node.hpp"
#include "vel/Store.hpp"

namespace vel::testing::play {

namespace {

// Not owned. It must be set before a helper touches or steps, since playDriver() dereferences it
// unchecked.
Driver* current = nullptr;

}  // namespace

void setPlayDriver(Driver* driver) {
    current = driver;
}

Driver& playDriver() {
    return *current;
}

void frames(int n) {
    playDriver().step(n);
}

void seconds(double s) {
    playDriver().advance(s);
}

void down(Vec2 p, int id) {
    playDriver().touchDown(p, id);
}

void move(Vec2 p, int id) {
    playDriver().touchMove(p, id);
}

void up(Vec2 p, int id) {
    playDriver().touchUp(p, id);
}

void tap(Vec2 p, int id) {
    down(p, id);
    frames(1);
    up(p, id);
    frames(1);
}

void drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) moveStep(from, to, i, steps);
    up(to);
    frames(1);
}

void moveStep(Vec2 from, Vec2 to, int i, int steps) {
    // Computed from the end points rather than added up, so no error builds up: from x 100 to 180
    // in 8 steps, move 2 is at 120.
    move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    frames(1);
}

Vec2 toWorld(const Node* space, Vec2 local) {
    return space->convertToWorldSpace(local);
}

Rect worldBox(const Node* node) {
    const Rect b = node->getBoundingBox();
    const Vec2 lo = node->getParent()->convertToWorldSpace(b.origin);
    const Vec2 hi =
        node->getParent()->convertToWorldSpace(b.origin + Vec2{b.size.width, b.size.height});
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

Rect boxKeptOver(const Node* node, int n) {
    Rect kept = worldBox(node);
    for (int i = 0; i < n; ++i) {
        frames(1);
        const Rect b = worldBox(node);
        const float x0 = std::max(kept.minX(), b.minX());
        const float y0 = std::max(kept.minY(), b.minY());
        const float x1 = std::min(kept.maxX(), b.maxX());
        const float y1 = std::min(kept.maxY(), b.maxY());
        // Once the boxes no longer overlap, the size stays at zero instead of turning negative.
        kept = {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
    }
    return kept;
}

int playCount(const std::string& file) {
    const std::vector<std::string> played = playDriver().playedEffects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
}

bool effectPlaying(const std::string& file) {
    const std::vector<std::string> playing = Audio::instance().playingEffects();
    return std::find(playing.begin(), playing.end(), file) != playing.end();
}

void reopenStore() {
    Store& store = Store::instance();
    // The path is taken before closing, as the same file has to be opened again.
    const std::string path = store.path();
    store.close();
    store.open(path);
}

}  // namespace vel::testing::play
