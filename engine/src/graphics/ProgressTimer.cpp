// Progress timers: a sprite drawn as a growing bar or a clockwise radial sweep.
#include "vel/ProgressTimer.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <unordered_map>

#include "RenderImpl.hpp"
#include "TimedAction.hpp"
#include "vel/Sprite.hpp"

namespace vel {

// The radial sweep's masked copy of the picture, kept while nothing it depends on changes.
struct RadialCache {
    pixman_image_t* image = nullptr;
    // Lies outside the 0 to 100 a timer can have, so it matches no real percentage.
    float percentage = -1.0f;
    Vec2 midpoint;
    bool reverse = false;
    Color3B tint;
    // Only compared with the current store's address, never followed, so it may outlive the store.
    const void* store = nullptr;
    std::uint64_t generation = ~0ull;
    // Gives up only the cache's own reference; an image that a recorded command still holds lives
    // on.
    ~RadialCache() {
        if (image) pixman_image_unref(image);
    }
};

namespace {

// One cache per timer, keyed by the timer's address (removed with it).
std::unordered_map<const ProgressTimer*, std::unique_ptr<RadialCache>>& radialCaches() {
    static std::unordered_map<const ProgressTimer*, std::unique_ptr<RadialCache>> caches;
    return caches;
}

// Fills `mask` (a8, w x h) with the sector from 12 o'clock sweeping `fraction` of a turn
// clockwise (counter-clockwise when reversed) about `centre` (pixels, y down).
void drawSector(pixman_image_t* mask, int w, int h, Vec2 centre, float fraction, bool reverse) {
    // Twice the diagonal puts the outer points well outside the picture when the centre is within
    // it, so the straight outer edges of the triangles never cut a corner off. For 30 x 40 pixels
    // the radius is 50 * 2 + 4 = 104.
    const double radius = std::hypot(static_cast<double>(w), static_cast<double>(h)) * 2.0 + 4.0;
    // A full turn takes 128 triangles, a quarter 32; a tiny fraction still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(fraction * 128.0f)));
    const double total = fraction * 2.0 * std::numbers::pi;
    std::vector<pixman_triangle_t> tris;
    tris.reserve(static_cast<std::size_t>(steps));
    auto at = [&](double angle) {
        // Angle 0 is straight up; clockwise on screen is positive x first (y down).
        const double dir = reverse ? -1.0 : 1.0;
        // At a quarter turn the sine is 1 and the cosine 0: the point lies straight right of the
        // centre, or straight left when reversed.
        return pixman_point_fixed_t{
            pixman_double_to_fixed(centre.x + dir * std::sin(angle) * radius),
            pixman_double_to_fixed(centre.y - std::cos(angle) * radius)};
    };
    const pixman_point_fixed_t c{pixman_double_to_fixed(centre.x),
                                 pixman_double_to_fixed(centre.y)};
    for (int i = 0; i < steps; ++i) {
        // One triangle's end angle comes from the same expression as the next one's start, so
        // neighbours share exactly the same edge points.
        const double a0 = total * i / steps, a1 = total * (i + 1) / steps;
        tris.push_back({c, at(a0), at(a1)});
    }
    pixman_add_triangles(mask, 0, 0, static_cast<int>(tris.size()), tris.data());
}

// Moves a timer's percentage in a straight line from a start value to to_. The start is either
// given or read from the timer when the action starts, not when it is created.
class ProgressFromTo final : public TimedAction {
public:
    ProgressFromTo(float seconds, float from, float to, bool fromCurrent)
        : TimedAction(toTicks(seconds)),
          seconds_(seconds),
          from_(from),
          to_(to),
          fromCurrent_(fromCurrent) {}
    std::unique_ptr<Action> clone() const override {
        // Copies the settings only; the clone finds its own timer and start value in start().
        return std::make_unique<ProgressFromTo>(seconds_, from_, to_, fromCurrent_);
    }
    void start(Node* target) override {
        TimedAction::start(target);
        // Null for any other kind of node, for which update() then does nothing. This must come
        // before the next line, which reads the timer's percentage.
        timer_ = dynamic_cast<ProgressTimer*>(target);
        start_ = fromCurrent_ && timer_ ? timer_->getPercentage() : from_;
    }
    void update(float t) override {
        // From 20 to 80 at t = 0.25 this sets 20 + 60 * 0.25 = 35. setPercentage() clamps whatever
        // falls outside 0 to 100.
        if (timer_) timer_->setPercentage(start_ + (to_ - start_) * t);
    }

private:
    float seconds_, from_, to_;
    bool fromCurrent_;
    float start_ = 0.0f;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return finishCreate(new (std::nothrow) ProgressTimer(),
                        [&](ProgressTimer* p) { return p->init(sprite); });
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    sprite_ = sprite;
    // The size is taken over once here; nothing in draw() updates the node's size if the sprite's
    // changes later.
    if (sprite) setContentSize(sprite->getContentSize());
    return true;
}

ProgressTimer::~ProgressTimer() {
    // Needed because a later timer can be given the same address, and would then find this one's
    // cache.
    radialCaches().erase(this);
}

void ProgressTimer::setPercentage(float p) {
    // clamp would let NaN through, so it is caught first. Infinity becomes 0 too, not 100.
    if (!std::isfinite(p)) p = 0.0f;
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

std::string ProgressTimer::pictureName() const {
    return sprite_ ? sprite_->pictureName() : std::string();
}

void ProgressTimer::draw(Renderer& renderer, const Affine& nodeToWorld,
                         std::uint8_t displayedOpacity) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0.0f) return;
    Texture2D* tex = sprite_->getTexture();
    const Rect rect = sprite_->getTextureRect();
    const Size content = sprite_->getContentSize();
    if (content.width <= 0 || content.height <= 0 || rect.isEmpty()) return;
    // Multiplies two opacities in 0 to 255, with 127 added to round to nearest: 200 and 128 give
    // 25727 / 255 = 100, and two full ones stay 255.
    const auto opacity = static_cast<std::uint8_t>(
        (static_cast<unsigned>(displayedOpacity) * sprite_->getOpacity() + 127) / 255);
    const float alpha = percentage_ / 100.0f;
    const int rx = static_cast<int>(std::lround(rect.origin.x));
    const int ry = static_cast<int>(std::lround(rect.origin.y));
    const int rw = static_cast<int>(std::lround(rect.size.width));
    const int rh = static_cast<int>(std::lround(rect.size.height));

