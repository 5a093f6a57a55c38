// A card placeholder's pixels, made the short ways (alike rows repeated, mirrored ends and rows),
// are exactly those of its picture worked out pixel by pixel, for every size: small ones whose
// corners and border meet, odd ones, and ones the name crosses near the corners. The other kinds
// are probed where they must be clear, see-through or solid, drawn alone and over a background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Font.hpp"
#include "GraphicsFixture.hpp"
#include "TextureStore.hpp"
#include "vel/Placeholder.hpp"

namespace veltest {
namespace {

// ---- the picture, written out plainly ------------------------------------------------------

struct Rgb {
    // Fractions of 1 while fillOf() works them out, and 0 to 255 in what it returns; kept as
    // floats so that rounding waits until a byte is written.
    float r, g, b;
};

// Derives a card's colour from its name alone: a 32-bit FNV-1a hash picks hue, saturation and
// value, which are then turned into RGB. The same name always gives the same colour, whatever the
// size.
Rgb fillOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Read as unsigned char so that bytes above 127 are not sign-extended into the hash. The
    // product wraps modulo 2^32, as the hash requires.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = static_cast<float>(h % 360u);
    // Saturation runs from 0.35 to 0.64 and value from 0.75 to 0.94, taken from higher bits of the
    // hash than the start of the hue's, so fills are fairly light and never grey.
    const float s = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float v = 0.75f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    const float c = v * s;
    // The channel between the strongest and the weakest. With hue 90, s 0.5 and v 0.8: c is 0.4, x
    // is 0.2 and m is 0.4; the second sextant gives (x, c, 0), so the result is about (153, 204,
    // 102).
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    const Rgb sextants[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb rgb = sextants[std::min(static_cast<int>(hue / 60.0f), 5)];
    return {(rgb.r + m) * 255.0f, (rgb.g + m) * 255.0f, (rgb.b + m) * 255.0f};
}

// How much of the pixel centred at (px, py) lies in the rounded rectangle drawn `inset` inside the
// w by h picture, from 0 to 1. It measures the distance to the nearest point of the rectangle
// spanned by the corner centres, less the radius, and lets coverage fall over one pixel across the
// edge.
float coverage(float px, float py, float w, float h, float radius, float inset) {
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    // The corner shrinks with the inset so that the inner edge stays parallel to the outer one.
    // When it reaches 0, points within get d = 0 and a coverage of one half, as in a 4 by 4 card
    // with its 1 px border.
    const float r = std::max(0.0f, radius - inset);
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    const float dx = px - cx, dy = py - cy;
    float d = std::sqrt(dx * dx + dy * dy) - r;
    // Points beyond the straight sides get no coverage, even when less than half a pixel out. In a
    // 20 by 20 card the border is 1.25: halfway down, the pixel centred at 1.5 gets 0.75 and the
    // one at 0.5 gets 0.
    if (px < x0 || px > x1 || py < y0 || py > y1) d = std::max(d, 0.5f);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Straight RGBA of the whole picture: every pixel of the rounded rectangle, then the name.
std::vector<std::uint8_t> expectedPixels(const std::string& name, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb fill = fillOf(name);
    const Rgb border{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f};
    // A quarter of the shorter side, at most 12: 12 for a 100 by 100 card, 7.5 for one of 30 by
    // 200.
    const float radius = std::min({12.0f, fw / 4.0f, fh / 4.0f});
    const float borderWidth = std::clamp(std::min(fw, fh) / 16.0f, 1.0f, 3.0f);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    // Rounds halves away from zero. The comparison is byte for byte, so the rounding is part of
    // what is expected.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // Two coverages per pixel: `outer` becomes the alpha, and `inner` mixes border (0)
            // with fill (1). A border of 110 and a fill of 200 at an inner coverage of 0.5 give
            // 155. The colour is straight, so it is not darkened where alpha falls at the corners.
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
    // The width left for the name: inside both borders, less 2 px on either side. A 60 by 30 card
    // has a border of 1.875, which leaves 52.25.
    const float avail = fw - 2.0f * borderWidth - 4.0f;
    float fontPx = std::clamp(fh / 4.0f, 6.0f, 18.0f);
    vel::text::Bitmap bm;
    // With no font or hardly any room the picture stays without a name. At 10 px wide or less the
    // border is 1 and the room at most 4, so such cards are never labelled.
    if (font.empty() || avail <= 4.0f ||
        !vel::text::render(font, fontPx, label, vel::text::Align::Center, bm))
        return px;
    // A name too wide is rendered again at a size scaled to fit, once, and not below 6 px. It may
    // therefore still be wider than the card; the copying below then clips it.
    if (static_cast<float>(bm.width) > avail) {
        fontPx = std::max(6.0f, fontPx * avail / static_cast<float>(bm.width));
        if (!vel::text::render(font, fontPx, label, vel::text::Align::Center, bm)) return px;
    }
    // Centred, and negative when the name is larger than the card: a 41 px name on a 30 px card
    // starts at -5, and its columns outside are skipped.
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
            // The name is blended in the border's colour over bytes already rounded once, and that
            // double rounding belongs to the expected result. Alpha is left alone, so a name
            // crossing a corner does not fill it in.
            p[0] = byte(p[0] + (border.r - p[0]) * a);
            p[1] = byte(p[1] + (border.g - p[1]) * a);
            p[2] = byte(p[2] + (border.b - p[2]) * a);
        }
    }
    return px;
}

// ---- the tests -----------------------------------------------------------------------------

void expectSamePixels(const std::string& name, int w, int h) {
    // Checks both ways of drawing against the plain picture. A failed assertion leaves just this
    // helper, so the calling loop goes on to its next size.
    const std::vector<std::uint8_t> want = expectedPixels(name, w, h);
    // Filled with a marker value, as the words are below, so that a pixel the drawing leaves out
    // is likely to show up as a difference.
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

// The range ends where the proportions stop changing: at 48 the radius reaches its limit (48 / 4 =
// 12) and so does the border (48 / 16 = 3). Widths divisible by 3 take the short name, the others
// one long enough to be shrunk and clipped.
TEST(PlaceholderPixels, EverySmallSizeIsThePictureWorkedOutPixelByPixel) {
    for (int h = 1; h <= 48; ++h) {
        for (int w = 1; w <= 48; ++w) {
            expectSamePixels(w % 3 == 0 ? "ab.png" : "Mainscreen_moregames.png", w, h);
        }
    }
}

// Sizes past those limits, plus extremes: 4096 by 3 is lower than its smallest lettering of 6 px,
// and 7 by 999 has too little room for a name.
TEST(PlaceholderPixels, LargerAndOddSizesAreTooWithTheirNames) {
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"mainscreen_Bg.png", 1024, 768},
        {"mv_house.png", 560, 420},
        {"Hs_moreimg2.png", 100, 100},
        {"Privacy_Policy.png", 160, 60},
        {"mv_dirt.png", 60, 30},
        {"levelscreen_house_2.png", 30, 200},
        {"DDBlack_Part.png", 1400, 400},
        {"wide.png", 4096, 3},
        {"tall.png", 7, 999},
        {"odd one.png", 333, 77},
        {"r.png", 95, 49},
        {"Tool Entry & Exit 1.png", 61, 17},
    };
    for (const auto& c : cases) expectSamePixels(c.name, c.w, c.h);
}

