// The renderer's own upright scaling against pixman's bilinear filter with padded edges, pixel for
// pixel: random pictures (views into larger ones among them), scales up and down, flipped, at
// any fraction of a pixel, boxes partly beyond the picture; stamps at one and half a texel a
// pixel (summed by columns, the sums kept from box to box); and transforms it must leave to
// pixman.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Blend.hpp"
#include "RandomPixels.hpp"
#include "Scale.hpp"

namespace veltest {
namespace {

pixman_transform_t scale(double sx, double sy, double tx, double ty) {
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(sx);
    t.matrix[0][2] = pixman_double_to_fixed(tx);
    t.matrix[1][1] = pixman_double_to_fixed(sy);
    t.matrix[1][2] = pixman_double_to_fixed(ty);
    return t;
}

// pixman's own result: the box of the device, composited SRC through the transform.
std::vector<std::uint32_t> byPixman(std::uint32_t* src, int stride, int sw, int sh,
                                    const pixman_transform_t& t, int x0, int y0, int bw, int bh) {
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, src, stride * 4);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(bw) * bh, 0xdeadbeefu);
    pixman_image_t* box = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, out.data(), bw * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, box, x0, y0, 0, 0, 0, 0, bw, bh);
    pixman_image_unref(box);
    pixman_image_unref(image);
    return out;
}

// A box made row by row, each row into the same line (as the renderer makes them) and copied out.
std::vector<std::uint32_t> byRows(vel::ScaledRows& rows, int bw, int bh) {
    std::vector<std::uint32_t> got(static_cast<std::size_t>(bw) * bh, 0);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(bw));
    for (int y = 0; y < bh; ++y) {
        rows.row(y, line.data());
        std::copy(line.begin(), line.end(), got.begin() + static_cast<std::ptrdiff_t>(y) * bw);
    }
    return got;
}

// The first pixel that differs from pixman's, described; empty when none does.
std::string firstDifference(const std::vector<std::uint32_t>& got,
                            const std::vector<std::uint32_t>& want, int bw) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %d,%d: %08x, pixman %08x",
                          static_cast<int>(i % bw), static_cast<int>(i / bw), got[i], want[i]);
            return text;
        }
    }
    return {};
}

// A brush as stamps use it: a soft disc, transparent in the corners, its middle rows alike; grey
// (premultiplied white, every channel its alpha) or tinted (each colour channel its own fraction
// of the alpha).
enum class Tint { Grey, Tinted };
std::vector<std::uint32_t> brush(int sw, int sh, int stride, Tint tint = Tint::Tinted) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(stride) * sh, 0);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            // Rows at the middle fifth share one distance, so they hold the same texels.
            const double dy = std::max(std::abs(y + 0.5 - sh / 2.0) - sh / 10.0, 0.0);
            const double d = std::hypot((x + 0.5) / sw - 0.5, dy / sh) * 2.0;
            const auto a = static_cast<std::uint32_t>(std::lround(255.0 * std::max(0.0, 1.0 - d)));
            px[static_cast<std::size_t>(y) * stride + x] =
                tint == Tint::Grey ? a * 0x01010101u
                                   : a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | a / 5;
        }
    }
    return px;
}

