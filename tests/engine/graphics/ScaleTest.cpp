// The renderer's own upright scaling against pixman's bilinear filter with padded edges, pixel for
// pixel: random pictures (views into larger ones among them), scales up and down, flipped, at
// any fraction of a pixel, boxes partly beyond the picture; and transforms it must leave to
// pixman.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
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
