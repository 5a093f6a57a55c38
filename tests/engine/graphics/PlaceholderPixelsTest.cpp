// A placeholder's pixels, made the short ways (alike rows repeated, mirrored ends and rows), are
// exactly those of its picture worked out pixel by pixel, for every size: small ones whose corners
// and border meet, odd ones, and ones the name crosses near the corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Font.hpp"
#include "TextureStore.hpp"
#include "vel/Placeholder.hpp"

namespace veltest {
namespace {

// ---- the picture, written out plainly ------------------------------------------------------

struct Rgb {
    float r, g, b;
};

Rgb fillOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float v = 0.75f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    const Rgb sextants[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb rgb = sextants[std::min(static_cast<int>(hue / 60.0f), 5)];
    return {(rgb.r + m) * 255.0f, (rgb.g + m) * 255.0f, (rgb.b + m) * 255.0f};
}

float coverage(float px, float py, float w, float h, float radius, float inset) {
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    const float r = std::max(0.0f, radius - inset);
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    const float dx = px - cx, dy = py - cy;
    float d = std::sqrt(dx * dx + dy * dy) - r;
    if (px < x0 || px > x1 || py < y0 || py > y1) d = std::max(d, 0.5f);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Straight RGBA of the whole picture: every pixel of the rounded rectangle, then the name.
std::vector<std::uint8_t> expectedPixels(const std::string& name, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb fill = fillOf(name);
    const Rgb border{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f};
    const float radius = std::min({12.0f, fw / 4.0f, fh / 4.0f});
    const float borderWidth = std::clamp(std::min(fw, fh) / 16.0f, 1.0f, 3.0f);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const float outer = coverage(cx, cy, fw, fh, radius, 0.0f);
            const float inner = coverage(cx, cy, fw, fh, radius, borderWidth);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = byte(border.r + (fill.r - border.r) * inner);
            p[1] = byte(border.g + (fill.g - border.g) * inner);
            p[2] = byte(border.b + (fill.b - border.b) * inner);
            p[3] = byte(outer * 255.0f);
        }
    }
    std::string label = name.substr(0, name.size() - 4);  // the names here end in ".png"
    const std::string font = vel::text::resolveFont("");
    const float avail = fw - 2.0f * borderWidth - 4.0f;
    float fontPx = std::clamp(fh / 4.0f, 6.0f, 18.0f);
    vel::text::Bitmap bm;
    if (font.empty() || avail <= 4.0f ||
        !vel::text::render(font, fontPx, label, vel::text::Align::Center, bm))
        return px;
    if (static_cast<float>(bm.width) > avail) {
        fontPx = std::max(6.0f, fontPx * avail / static_cast<float>(bm.width));
        if (!vel::text::render(font, fontPx, label, vel::text::Align::Center, bm)) return px;
    }
    const int ox = (w - bm.width) / 2, oy = (h - bm.height) / 2;
    for (int by = 0; by < bm.height; ++by) {
        const int y = oy + by;
        if (y < 0 || y >= h) continue;
        for (int bx = 0; bx < bm.width; ++bx) {
            const int x = ox + bx;
            if (x < 0 || x >= w) continue;
            const float a = bm.coverage[static_cast<std::size_t>(by) * bm.width + bx] / 255.0f;
            if (a <= 0.0f) continue;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = byte(p[0] + (border.r - p[0]) * a);
            p[1] = byte(p[1] + (border.g - p[1]) * a);
            p[2] = byte(p[2] + (border.b - p[2]) * a);
        }
    }
    return px;
}

// ---- the tests -----------------------------------------------------------------------------

void expectSamePixels(const std::string& name, int w, int h) {
    const std::vector<std::uint8_t> want = expectedPixels(name, w, h);
    std::vector<std::uint8_t> got(want.size(), 0xee);
    ASSERT_TRUE(vel::Placeholders::instance().drawPixels(name, w, h, got.data()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(int{got[i]}, int{want[i]})
            << name << " " << w << "x" << h << ": pixel (" << (i / 4) % w << ", " << (i / 4) / w
            << ") channel " << i % 4;
    }
    // The premultiplied words are the same pixels.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(w) * h, 0xdeadbeefu);
    std::vector<std::uint32_t> wantWords(words.size());
    vel::pix::rgbaToPremultiplied(want.data(), wantWords.data(), wantWords.size());
    ASSERT_TRUE(vel::Placeholders::instance().drawPremultiplied(name, w, h, words.data()));
    ASSERT_EQ(words, wantWords) << name << " " << w << "x" << h;
}

TEST(PlaceholderPixels, EverySmallSizeIsThePictureWorkedOutPixelByPixel) {
    for (int h = 1; h <= 48; ++h) {
        for (int w = 1; w <= 48; ++w) {
            expectSamePixels(w % 3 == 0 ? "ab.png" : "Mainscreen_moregames.png", w, h);
        }
    }
}

TEST(PlaceholderPixels, LargerAndOddSizesAreTooWithTheirNames) {
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"mainscreen_Bg.png", 1024, 768}, {"mv_house.png", 560, 420},
        {"Hs_moreimg2.png", 100, 100},    {"Privacy_Policy.png", 160, 60},
        {"mv_dirt.png", 60, 30},          {"levelscreen_house_2.png", 30, 200},
        {"DDBlack_Part.png", 1400, 400},  {"wide.png", 4096, 3},
        {"tall.png", 7, 999},             {"odd one.png", 333, 77},
        {"r.png", 95, 49},                {"Tool Entry & Exit 1.png", 61, 17},
    };
    for (const auto& c : cases) expectSamePixels(c.name, c.w, c.h);
}

}  // namespace
}  // namespace veltest
