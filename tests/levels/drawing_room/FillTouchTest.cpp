// From a touch to the screen: the touch's pixel, the edges of the picture, one upload and one log
// line per call, the sprite showing what was poured, and the texture's single pixels.
#include <cmath>

#include "FillTest.hpp"
#include "vel/Renderer.hpp"

namespace filltest {
namespace {

using fillpics::Picture;
using vel::Color4B;
using Pixel = FloodFillSprite::Pixel;

// Follows a touch through pixelUnder and fillFromPoint to the texture, its upload and the rendered
// frame. Touch points have y growing upwards while picture rows count from the top, so most
// expected values here come from turning y over: a touch at height y lands near row 768 - y. The
// room's sprite covers exactly 0 to 1024 by 0 to 768, which lets a touch's x serve as its column.
// The last two tests leave touches out and check the texture's own bounds and its state after a
// failed start.
constexpr Color4B kRed{253, 40, 53, 255};
constexpr Color4B kBlue{50, 160, 250, 255};
// Compared with the whole captured output, so the spelling and spacing must match what the sprite
// prints, and one extra line fails the test. The numbers hold only for a 1024 x 768 picture.
const std::string kLine = "this -> contentsize widhth= 1024.000000 , Height = 768.000000\n";

// The drawing room's picture: 1024 x 768 at the frame's centre, scale 1.
vel::RefPtr<FloodFillSprite> roomSprite(const Picture& p) {
    vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
    EXPECT_TRUE(s->initWithImage(p.image()));
    // Half the picture's size, which puts its lower-left corner at the origin.
    s->setPosition(512, 384);
    return s;
}

TEST_F(FillTest, TouchesMapToTheirPixelEdgesIncluded) {
    auto s = roomSprite(Picture(1024, 768, fillpics::kWhite));
    // The column is x rounded down and the row is 768 - y rounded down, each held to the last
    // index: y 100.2 gives 667.8 and row 667, while y 0 gives 768 and is held to 767. Heights 0,
    // 0.5 and 1 therefore share the bottom row. Being 0.01 outside an edge already gives no pixel.
    const struct {
        vel::Vec2 touch;
        std::optional<Pixel> pixel;
    } cases[] = {
        {{512.7f, 100.2f}, Pixel{512, 667}},
        {{0, 768}, Pixel{0, 0}},        // top-left corner
        {{1024, 768}, Pixel{1023, 0}},  // top-right corner
        {{0, 0}, Pixel{0, 767}},        // bottom-left corner: the bottom row
        {{1024, 0}, Pixel{1023, 767}},  // bottom-right corner
        {{300, 0}, Pixel{300, 767}},    // bottom edge
        {{300, 0.5f}, Pixel{300, 767}},
        {{300, 1}, Pixel{300, 767}},
        {{300, 1.5f}, Pixel{300, 766}},
        {{0, 400}, Pixel{0, 368}},        // left edge
        {{1024, 400}, Pixel{1023, 368}},  // right edge
        {{1023.5f, 400}, Pixel{1023, 368}},
        {{300, 768}, Pixel{300, 0}},  // top edge
        {{-0.01f, 400}, std::nullopt},
        {{1024.01f, 400}, std::nullopt},
        {{300, -0.01f}, std::nullopt},
        {{300, 768.01f}, std::nullopt},
        {{NAN, 400}, std::nullopt},
        {vel::kUnreachablePoint, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.touch.x) + "," + std::to_string(c.touch.y));
        const auto got = s->pixelUnder(c.touch);
        // This must be an ASSERT: it ends the test before a missing expected pixel could be
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.pixel.has_value());
        if (got) {
            EXPECT_EQ(got->column, c.pixel->column);
            EXPECT_EQ(got->row, c.pixel->row);
        }
    }
}