// ---- the other kinds ---------------------------------------------------------------------

using vel::Color4B;
using vel::Placeholders;

// A placeholder's straight pixels, drawn as the tables give its kind.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;

    // Rows run from the top and the index is not checked, so x and y must lie within the picture.
    Color4B at(int x, int y) const {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int alpha(int x, int y) const { return at(x, y).a; }
    // Whether some pixel differs from its mirror image across the middle column: the name is
    // the only part of any kind that is not symmetric so.
    bool lopsided() const {
        // Going to w / 2 compares each pair once; with an odd width the middle column is left out,
        // being its own mirror image.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                if (!(at(x, y) == at(w - 1 - x, y))) return true;
        return false;
    }
};

class PlaceholderKinds : public GraphicsTest {
protected:
    // Takes the size from the placeholder table, so the test must write placeholder-sizes.txt
    // first. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    static Picture draw(const std::string& name) {
        const vel::Size size = Placeholders::instance().sizeFor(name);
        Picture p{static_cast<int>(size.width), static_cast<int>(size.height), {}};
        p.px.assign(static_cast<std::size_t>(p.w) * p.h * 4, 0xee);
        EXPECT_TRUE(Placeholders::instance().drawPixels(name, p.w, p.h, p.px.data())) << name;
        return p;
    }
    // Counts lines that contain the text, not occurrences within a line.
    int countLogs(const std::string& needle) const {
        int n = 0;
        for (const auto& l : logs) n += l.text.find(needle) != std::string::npos;
        return n;
    }
};

// The kinds as spelled in the size table; the tests build both file names and table lines from
// them.
constexpr const char* kKinds[] = {"card", "dimmer", "frame", "ring",
                                  "dirt", "glass",  "brush", "arrow"};

