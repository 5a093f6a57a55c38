// PNG decoding of every colour type, damaged files, encoding and atomic saving.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

// Writes a 2 x 1 PNG with libpng's full API: the rows are given in the file's own layout.
std::vector<std::uint8_t> makePng(int colorType, int bitDepth, const std::vector<std::uint8_t>& row,
                                  const std::vector<png_color>& palette = {},
                                  const std::vector<png_byte>& trns = {}) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so a failed write frees both structs and
    // returns an empty vector, which the colour type test checks for before it decodes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            // libpng hands over the file in pieces, and each is appended to the vector that was
            // passed as the io pointer.
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 1, bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Both chunks have to be set before png_write_info() writes them out. For a palette picture,
    // tRNS holds one alpha per palette entry: {255, 0} makes entry 0 opaque and entry 1 clear.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    png_write_info(png, info);
    std::vector<std::uint8_t> r = row;
    png_write_row(png, r.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// One colour type: a finished file and the pixels it must decode to. The file is empty when
// makePng() failed.
struct ColourCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::uint8_t expected[8];  // two RGBA pixels
};

class ImageTest : public GraphicsTest {};

// Decodes a two-pixel file of each layout to the same eight RGBA bytes: grey is repeated in three
// channels, palette indices become colours, and files without alpha get 255. The alpha must stay
// straight, so {40, 50, 60, 128} comes back as it is and not scaled down to about {20, 25, 30}.
TEST_F(ImageTest, DecodesEveryColourTypeToStraightRgba) {
    const std::vector<ColourCase> cases = {
        {"palette with transparency",
         makePng(PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {255, 0}),
         {255, 0, 0, 255, 0, 0, 255, 0}},
        {"grey", makePng(PNG_COLOR_TYPE_GRAY, 8, {0, 200}), {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey and alpha",
         makePng(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 255, 90, 64}),
         {90, 90, 90, 255, 90, 90, 90, 64}},
        {"rgb",
         makePng(PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 128, 0}),
         {1, 2, 3, 255, 250, 128, 0, 255}},
        {"rgba",
         makePng(PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 0, 40, 50, 60, 128}),
         {10, 20, 30, 0, 40, 50, 60, 128}},
        // 16-bit samples are big-endian in the file: 0xFF00 -> 255, 0x8080 -> 128.
        {"rgba 16-bit",
         makePng(PNG_COLOR_TYPE_RGBA, 16,
                 {0xFF, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x80, 0, 0, 0xFF, 0xFF}),
         {255, 0, 0, 255, 0, 128, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        auto* img = Image::create();
        ASSERT_TRUE(img->initWithImageData(c.file.data(), c.file.size()));
        ASSERT_EQ(img->getWidth(), 2);
        ASSERT_EQ(img->getHeight(), 1);
        ASSERT_EQ(img->getDataLen(), 8u);
        // Fully transparent pixels may carry any colour; compare alpha there only.
        for (int i = 0; i < 8; ++i) {
            // (i / 4) * 4 + 3 is the alpha byte of the pixel that byte i belongs to. For i = 5
            // that is 7, so in the palette case bytes 4 to 6 are passed over and byte 7 is still
            // compared.
            if (c.expected[(i / 4) * 4 + 3] == 0 && i % 4 != 3) continue;
            // A difference of 1 is accepted, so a 16-bit sample may be either truncated or rounded
            // to 8 bits.
            EXPECT_NEAR(img->getData()[i], c.expected[i], 1) << "byte " << i;
        }
    }
}

