// The fill's limits: pictures that do not fit, the visited map of pictures smaller than it, the
// span stack of tiny pictures and of the worst picture, the picture's pixels held by the texture,
// and taking one picture after another.
#include "FillTest.hpp"
#include "vel/Actions.hpp"

namespace filltest {
namespace {

using fillpics::Picture;
using vel::Color4B;

constexpr Color4B kRed{253, 40, 53, 255};

TEST_F(FillTest, PicturesLargerThanTheVisitedMapAreRefused) {
    for (auto [w, h] : {std::pair{1025, 10}, std::pair{10, 769}, std::pair{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        logs.clear();
        vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
        EXPECT_FALSE(s->initWithImage(Picture(w, h, fillpics::kWhite).image()));
        EXPECT_EQ(countLogs("larger than 1024x768; refused"), 1);
        EXPECT_EQ(s->getMutableTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), vel::Size(0, 0));
        const auto uploads = vel::gl::uploadCount();
        const std::string out = stdoutOf([&] { s->fillFromPoint({5, 5}, kRed); });
        EXPECT_EQ(out, "this -> contentsize widhth= 0.000000 , Height = 0.000000\n");
        EXPECT_EQ(vel::gl::uploadCount(), uploads);
    }
    vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
    EXPECT_TRUE(s->initWithImage(Picture(1024, 768, fillpics::kWhite).image()));
    EXPECT_TRUE(s->initWithImage(Picture(1024, 1, fillpics::kWhite).image()));
    EXPECT_TRUE(s->initWithImage(Picture(1, 768, fillpics::kWhite).image()));
}

// A refill with the region's own colour is the fill that leans on the visited map: flags left
// over from the first fill would stop the second at its first pixel.
TEST_F(FillTest, TheVisitedMapIsClearedForPicturesOfAnyHeight) {
    for (auto [w, h] :
         {std::pair{40, 30}, std::pair{1024, 10}, std::pair{3, 768}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto s = spriteOf(Picture(w, h, fillpics::kWhite));
        for (std::uint8_t alpha : {std::uint8_t{128}, std::uint8_t{255}, std::uint8_t{7}}) {
            stdoutOf([&] { s->fillFromPixel({w - 1, h - 1}, {255, 255, 255, alpha}); });
            EXPECT_EQ(pixelsOf(s.get()), Picture(w, h, {255, 255, 255, alpha}));
        }
    }
}

TEST_F(FillTest, TinyPicturesFillFromEveryPixel) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 4}, std::pair{4, 1}, std::pair{2, 2},
                        std::pair{3, 3}, std::pair{3, 1}}) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " +
                             std::to_string(x) + "," + std::to_string(y));
                auto s = spriteOf(Picture(w, h, fillpics::kWhite));
                EXPECT_GE(s->spanCapacity(), static_cast<std::size_t>(h));
                stdoutOf([&] { s->fillFromPixel({x, y}, kRed); });
                EXPECT_EQ(pixelsOf(s.get()), Picture(w, h, kRed));
            }
        }
    }
}

// The comb of one-pixel teeth has a span for every other pixel of each row: the most any
// picture can have. Whether the fill starts on the spine or at a tooth's tip, it paints every
// tooth and needs no more spans than the stack holds.
TEST_F(FillTest, TheCombOfOnePixelTeethFitsTheSpanStack) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1023, 768}, std::pair{3, 768}}) {
        for (auto [x, y] : {std::pair{0, h - 1}, std::pair{(w - 1) & ~1, 0}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " from " +
                         std::to_string(x) + "," + std::to_string(y));
            const Picture comb = fillpics::comb(w, h);
            auto s = spriteOf(comb);
            EXPECT_EQ(s->spanCapacity(), static_cast<std::size_t>((w + 1) / 2) * h);
            stdoutOf([&] { s->fillFromPixel({x, y}, kRed); });
            Picture expected = comb;
            for (Color4B& c : expected.px) {
                if (c == fillpics::kWhite) c = kRed;
            }
            EXPECT_TRUE(pixelsOf(s.get()) == expected);
            EXPECT_EQ(countLogs("cut short"), 0);
        }
    }
}

TEST_F(FillTest, TheTextureKeepsThePictureWhenTheImageIsReadAgainOrFreed) {
    const Picture first = fillpics::fromRows({"..#.", "..#.", "###."});
    vel::RefPtr<vel::Image> image(first.image());
    vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
    ASSERT_TRUE(s->initWithImage(image.get()));
    // The level reads the next picture into the same image: its buffer is replaced.
    const Picture other(300, 200, {9, 9, 9, 255});
    const auto bytes = other.bytes();
    ASSERT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), other.w, other.h));
    image.reset();
    vel::AutoreleasePool::instance().drain();
    EXPECT_EQ(s->getMutableTexture()->pixelAt({3, 0}), fillpics::kWhite);
    stdoutOf([&] { s->fillFromPixel({0, 0}, kRed); });
    Picture expected = first;
    fillpics::oracleFill(expected, 0, 0, kRed);
    EXPECT_EQ(pixelsOf(s.get()), expected);
}

TEST_F(FillTest, TakingAPictureReportsFailure) {
    vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
    EXPECT_FALSE(s->initWithImage(nullptr));
    EXPECT_FALSE(s->initWithImage(vel::Image::create()));
    EXPECT_EQ(countLogs("no picture to take"), 2);
    EXPECT_EQ(s->getMutableTexture(), nullptr);
    // A failed take after a good one leaves no picture to pour into, not the old one.
    ASSERT_TRUE(s->initWithImage(Picture(8, 6, fillpics::kWhite).image()));
    EXPECT_FALSE(s->initWithImage(Picture(2000, 6, fillpics::kWhite).image()));
    EXPECT_EQ(s->getMutableTexture(), nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), vel::Size(0, 0));
}

// The drawing room takes each newly chosen picture into the same sprite: the sprite stays as the
// level set it up, and only its picture (and with it every earlier fill) is replaced.
TEST_F(FillTest, ANewPictureReplacesOnlyThePicture) {
    vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
    ASSERT_TRUE(s->initWithImage(Picture(8, 6, fillpics::kWhite).image()));
    s->setPosition(512, 384);
    s->setOpacity(0);
    s->runAction(vel::act::fadeTo(0.3f, 255));
    stdoutOf([&] { s->fillFromPixel({0, 0}, kRed); });
    vel::RefPtr<MutableTexture> old(s->getMutableTexture());

    ASSERT_TRUE(s->initWithImage(fillpics::fromRows({"..#", "..#"}).image()));
    EXPECT_EQ(s->getPosition(), vel::Vec2(512, 384));
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->getContentSize(), vel::Size(3, 2));
    EXPECT_NE(s->getMutableTexture(), old.get());
    EXPECT_EQ(s->getTexture(), s->getMutableTexture());
    vel::AutoreleasePool::instance().drain();
    EXPECT_EQ(old->referenceCount(), 1u);  // the sprite let the old picture go
    EXPECT_EQ(pixelsOf(s.get()), fillpics::fromRows({"..#", "..#"}));
    EXPECT_EQ(s->spanCapacity(), 4u);
}

}  // namespace
}  // namespace filltest
