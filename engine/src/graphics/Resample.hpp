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

// A picture copied with a transparent border around it, as resampleAffine() reads it: every
// sample of a row's span then finds its four texels in memory, zero beyond the picture's edges.
struct PaddedPicture {
    std::vector<std::uint32_t> texels;
    int sw = 0, sh = 0, pad = 0;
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
// gives them; the rest of the row is left as it was.
class TurnedRows {
public:
    TurnedRows(const PaddedPicture& picture, const Affine& deviceToSource, int x0, int y0,
               int width);
    blend::RowSpan row(int row, std::uint32_t* line) const;

private:
    const PaddedPicture& picture_;
    Affine m_;
    int x0_, y0_, width_;
    std::int64_t du_, dv_;  // the steps along a row, 16.16
    double inverseU_, inverseV_;
};

// Fills `out` (box width x box height, premultiplied ARGB) with `picture` seen through
// `deviceToSource`, transparent beyond the picture's edges. The box's top-left device pixel is
// (x0, y0); the picture's border is at least paddingFor(width). Without `spans` every pixel of a
// row is written; with them (height of them), each row's columns that may hold picture pixels
// are written and given, and the rest of the row is left as it was.
void resampleAffine(const PaddedPicture& picture, const Affine& deviceToSource, int x0, int y0,
                    int width, int height, std::uint32_t* out, blend::RowSpan* spans = nullptr);

}  // namespace vel
