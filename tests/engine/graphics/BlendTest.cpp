// The renderer's hand blending against pixman's composites, pixel for pixel: normal blending and
// erasing of random premultiplied rows of every length up to a few AVX2 steps, at full opacity
// and below it (pixman's solid mask), and boxes of rows whose opaque runs are copied or cleared;
// and how a row's span and opaque run are measured.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Blend.hpp"
#include "RandomPixels.hpp"

namespace veltest {
namespace {

std::vector<std::uint32_t> byPixman(pixman_op_t op, std::vector<std::uint32_t> src,
                                    std::vector<std::uint32_t> dst, std::uint8_t opacity) {
    const int n = static_cast<int>(src.size());
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, 1, src.data(), n * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, 1, dst.data(), n * 4);
    pixman_image_t* mask = nullptr;
    if (opacity < 255) {
        const pixman_color_t m{0, 0, 0, static_cast<std::uint16_t>(opacity * 257)};
        mask = pixman_image_create_solid_fill(&m);
    }
    pixman_image_composite32(op, s, mask, d, 0, 0, 0, 0, 0, 0, n, 1);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(d);
    pixman_image_unref(s);
    return dst;
}

TEST(HandBlending, NormalAndEraseBlendingGivePixmansPixels) {
    if (!vel::blend::available()) GTEST_SKIP() << "no AVX2: pixman blends";
    std::mt19937 random(5);
    for (const std::uint8_t opacity : {255, 200, 128, 1, 0}) {
        for (int n = 1; n <= 40; ++n) {
            for (int round = 0; round < 30; ++round) {
                const std::vector<std::uint32_t> src =
                    randomPremultiplied(static_cast<std::size_t>(n), random);
                const std::vector<std::uint32_t> dst =
                    randomPremultiplied(static_cast<std::size_t>(n), random);
                std::vector<std::uint32_t> over = dst, erased = dst;
                vel::blend::overRow(over.data(), src.data(), n, opacity);
                vel::blend::outReverseRow(erased.data(), src.data(), n, opacity);
                ASSERT_EQ(over, byPixman(PIXMAN_OP_OVER, src, dst, opacity))
                    << n << " pixels at opacity " << int{opacity};
                ASSERT_EQ(erased, byPixman(PIXMAN_OP_OUT_REVERSE, src, dst, opacity))
                    << n << " pixels at opacity " << int{opacity};
            }
        }
    }
}

// Rows of random pixels with an opaque run of random length and place in each, onto targets with
// a clear stretch in each, blended as one box by blendRows() and row by row by pixman, for both
// blends at opacities with and without the run's shortcut.
TEST(HandBlending, BoxesWithOpaqueRunsGivePixmansPixels) {
    std::mt19937 random(11);
    for (const std::uint8_t opacity : {255, 254, 90}) {
        for (const vel::blend::Op op : {vel::blend::Op::Over, vel::blend::Op::Erase}) {
            const pixman_op_t pixmanOp =
                op == vel::blend::Op::Over ? PIXMAN_OP_OVER : PIXMAN_OP_OUT_REVERSE;
            std::vector<std::vector<std::uint32_t>> src, dst, expected;
            std::vector<vel::blend::RowJob> jobs;
            for (int row = 0; row < 200; ++row) {
                const int n = 1 + static_cast<int>(random() % 90);
                src.push_back(randomPremultiplied(static_cast<std::size_t>(n), random));
                const int from = static_cast<int>(random() % static_cast<unsigned>(n));
                const int to =
                    from + static_cast<int>(random() % static_cast<unsigned>(n - from + 1));
                for (int x = from; x < to; ++x) src.back()[x] |= 0xff000000u;
                dst.push_back(randomPremultiplied(static_cast<std::size_t>(n), random));
                // A stretch of the target already clear, as where earlier stamps erased it.
                const int clearFrom = static_cast<int>(random() % static_cast<unsigned>(n));
                const int clearTo =
                    clearFrom +
                    static_cast<int>(random() % static_cast<unsigned>(n - clearFrom + 1));
                for (int x = clearFrom; x < clearTo; ++x) dst.back()[x] = 0;
                expected.push_back(byPixman(pixmanOp, src.back(), dst.back(), opacity));
            }
            // Pointers only once the rows stay where they are.
            for (std::size_t row = 0; row < src.size(); ++row) {
                const auto n = static_cast<int>(src[row].size());
                const vel::blend::RowSpan run = vel::blend::measured(src[row].data(), 0, n);
                jobs.push_back({.dst = dst[row].data(),
                                .src = src[row].data(),
                                .count = n,
                                .solidFrom = run.solidFrom,
                                .solidTo = run.solidTo});
            }
            vel::blend::blendRows(op, jobs.data(), jobs.size(), opacity);
            for (std::size_t row = 0; row < src.size(); ++row)
                ASSERT_EQ(dst[row], expected[row])
                    << "row " << row << " of " << src[row].size() << " pixels, opaque ["
                    << jobs[row].solidFrom << ", " << jobs[row].solidTo << ") at opacity "
                    << int{opacity};
        }
    }
}

TEST(HandBlending, ARowIsMeasuredToItsPixelsAndItsLongestOpaqueRun) {
    constexpr std::uint32_t O = 0xff102030u, H = 0x80102030u, Z = 0;
    struct Case {
        std::vector<std::uint32_t> row;
        int from, to, solidFrom, solidTo;
    };
    const Case cases[] = {
        {.row = {Z, Z, Z}, .from = 3, .to = 3, .solidFrom = 0, .solidTo = 0},
        {.row = {Z, H, O, O, H, Z}, .from = 1, .to = 5, .solidFrom = 2, .solidTo = 4},
        {.row = {O, H, O, O, O, H, O, O}, .from = 0, .to = 8, .solidFrom = 2, .solidTo = 5},
        {.row = {H, Z, H}, .from = 0, .to = 3, .solidFrom = 0, .solidTo = 0},
        {.row = {O, O, O}, .from = 0, .to = 3, .solidFrom = 0, .solidTo = 3},
        // Of two runs as long, the first.
        {.row = {O, O, H, O, O}, .from = 0, .to = 5, .solidFrom = 0, .solidTo = 2},
    };
    for (const Case& c : cases) {
        const vel::blend::RowSpan span =
            vel::blend::measured(c.row.data(), 0, static_cast<int>(c.row.size()));
        EXPECT_EQ(span.from, c.from);
        EXPECT_EQ(span.to, c.to);
        EXPECT_EQ(span.solidFrom, c.solidFrom);
        EXPECT_EQ(span.solidTo, c.solidTo);
    }
}

}  // namespace
}  // namespace veltest
