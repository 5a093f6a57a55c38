// Upright scaling of a picture, for the renderer's scaled quads: the rows of the quad's box, made
// one at a time, exactly as pixman's bilinear filter makes them for a scale transform with the
// picture's edges padded outwards. pixman's bilinear paths all give each channel
// floor(sum of texel * x weight * y weight / 2^14), with 7-bit weights from its fixed-point
// sample positions; so does this, at about a third of the cost, and a row can be blended while
// it is still in the cache instead of after the whole box.
//
// The sum is exact in either order. Mostly the two picture rows of a box row are mixed first,
// then the columns. A small picture at one or half a texel a pixel (a brush stamped along a
// stroke at every fraction of a pixel, as it is or doubled) is summed the other way: its rows'
// texel pairs times each x weight are kept from box to box, so a box row only mixes two rows of
// sums.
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
    // The picture rows box row `row` mixes, and the lower one's weight.
    struct PictureRows {
        int upper, lower, weight;
    };
    PictureRows pictureRows(int row) const;
    bool sameRows(int a, int b) const;  // whether picture rows a and b hold the same texels
    void rowFromSums(const PictureRows& rows, std::uint32_t* out);
    void greyRowFromSums(int upper, std::uint32_t wu, std::uint32_t wl, std::uint32_t* out);

    // A small picture as last seen, and its column sums. The sums for x weight w (made when
    // first asked for): for row y and entry j of the padded row (texel j - 1; entries 0 and sw
    // the end texels alone), the pair of entries j and j + 1 times 128 - w and w, 16 bits a
    // channel, each channel taking turns with row y + 1's (the last row's own again), as two
    // box rows are mixed.
    struct ColumnSums {
        std::vector<std::uint32_t> texels;
        int sw = 0, sh = 0;
        std::vector<std::int32_t> sameRun;  // per row: the first of the like rows it is among
        std::vector<std::uint64_t> byWeight[128];
        bool made[128] = {};
        // A grey picture (each texel's four channels alike: white or grey brushes, masks) is
        // summed in one channel, 16 bits, the upper row's in the low half; its sums for weights
        // w and w + 64 (w below 64) take turns entry by entry, as half a texel a pixel reads
        // them.
        bool grey = false;
        std::vector<std::uint32_t> greyByWeight[64];
        bool madeGrey[64] = {};
        // While making a weight's sums: each row's alone.
        std::vector<std::uint64_t> rowSums;
        std::vector<std::uint16_t> greyRowSums;

        // Takes the picture at `src` (copied unless the same texels are held).
        void see(const std::uint32_t* src, int stride, int width, int height);
        const std::uint64_t* weighted(int w);
        const std::uint32_t* weightedGrey(int w);
    };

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
    // The last row made: where, and whether it came from like rows (its upper one `lastRow_`).
    std::uint32_t* lastOut_ = nullptr;
    int lastRow_ = 0;
    bool lastFlat_ = false;

    // From column sums: at one texel a pixel (1 phase) or half a texel (2 phases), else 0.
    // Column k samples at x_ + k << stepShift_. The columns [runFrom_, runTo_) lie over the
    // padded picture, the others beyond its ends (an end texel alone); run column
    // runFrom_ + p + phases_ * i reads entry runAt_[p] + i of the sums for its phase's weight.
    int phases_ = 0;
    std::int64_t x_ = 0;
    int stepShift_ = 16;
    int runFrom_ = 0, runTo_ = 0;
    int runAt_[2] = {};
    const std::uint64_t* phaseSums_[2] = {};
    // For a grey picture: the sums and, in each of their rows, where the run starts.
    const std::uint32_t* greySums_ = nullptr;
    int greyFrom_ = 0;
    ColumnSums sums_;
    // The first column sampling at `position` or beyond (width_ if none).
    int firstColumnAt(std::int64_t position) const;
};

}  // namespace vel
