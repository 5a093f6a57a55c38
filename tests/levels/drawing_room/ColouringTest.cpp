// The last stage's popups through the real touch path: the choice's Done, which waits for a pick,
// shows again after the back tool and never lets its own tap pick a picture; the level's touches
// through both scroll views; a new pick that clears fills and strokes; the bucket that waits for a
// colour, the eraser for the first colour pick; strokes only over the drawing area, under the
// finger also under a banner; the saved drawing read back by libpng, written before the Done tap
// returns, shown as an empty picture when it cannot be written; the cache purge that keeps every
// sprite's picture; the temporaries of saves cut short, gone at the level's creation.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DrawingRoomPlay.hpp"
#include "FloodFillSprite.hpp"
#include "Pages.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Layer.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Scene.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace drawing_room_test {
namespace {

using L = DrawingRoomView;
using drawing_room::ColouringPopup;

// A PNG file decoded by libpng on its own (not through the engine): straight RGBA, rows from the
// top. Empty when it cannot be read.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgba;
    vel::Color4B at(int x, int yFromTop) const {
        const png_byte* p = &rgba[(static_cast<std::size_t>(yFromTop) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Decoded decodePng(const std::string& path) {
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return out;
}

class ColouringTest : public vel::testing::ViewLevelTest<DrawingRoomView> {
protected:
    void SetUp() override {
        ViewLevelTest::SetUp();
        jumpTo(L::kDrawing);
    }
    // The table tapped, the choice standing and taking taps.
    void openChoice() {
        tap(worldCentre(level->parts().table));
        seconds(2.8);
        ASSERT_TRUE(play().choice().active());
    }
    // Thumbnail `page` into the strip's view (as the finger would scroll it) and tapped.
    void pick(int page) {
        drawing_room::ChoicePopup& c = play().choice();
        c.parts().strip->setContentOffset({-550.0f * static_cast<float>(page - 1), 0});
        play().waitForGuard();
        tap(worldCentre(c.parts().thumbnails[static_cast<std::size_t>(page - 1)]));
        ASSERT_EQ(c.picked(), page);
    }
    void toColouring() {
        tap(worldCentre(play().choice().parts().done));
        seconds(1.1);
        ASSERT_TRUE(play().colouring().active());
    }
    DrawingRoomPlay play() const { return DrawingRoomPlay(level); }
    ColouringPopup& colouring() const { return *level->parts().colouring; }
    vel::Color4B filled(vel::Vec2 levelPoint) const {
        return colouring().parts().fill->getMutableTexture()->pixelAt(
            {levelPoint.x, 768 - levelPoint.y});
    }
    std::uint8_t stroked(vel::Vec2 p) const {
        vel::RenderTexture* strokes = colouring().parts().canvas.canvas.texture();
        return strokes->readPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a;
    }
    void pour(vel::Vec2 at) { tap(toWorld(level, at)); }
};

constexpr vel::Vec2 kRegion{300, 450};
constexpr vel::Color4B kWhite{255, 255, 255, 255};

TEST_F(ColouringTest, DoneWaitsForAPickAndANewPickClearsFillsAndStrokes) {
    openChoice();
    drawing_room::ChoicePopup& c = play().choice();
    EXPECT_FALSE(c.parts().done->isVisible());
    tap(toWorld(c.layer(), common::designPoint(964, 710)));
    EXPECT_TRUE(c.active()) << "no Done before a pick";
    pick(4);
    toColouring();
    play().stroke({150, 300}, {250, 300});
    play().tapTool(ColouringPopup::kBucket);
    play().tapSwatch(8);
    play().waitForGuard();
    pour(kRegion);
    ASSERT_NE(filled(kRegion), kWhite);

    // Back to the choice: the back tool keeps everything, and Done is there again.
    play().tapTool(ColouringPopup::kBack);
    seconds(1.1);
    ASSERT_TRUE(c.active());
    EXPECT_TRUE(c.parts().done->isVisible()) << "Done shows again after the back tool";
    EXPECT_TRUE(c.parts().strip->isTouchEnabled()) << "the strip still scrolls";
    EXPECT_NE(filled(kRegion), kWhite);
    EXPECT_GT(stroked({200, 300}), 0);
    toColouring();
    EXPECT_NE(filled(kRegion), kWhite) << "the fills stay";
    EXPECT_GT(stroked({200, 300}), 0) << "the strokes stay";

    // Another picture: its own page, with no fill and no stroke.
    play().tapTool(ColouringPopup::kBack);
    seconds(1.1);
    pick(7);
    toColouring();
    EXPECT_EQ(stroked({200, 300}), 0);
    EXPECT_EQ(colouring().parts().whitePicture->getTexture()->getPixelsWide(), 1024);
    vel::RefPtr<vel::Image> page7(vel::Image::create());
    ASSERT_TRUE(drawing_room::readPage(7, *page7));
    const MutableTexture* t = colouring().parts().fill->getMutableTexture();
    ASSERT_EQ(t->getTexDataLength(), page7->getDataLen());
    EXPECT_EQ(0, std::memcmp(const_cast<MutableTexture*>(t)->getTexData(), page7->getData(),
                             page7->getDataLen()))
        << "picture 7 as it was drawn, no fill";
}

TEST_F(ColouringTest, ADoneTapOverTheStripPicksNothing) {
    openChoice();
    drawing_room::ChoicePopup& c = play().choice();
    pick(1);
    // Done over the second thumbnail, in view.
    c.parts().strip->setContentOffset({-550.0f, 0});
    seconds(2.1);
    vel::Sprite* second = c.parts().thumbnails[1];
    c.parts().done->setPosition(c.layer()->convertToNodeSpace(worldCentre(second)));
    tap(worldCentre(c.parts().done));
    EXPECT_FALSE(c.active());
    EXPECT_EQ(c.picked(), 1) << "the tap that ended the choice picked nothing";
    seconds(1.1);
    EXPECT_TRUE(colouring().active());
}

TEST_F(ColouringTest, TheLevelGetsTheTouchesOverBothScrollViews) {
    openChoice();
    drawing_room::ChoicePopup& c = play().choice();
    ASSERT_TRUE(c.parts().strip->isTouchEnabled());
    // A drag over the thumbnails scrolls them and picks nothing (the level saw a move, no tap).
    const vel::Vec2 from = toWorld(c.parts().strip, {600, 200});
    down(from);
    frames(1);
    EXPECT_TRUE(c.parts().strip->isDragging());
    EXPECT_TRUE(c.holding()) << "the level took the touch the strip took";
    for (int i = 1; i <= 10; ++i) moveStep(from, from - vel::Vec2{200, 0}, i, 10);
    up(from - vel::Vec2{200, 0});
    frames(1);
    EXPECT_LT(c.parts().strip->getContentOffset().x, -100.0f);
    EXPECT_EQ(c.picked(), 0);
    // A tap on a thumbnail the strip also takes: the level picks it.
    pick(1);
    toColouring();
    // The colour strip takes touches once its scroll is over; a tap on a swatch picks it.
    play().tapSwatch(4);
    EXPECT_EQ(colouring().selectedColour(), 4);
}

TEST_F(ColouringTest, TheBucketWaitsForAColourAndTheEraserForTheFirstColourPick) {
    openChoice();
    pick(1);
    toColouring();
    ColouringPopup& p = colouring();
    EXPECT_TRUE(p.brushReady()) << "colour 1 paints at once";
    play().tapTool(ColouringPopup::kBucket);
    play().waitForGuard();
    pour(kRegion);
    EXPECT_EQ(filled(kRegion), kWhite) << "no colour picked with the bucket yet";
    EXPECT_EQ(p.parts().eraser->getOpacity(), common::kGhost);
    tap(worldCentre(p.parts().eraser));
    EXPECT_FALSE(p.eraserOn()) << "the eraser waits for the first colour pick";

    play().tapSwatch(9);
    EXPECT_TRUE(p.bucketReady());
    EXPECT_TRUE(common::isTakeable(p.parts().eraser));
    pour(kRegion);
    EXPECT_EQ(filled(kRegion), (vel::Color4B{180, 60, 250, 255}));
    // Right of x 700 the bucket pours nothing (the picture's board ends at 650 anyway: outside
    // it, on a clear pixel, nothing either).
    pour({60, 700});
    EXPECT_EQ(filled({60, 700}).a, 0);

    // With the bucket chosen the eraser sets its flags, strokes nothing; a tool choice ends it.
    play().waitForGuard();
    tap(worldCentre(p.parts().eraser));
    EXPECT_TRUE(p.eraserOn());
    play().stroke({150, 300}, {250, 300});
    EXPECT_EQ(stroked({200, 300}), 0);
    play().tapTool(ColouringPopup::kThinBrush);
    EXPECT_FALSE(p.eraserOn());
}

TEST_F(ColouringTest, StrokesStampOnlyOverTheDrawingAreaAndAtTheBrushesWidths) {
    openChoice();
    pick(1);
    toColouring();
    // A thin stroke that leaves the area at x 650: stamps up to its edge, none beyond.
    play().stroke({600, 400}, {700, 400}, 25);
    EXPECT_GT(stroked({640, 400}), 0);
    EXPECT_EQ(stroked({660, 400}), 0);
    // Thin: 4 points across; thick: the whole brush (40).
    EXPECT_EQ(stroked({620, 410}), 0);
    play().tapTool(ColouringPopup::kThickBrush);
    play().tapSwatch(2);
    EXPECT_FLOAT_EQ(colouring().brushScale(), 1.0f);
    play().stroke({150, 250}, {300, 250});
    EXPECT_GT(stroked({220, 265}), 0);
    // The eraser keeps erasing after a colour pick; another brush tool paints again (the one in
    // use cannot be chosen again).
    play().waitForGuard();
    tap(worldCentre(colouring().parts().eraser));
    play().tapSwatch(5);
    EXPECT_TRUE(colouring().eraserOn());
    play().stroke({150, 250}, {300, 250});
    EXPECT_EQ(stroked({220, 250}), 0);
    play().tapTool(ColouringPopup::kThickBrush);
    EXPECT_TRUE(colouring().eraserOn());
    play().tapTool(ColouringPopup::kThinBrush);
    EXPECT_FALSE(colouring().eraserOn());
    play().stroke({150, 350}, {300, 350});
    EXPECT_GT(stroked({220, 350}), 0);
}

TEST_F(ColouringTest, UnderABannerTheStampsStillLandUnderTheFinger) {
    vel::Store::instance().setFloat("AdScale", 0.9f);
    vel::Director::instance().getRunningScene()->setScaleY(0.9f);
    openChoice();
    pick(1);
    toColouring();
    play().stroke({150, 300}, {300, 300});
    // The canvas stands at the layer's middle: level point (x, y) is canvas pixel (x, y).
    EXPECT_GT(stroked({220, 300}), 0);
    EXPECT_EQ(stroked({220, 225}), 0) << "not 75 lower";
}

TEST_F(ColouringTest, TheSavedDrawingIsWholeBeforeDoneReturnsAndReadsBackInLibpng) {
    openChoice();
    pick(1);
    toColouring();
    play().tapTool(ColouringPopup::kBucket);
    play().tapSwatch(8);
    play().waitForGuard();
    pour(kRegion);
    play().tapTool(ColouringPopup::kThickBrush);
    play().tapSwatch(10);
    play().stroke({150, 250}, {300, 250});
    vel::Texture2D* kidPicture = level->parts().kid->getTexture();

    const std::string path = vel::FileUtils::instance().getWritablePath() + "DrawingObject.png";
    tap(worldCentre(colouring().parts().done));
    const Decoded png = decodePng(path);  // at once: no frame has run since the tap
    ASSERT_EQ(png.width, 1024);
    ASSERT_EQ(png.height, 768);
    EXPECT_EQ(png.at(static_cast<int>(kRegion.x), 768 - static_cast<int>(kRegion.y)),
              (vel::Color4B{50, 160, 250, 255}))
        << "the fill";
    const vel::Color4B stroke = png.at(220, 768 - 250);
    EXPECT_EQ(stroke.a, 255) << "the thick stroke, over the fill's white";
    EXPECT_LT(stroke.r, 60) << "in colour 10 (30, 30, 30), times the brush";
    EXPECT_EQ(png.at(10, 10).a, 0) << "clear around the board";
    const vel::Color4B line = png.at(72, 768 - 400);  // the board's frame
    EXPECT_EQ(line, (vel::Color4B{0, 0, 0, 255}));

    seconds(1.4);
    ASSERT_NE(colouring().parts().drawing, nullptr);
    ASSERT_NE(colouring().parts().drawing->getTexture(), nullptr);
    EXPECT_EQ(colouring().parts().drawing->getLocalZOrder(), 100);
    EXPECT_EQ(colouring().parts().drawing->getPosition(), (vel::Vec2{194, 102}));
    EXPECT_EQ(level->parts().kid->getTexture(), kidPicture)
        << "the purge left the sprites' pictures";
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_10"));
}

TEST_F(ColouringTest, ADrawingThatCannotBeSavedShowsAnEmptyPictureAndTheLevelEnds) {
    // Something that is no file stands where the drawing goes: the write fails.
    const std::string path = vel::FileUtils::instance().getWritablePath() + "DrawingObject.png";
    std::filesystem::create_directories(std::filesystem::path(path) / "in-the-way");
    openChoice();
    pick(1);
    toColouring();
    tap(worldCentre(colouring().parts().done));
    seconds(1.4);
    vel::Sprite* drawing = colouring().parts().drawing;
    ASSERT_NE(drawing, nullptr) << "an empty sprite, never nothing";
    EXPECT_EQ(drawing->getTexture(), nullptr);
    EXPECT_EQ(drawing->getParent(), level->parts().table);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_10"));
}

// The whole content of the file at `path` (empty when it cannot be read).
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

TEST_F(DrawingRoomTest, TheTemporariesOfSavesCutShortAreGoneAtTheCreationAndTheDrawingStays) {
    const std::string dir = vel::FileUtils::instance().getWritablePath();
    const std::string path = dir + "DrawingObject.png";
    std::filesystem::create_directories(dir);
    writeFile(path, "a whole drawing");
    // What a save killed midway leaves: its temporary, "<path>.tmp" and six characters (or none).
    const std::vector<std::string> strays = {path + ".tmp", path + ".tmpA1b2C3",
                                             path + ".tmpzzzzzz"};
    for (const std::string& stray : strays) writeFile(stray, "torn");
    // Neighbours that are no temporary of the drawing's.
    const std::vector<std::string> others = {path + ".tmpLONGER1", dir + "Other.png.tmpA1b2C3"};
    for (const std::string& other : others) writeFile(other, "not the drawing's");

    ASSERT_NE(openLevel(), nullptr);
    for (const std::string& stray : strays) {
        EXPECT_FALSE(std::filesystem::exists(stray)) << stray << " left";
    }
    EXPECT_EQ(contentOf(path), "a whole drawing") << "the drawing itself is kept as it was";
    for (const std::string& other : others) {
        EXPECT_EQ(contentOf(other), "not the drawing's") << other;
    }
}

}  // namespace
}  // namespace drawing_room_test
