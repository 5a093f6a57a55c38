/*
 * Paints or wipes a picture by stamping brush sprites into a render texture. Seeding and strokes
 * both go through drawing, which brackets the visits with begin and end and then runs the
 * renderer. Call create first, then startStroke to set the point that strokeTo measures from;
 * strokeTo then leaves its own point for the next call. Checkpoints works apart from the canvas:
 * it holds sprites whose opacity records whether they were touched, and tests them against a
 * rectangle.
 */
#include "common/EraseCanvas.hpp"

#include <cmath>

#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Renderer.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace common {

namespace {

constexpr const char* kTag = "common";

}  // namespace

// The drawing runs while the scene's vertical scale is 1, and the stored banner scale is put back
// afterwards. A stored 0.9 gives 0.9 again; 0, 1 or more leaves the scene at 1. With no running
// scene the drawing still runs.
void atFullHeight(const std::function<void()>& draw) {
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    if (scene) scene->setScaleY(1.0f);
    if (draw) draw();
    if (!scene) return;
    // A key never written reads 0: that is no banner, not a scene squeezed to nothing.
    const float banner = vel::Store::instance().getFloat("AdScale");
    if (banner > 0.0f && banner < 1.0f) scene->setScaleY(banner);
}

EraseCanvas::~EraseCanvas() {
    if (canvas_) canvas_->release();
}

bool EraseCanvas::create(vel::Node* parent, const EraseCanvasSpec& spec) {
    if (canvas_) {
        canvas_->release();
        canvas_ = nullptr;
    }
    spec_ = spec;
    // Only this local copy falls back to the window size; spec_ keeps what the caller asked for.
    // The negated tests send NaN to the fallback too.
    vel::Size size = spec.size;
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) {
        size = vel::Director::instance().getWinSize();
    }
    vel::RenderTexture* canvas = vel::RenderTexture::create(
        static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
    if (!canvas) {
        vel::logLine(vel::LogLevel::Error, kTag, "erase canvas: the render texture was not made");
        return false;
    }
    // This object holds its own reference, which the destructor or the next create gives back.
    canvas->retain();
    canvas_ = canvas;
    canvas_->setPosition(spec.at);
    setUniformScale(canvas_, spec.scale);
    parent->addChild(canvas_, spec.z);
    return true;
}

void EraseCanvas::drawing(const std::function<void()>& draw) {
    if (!canvas_) return;
    auto pass = [this, &draw] {
        canvas_->begin();
        if (draw) draw();
        canvas_->end();
    };
    if (spec_.fullHeight) {
        atFullHeight(pass);
    } else {
        pass();
    }
    vel::Renderer::instance().render();
}

void EraseCanvas::seed(const std::function<void()>& draw) {
    drawing(draw);
}

void EraseCanvas::seedNodes(std::span<vel::Node* const> nodes) {
    drawing([nodes] {
        for (vel::Node* n : nodes) {
            if (n) n->visit();
        }
    });
}

void EraseCanvas::startStroke(vel::Vec2 p) {
    previous_ = p;
}

// Spaces stamps along the move, starting at the end chosen by brush.from and never reaching the
// other end. For a move from x 0 to 10 with spacing 4, steps is 2.5: WholeSteps gives stamps at 0
// and 4, the other count rounds up and adds 8. Starting from the current point gives 10, 6 and 2
// instead. A move no longer than minMove, or a spacing that is not positive, gives none.
std::vector<vel::Vec2> stampPoints(vel::Vec2 previous, vel::Vec2 current, const BrushSpec& brush) {
    std::vector<vel::Vec2> points;
    const float d = previous.distance(current);
    if (!(d > brush.minMove) || !(brush.spacing > 0.0f)) return points;
    const float steps = d / brush.spacing;
    const auto whole = static_cast<long>(steps);
    const long n = brush.count == StampCount::WholeSteps
                       ? whole
                       : (static_cast<float>(whole) < steps ? whole + 1 : whole);
    const vel::Vec2 from = brush.from == StampFrom::Previous ? previous : current;
    const vel::Vec2 to = brush.from == StampFrom::Previous ? current : previous;
    points.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * brush.spacing / d;
        points.push_back(from + (to - from) * t);
    }
    return points;
}

// Goes through world space to reach the sprite's own space. With no space given, p is taken as a
// canvas point already.
vel::Vec2 EraseCanvas::canvasPoint(vel::Vec2 p, const vel::Node* space) const {
    // The canvas's sprite has its lower-left corner at the canvas's origin.
    if (!space || !canvas_ || !canvas_->getSprite()) return p;
    return canvas_->getSprite()->convertToNodeSpace(space->convertToWorldSpace(p));
}

