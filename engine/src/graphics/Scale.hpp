// Upright scaling of a picture, for the renderer's scaled quads: the rows of the quad's box, made
// one at a time, exactly as pixman's bilinear filter makes them for a scale transform with the
// picture's edges padded outwards. pixman's bilinear paths all give each channel
// floor(sum of texel * x weight * y weight / 2^14), with 7-bit weights from its fixed-point
// sample positions; so does this, at about a third of the cost, and a row can be blended while
// it is still in the cache instead of after the whole box.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace vel {

class ScaledRows {
public:
    // The picture `src` (sw x sh, `stride` pixels a row, premultiplied ARGB) seen through
    // pixman's transform `t` (device pixels -> picture pixels), for the device box at (x0, y0),
    // width x height. False (and nothing to make) when `t` is no scale in pixman's fixed point,
    // or the CPU lacks AVX2: pixman must then draw the quad.
    bool init(const std::uint32_t* src, int stride, int sw, int sh, const pixman_transform_t& t,
              int x0, int y0, int width, int height);

    // Row `row` (0 to height - 1) of the box into `out` (width pixels). The last row made must
    // be left as it was until the next is made (it may be copied from, or be `out` again).
    void row(int row, std::uint32_t* out);

private:
    const std::uint32_t* src_ = nullptr;
    int stride_ = 0, sw_ = 0, sh_ = 0, width_ = 0;
    std::int64_t y_ = 0, stepY_ = 0;  // the first row's sample position, and the step
    // Per box column: where its texel pair starts in the mixed row (see row()), and its weights
    // (left | right << 16).
    std::vector<std::int32_t> at_, weights_;
    int lo_ = 0, hi_ = 0;  // the mixed row's entries the columns read, hi_ inclusive
    // The two picture rows of a box row mixed, 16 bits a channel, with the picture's end texels
    // repeated at both ends.
    std::vector<std::uint64_t> mixed_;
    // The last row made: where, and whether it came from like rows (its upper one `lastTop_`).
    std::uint32_t* lastOut_ = nullptr;
    const std::uint32_t* lastTop_ = nullptr;
    bool lastFlat_ = false;
};

}  // namespace vel
