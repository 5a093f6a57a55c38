// An erase task of the view levels: the kit's erase canvas and its checkpoints, configured by
// one table (the canvas, its seed, the brush, the checkpoints and how many a move may take). The
// seed is baked into the canvas once (the first pick of the tool); each move stamps the brush
// along the finger's own path (no finger floor) from the current point back towards the previous
// one, and the hit node's box takes the checkpoints it meets, the first untaken one or all of
// them. Stamps land under the finger (plus the brush's offset) whatever the layer's and the
// scene's scale: the stroke's points are the touch in the level layer's space, carried onto the
// canvas through world space.
//
//   wall.setup(kWallSpec);
//   wall.addCheckpoints(this);               // with the level's objects
//   wall.createCanvas(this);                 // after the frame's indicators
//   at the pick:  wall.seedOnce({wallCrack}); wall.startStroke(finger.raw());
//   each move:    wall.strokeTo(finger.raw(), this); wall.touch(hitNode->getBoundingBox());
#pragma once

#include <span>
#include <vector>

#include "common/EraseCanvas.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace view {

// How many checkpoints one move may take.
enum class PerMove : unsigned char {
    First,  // the first untaken one, in list order, that the hit box meets
    All     // every untaken one that it meets
};

struct EraseTaskSpec {
    common::EraseCanvasSpec canvas{{}, {512.0f, 384.0f}, 2, 1.0f, false};
    common::BrushSpec brush{};
    // The checkpoints: hidden sprites of `picture` at `scale` over the area, at `points` (design
    // points), added at `z`; `doneCount` of them finish the task.
    const char* checkpointPicture = "Dummy.png";
    common::Scale2 checkpointScale{1.0f, 1.0f};
    int checkpointZ = 0;
    std::span<const vel::Vec2> points{};
    int doneCount = 0;
    common::Checkpoints::Marks marks{255, 254, true};
    PerMove perMove = PerMove::First;
};

class EraseTask {
public:
    void setup(const EraseTaskSpec& spec);
    // The checkpoints, added to `parent` (with the level's objects); a task without checkpoints
    // (a brush canvas) adds none.
    void addCheckpoints(vel::Node* parent);
    // Or sprites the level shows as the checkpoints (the spec's picture, scale, z and points are
    // then not used; its count and marks are).
    void useCheckpoints(std::span<vel::Sprite* const> sprites);
    // The canvas, transparent, added to `parent`; false (logged by the canvas) when it cannot be
    // made: the task then erases nothing but still counts.
    bool createCanvas(vel::Node* parent);

    // Bakes `seeds` (each drawn where it stands) into the canvas and hides them (unless
    // `hideSeeds` is false: pictures that stay under the canvas), once: later calls do nothing
    // until `allowSeed`. True when it baked now.
    bool seedOnce(std::span<vel::Node* const> seeds, bool hideSeeds = true);
    bool seeded() const { return seeded_; }
    // The next `seedOnce` bakes again (a second tool that bakes what the first one left).
    void allowSeed() { seeded_ = false; }

    // A stroke starts at `p`, the touch in `space` (nullptr: the canvas's own coordinates).
    void startStroke(vel::Vec2 p);
    // Stamps between the previous point and `p`, both in `space`'s coordinates, carried onto
    // the canvas. The number of stamps.
    int strokeTo(vel::Vec2 p, const vel::Node* space);
    // The brush of the next strokes (a tool with a brush or an offset of its own changes it).
    common::BrushSpec& brush() { return spec_.brush; }
    // The checkpoints the hit box takes in this move (as `perMove` says): how many.
    int touch(const vel::Rect& hit);
    int touched() const { return checkpoints.touched(); }
    bool done() const { return checkpoints.done(); }
    // The canvas cleared to transparent (what is left of the seed goes).
    void clear() { canvas.clear(); }

    common::EraseCanvas canvas;
    common::Checkpoints checkpoints;

private:
    EraseTaskSpec spec_;
    bool seeded_ = false;
};

}  // namespace view