// The bottom row and the top row are different regions: a touch on the bottom edge fills the
// bottom one.
TEST_F(FillTest, ATouchOnTheBottomEdgeFillsTheBottomRow) {
    Picture p(1024, 768, fillpics::kWhite);
    // The black row 384 parts rows 0 to 383 from rows 385 to 767.
    for (int x = 0; x < p.w; ++x) p.at(x, 384) = fillpics::kBlack;
    auto s = roomSprite(p);
    // Height 0 works out as row 768, one past the last, so this touch pours only if the edge is
    // held to row 767. The checks on rows 767 and 385 show the fill reaching from the edge right
    // up to the wall.
    stdoutOf([&] { s->fillFromPoint({100, 0}, kRed); });
    MutableTexture* t = s->getMutableTexture();
    EXPECT_EQ(t->pixelAt({100, 767}), kRed);
    EXPECT_EQ(t->pixelAt({100, 385}), kRed);
    EXPECT_EQ(t->pixelAt({100, 0}), fillpics::kWhite);
    // The top-right corner needs both corrections at once: x 1024 becomes column 1023 and y 768
    // becomes row 0.
    stdoutOf([&] { s->fillFromPoint({1024, 768}, kBlue); });
    EXPECT_EQ(t->pixelAt({1023, 0}), kBlue);
    EXPECT_EQ(t->pixelAt({1023, 767}), kRed);
}

TEST_F(FillTest, EveryFillUploadsOnceAndPrintsTheContentSize) {
    Picture p = fillpics::ring(1024, 768, 200, 6);
    auto s = roomSprite(p);
    // The ring is black where the distance from the centre is above 194 and up to 200, so 198 to
    // the right falls on the outline. The outside touch misses the picture altogether.
    const vel::Vec2 inside{512, 384}, onOutline{512 + 198, 384}, transparent{5, 5},
        outside{2000, 384};
    // The three touches that pour nothing must still print and upload once, and so must the last
    // one, which repaints the disc in the red it already has.
    for (vel::Vec2 touch : {inside, onOutline, transparent, outside, inside}) {
        SCOPED_TRACE(std::to_string(touch.x) + "," + std::to_string(touch.y));
        const auto uploads = vel::gl::uploadCount();
        const std::string out = stdoutOf([&] { s->fillFromPoint(touch, kRed); });
        EXPECT_EQ(out, kLine);
        EXPECT_EQ(vel::gl::uploadCount(), uploads + 1);
    }
    // Only the disc inside the ring was poured into.
    fillpics::oracleFill(p, 512, 384, kRed);
    // One oracle fill stands for both inside touches, since the second changes no pixel.
    EXPECT_TRUE(pixelsOf(s.get()) == p);
}

TEST_F(FillTest, APictureUnderAParentAtScaleZeroTakesNoFill) {
    const Picture p(1024, 768, fillpics::kWhite);
    auto s = roomSprite(p);
    vel::RefPtr<vel::Node> parent(vel::Node::create());
    parent->addChild(s.get());
    // Scale 0 shrinks the picture to a point, and that cannot be undone to find a pixel under the
    // touch. The line is still printed.
    parent->setScale(0);
    EXPECT_EQ(stdoutOf([&] { s->fillFromPoint({512, 384}, kRed); }), kLine);
    EXPECT_EQ(pixelsOf(s.get()), p);
}