    if (type_ == Type::Bar) {
        // Along each axis with a change rate the visible part grows from the midpoint.
        auto span = [alpha](float mid, float rate, float& lo, float& hi) {
            // A rate of 1 shrinks the axis with the percentage, a rate of 0 leaves it whole. At 25
            // percent with rate 1 and midpoint 0.5, size is 0.25, lo is 0.5 * 0.75 = 0.375 and hi
            // is 0.625.
            const float size = 1.0f - std::clamp(rate, 0.0f, 1.0f) * (1.0f - alpha);
            lo = std::clamp(mid, 0.0f, 1.0f) * (1.0f - size);
            hi = lo + size;
        };
        float x0, x1, y0, y1;
        span(midpoint_.x, rate_.x, x0, x1);
        span(midpoint_.y, rate_.y, y0, y1);
        const int px0 = static_cast<int>(std::lround(x0 * rw)),
                  px1 = static_cast<int>(std::lround(x1 * rw));
        // Texture rows run from the top, the bar's y from the bottom.
        const int py0 = static_cast<int>(std::lround((1.0f - y1) * rh));
        // With y from 0 to 0.25 and 100 rows, the cut runs from row 75 to row 100: the bottom
        // quarter of the picture.
        const int py1 = static_cast<int>(std::lround((1.0f - y0) * rh));
        const int sw = px1 - px0, sh = py1 - py0;
        // A part that rounds to no pixels draws nothing. A picture of zero width or height ends
        // here too, before the divisions below.
        if (sw <= 0 || sh <= 0) return;
        const float kx = content.width / static_cast<float>(rw);
        const float ky = content.height / static_cast<float>(rh);
        // Source pixel (u, v) of the cut -> local point.
        const Affine texToLocal{kx, 0, 0, -ky, px0 * kx, content.height - py0 * ky};
        // A bar is just a smaller rectangle of the same texture, so it needs no masked copy, and
        // the tint goes along with the command.
        recordTexture(renderer, tex, nullptr, rx + px0, ry + py0, sw, sh, texToLocal, nodeToWorld,
                      opacity, sprite_->getColor(), sprite_->getBlendFunc());
        return;
    }

