// Text rasterising keeps the glyphs it loads: the same text at the same size must come out the
// same whatever was set before it, at other sizes, and after the kept glyphs were let go.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Font.hpp"

namespace veltest {
namespace {

using vel::text::Align;
using vel::text::Bitmap;

Bitmap rendered(const std::string& font, float size, const std::string& text) {
    Bitmap bm;
    EXPECT_TRUE(vel::text::render(font, size, text, Align::Center, bm)) << text << " at " << size;
    return bm;
}

void expectSame(const Bitmap& a, const Bitmap& b, const char* what) {
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_EQ(a.coverage, b.coverage) << what;
}

TEST(Text, TheSameTextComesOutTheSameWhateverWasSetBefore) {
    const std::string font = vel::text::resolveFont("");
    if (font.empty()) GTEST_SKIP() << "no fallback font";
    const std::string text = "Mainscreen_playbtn\nWq";
    const Bitmap small = rendered(font, 12, text);
    const Bitmap large = rendered(font, 30, text);
    EXPECT_GT(large.width, small.width);
    EXPECT_GT(large.height, small.height);
    expectSame(rendered(font, 12, text), small, "again at 12 after 30");
    expectSame(rendered(font, 30.4f, text), large, "30.4 is set at 30");
    // Many large glyphs: more than is kept, so the kept ones are let go on the way.
    for (char c = 'A'; c <= 'Z'; ++c)
        rendered(font, 500, std::string{c, static_cast<char>(c + 32)});
    expectSame(rendered(font, 12, text), small, "at 12 after the kept glyphs were let go");
    expectSame(rendered(font, 30, text), large, "at 30 after the kept glyphs were let go");
}

// One letter as FreeType draws it on a face of its own, set to `pixels` just before: laid out as
// render() lays out a line of one letter.
Bitmap freshLetter(const std::string& font, unsigned pixels, char letter) {
    Bitmap bm;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return bm;
    if (FT_New_Face(lib, font.c_str(), 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, pixels) == 0 &&
        FT_Load_Char(face, static_cast<unsigned char>(letter), FT_LOAD_RENDER) == 0) {
        const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        const FT_GlyphSlot g = face->glyph;
        bm.width = std::max(1, static_cast<int>((g->advance.x + 63) >> 6));
        bm.height = std::max(1, ascender + descender);
        bm.coverage.assign(static_cast<std::size_t>(bm.width) * bm.height, 0);
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            const int y = ascender - g->bitmap_top + static_cast<int>(row);
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = g->bitmap_left + static_cast<int>(col);
                if (x < 0 || y < 0 || x >= bm.width || y >= bm.height) continue;
                bm.coverage[static_cast<std::size_t>(y) * bm.width + x] =
                    g->bitmap.buffer[static_cast<long>(row) * g->bitmap.pitch + col];
            }
        }
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return bm;
}

TEST(Text, ALetterAtAnySizeIsFreeTypesOwnWhicheverSizesCameBefore) {
    const std::string font = vel::text::resolveFont("");
    if (font.empty()) GTEST_SKIP() << "no fallback font";
    // Back and forth between sizes (as a name measured at one size and set at another), then
    // through more sizes than a face keeps, up and down: each time a letter not yet set at it.
    std::vector<unsigned> sizes{18, 8, 18, 15, 18, 10, 15};
    for (unsigned px = 6; px <= 26; ++px) sizes.push_back(px);
    for (unsigned px = 26; px >= 6; --px) sizes.push_back(px);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::size_t> next(27, 0);
    for (const unsigned px : sizes) {
        const char letter = letters[next[px]++ % letters.size()];
        const std::string what = std::string{letter} + " at " + std::to_string(px);
        expectSame(rendered(font, static_cast<float>(px), std::string{letter}),
                   freshLetter(font, px, letter), what.c_str());
    }
}

}  // namespace
}  // namespace veltest