TEST_F(PlaceholderKinds, EveryKindsWordsAreItsPixelsPremultipliedAtEverySize) {
    const int sizes[][2] = {{1, 1},   {2, 3},   {3, 2},   {5, 5},    {7, 16},   {16, 7},
                            {17, 17}, {33, 20}, {64, 64}, {100, 37}, {37, 100}, {301, 203}};
    std::string table;
    // One table line for each kind and size, such as "card_2x3.png 2 3 card".
    for (const char* kind : kKinds)
        for (const auto& s : sizes)
            table += std::string(kind) + "_" + std::to_string(s[0]) + "x" + std::to_string(s[1]) +
                     ".png " + std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + kind +
                     "\n";
    writeText("placeholder-sizes.txt", table);
    for (const char* kind : kKinds) {
        for (const auto& s : sizes) {
            const std::string name = std::string(kind) + "_" + std::to_string(s[0]) + "x" +
                                     std::to_string(s[1]) + ".png";
            const Picture p = draw(name);
            std::vector<std::uint32_t> want(static_cast<std::size_t>(p.w) * p.h);
            // The expected words come from the kind's own straight pixels, so this compares the
            // two drawing ways with each other; what the kinds look like is tested separately
            // below.
            vel::pix::rgbaToPremultiplied(p.px.data(), want.data(), want.size());
            std::vector<std::uint32_t> got(want.size(), 0xdeadbeefu);
            ASSERT_TRUE(Placeholders::instance().drawPremultiplied(name, p.w, p.h, got.data()));
            ASSERT_EQ(got, want) << name;
        }
    }
}