TEST_F(FillTest, TheSpriteShowsThePouredPixels) {
    Picture p(1024, 768, fillpics::kWhite);
    // Column 600 is a wall that keeps the fill on the left away from the blue pixel at column 700.
    for (int y = 0; y < p.h; ++y) p.at(600, y) = fillpics::kBlack;
    auto s = roomSprite(p);
    vel::RefPtr<vel::Node> root(vel::Node::create());
    root->addChild(s.get());
    vel::FrameBuffer fb(1024, 768);
    // A written pixel shows only after the upload.
    ASSERT_TRUE(s->getMutableTexture()->setPixelAt({700, 0}, kBlue));
    vel::Renderer::instance().renderFrame(root.get(), fb);
    EXPECT_EQ(fb.pixel(700, 0), fillpics::kWhite);
    // The pour stays left of the wall, but its upload also brings the blue pixel written earlier
    // to the screen, as the last check shows.
    stdoutOf([&] { s->fillFromPoint({100, 500}, kRed); });
    vel::Renderer::instance().renderFrame(root.get(), fb);
    // The frame's rows count from the top as well: 768 - 500 is 268.
    EXPECT_EQ(fb.pixel(100, 268), kRed);
    EXPECT_EQ(fb.pixel(599, 10), kRed);
    EXPECT_EQ(fb.pixel(601, 10), fillpics::kWhite);
    EXPECT_EQ(fb.pixel(700, 0), kBlue);
}

TEST_F(FillTest, TextureReadsAndWritesSinglePixelsWithinItsSize) {
    auto s = spriteOf(fillpics::fromRows({"..", ".#", "#."}));
    MutableTexture* t = s->getMutableTexture();
    EXPECT_EQ(t->getBytesPerPixel(), 4u);
    EXPECT_EQ(t->getTexDataLength(), 2u * 3u * 4u);
    // Fractions are cut off, so (1.9, 1.2) reads pixel (1, 1) and (0.99, 2.99) reads (0, 2), the
    // two black ones.
    EXPECT_EQ(t->pixelAt({1.9f, 1.2f}), fillpics::kBlack);
    EXPECT_EQ(t->pixelAt({0.99f, 2.99f}), fillpics::kBlack);
    // Cutting -0.5 to 0 would read the white pixel (0, 0), so the bounds must hold for the value
    // before it is cut. 2 and 3 are the width and height, one past the last column and row.
    for (vel::Vec2 outside : {vel::Vec2{-0.5f, 0}, vel::Vec2{2, 0}, vel::Vec2{0, 3},
                              vel::Vec2{0, -1}, vel::Vec2{NAN, 0}, vel::Vec2{0, INFINITY}}) {
        EXPECT_EQ(t->pixelAt(outside), (Color4B{0, 0, 0, 0}));
        EXPECT_FALSE(t->setPixelAt(outside, kRed));
    }
    EXPECT_TRUE(t->setPixelAt({1, 2}, {1, 2, 3, 4}));
    EXPECT_EQ(t->pixelAt({1, 2}), (Color4B{1, 2, 3, 4}));
    const std::uint8_t* bytes = t->getTexData();
    // Bytes run row by row from the top, four to a pixel: row 2 times width 2 plus column 1 is
    // pixel 5, so its red is byte 20 and its alpha byte 23.
    EXPECT_EQ(bytes[(2 * 2 + 1) * 4 + 0], 1);
    EXPECT_EQ(bytes[(2 * 2 + 1) * 4 + 3], 4);
}

TEST_F(FillTest, ATextureWithoutPixelsReadsNothingAndUploadsNothing) {
    vel::RefPtr<MutableTexture> t(MutableTexture::create());
    // 63 bytes, one short of the 64 that 4 x 4 pixels take.
    const std::vector<std::uint8_t> tooShort(4 * 4 * 4 - 1, 255);
    EXPECT_FALSE(t->initWithData(tooShort.data(), tooShort.size(), vel::PixelFormat::RGBA8888, 4, 4,
                                 vel::Size(4, 4)));
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->getTexData(), nullptr);
    EXPECT_EQ(t->pixelAt({1, 1}), (Color4B{0, 0, 0, 0}));
    EXPECT_FALSE(t->setPixelAt({1, 1}, kRed));
    const auto uploads = vel::gl::uploadCount();
    // With no pixels held, apply must return without an upload.
    t->apply();
    EXPECT_EQ(vel::gl::uploadCount(), uploads);
    EXPECT_FALSE(t->initWithImage(nullptr));
}

}  // namespace
}  // namespace filltest
