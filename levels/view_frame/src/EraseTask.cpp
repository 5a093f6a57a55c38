/*
 * Pairs an erase canvas with checkpoints that record how far the wiping has come. setup stores the
 * spec that the later calls read, so it comes first. Strokes go to the canvas, while touch
 * separately tests a hit box against the checkpoints.
 */
#include "view_frame/EraseTask.hpp"

#include "common/Layout.hpp"
#include "vel/Node.hpp"
#include "vel/Sprite.hpp"

namespace view {

void EraseTask::setup(const EraseTaskSpec& spec) {
    spec_ = spec;
    seeded_ = false;
}

void EraseTask::addCheckpoints(vel::Node* parent) {
    const EraseTaskSpec& spec = spec_;
    std::vector<vel::Vec2> at;
    at.reserve(spec.points.size());
    for (const vel::Vec2 p : spec.points) at.push_back(common::designPoint(p));
    checkpoints.create(parent, spec.checkpointPicture, spec.checkpointScale, spec.checkpointZ, at,
                       spec.doneCount, spec.marks);
    for (int k = 1; k <= checkpoints.size(); ++k) checkpoints.at(k)->setVisible(false);
}

void EraseTask::useCheckpoints(std::span<vel::Sprite* const> sprites) {
    checkpoints.adopt(sprites, spec_.doneCount, spec_.marks);
}

bool EraseTask::createCanvas(vel::Node* parent) {
    common::EraseCanvasSpec c = spec_.canvas;
    c.at = common::designPoint(c.at);
    return canvas.create(parent, c);
}

// Seeds the canvas once per setup; a repeated call returns false and leaves the nodes alone.
// Hiding comes after seeding, and null entries are skipped there.
bool EraseTask::seedOnce(std::span<vel::Node* const> seeds, bool hideSeeds) {
    if (seeded_) return false;
    seeded_ = true;
    canvas.seedNodes(seeds);
    if (!hideSeeds) return true;
    for (vel::Node* n : seeds) {
        if (n) n->setVisible(false);
    }
    return true;
}

void EraseTask::startStroke(vel::Vec2 p) {
    canvas.startStroke(p);
}

int EraseTask::strokeTo(vel::Vec2 p, const vel::Node* space) {
    return canvas.strokeTo(p, spec_.brush, space);
}

int EraseTask::touch(const vel::Rect& hit) {
    if (spec_.perMove == PerMove::All) return checkpoints.touchEvery(hit);
    // The result of touchFirst is reduced to 1 or 0, so one move adds at most one checkpoint in
    // this mode.
    return checkpoints.touchFirst(hit) > 0 ? 1 : 0;
}

}  // namespace view