TEST_F(PlaceholderKinds, EachKindIsClearSeeThroughOrSolidWhereItShouldBe) {
    writeText("placeholder-sizes.txt",
              "shade.png 200 100 dimmer\n"
              "outline.png 200 120 frame\n"
              "hoop.png 120 120 ring\n"
              "oval.png 200 100 ring\n"
              "mud.png 200 120 dirt\n"
              "pane.png 200 120 glass\n"
              "stamp.png 64 64 brush\n"
              "pointer.png 120 160 arrow\n");
    {
        const Picture p = draw("shade.png");  // the name is in the top left corner
        // Points well away from the name. 0.55 of 255 is 140.25, and a channel sum of 0 means pure
        // black.
        for (const auto& [x, y] : {std::pair{100, 50}, {199, 99}, {0, 99}, {199, 0}}) {
            EXPECT_NEAR(p.alpha(x, y), 140, 3) << x << "," << y;  // about 0.55
            EXPECT_EQ(p.at(x, y).r + p.at(x, y).g + p.at(x, y).b, 0);
        }
        bool light = false;  // the name, light over the shade
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) light |= p.at(x, y).r > 150 && p.alpha(x, y) > 180;
        EXPECT_TRUE(light);
    }
    {
        const Picture p = draw("outline.png");
        for (const auto& [x, y] : {std::pair{100, 60}, {30, 100}, {170, 30}, {12, 60}})
            EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;  // the middle is clear
        for (const auto& [x, y] : {std::pair{2, 60}, {197, 60}, {100, 2}, {100, 117}})
            EXPECT_EQ(p.alpha(x, y), 255) << x << "," << y;  // the band is solid
        EXPECT_EQ(p.alpha(0, 0), 0);                         // rounded corner
    }
    // The points are given as fractions of the size, so they suit both the circle and the oval.
    // (6, 8) tests the clear area beyond the very corner: in the hoop it is 54 and 52 px from the
    // centre, about 75 in all, against an outer radius of 60.
    for (const char* name : {"hoop.png", "oval.png"}) {
        const Picture p = draw(name);
        const int w = p.w, h = p.h;
        for (const auto& [x, y] : {std::pair{w / 2, h / 2}, {w / 2, 2 * h / 3}, {w / 4, h / 2}})
            EXPECT_EQ(p.alpha(x, y), 0) << name << " hole " << x << "," << y;
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {6, 8}})
            EXPECT_EQ(p.alpha(x, y), 0) << name << " corner " << x << "," << y;
        for (const auto& [x, y] : {std::pair{w / 2, 2}, {w / 2, h - 3}, {2, h / 2}, {w - 3, h / 2}})
            EXPECT_EQ(p.alpha(x, y), 255) << name << " band " << x << "," << y;
    }
    {
        const Picture p = draw("mud.png");
        // Read from a row above the name, whose lettering would disturb both the comparison with
        // the edge and the falling-off check along the same row.
        const int middle = p.alpha(100, 30);  // above the name
        EXPECT_LT(middle, 200);
        EXPECT_GT(middle, p.alpha(190, 30));  // densest in the middle
        for (const auto& [x, y] : {std::pair{0, 60}, {100, 0}, {199, 60}, {100, 119}, {12, 12}})
            EXPECT_GT(p.alpha(x, y), 25) << x << "," << y;  // still there at the edges
        EXPECT_EQ(p.alpha(0, 0), 0);
        // This bound takes in the lettering too: no pixel of the picture becomes solid.
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) ASSERT_LT(p.alpha(x, y), 230) << x << "," << y;
        // Falling off softly: along a row from the middle out the alpha never rises.
        for (int x = 101; x < p.w; ++x) ASSERT_LE(p.alpha(x, 30), p.alpha(x - 1, 30)) << x;
    }
    {
        const Picture p = draw("pane.png");
        // 0.35 of 255 is 89.25, measured in the upper part of the pane, clear of the name.
        const Color4B c = p.at(100, 20);
        EXPECT_NEAR(c.a, 89, 4);          // about 0.35
        EXPECT_GT(c.b, c.r);              // bluish
        EXPECT_GT(c.r, 200);              // pale
        EXPECT_GT(p.alpha(100, 0), c.a);  // a firmer rim
    }
    {
        const Picture p = draw("stamp.png");
        EXPECT_EQ(p.alpha(32, 32), 255);
        for (const auto& [x, y] : {std::pair{0, 32}, {32, 0}, {63, 32}, {32, 63}, {0, 0}, {8, 8}})
            EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;
        // Followed along the middle row and along the diagonal, so a shape that faded properly
        // sideways but not towards its corners would fail.
        for (int x = 33; x < 64; ++x) {
            ASSERT_LE(p.alpha(x, 32), p.alpha(x - 1, 32)) << x;  // falls from the middle out
            ASSERT_LE(p.alpha(x, x), p.alpha(x - 1, x - 1)) << x;
        }
        EXPECT_GT(p.alpha(44, 32), 0);
        EXPECT_LT(p.alpha(44, 32), 255);
        // 765 is 3 * 255: wherever the brush shows, it is pure white, and its softness lies in the
        // alpha alone.
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.alpha(x, y) > 0) {
                    ASSERT_EQ(p.at(x, y).r + p.at(x, y).g + p.at(x, y).b, 765) << x << "," << y;
                }
            }
        }
    }
    {
        // The picture points up, as the game's arrow does: the game turns it to point down.
        const Picture p = draw("pointer.png");
        // Down the middle line: near the tip, in the shaft and near its foot. The clear points
        // after it lie beside the shaft at the bottom and beside the tip at the top.
        for (const auto& [x, y] : {std::pair{60, 9}, {60, 149}, {60, 59}})
            EXPECT_EQ(p.alpha(x, y), 255) << x << "," << y;
        for (const auto& [x, y] :
             {std::pair{0, 159}, {119, 159}, {10, 129}, {109, 129}, {5, 9}, {114, 9}})
            EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;
        // A darker outline round a fill in the name's colour.
        const Color4B fill = p.at(60, 149), edge = p.at(60, 159);
        EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b);
    }
}

TEST_F(PlaceholderKinds, TheNameIsWrittenOnEveryKindButTheBrush) {
    // Each size string serves in the file name and as the size fields, giving lines such as "named
    // card 40 40.png 40 40 card". The names thus contain spaces and numbers that must not be taken
    // for the size.
    std::string table;
    for (const char* kind : kKinds)
        for (const char* size : {"200 120", "40 40"})
            table += std::string("named ") + kind + " " + size + ".png " + size + " " + kind + "\n";
    writeText("placeholder-sizes.txt", table);
    for (const char* kind : kKinds) {
        for (const char* size : {"200 120", "40 40"}) {
            const Picture p = draw(std::string("named ") + kind + " " + size + ".png");
            // Relies on the shapes being symmetric: any difference between left and right must
            // come from lettering, and the brush has to show none.
            EXPECT_EQ(p.lopsided(), std::string(kind) != "brush") << kind << " " << size;
        }
    }
}

