// Erase canvases: a render texture the size of the window into which a picture of dirt (the seed)
// is captured once, and from which the finger then erases (or onto which it paints) by stamping a
// brush sprite along the path of each move. Invisible checkpoints laid over the area count the
// progress; the task is done when a given number of them were touched.
//
// Canvas space is the space of the seed nodes' parent with the canvas's lower-left corner at its
// origin (the engine's render-texture rule). A stroke's points are canvas coordinates, or points
// of another node's space (a scaled popup, say) that each stamp is carried from into the canvas,
// so that the stamps land where that node shows the point.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Math.hpp"
#include "vel/Sprite.hpp"

namespace vel {
class Node;
class RenderTexture;
}  // namespace vel

namespace common {

// Draws into render textures at the scene's full height: the running scene's vertical scale is 1
// while `draw` runs, and afterwards goes back to the stored banner scale ("AdScale") when a banner
// squeezes the scene (a scale between 0 and 1). With no banner it stays at 1.
void atFullHeight(const std::function<void()>& draw);

// How many stamps a move of length d gets, one `spacing` apart.
enum class StampCount {
    WholeSteps,  // the whole steps in d: a move of 2.5 gives 2 (i = 0, 1)
    Covering     // every step that starts inside d: a move of 2.5 gives 3 (i = 0, 1, 2)
};

// Where the row of stamps starts.
enum class StampFrom {
    Previous,  // at the previous point, towards the current one (which comes with the next move)
    Current    // at the current point, back towards the previous one (which is left out)
};

struct BrushSpec {
    const char* picture = common::asset::kBrushDot;
    Scale2 scale{1.0f, 1.0f};
    vel::BlendFunc blend = vel::BlendFunc::erase();
    vel::Color3B colour{255, 255, 255};  // each stamp's tint (a paint brush's colour)
    vel::Vec2 offset{};    // from the finger's path to each stamp, in canvas coordinates
    float minMove = 2.0f;  // a move of this length or less stamps nothing
    float spacing = 1.0f;  // between two stamps, along the path
    StampCount count = StampCount::WholeSteps;
    StampFrom from = StampFrom::Previous;
};

struct EraseCanvasSpec {
    vel::Size size{};  // in design points; empty: the window's size
    vel::Vec2 at{};    // where the canvas stands in its parent (the window's centre)
    int z = 2;
    float scale = 1.0f;      // times the uniform design scale
    bool fullHeight = true;  // captures and strokes are drawn at the scene's full height
};

class EraseCanvas {
public:
    EraseCanvas() = default;
    ~EraseCanvas();
    EraseCanvas(const EraseCanvas&) = delete;
    EraseCanvas& operator=(const EraseCanvas&) = delete;

    // A transparent RGBA8888 render texture added to `parent`, held by one extra reference
    // besides the node tree. Returns false (with a log line) when it cannot be made; the other
    // calls then do nothing.
    bool create(vel::Node* parent, const EraseCanvasSpec& spec);
    vel::RenderTexture* texture() const { return canvas_; }

    // The capture of the seed: drawing begins without a clear, `draw` visits the nodes to bake
    // (node->visit()), drawing ends and the renderer renders at once.
    void seed(const std::function<void()>& draw);
    // The same with each node's subtree drawn in turn.
    void seedNodes(std::span<vel::Node* const> nodes);

    // A stroke starts where the finger came down: the previous and the current point are both p.
    void startStroke(vel::Vec2 p);
    // Stamps the brush between the previous point and p (when the move is longer than the
    // brush's minimum), in one drawing pass rendered at once; p becomes the previous point
    // either way. Returns the number of stamps drawn.
    int strokeTo(vel::Vec2 p, const BrushSpec& brush);
    // The same with the stroke's points in `space`'s coordinates: the move's length, the
    // minimum and the spacing are measured there, and each stamp point is carried into the
    // canvas (through world space) before the brush's offset is added.
    int strokeTo(vel::Vec2 p, const BrushSpec& brush, const vel::Node* space);
    // Where a point of `space` falls on the canvas, in canvas coordinates (nullptr: the point
    // is already one).
    vel::Vec2 canvasPoint(vel::Vec2 p, const vel::Node* space) const;
    vel::Vec2 previousPoint() const { return previous_; }

    // Clears the canvas to transparent at once.
    void clear();

private:
    void drawing(const std::function<void()>& draw);

    vel::RenderTexture* canvas_ = nullptr;
    EraseCanvasSpec spec_;
    vel::Vec2 previous_;
};

// Where stamps go for a move from `previous` to `current`: the stamp points (before the brush's
// offset), in drawing order.
std::vector<vel::Vec2> stampPoints(vel::Vec2 previous, vel::Vec2 current, const BrushSpec& brush);

// The checkpoints of an erase canvas: invisible sprites over the area, each touched once; at most
// one is touched per move, the first untouched one in list order that the hit box meets.
class Checkpoints {
public:
    struct Marks {
        std::uint8_t untouched = 255;
        std::uint8_t touched = 0;
        bool parkTouched = false;  // a touched checkpoint also goes to the parking point
    };

    // One sprite of `picture` per point, at `scale`, added to `parent` at `z`, untouched.
    // `doneCount` touches finish the task.
    void create(vel::Node* parent, const char* picture, Scale2 scale, int z,
                std::span<const vel::Vec2> points, int doneCount, Marks marks);
    // Sprites the level already shows (water drops, say) as the checkpoints, in list order, as
    // they stand: their opacity is left to the level (a checkpoint counts while it is at the
    // untouched mark).
    void adopt(std::span<vel::Sprite* const> sprites, int doneCount, Marks marks);
    // Moves checkpoint k (1-based) to point k; their marks stay as they are.
    void placeAt(std::span<const vel::Vec2> points);
    // The checkpoints' parent went away: they are forgotten.
    void forget();

    // Touches the first untouched checkpoint whose box meets `hit` (counted, marked); its number
    // (1-based), or 0 when none is.
    int touchFirst(const vel::Rect& hit);
    // Touches every untouched checkpoint whose box meets `hit`, in list order, and returns how
    // many it touched (the canvases that count all a move meets). `onTouch` (may be empty) runs
    // after each one is counted, with its number.
    int touchEvery(const vel::Rect& hit, const std::function<void(int k)>& onTouch = {});
    // Whether `hit` meets any checkpoint's box, touched or not.
    bool anyMeets(const vel::Rect& hit) const;

    int touched() const { return touched_; }
    bool done() const { return !sprites_.empty() && touched_ >= doneCount_; }
    void setTouched(int n) { touched_ = n; }
    // Every checkpoint untouched again (its opacity back to the untouched mark).
    void untouchAll();

    int size() const { return static_cast<int>(sprites_.size()); }
    vel::Sprite* at(int k) const { return sprites_.at(static_cast<std::size_t>(k - 1)); }

private:
    // Checkpoint k (0-based) touched when untouched and met by `hit`.
    bool touchAt(std::size_t k, const vel::Rect& hit);

    std::vector<vel::Sprite*> sprites_;
    Marks marks_;
    int doneCount_ = 0;
    int touched_ = 0;
};

}  // namespace common