TEST(ScaledRows, GiveExactlyPixmansPixelsAtOneAndHalfATexelAPixel) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman draws scaled quads";
    enum class Picture { Brush, GreyBrush, Random, GreyRandom };
    struct Case {
        const char* what;
        Picture picture;
        int sw, sh, stride;
        double sx, sy;          // picture pixels a device pixel
        double firstX, firstY;  // where the box's first pixel samples the picture
        int bw, bh;
    };
    const Case cases[] = {
        {"a stamp at a fraction of a pixel", Picture::Brush, 40, 40, 40, 1, 1, -0.3, -0.7, 41, 41},
        {"a doubled stamp", Picture::Brush, 40, 40, 40, 0.5, 0.5, -0.37, -0.2, 81, 81},
        {"a doubled stamp from an odd column", Picture::Brush, 40, 40, 40, 0.5, 0.5, -0.1, 0.3, 81,
         80},
        {"a stamp in a larger picture", Picture::Brush, 24, 20, 31, 1, 1, -0.6, -0.45, 25, 21},
        {"whole texel positions", Picture::Random, 16, 10, 16, 1, 1, 2.5, 3.5, 10, 6},
        {"whole texels at half steps", Picture::Random, 16, 10, 16, 0.5, 0.5, 2.25, 3.25, 21, 13},
        {"columns beyond both ends", Picture::Random, 12, 6, 12, 1, 1, -5.4, -2.6, 24, 12},
        {"half steps beyond both ends", Picture::Random, 12, 6, 12, 0.5, 0.5, -3.3, -2.2, 40, 20},
        {"a box left of the picture", Picture::Random, 12, 6, 12, 1, 0.5, -30.2, 1.1, 20, 5},
        {"a box right of the picture", Picture::Random, 12, 6, 12, 0.5, 1, 14.6, 0.9, 9, 5},
        {"a picture one texel wide", Picture::Random, 1, 9, 1, 1, 1, -2.3, -1.4, 5, 12},
        {"one texel wide at half steps", Picture::Random, 1, 9, 3, 0.5, 0.5, -1.2, -0.9, 6, 21},
        {"a picture one texel tall", Picture::Random, 9, 1, 9, 1, 0.5, -1.6, -0.3, 12, 4},
        {"a single texel", Picture::Random, 1, 1, 1, 0.5, 1, -0.8, -0.6, 4, 3},
        {"a box of a few pixels", Picture::Brush, 40, 40, 40, 1, 1, 17.2, 18.6, 5, 3},
        {"a few pixels at half steps", Picture::Brush, 40, 40, 40, 0.5, 0.5, 17.4, 18.3, 7, 3},
        {"nine pixels at half steps", Picture::Random, 20, 8, 20, 0.5, 0.5, 3.15, 1.3, 9, 4},
        {"seventeen pixels at half steps", Picture::Random, 20, 8, 20, 0.5, 1, 3.65, 1.3, 17, 4},
        {"other steps across", Picture::Brush, 40, 40, 40, 1.25, 0.5, -0.4, -0.3, 33, 81},
        {"a picture too large to keep sums for", Picture::Random, 80, 40, 80, 1, 1, -0.6, -0.2, 81,
         41},
        {"too large at half steps", Picture::Random, 80, 40, 80, 0.5, 0.5, -0.3, -0.6, 161, 81},
        {"a grey stamp", Picture::GreyBrush, 40, 40, 40, 1, 1, -0.55, -0.15, 41, 41},
        {"a doubled grey stamp", Picture::GreyBrush, 40, 40, 40, 0.5, 0.5, -0.45, -0.7, 81, 81},
        {"a doubled grey stamp from an odd column", Picture::GreyBrush, 40, 40, 44, 0.5, 0.5, -0.05,
         -0.1, 80, 81},
        {"grey at whole texels", Picture::GreyRandom, 16, 10, 16, 0.5, 1, 2.25, 3.5, 21, 6},
        {"a grey stamp at the upper weights", Picture::GreyBrush, 40, 40, 40, 1, 1, -0.2, -0.8, 41,
         41},
        {"grey to the last entry", Picture::GreyRandom, 16, 4, 16, 1, 1, -0.9, -0.6, 17, 5},
        {"grey beyond both ends", Picture::GreyRandom, 12, 6, 12, 1, 1, -5.4, -2.6, 24, 12},
        {"grey half steps beyond both ends", Picture::GreyRandom, 12, 6, 12, 0.5, 0.5, -3.3, -2.2,
         40, 20},
        {"grey one texel wide", Picture::GreyRandom, 1, 9, 2, 0.5, 0.5, -1.2, -0.9, 6, 21},
        {"grey, a few pixels", Picture::GreyBrush, 40, 40, 40, 1, 1, 17.2, 18.6, 5, 3},
        {"grey, a few at half steps", Picture::GreyBrush, 40, 40, 40, 0.5, 0.5, 17.4, 18.3, 7, 3},
        {"grey, nine at half steps", Picture::GreyRandom, 20, 8, 20, 0.5, 0.5, 3.15, 1.3, 9, 4},
        {"grey, fifteen at half steps", Picture::GreyRandom, 20, 8, 20, 0.5, 1, 3.65, 1.3, 15, 4},
        {"grey, seventeen at half steps", Picture::GreyRandom, 20, 8, 20, 0.5, 1, 3.15, 1.3, 17, 4},
        {"grey, too large to keep sums for", Picture::GreyRandom, 80, 40, 80, 0.5, 1, -0.3, -0.6,
         161, 41},
    };
    std::mt19937 random(5);
    vel::ScaledRows rows;
    for (const Case& c : cases) {
        std::vector<std::uint32_t> px;
        if (c.picture == Picture::Brush || c.picture == Picture::GreyBrush) {
            px = brush(c.sw, c.sh, c.stride,
                       c.picture == Picture::GreyBrush ? Tint::Grey : Tint::Tinted);
        } else {
            px = randomPremultiplied(static_cast<std::size_t>(c.stride) * c.sh, random);
            if (c.picture == Picture::GreyRandom) {
                for (std::uint32_t& p : px) p = (p >> 24) * 0x01010101u;
            }
        }
        const int x0 = 7, y0 = 5;
        const pixman_transform_t t =
            scale(c.sx, c.sy, c.firstX - c.sx * (x0 + 0.5), c.firstY - c.sy * (y0 + 0.5));
        const std::vector<std::uint32_t> want =
            byPixman(px.data(), c.stride, c.sw, c.sh, t, x0, y0, c.bw, c.bh);
        ASSERT_TRUE(rows.init(px.data(), c.stride, c.sw, c.sh, t, x0, y0, c.bw, c.bh)) << c.what;
        EXPECT_EQ(firstDifference(byRows(rows, c.bw, c.bh), want, c.bw), "") << c.what;
    }
}

