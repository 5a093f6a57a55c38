// Text rasterising keeps the glyphs it loads: the same text at the same size must come out the
// same whatever was set before it, at other sizes, and after the kept glyphs were let go.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace veltest
