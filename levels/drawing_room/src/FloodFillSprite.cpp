// The colouring bucket's scan-line flood fill.
#include "FloodFillSprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "LogTag.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"

namespace {

using drawing_room::kLogTag;

constexpr std::uint8_t kDarkest = 15;
constexpr vel::Color4B kDarkFill{20, 15, 15, 255};

// The colour actually poured: never one that reads as outline black.
std::uint32_t fillWordFor(vel::Color4B c) {
    if (c.r <= kDarkest && c.g <= kDarkest && c.b <= kDarkest) c = kDarkFill;
    return MutableTexture::wordOf(c);
}

}  // namespace

FloodFillSprite::~FloodFillSprite() = default;

FloodFillSprite* FloodFillSprite::create() {
    return vel::finishCreate(new (std::nothrow) FloodFillSprite(),
                             [](FloodFillSprite* s) { return s->init(); });
}

bool FloodFillSprite::init() {
    if (!Sprite::init()) return false;
    visited_.reset(new (std::nothrow)
                       std::uint8_t[static_cast<std::size_t>(kMaxWidth) * kMaxHeight]);
    if (!visited_) {
        vel::logLine(vel::LogLevel::Error, kLogTag, "flood fill: no memory for the visited map");
        return false;
    }
    return true;
}

void FloodFillSprite::dropPicture() {
    picture_.reset();
    spans_.reset();
    spanCapacity_ = 0;
    setTexture(static_cast<vel::Texture2D*>(nullptr));
}

bool FloodFillSprite::initWithImage(vel::Image* image, bool /*flag*/) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        vel::logLine(vel::LogLevel::Warn, kLogTag, "flood fill: no picture to take");
        dropPicture();
        return false;
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    if (w > kMaxWidth || h > kMaxHeight) {
        vel::logf(vel::LogLevel::Warn, kLogTag,
                  "flood fill: a %dx%d picture is larger than %dx%d; refused", w, h, kMaxWidth,
                  kMaxHeight);
        dropPicture();
        return false;
    }
    MutableTexture* texture = MutableTexture::create();
    if (!texture || !texture->initWithImage(image)) {
        vel::logf(vel::LogLevel::Warn, kLogTag, "flood fill: the %dx%d picture was not taken", w,
                  h);
        dropPicture();
        return false;
    }
    // Every span is a whole run of target pixels, and runs in a row are apart by at least one
    // other pixel, so a fill never has more spans than this.
    const std::size_t capacity =
        static_cast<std::size_t>((w + 1) / 2) * static_cast<std::size_t>(h);
    if (capacity != spanCapacity_) {
        spans_.reset(new (std::nothrow) Span[capacity]);
        spanCapacity_ = spans_ ? capacity : 0;
        if (!spans_) {
            vel::logf(vel::LogLevel::Error, kLogTag, "flood fill: no memory for %zu spans",
                      capacity);
            dropPicture();
            return false;
        }
    }
    picture_ = texture;
    setTexture(texture);
    return true;
}

std::optional<FloodFillSprite::Pixel> FloodFillSprite::pixelUnder(vel::Vec2 point) const {
    if (!picture_ || !picture_->hasPixels()) return std::nullopt;
    const vel::Vec2 q = convertToNodeSpace(point);
    const vel::Size size = getContentSize();
    const double sx = getScaleX();
    const double sy = getScaleY();
    const double px = getPositionX();
    const double py = getPositionY();
    // Truncated at each step, as whole points; in doubles so no value can overflow a cast.
    const double hw = std::trunc(std::trunc(size.width * sx) / 2);
    const double hh = std::trunc(std::trunc(size.height * sy) / 2);
    const double left = std::trunc(px - hw);
    const double right = std::trunc(px + hw);
    const double bottom = std::trunc(py - hh);
    const double top = std::trunc(py + hh);
    // An unreachable point (a parent at scale 0) and NaN are outside too.
    if (!(q.x >= left && q.x <= right && q.y >= bottom && q.y <= top)) return std::nullopt;
    if (sx == 0 || sy == 0) return std::nullopt;
    const double column = std::trunc(std::trunc(q.x - left) / sx);
    const double row = std::trunc(std::trunc(top - q.y) / sy);
    // The right and bottom edges belong to the last column and row.
    const int w = picture_->getPixelsWide();
    const int h = picture_->getPixelsHigh();
    return Pixel{static_cast<int>(std::clamp(column, 0.0, static_cast<double>(w - 1))),
                 static_cast<int>(std::clamp(row, 0.0, static_cast<double>(h - 1)))};
}

void FloodFillSprite::fillFromPoint(vel::Vec2 point, vel::Color4B colour) {
    fillFromPixel(pixelUnder(point).value_or(Pixel{-1, -1}), colour);
}

void FloodFillSprite::fillFromPixel(Pixel pixel, vel::Color4B colour) {
    if (picture_ && picture_->hasPixels()) {
        const int w = picture_->getPixelsWide();
        const int h = picture_->getPixelsHigh();
        if (pixel.column >= 0 && pixel.column < w && pixel.row >= 0 && pixel.row < h) {
            const std::uint32_t fill = fillWordFor(colour);
            const std::uint32_t target =
                picture_->pixelWords()[static_cast<std::size_t>(pixel.row) * w + pixel.column] &
                MutableTexture::kRgbMask;
            if (target != 0) {
                // Painted pixels stop matching the target unless the fill has its very colour;
                // only then must painted pixels be told apart by the visited map.
                if ((fill & MutableTexture::kRgbMask) == target)
                    pour<true>(pixel.column, pixel.row, target, fill);
                else
                    pour<false>(pixel.column, pixel.row, target, fill);
            }
        }
        picture_->apply();
    }
    logContentSize();
}