// Stamps along a stroke: one brush at a thousand fractions of a pixel, as it is and doubled,
// from the sums kept from the first stamps on.
TEST(ScaledRows, GiveExactlyPixmansPixelsAlongAStroke) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman draws scaled quads";
    std::mt19937 random(9);
    vel::ScaledRows rows;
    for (int stamp = 0; stamp < 1000; ++stamp) {
        // A grey brush, then a tinted one.
        std::vector<std::uint32_t> px = brush(40, 40, 40, stamp < 500 ? Tint::Grey : Tint::Tinted);
        const double step = stamp % 3 == 0 ? 1.0 : 0.5;
        const int size = step == 1.0 ? 41 : 81;
        const int x0 = static_cast<int>(random() % 300), y0 = static_cast<int>(random() % 300);
        const double fx = std::uniform_real_distribution<double>(-1.0, 0.0)(random);
        const double fy = std::uniform_real_distribution<double>(-1.0, 0.0)(random);
        const pixman_transform_t t =
            scale(step, step, fx - step * (x0 + 0.5), fy - step * (y0 + 0.5));
        const std::vector<std::uint32_t> want =
            byPixman(px.data(), 40, 40, 40, t, x0, y0, size, size);
        ASSERT_TRUE(rows.init(px.data(), 40, 40, 40, t, x0, y0, size, size));
        ASSERT_EQ(firstDifference(byRows(rows, size, size), want, size), "") << "stamp " << stamp;
    }
}

// The sums kept are of the texels last seen: a picture changed in place, or another in its
// place, is summed again.
TEST(ScaledRows, SumAPictureAgainOnceItsTexelsChange) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman draws scaled quads";
    std::vector<std::uint32_t> px = brush(40, 40, 40, Tint::Grey);
    std::vector<std::uint32_t> other = brush(40, 40, 40);
    for (std::uint32_t& p : other) p = p >> 8 << 8;  // no blue
    const pixman_transform_t t = scale(0.5, 0.5, -0.3 - 0.5 * 10.5, -0.6 - 0.5 * 20.5);
    vel::ScaledRows rows;
    auto expectPixmans = [&](std::vector<std::uint32_t>& picture, const char* what) {
        const std::vector<std::uint32_t> want =
            byPixman(picture.data(), 40, 40, 40, t, 10, 20, 81, 81);
        ASSERT_TRUE(rows.init(picture.data(), 40, 40, 40, t, 10, 20, 81, 81));
        EXPECT_EQ(firstDifference(byRows(rows, 81, 81), want, 81), "") << what;
    };
    expectPixmans(px, "first seen (grey)");
    px[20 * 40 + 8] = 0x80808080u;  // one texel, in place, still grey
    expectPixmans(px, "one grey texel changed");
    px[20 * 40 + 7] = 0xff000000u;  // one texel, no longer grey
    expectPixmans(px, "one texel changed");
    std::fill(px.begin() + 40 * 39, px.end(), 0xff204060u);  // the last row
    expectPixmans(px, "the last row changed");
    expectPixmans(other, "another picture");
    expectPixmans(px, "the first again");
}

