// The renderer's hand blending against pixman's composites, pixel for pixel: normal blending and
// erasing of random premultiplied rows of every length up to a few AVX2 steps, at full opacity
// and below it (pixman's solid mask).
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

}  // namespace
}  // namespace veltest
