// The conversion of straight RGBA bytes into the renderer's premultiplied words: every pixel the
// same as the rounded x * a / 255 of each channel (opaque and clear runs take their short ways,
// partly clear pixels are multiplied), whatever the runs' lengths and where they start, also in
// place; and the opaque flag it returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "TextureStore.hpp"

namespace veltest {
namespace {

// The premultiplied word of one pixel, written out plainly.
std::uint32_t reference(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    auto mul = [a](std::uint32_t x) {
        return static_cast<std::uint32_t>((static_cast<double>(x) * a + 127.5) / 255.0);
    };
    return (a << 24) | (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
}

// Pixels in runs: opaque, clear (with colour left in them, as pictures have), or any alpha.
std::vector<std::uint8_t> runsOf(std::size_t count, std::mt19937& random) {
    std::vector<std::uint8_t> px(count * 4);
    std::size_t i = 0;
    while (i < count) {
        const int kind = static_cast<int>(random() % 3);
        const std::size_t run = 1 + random() % 19;
        for (std::size_t k = 0; k < run && i < count; ++k, ++i) {
            for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<std::uint8_t>(random());
            px[i * 4 + 3] = kind == 0   ? 255
                            : kind == 1 ? 0
                                        : static_cast<std::uint8_t>(random());
        }
    }
    return px;
}

TEST(PixelConversion, OpaqueClearAndMixedRunsAllGiveTheRoundedProducts) {
    std::mt19937 random(2026);
    for (std::size_t count = 0; count <= 70; ++count) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<std::uint8_t> px = runsOf(count, random);
            std::vector<std::uint32_t> out(count, 0xdeadbeefu);
            const bool opaque = vel::pix::rgbaToPremultiplied(px.data(), out.data(), count);
            bool allOpaque = true;
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(out[i], reference(&px[i * 4])) << count << " pixels, pixel " << i;
                allOpaque = allOpaque && px[i * 4 + 3] == 255;
            }
            EXPECT_EQ(opaque, allOpaque) << count << " pixels";
        }
    }
}

TEST(PixelConversion, WholeOpaqueOrClearPicturesAndTheConversionInPlace) {
    for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{0}, std::uint8_t{128}}) {
        const std::size_t count = 1024 * 3 + 5;
        std::vector<std::uint8_t> px(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            px[i * 4] = static_cast<std::uint8_t>(i);
            px[i * 4 + 1] = static_cast<std::uint8_t>(i * 7);
            px[i * 4 + 2] = static_cast<std::uint8_t>(i * 13);
            px[i * 4 + 3] = alpha;
        }
        std::vector<std::uint32_t> expected(count);
        for (std::size_t i = 0; i < count; ++i) expected[i] = reference(&px[i * 4]);
        // In place: the words written over the bytes they come from.
        std::vector<std::uint32_t> words(count);
        std::memcpy(words.data(), px.data(), px.size());
        const bool opaque = vel::pix::rgbaToPremultiplied(
            reinterpret_cast<const std::uint8_t*>(words.data()), words.data(), count);
        EXPECT_EQ(opaque, alpha == 255);
        EXPECT_EQ(words, expected) << "alpha " << int{alpha};
    }
    std::uint32_t none = 0;
    EXPECT_TRUE(vel::pix::rgbaToPremultiplied(nullptr, &none, 0)) << "no pixel: none is clear";
}

// Opaque words to RGB bytes, and whether they were all opaque: told whichever pixel is not.
TEST(PixelConversion, OpaqueToRgbDropsAlphaAndTellsAPixelThatIsNotOpaque) {
    for (std::size_t count = 0; count <= 40; ++count) {
        std::vector<std::uint32_t> words(count);
        for (std::size_t i = 0; i < count; ++i)
            words[i] = 0xff000000u | static_cast<std::uint32_t>(i * 0x010305u + 0x102030u);
        std::vector<std::uint8_t> rgb(count * 3 + 16, 0xee);
        EXPECT_TRUE(vel::pix::opaqueToRgb(words.data(), rgb.data(), count)) << count;
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(rgb[i * 3], static_cast<std::uint8_t>(words[i] >> 16)) << count << ", " << i;
            ASSERT_EQ(rgb[i * 3 + 1], static_cast<std::uint8_t>(words[i] >> 8));
            ASSERT_EQ(rgb[i * 3 + 2], static_cast<std::uint8_t>(words[i]));
        }
        EXPECT_EQ(rgb[count * 3], 0xee) << "nothing written past the row of " << count;
        for (std::size_t at = 0; at < count; ++at) {
            std::vector<std::uint32_t> one = words;
            one[at] = 0xfe000000u | (one[at] & 0x00fefefeu);  // nearly opaque
            EXPECT_FALSE(vel::pix::opaqueToRgb(one.data(), rgb.data(), count))
                << count << " pixels, pixel " << at;
        }
    }
}

}  // namespace
}  // namespace veltest