int EraseCanvas::strokeTo(vel::Vec2 p, const BrushSpec& brush) {
    return strokeTo(p, brush, nullptr);
}

int EraseCanvas::strokeTo(vel::Vec2 p, const BrushSpec& brush, const vel::Node* space) {
    std::vector<vel::Vec2> points = stampPoints(previous_, p, brush);
    // Moves on even when nothing is stamped, so short moves do not add up towards minMove.
    previous_ = p;
    if (!canvas_ || points.empty()) return 0;
    // Converted only after spacing, so minMove and spacing are measured in the caller's space,
    // while brush.offset is added in canvas units.
    for (vel::Vec2& at : points) at = canvasPoint(at, space);
    int drawn = 0;
    drawing([&] {
        // One brush sprite stands in for each stamp in turn: it is drawn once per point and
        // never enters the node tree.
        vel::Sprite* stamp = vel::Sprite::create(brush.picture);
        if (!stamp) return;
        stamp->setBlendFunc(brush.blend);
        stamp->setColor(brush.colour);
        setScale(stamp, brush.scale);
        for (const vel::Vec2 at : points) {
            stamp->setPosition(at + brush.offset);
            stamp->visit();
            ++drawn;
        }
    });
    return drawn;
}

void EraseCanvas::clear() {
    if (canvas_) canvas_->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

// ---- checkpoints --------------------------------------------------------------------------

void Checkpoints::create(vel::Node* parent, const char* picture, Scale2 scale, int z,
                         std::span<const vel::Vec2> points, int doneCount, Marks marks) {
    sprites_.clear();
    marks_ = marks;
    doneCount_ = doneCount;
    touched_ = 0;
    for (const vel::Vec2 p : points) {
        vel::Sprite* s = vel::Sprite::create(picture);
        setScale(s, scale);
        s->setPosition(p);
        s->setOpacity(marks.untouched);
        parent->addChild(s, z);
        sprites_.push_back(s);
    }
}

// The sprites keep the opacity they came with. One that differs from marks.untouched cannot be
// touched until untouchAll resets it.
void Checkpoints::adopt(std::span<vel::Sprite* const> sprites, int doneCount, Marks marks) {
    sprites_.assign(sprites.begin(), sprites.end());
    marks_ = marks;
    doneCount_ = doneCount;
    touched_ = 0;
}

void Checkpoints::placeAt(std::span<const vel::Vec2> points) {
    for (std::size_t k = 0; k < sprites_.size() && k < points.size(); ++k) {
        sprites_[k]->setPosition(points[k]);
    }
}

void Checkpoints::forget() {
    sprites_.clear();
}

// Opacity is the state: a sprite counts as untouched only while it equals marks_.untouched, so
// changing it elsewhere changes what can be touched. k is zero-based here and not range-checked.
bool Checkpoints::touchAt(std::size_t k, const vel::Rect& hit) {
    vel::Sprite* s = sprites_[k];
    if (s->getOpacity() != marks_.untouched) return false;
    if (!s->getBoundingBox().intersectsRect(hit)) return false;
    s->setOpacity(marks_.touched);
    if (marks_.parkTouched) park(s);
    ++touched_;
    return true;
}

// Returns the one-based number of the touched sprite, which leaves 0 free to mean none.
int Checkpoints::touchFirst(const vel::Rect& hit) {
    for (std::size_t k = 0; k < sprites_.size(); ++k) {
        if (touchAt(k, hit)) return static_cast<int>(k) + 1;
    }
    return 0;
}

// Returns how many were touched by this call. The size is read again on each round, so a handler
// that calls forget ends the loop.
int Checkpoints::touchEvery(const vel::Rect& hit, const std::function<void(int k)>& onTouch) {
    int n = 0;
    for (std::size_t k = 0; k < sprites_.size(); ++k) {
        if (!touchAt(k, hit)) continue;
        ++n;
        if (onTouch) onTouch(static_cast<int>(k) + 1);
    }
    return n;
}

// Looks at position only, so sprites already touched count as well.
bool Checkpoints::anyMeets(const vel::Rect& hit) const {
    for (const vel::Sprite* s : sprites_) {
        if (s->getBoundingBox().intersectsRect(hit)) return true;
    }
    return false;
}

// Sprites parked by a touch stay at the parking point until placeAt moves them.
void Checkpoints::untouchAll() {
    for (vel::Sprite* s : sprites_) s->setOpacity(marks_.untouched);
}

}  // namespace common
