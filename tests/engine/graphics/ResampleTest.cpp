// The turned-picture resampler narrows each row to the picture's hull (where its pixels that are
// not transparent lie): rows must come out exactly as when the whole picture is walked, for
// pictures with transparent margins of every shape, at any angle and fraction of a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Resample.hpp"

namespace veltest {
namespace {

using vel::Affine;
using vel::PaddedPicture;
using vel::PictureHull;
using vel::TurnedRows;

std::vector<std::uint32_t> picture(int w, int h, const std::function<bool(int, int)>& shown,
                                   std::mt19937& random) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!shown(x, y)) continue;
            const std::uint32_t a = 1 + random() % 255;
            px[static_cast<std::size_t>(y) * w + x] = a << 24 | (random() % (a + 1)) << 16 |
                                                      (random() % (a + 1)) << 8 |
                                                      random() % (a + 1);
        }
    }
    return px;
}

// The hull of the whole picture: every row walked as far as the picture reaches.
PictureHull wholeHull(int w, int h) {
    return {0, w - 1, 0, h - 1, 0, w + h - 2, -(h - 1), w - 1};
}

// Device pixel -> picture texel space for a picture of w x h turned by `degrees` and scaled
// about its centre placed at (cx, cy).
Affine deviceToSource(int w, int h, double degrees, double scale, double cx, double cy) {
    const double r = degrees * M_PI / 180.0, c = std::cos(r) / scale, s = std::sin(r) / scale;
    // u = c (x - cx) + s (y - cy) + w / 2, v = -s (x - cx) + c (y - cy) + h / 2
    return Affine{static_cast<float>(c),
                  static_cast<float>(-s),
                  static_cast<float>(s),
                  static_cast<float>(c),
                  static_cast<float>(-c * cx - s * cy + w / 2.0),
                  static_cast<float>(s * cx - c * cy + h / 2.0)};
}

TEST(TurnedRowsHull, RowsNarrowedToTheHullAreTheRowsOfTheWholePicture) {
    std::mt19937 random(11);
    struct Shape {
        const char* name;
        int w, h;
        std::function<bool(int, int)> shown;
    };
    const Shape shapes[] = {
        {"disc", 40, 30,
         [](int x, int y) { return std::hypot(x - 19.5, (y - 14.5) * 4.0 / 3.0) < 19.0; }},
        {"diagonal band", 33, 33, [](int x, int y) { return std::abs(x - y) < 4; }},
        {"other diagonal", 25, 17, [](int x, int y) { return std::abs(x + y - 20) < 2; }},
        {"one pixel", 9, 9, [](int x, int y) { return x == 6 && y == 2; }},
        {"margins", 30, 20, [](int x, int y) { return x >= 7 && x < 22 && y >= 5 && y < 9; }},
        {"opaque", 12, 7, [](int, int) { return true; }},
        {"empty", 10, 10, [](int, int) { return false; }},
    };
    const double angles[] = {0.0, 45.0, 90.0, 135.0, 180.0, 7.3, 33.0, 61.7, 200.5, 315.0, 359.99};
    int narrowed = 0;
    for (const Shape& shape : shapes) {
        const std::vector<std::uint32_t> px = picture(shape.w, shape.h, shape.shown, random);
        PaddedPicture hulled;
        vel::padPicture(px.data(), shape.w, shape.w, shape.h, vel::paddingFor(200), hulled);
        PaddedPicture whole = hulled;
        whole.hull = wholeHull(shape.w, shape.h);
        for (const double angle : angles) {
            for (const double scale : {1.0, 2.5, 0.7}) {
                const double cx = 100.0 + (random() % 100) / 100.0;
                const double cy = 90.0 + (random() % 100) / 100.0;
                const Affine m = deviceToSource(shape.w, shape.h, angle, scale, cx, cy);
                const TurnedRows narrow(hulled, m, 0, 0, 200), wide(whole, m, 0, 0, 200);
                for (int y = 0; y < 200; ++y) {
                    std::vector<std::uint32_t> a(200, 0u), b(200, 0u);
                    const auto sa = narrow.row(y, a.data());
                    const auto sb = wide.row(y, b.data());
                    ASSERT_EQ(a, b) << shape.name << " at " << angle << " deg, scale " << scale
                                    << ", row " << y;
                    if (sa.from < sa.to) {
                        EXPECT_GE(sa.from, sb.from) << shape.name;
                        EXPECT_LE(sa.to, sb.to) << shape.name;
                    }
                    narrowed += (sb.to - sb.from) - std::max(0, sa.to - sa.from);
                }
            }
        }
    }
    // The narrowing is not vacuous: the margins' columns were left out.
    EXPECT_GT(narrowed, 10000);
}

TEST(TurnedRowsHull, TheHullBoundsThePicturesShownTexels) {
    std::mt19937 random(3);
    const std::vector<std::uint32_t> px = picture(
        20, 10,
        [](int x, int y) {
            return (x == 3 && y == 4) || (x == 15 && y == 8) || (x == 9 && y == 1);
        },
        random);
    const PictureHull h = vel::findHull(px.data(), 20, 20, 10);
    EXPECT_EQ(h.minX, 3);
    EXPECT_EQ(h.maxX, 15);
    EXPECT_EQ(h.minY, 1);
    EXPECT_EQ(h.maxY, 8);
    EXPECT_EQ(h.minSum, 7);
    EXPECT_EQ(h.maxSum, 23);
    EXPECT_EQ(h.minDifference, -1);
    EXPECT_EQ(h.maxDifference, 8);
    const std::vector<std::uint32_t> none(16, 0u);
    EXPECT_TRUE(vel::findHull(none.data(), 4, 4, 4).empty());
}

}  // namespace
}  // namespace veltest
