// Bilinear resampling of a turned picture, for the renderer's rotated quads. pixman's general
// affine bilinear path costs about 15 ns a pixel; this one walks only the rows' covered spans
// with fixed-point steps, reading a copy of the picture with a transparent border so that no
// sample needs edge tests, and leaves the blending to the caller, at a fraction of that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Blend.hpp"
#include "vel/Math.hpp"

namespace vel {

// Where a picture's pixels that are not transparent lie: the octagon bounded by the least and
// greatest texel column x, row y, x + y and x - y of them. A bilinear sample outside the octagon
// grown by one texel each way (two along the diagonals) mixes only transparent texels, so a row
// of a turned picture need not be resampled or blended there (round pictures leave a fifth of
// their box out).
struct PictureHull {
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    int minSum = 0, maxSum = -1, minDifference = 0, maxDifference = -1;
    bool empty() const { return maxX < minX; }
};

// The hull of a picture (sw x sh, `stride` pixels a row).
PictureHull findHull(const std::uint32_t* src, std::ptrdiff_t stride, int sw, int sh);

// A picture copied with a transparent border around it, as resampleAffine() reads it: every
// sample of a row's span then finds its four texels in memory, zero beyond the picture's edges.
struct PaddedPicture {
    std::vector<std::uint32_t> texels;
    int sw = 0, sh = 0, pad = 0;
    PictureHull hull;
    std::ptrdiff_t pitch() const { return sw + 2 * pad; }
    // Texel (0, 0) of the picture.
    const std::uint32_t* origin() const { return texels.data() + pad * pitch() + pad; }
};

// The border resampleAffine() needs for boxes `width` pixels wide: a sample of a row's span lies
// within a texel of the picture, give or take the drift of the fixed-point steps along the row
// (at most half of 1/65536 of a texel a step).
inline int paddingFor(int width) {
    return 2 + width / 65536;
}

// Copies the picture `src` (sw x sh, `stride` pixels a row) with a border `pad` texels wide.
void padPicture(const std::uint32_t* src, int stride, int sw, int sh, int pad, PaddedPicture& out);

// The rows of a turned picture's box, one at a time: the picture seen through `deviceToSource`
// for the box whose top-left device pixel is (x0, y0), `width` pixels wide (the picture's border
// at least paddingFor(width)). row() writes row `row`'s columns that may hold picture pixels and
// gives them (narrowed to the picture's hull); the rest of the row is left as it was.
class TurnedRows {
public:
    TurnedRows(const PaddedPicture& picture, const Affine& deviceToSource, int x0, int y0,
               int width);
    blend::RowSpan row(int row, std::uint32_t* line) const;

private:
    // Along a row, a sample's u, v, u + v and u - v must each stay within the hull's bounds;
    // where one changes along the row, the columns that keep it there are an interval whose ends
    // move linearly from row to row (worked out once); where it does not, a row is all in or out.
    struct Moving {
        double from, to, perRow;
    };
    struct Still {
        double at, perRow, low, high;
    };
    // row()'s work, built twice: as plain code and for CPUs with AVX2.
    blend::RowSpan rowIn(int row, std::uint32_t* line) const;
    blend::RowSpan rowPlain(int row, std::uint32_t* line) const;
    blend::RowSpan rowAvx2(int row, std::uint32_t* line) const;

    const PaddedPicture& picture_;
    Affine m_;
    int x0_, y0_, width_;
    std::int64_t du_, dv_;  // the steps along a row, 16.16
    double inverseU_, inverseV_;
    Moving moving_[4];
    Still still_[4];
    int movingCount_ = 0, stillCount_ = 0;
};

// Fills `out` (box width x box height, premultiplied ARGB) with `picture` seen through
// `deviceToSource`, transparent beyond the picture's edges. The box's top-left device pixel is
// (x0, y0); the picture's border is at least paddingFor(width). Without `spans` every pixel of a
// row is written; with them (height of them), each row's columns that may hold picture pixels
// are written and given, and the rest of the row is left as it was.
void resampleAffine(const PaddedPicture& picture, const Affine& deviceToSource, int x0, int y0,
                    int width, int height, std::uint32_t* out, blend::RowSpan* spans = nullptr);

}  // namespace vel
