// The colouring pages drawn in place of missing pictures: the flood fill's size, clear around a
// white board, the board cut by black lines into a handful of regions each large enough to colour
// (4-connected, as the fill goes), every page cut its own way, and an outline overlay that is the
// page's lines alone.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DrawingRoomPlay.hpp"
#include "FloodFillSprite.hpp"
#include "Pages.hpp"
#include "vel/Image.hpp"
#include "vel/Sprite.hpp"
#include "vel/Texture.hpp"

namespace drawing_room_test {
namespace {

// The sizes of the 4-connected regions of white pixels.
std::vector<int> whiteRegions(const vel::Image& page) {
    const int w = page.getWidth();
    const int h = page.getHeight();
    const std::uint8_t* px = page.getData();
    auto white = [&](int i) {
        return px[i * 4] == 255 && px[i * 4 + 1] == 255 && px[i * 4 + 2] == 255;
    };
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> sizes;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || !white(start)) continue;
        int size = 0;
        stack.push_back(start);
        seen[start] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % w;
            const int y = i / w;
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y + 1 < h ? i + w : -1};
            for (const int n : next) {
                if (n < 0 || seen[n] || !white(n)) continue;
                seen[n] = 1;
                stack.push_back(n);
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

TEST_F(DrawingRoomTest, DrawnPagesAreCutIntoRegionsAFillCanColour) {
    std::set<std::vector<int>> cuts;
    for (int page = 1; page <= drawing_room::kThumbnails; ++page) {
        vel::RefPtr<vel::Image> image(vel::Image::create());
        ASSERT_TRUE(drawing_room::readPage(page, *image)) << "page " << page;
        ASSERT_EQ(image->getWidth(), FloodFillSprite::kMaxWidth);
        ASSERT_EQ(image->getHeight(), FloodFillSprite::kMaxHeight);
        EXPECT_EQ(image->getData()[3], 0) << "clear around the board";
        const std::vector<int> regions = whiteRegions(*image);
        EXPECT_GE(regions.size(), 5u) << "page " << page;
        EXPECT_LE(regions.size(), 20u) << "page " << page;
        for (const int size : regions) EXPECT_GT(size, 1500) << "page " << page;
        cuts.insert(regions);

        // The outline overlay: the page's black pixels, nothing else.
        vel::Sprite* white = vel::Sprite::create();
        vel::Sprite* outline = vel::Sprite::create();
        drawing_room::showPage(page, *image, white, outline);
        ASSERT_NE(outline->getTexture(), nullptr);
        EXPECT_EQ(outline->getContentSize(), (vel::Size{1024, 768}));
        EXPECT_EQ(white->getContentSize(), (vel::Size{1024, 768}));
    }
    EXPECT_EQ(cuts.size(), 10u) << "every page is cut its own way";
}

TEST_F(DrawingRoomTest, TheFillColoursADrawnPagesRegionUpToItsLines) {
    vel::RefPtr<vel::Image> image(vel::Image::create());
    ASSERT_TRUE(drawing_room::readPage(2, *image));
    vel::RefPtr<FloodFillSprite> fill(FloodFillSprite::create());
    ASSERT_TRUE(fill->initWithImage(image.get()));
    const std::vector<int> before = whiteRegions(*image);
    fill->fillFromPixel({200, 300}, {100, 250, 73, 255});
    const MutableTexture* t = fill->getMutableTexture();
    vel::RefPtr<vel::Image> after(vel::Image::create());
    ASSERT_TRUE(after->initWithRawData(const_cast<MutableTexture*>(t)->getTexData(),
                                       t->getTexDataLength(), 1024, 768));
    const std::vector<int> left = whiteRegions(*after);
    EXPECT_EQ(left.size() + 1, before.size()) << "one whole region and nothing more";
    EXPECT_EQ(t->pixelAt({200, 300}), (vel::Color4B{100, 250, 73, 255}));
    EXPECT_EQ(t->pixelAt({10, 10}).a, 0) << "the clear ground is untouched";
}

}  // namespace
}  // namespace drawing_room_test