TEST_F(PlaceholderKinds, OverABackgroundShadesLetThroughAndHollowsShowIt) {
    writeText("placeholder-sizes.txt",
              "shade.png 1024 768 dimmer\n"
              "outline.png 1024 768 frame\n"
              "hoop.png 1024 768 ring\n"
              "pane.png 1024 768 glass\n"
              "mud.png 1024 768 dirt\n");
    const Color4B ground{200, 120, 40, 255};
    // Renders the named placeholder over a plain ground in a fresh tree and returns one pixel.
    // Both pictures are as large as the frame and anchored at its corner, so they cover it one to
    // one; the background is added first and so lies beneath.
    auto over = [&](const char* name, int x, int y) {
        vel::Node* root = vel::Node::create();
        vel::Sprite* bg = vel::Sprite::createWithTexture(solidTexture(1024, 768, ground));
        vel::Sprite* top = vel::Sprite::create(name);
        for (vel::Sprite* s : {bg, top}) {
            s->setAnchorPoint({0, 0});
            root->addChild(s);
        }
        vel::FrameBuffer fb(1024, 768);
        vel::Renderer::instance().renderFrame(root, fb);
        return at(fb, x, y);
    };
    // A black shade of alpha 0.55 leaves 0.45 of the ground: 200, 120 and 40 become 90, 54 and 18.
    const Color4B shaded = over("shade.png", 512, 300);  // darkened to 45%
    EXPECT_NEAR(shaded.r, 90, 2);
    EXPECT_NEAR(shaded.g, 54, 2);
    EXPECT_NEAR(shaded.b, 18, 2);
    // Hollow parts must return the ground exactly, with no tolerance: the frame's middle and a
    // point just inside its band, then the ring's hole and its outer corner.
    EXPECT_EQ(over("outline.png", 512, 384), ground);
    EXPECT_EQ(over("outline.png", 40, 40), ground);
    EXPECT_EQ(over("hoop.png", 512, 384), ground);
    EXPECT_EQ(over("hoop.png", 3, 3), ground);
    EXPECT_FALSE(over("outline.png", 3, 384) == ground);
    for (const char* name : {"pane.png", "mud.png"}) {
        // Something of both: neither the ground nor the picture's own colour.
        const Color4B mixed = over(name, 512, 600);
        EXPECT_FALSE(mixed == ground) << name;
        EXPECT_GT(mixed.r, 40) << name;
    }
}

TEST_F(PlaceholderKinds, UnknownKindsAndLinesWithoutOneAreCardsPixelForPixel) {
    writeText("placeholder-sizes.txt",
              "odd one.png 80 40 sparkle\n"
              "plain one.png 80 40\n"
              "said card.png 80 40 card\n"
              "big shade one.png 50 30 dimmer\n");
    for (const char* name : {"odd one.png", "plain one.png", "said card.png"}) {
        EXPECT_EQ(Placeholders::instance().kindFor(name), vel::PlaceholderKind::Card) << name;
        EXPECT_EQ(draw(name).px, expectedPixels(name, 80, 40)) << name;
    }
    // The kind is asked for and the picture drawn, yet the complaint appears exactly once. It
    // gives the table's line number and the word it did not know.
    EXPECT_EQ(countLogs("placeholder-sizes.txt: line 1: unknown placeholder kind \"sparkle\", "
                        "drawn as a card"),
              1);
    // A line after the unknown kind is still read properly, with a name that contains spaces.
    EXPECT_EQ(Placeholders::instance().kindFor("big shade one.png"), vel::PlaceholderKind::Dimmer);
    EXPECT_NEAR(draw("big shade one.png").alpha(25, 25), 140, 3);
}

TEST_F(PlaceholderKinds, DirtCoversExactlyTheCardsFootprint) {
    // File names here carry the width alone, so the widths in this list must differ from one
    // another, or two lines would describe the same file.
    const int sizes[][2] = {{1, 1},   {2, 2},   {3, 5},   {8, 8},
                            {13, 40}, {48, 48}, {97, 51}, {200, 120}};
    std::string table;
    for (const auto& s : sizes)
        table += "dirt" + std::to_string(s[0]) + ".png " + std::to_string(s[0]) + " " +
                 std::to_string(s[1]) + " dirt\n";
    writeText("placeholder-sizes.txt", table);
    for (const auto& s : sizes) {
        const std::string name = "dirt" + std::to_string(s[0]) + ".png";
        const Picture dirt = draw(name);
        const std::vector<std::uint8_t> card = expectedPixels(name, s[0], s[1]);
        // Compares whether a pixel shows at all, not how strongly: the dirt has to reach each
        // pixel the card reaches, including the partly covered ones at the rounded corners, and no
        // pixel beyond.
        for (int i = 0; i < s[0] * s[1]; ++i) {
            ASSERT_EQ(dirt.px[static_cast<std::size_t>(i) * 4 + 3] > 0,
                      card[static_cast<std::size_t>(i) * 4 + 3] > 0)
                << name << " pixel " << i % s[0] << "," << i / s[0];
        }
    }
}

}  // namespace
}  // namespace veltest