// A file cut in half, one with altered bytes and one without the PNG signature must each make
// decoding return false and log something.
TEST_F(ImageTest, DamagedFilesFailWithALogLine) {
    const auto good = makePng(PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto corrupt = good;
    // Flip bytes inside the compressed image data (after the 8-byte signature and IHDR).
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    const std::vector<std::uint8_t>* damaged[] = {&truncated, &corrupt, &notPng};
    for (const auto* bytes : damaged) {
        // Emptied for each file, so that a line logged for an earlier one cannot satisfy the
        // check.
        logs.clear();
        auto* img = Image::create();
        EXPECT_FALSE(img->initWithImageData(bytes->data(), bytes->size()));
        EXPECT_FALSE(logs.empty());
    }
    auto* img = Image::create();
    // For null data, a truncated file on disk and an absent one, only the false result is checked,
    // not the log.
    EXPECT_FALSE(img->initWithImageData(nullptr, 0));
    writeFile("broken.png", truncated);
    EXPECT_FALSE(img->initWithImageFile("broken.png"));
    EXPECT_FALSE(img->initWithImageFile("absent.png"));
}

TEST_F(ImageTest, ABlankPictureIsTransparentWhateverMemoryItGets) {
    // Large pixel buffers reuse released memory: a blank picture made after a painted one of its
    // size must still be transparent throughout.
    for (int round = 0; round < 3; ++round) {
        auto* painted = Image::create();
        ASSERT_TRUE(painted->initWithSize(700, 500));
        // No byte of the painted picture is zero, so reused memory that was not cleared shows up
        // in the check below.
        std::fill(painted->getData(), painted->getData() + painted->getDataLen(), 0x5a);
        painted->retain();
        painted->release();
        // The retain and release above cancel out. The drain drops the reference left to the pool,
        // so the painted buffer is given back before blank asks for the same 700 * 500 * 4 =
        // 1,400,000 bytes.
        AutoreleasePool::instance().drain();
        auto* blank = Image::create();
        ASSERT_TRUE(blank->initWithSize(700, 500));
        ASSERT_EQ(blank->getDataLen(), 700u * 500u * 4u);
        EXPECT_TRUE(std::all_of(blank->getData(), blank->getData() + blank->getDataLen(),
                                [](std::uint8_t v) { return v == 0; }))
            << "round " << round;
    }
    auto* none = Image::create();
    // A side of zero and a side of 20000 are both refused through the result.
    EXPECT_FALSE(none->initWithSize(0, 10));
    EXPECT_FALSE(none->initWithSize(20000, 10));
}

TEST_F(ImageTest, EncodesAndSavesAtomically) {
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 255};
    auto* img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px, sizeof px, 2, 2));
    const std::string path = (assets / "out.png").string();
    ASSERT_TRUE(img->saveToFile(path));
    // Only the target is left in the folder: the temporary file was renamed over it.
    int files = 0;
    // Adds one for each regular file directly in the folder; subfolders do not count and are not
    // entered.
    for (const auto& e : std::filesystem::directory_iterator(assets)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    auto* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    ASSERT_EQ(back->getDataLen(), 16u);
    // Only the first two pixels are compared whole. The third has alpha 0, so its colour is left
    // open and just its alpha, byte 11, is checked; byte 12 starts the fourth.
    EXPECT_EQ(std::memcmp(back->getData(), px, 8), 0);
    EXPECT_EQ(back->getData()[11], 0);  // alpha of the transparent pixel
    EXPECT_EQ(back->getData()[12], 9);

    auto* opaque = Image::create();
    // With true the file is written as opaque: byte 7, the second pixel's alpha, is 128 in px and
    // must decode as 255.
    const auto png = img->encodePNG(true);
    ASSERT_TRUE(opaque->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(opaque->getData()[7], 255);             // alpha dropped
    EXPECT_FALSE(img->initWithRawData(px, 8, 2, 2));  // too few bytes
}

// Encodes generated pictures with PngDeflate::Fast and decodes them again. The comparison is exact
// and covers whole pixels, so even the colour under a fully transparent pixel has to survive,
// which the saving test does not ask for.
TEST_F(ImageTest, FastEncodingKeepsEveryPixel) {
    struct Case {
        int w, h;
        bool opaque;
    };
    // One pixel; an odd width; rows several deflate pieces long, in colour and with alpha.
    for (const Case c : {Case{1, 1, true}, Case{1, 1, false}, Case{3, 2, true},
                         Case{1031, 300, true}, Case{700, 301, false}}) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(c.w) * c.h * 4);
        // A fixed start gives the same bytes on each run, so a failure can be repeated.
        std::uint32_t seed = 7;
        for (std::size_t i = 0; i < px.size(); ++i) {
            // The product wraps at 32 bits, which is well defined for unsigned values. The noise
            // takes the top byte because the low bits of such a generator repeat after short
            // periods. Of every 97 pixels, the first 60 are (0, 60, 120, 180) and the other 37 are
            // noise.
            seed = seed * 1103515245u + 12345u;
            // Runs of one colour with noise between them, as frames have.
            px[i] = (i / 4) % 97 < 60 ? static_cast<std::uint8_t>(i % 4 * 60)
                                      : static_cast<std::uint8_t>(seed >> 24);
            // Has to come after the fill, as it replaces the alpha of runs and noise alike. An
            // opaque file carries no alpha, so any other value here would be lost and the
            // comparison would fail.
            if (c.opaque && i % 4 == 3) px[i] = 255;
        }
        const auto png = Image::encodePNG(px.data(), c.w, c.h, c.opaque, PngDeflate::Fast);
        auto* back = Image::create();
        ASSERT_TRUE(back->initWithImageData(png.data(), png.size())) << c.w << "x" << c.h;
        ASSERT_EQ(back->getWidth(), c.w);
        ASSERT_EQ(back->getHeight(), c.h);
        EXPECT_EQ(std::memcmp(back->getData(), px.data(), px.size()), 0) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace veltest