TEST(ScaledRows, GiveExactlyPixmansBilinearPixels) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman draws scaled quads";
    std::mt19937 random(17);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const double scales[] = {1.0, 0.8, 1.04, 1.25, 0.5, 2.0, 3.7, 0.31, 1.0 / 3.0};
    for (int round = 0; round < 1500; ++round) {
        // A view into a larger picture, so that reads beyond the view would show.
        const int sw = 1 + static_cast<int>(random() % 40),
                  sh = 1 + static_cast<int>(random() % 30);
        const int border = static_cast<int>(random() % 3);
        const int stride = sw + 2 * border;
        std::vector<std::uint32_t> atlas =
            randomPremultiplied(static_cast<std::size_t>(stride) * (sh + 2 * border), random);
        std::uint32_t* view = atlas.data() + border * stride + border;
        double sx = scales[random() % std::size(scales)];
        double sy = round % 3 == 0 ? sx : scales[random() % std::size(scales)];
        if (random() % 4 == 0) sx = -sx;  // flipped
        if (random() % 6 == 0) sy = -sy;
        const int x0 = static_cast<int>(random() % 200), y0 = static_cast<int>(random() % 200);
        // Picture pixels per device pixel, and where the box's first pixel samples, from a little
        // before the picture to a little beyond it.
        const double tx = uniform(-3.0, sw + 3.0) - sx * (x0 + 0.5);
        const double ty = uniform(-3.0, sh + 3.0) - sy * (y0 + 0.5);
        const pixman_transform_t t = scale(sx, sy, tx, ty);
        const int bw = 1 + static_cast<int>(random() % 70),
                  bh = 1 + static_cast<int>(random() % 20);

        const std::vector<std::uint32_t> want = byPixman(view, stride, sw, sh, t, x0, y0, bw, bh);
        vel::ScaledRows rows;
        ASSERT_TRUE(rows.init(view, stride, sw, sh, t, x0, y0, bw, bh));
        std::vector<std::uint32_t> got(static_cast<std::size_t>(bw) * bh, 0);
        for (int y = 0; y < bh; ++y) rows.row(y, got.data() + static_cast<std::size_t>(y) * bw);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], want[i])
                << "round " << round << ": " << sw << "x" << sh << " at scale " << sx << ", " << sy
                << ", pixel " << i % bw << "," << i / bw << " of " << bw << "x" << bh;
        }
    }
}

TEST(ScaledRows, LeaveTurnedAndSkewedTransformsToPixman) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman draws scaled quads";
    std::vector<std::uint32_t> px(16, 0xff102030u);
    vel::ScaledRows rows;
    pixman_transform_t t = scale(0.5, 0.5, 0, 0);
    EXPECT_TRUE(rows.init(px.data(), 4, 4, 4, t, 0, 0, 8, 8));
    t.matrix[0][1] = 1;  // the least skew pixman can hold
    EXPECT_FALSE(rows.init(px.data(), 4, 4, 4, t, 0, 0, 8, 8));
    t = scale(0.5, 0.5, 0, 0);
    t.matrix[1][0] = -1;
    EXPECT_FALSE(rows.init(px.data(), 4, 4, 4, t, 0, 0, 8, 8));
    t = scale(0.5, 0.5, 0, 0);
    t.matrix[2][2] = 2 * pixman_fixed_1;  // projective
    EXPECT_FALSE(rows.init(px.data(), 4, 4, 4, t, 0, 0, 8, 8));
}

}  // namespace
}  // namespace veltest
