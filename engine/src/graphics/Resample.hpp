// Bilinear resampling of a turned picture, for the renderer's rotated quads. pixman's general
// affine bilinear path costs about 15 ns a pixel; this one walks only the rows' covered spans
// with fixed-point steps and leaves the blending to pixman, at a fraction of that.
#pragma once

#include <cstdint>

#include "Blend.hpp"
#include "vel/Math.hpp"

namespace vel {

// Fills `out` (box width x box height, premultiplied ARGB) with the picture `src` (sw x sh,
// `stride` pixels a row) seen through `deviceToSource`, transparent beyond the picture's edges.
// The box's top-left device pixel is (x0, y0). `spans` (height of them, or nullptr) receives each
// row's columns that may hold picture pixels; the rest of the row is zero.
void resampleAffine(const std::uint32_t* src, int stride, int sw, int sh,
                    const Affine& deviceToSource, int x0, int y0, int width, int height,
                    std::uint32_t* out, blend::RowSpan* spans = nullptr);

}  // namespace vel
