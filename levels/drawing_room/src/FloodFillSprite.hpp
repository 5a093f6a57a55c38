// The colouring bucket: a sprite that shows a MutableTexture and pours a colour into the
// 4-connected region of one colour under a touch, with a scan-line fill over a span stack.
//
//     auto* fill = FloodFillSprite::create();
//     fill->initWithImage(image);              // again for each newly chosen picture
//     fill->setPosition(512, 384);
//     fill->fillFromPoint(touchPoint, {244, 73, 163, 255});
//
// Pixels match when their red, green and blue are equal (alpha is ignored). A touch on a pixel
// whose red, green and blue are all 0 (the black outline, a transparent pixel, outside the
// picture) fills nothing. A requested colour whose red, green and blue are all at most 15 is
// poured as (20, 15, 15, 255), so a filled region never becomes outline black. Every fill is
// finished, uploaded once and logged before fillFromPoint returns; it allocates nothing.
//
// Pictures are at most 1024 x 768 (the size of the map of visited pixels the sprite keeps); a
// larger one is refused with a log line. The touch mapping is the one of a picture drawn at
// scale 1 whose lower-left corner is the origin of the space the point is given in, which is
// how the drawing room shows its 1024 x 768 pictures at the frame's centre.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "MutableTexture.hpp"
#include "vel/Sprite.hpp"

namespace vel {
class Image;
}

class FloodFillSprite : public vel::Sprite {
public:
    static constexpr int kMaxWidth = 1024;
    static constexpr int kMaxHeight = 768;
    static_assert(kMaxWidth <= INT16_MAX && kMaxHeight <= INT16_MAX, "spans hold 16-bit places");

    // A run of painted pixels: columns x1 to x2 of row y (row 0 is the picture's top row); and
    // the run it was found from, in the row next to it, whose columns need no second look.
    struct Span {
        std::int16_t x1;
        std::int16_t x2;
        std::int16_t y;
        std::int16_t parentRow;  // kNoRow for the run under the touch
        std::int16_t parentX1;
        std::int16_t parentX2;
    };
    static constexpr std::int16_t kNoRow = -2;
    struct Pixel {
        int column;
        int row;  // 0 is the top row
    };

    // An empty sprite (no picture: it draws and fills nothing) with its visited map.
    static FloodFillSprite* create();
    bool init() override;

    // Takes a picture: a new MutableTexture holding a copy of the image's pixels becomes the
    // sprite's texture, and the span stack is sized for it; earlier fills are gone. May be called
    // again for each new picture (the sprite's place, opacity and actions stay). False, with a log
    // line, for a missing or empty image, one larger than kMaxWidth x kMaxHeight, or when memory
    // runs out; the sprite then has no picture. `flag` has no effect.
    bool initWithImage(vel::Image* image, bool flag = false);

    // Fills the region under `point` with `colour` (see above), then uploads the texture and
    // prints "this -> contentsize widhth= %f , Height = %f" with the content size on standard
    // output; the upload and the line come also when nothing was filled.
    void fillFromPoint(vel::Vec2 point, vel::Color4B colour);
    // The same from the pixel the touch mapping found; a pixel outside the picture fills nothing.
    void fillFromPixel(Pixel pixel, vel::Color4B colour);

    // The picture's pixel under `point`: the point goes into the sprite's node space and is read
    // against the sprite's rectangle (content size times scale about its position), edges
    // included. None outside the rectangle or without a picture.
    std::optional<Pixel> pixelUnder(vel::Vec2 point) const;

    MutableTexture* getMutableTexture() const { return picture_.get(); }
    // Spans the stack holds: one per run of target pixels a picture of this size can have,
    // (width + 1) / 2 per row, so no fill ever needs more.
    std::size_t spanCapacity() const { return spanCapacity_; }

protected:
    FloodFillSprite() = default;
    ~FloodFillSprite() override;

private:
    void dropPicture();
    // Paints the region of `target` through (column, row) with `fill`.
    template <bool kMarkVisited>
    void pour(int column, int row, std::uint32_t target, std::uint32_t fill);
    void logContentSize() const;

    vel::RefPtr<MutableTexture> picture_;
    std::unique_ptr<Span[]> spans_;
    std::size_t spanCapacity_ = 0;
    // One flag per pixel, row by row at the picture's own width: painted by the current fill.
    // Only a fill with the target's own colour needs it (any other paints what no longer
    // matches the target).
    std::unique_ptr<std::uint8_t[]> visited_;
};