namespace {

// One fill's working state over the picture's words, the visited map and the span stack.
template <bool kMarkVisited>
struct Pour {
    std::uint32_t* px;
    std::uint8_t* visited;
    FloodFillSprite::Span* spans;
    std::size_t capacity;
    std::size_t top = 0;
    bool overflowed = false;
    int w;
    int h;
    std::uint32_t target;
    std::uint32_t fill;

    bool open(std::size_t i) const {
        if ((px[i] & MutableTexture::kRgbMask) != target) return false;
        return !kMarkVisited || visited[i] == 0;
    }
    // Whether the eight pixels from i are all open: two pixels to a 64-bit compare, no branch
    // between them. Long runs are walked this way.
    bool allOpen8(std::size_t i) const {
        std::uint64_t words[4];
        std::memcpy(words, px + i, sizeof words);
        const std::uint64_t mask = std::uint64_t{MutableTexture::kRgbMask} * 0x100000001u;
        const std::uint64_t want = std::uint64_t{target} * 0x100000001u;
        bool all = ((words[0] & mask) == want) & ((words[1] & mask) == want) &
                   ((words[2] & mask) == want) & ((words[3] & mask) == want);
        if constexpr (kMarkVisited) {
            std::uint64_t flags;
            std::memcpy(&flags, visited + i, sizeof flags);
            all &= flags == 0;
        }
        return all;
    }

    void paint(std::size_t i, std::size_t count) {
        std::fill_n(px + i, count, fill);
        if constexpr (kMarkVisited) std::memset(visited + i, 1, count);
    }

    // Paints the run of open pixels through (x, y), whose own pixel is open, pushes it as a span
    // found from `parent` and returns its last column.
    int run(int x, int y, const FloodFillSprite::Span& parent) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        paint(rowStart + x, 1);
        int x1 = x;
        while (x1 > 0 && open(rowStart + x1 - 1)) {
            paint(rowStart + --x1, 1);
            while (x1 >= 8 && allOpen8(rowStart + x1 - 8)) paint(rowStart + (x1 -= 8), 8);
        }
        int x2 = x;
        while (x2 + 1 < w && open(rowStart + x2 + 1)) {
            paint(rowStart + ++x2, 1);
            while (x2 + 8 < w && allOpen8(rowStart + x2 + 1)) {
                paint(rowStart + x2 + 1, 8);
                x2 += 8;
            }
        }
        if (top == capacity) {
            // Cannot happen (the capacity covers every run a picture can have); the run stays
            // painted and the fill stops spreading from it.
            overflowed = true;
        } else {
            spans[top++] = {static_cast<std::int16_t>(x1),
                            static_cast<std::int16_t>(x2),
                            static_cast<std::int16_t>(y),
                            parent.y,
                            parent.x1,
                            parent.x2};
        }
        return x2;
    }

    // Starts a run at every open pixel of row y from column x1 to x2.
    void seed(int x1, int x2, int y, const FloodFillSprite::Span& parent) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int c = x1; c <= x2; ++c) {
            if (open(rowStart + c)) c = run(c, y, parent);
        }
    }

    // Takes spans off the stack until it is empty and seeds the rows above and below each. In
    // the row a span was found from, the columns of that parent run are painted already: only
    // the parts of the span that reach past the parent run's ends are looked at there.
    void spread() {
        while (top > 0) {
            const FloodFillSprite::Span s = spans[--top];
            for (const int y : {s.y - 1, s.y + 1}) {
                if (y < 0 || y >= h) continue;
                if (y == s.parentRow) {
                    seed(s.x1, std::min<int>(s.x2, s.parentX1 - 1), y, s);
                    seed(std::max<int>(s.x1, s.parentX2 + 1), s.x2, y, s);
                } else {
                    seed(s.x1, s.x2, y, s);
                }
            }
        }
    }
};

}  // namespace

template <bool kMarkVisited>
void FloodFillSprite::pour(int column, int row, std::uint32_t target, std::uint32_t fill) {
    const int w = picture_->getPixelsWide();
    const int h = picture_->getPixelsHigh();
    if constexpr (kMarkVisited) {
        std::memset(visited_.get(), 0, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }
    Pour<kMarkVisited> p{.px = picture_->pixelWords(),
                         .visited = visited_.get(),
                         .spans = spans_.get(),
                         .capacity = spanCapacity_,
                         .w = w,
                         .h = h,
                         .target = target,
                         .fill = fill};
    const Span touched{0, 0, kNoRow, kNoRow, 0, 0};
    p.run(column, row, touched);
    p.spread();
    if (p.overflowed) {
        vel::logf(vel::LogLevel::Error, kLogTag, "flood fill: more than %zu spans; fill cut short",
                  spanCapacity_);
    }
}

void FloodFillSprite::logContentSize() const {
    const vel::Size size = getContentSize();
    std::printf("this -> contentsize widhth= %f , Height = %f\n", static_cast<double>(size.width),
                static_cast<double>(size.height));
}