    // Radial: the picture masked by the swept sector.
    Texture2D::Store* store = tex->store();
    if (!store || !store->image) return;
    auto& slot = radialCaches()[this];
    if (!slot) slot = std::make_unique<RadialCache>();
    RadialCache& cache = *slot;
    const Color3B tint = sprite_->getColor();
    // The null check comes first because a new cache has no image whose size could be asked.
    // Percentages are compared exactly, so a running sweep makes a new copy whenever its value has
    // changed between draws.
    if (!cache.image || cache.percentage != percentage_ || !(cache.midpoint == midpoint_) ||
        cache.reverse != reverse_ || !(cache.tint == tint) || cache.store != store ||
        cache.generation != store->generation || pixman_image_get_width(cache.image) != rw ||
        pixman_image_get_height(cache.image) != rh) {
        if (cache.image) pixman_image_unref(cache.image);
        // pixman owns (and zeroes) the pixels, so a command still holding the old copy keeps it.
        cache.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, rw, rh, nullptr, 0);
        // Starts out zeroed, that is, fully transparent; the fill or the sector below adds the
        // coverage.
        pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, rw, rh, nullptr, 0);
        // A full turn needs no sector: a solid fill covers every pixel completely, whatever the
        // midpoint.
        if (percentage_ >= 100.0f) {
            const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
            pixman_image_t* solid = pixman_image_create_solid_fill(&white);
            pixman_image_composite32(PIXMAN_OP_SRC, solid, nullptr, mask, 0, 0, 0, 0, 0, 0, rw, rh);
            pixman_image_unref(solid);
        } else {
            // The midpoint's y counts from the bottom and the mask's rows from the top: a midpoint
            // y of 0.25 in 100 rows becomes row 75.
            drawSector(mask, rw, rh, {midpoint_.x * rw, (1.0f - midpoint_.y) * rh}, alpha,
                       reverse_);
        }
        pixman_image_t* src = tint == Color3B::white() ? store->image : store->tinted(tint);
        // The source is read from (rx, ry), the mask and the copy from their own corner, so the
        // copy holds just this sprite's part of the texture.
        pixman_image_composite32(PIXMAN_OP_SRC, src, mask, cache.image, rx, ry, 0, 0, 0, 0, rw, rh);
        pixman_image_unref(mask);
        cache.percentage = percentage_;
        cache.midpoint = midpoint_;
        cache.reverse = reverse_;
        cache.tint = tint;
        cache.store = store;
        cache.generation = store->generation;
    }
    const float kx = content.width / static_cast<float>(rw);
    const float ky = content.height / static_cast<float>(rh);
    // A second reference, for the command recorded next: the cache may drop its own in a later
    // rebuild, or with the timer, while the command still needs the pixels.
    pixman_image_ref(cache.image);
    // The masked copy is already tinted; keep its texture alive with the command.
    recordTexture(renderer, tex, cache.image, 0, 0, rw, rh,
                  Affine{kx, 0, 0, -ky, 0, content.height}, nodeToWorld, opacity, Color3B::white(),
                  sprite_->getBlendFunc());
}

namespace act {
ActionPtr progressTo(float seconds, float percentage) {
    // The 0 is only a placeholder: with the last argument true, start() takes the timer's current
    // percentage instead.
    return std::make_unique<ProgressFromTo>(seconds, 0.0f, percentage, true);
}
ActionPtr progressFromTo(float seconds, float from, float to) {
    // The timer jumps to `from` at the first update, whatever it showed before.
    return std::make_unique<ProgressFromTo>(seconds, from, to, false);
}
}  // namespace act

}  // namespace vel
