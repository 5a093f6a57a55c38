// Render textures: drawing at once, erasing, clearing, reading and saving the canvas.
#include <algorithm>
#include <filesystem>

#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

class RenderTextureTest : public GraphicsTest {
protected:
    RenderTexture* canvas = nullptr;
    void SetUp() override {
        GraphicsTest::SetUp();
        canvas = RenderTexture::create(1024, 768);
        ASSERT_NE(canvas, nullptr);
        canvas->setPosition(512, 384);
    }
    Sprite* square(int size, Color4B c, Vec2 at) {
        Sprite* s = Sprite::createWithTexture(solidTexture(size, size, c));
        s->setPosition(at);
        return s;
    }
};

TEST_F(RenderTextureTest, DrawsAtOnceAndKeepsContentAcrossPasses) {
    EXPECT_EQ(canvas->readPixel(100, 100).a, 0);  // starts transparent
    canvas->begin();
    square(20, {255, 0, 0, 255}, {100, 100})->visit();
    canvas->end();
    EXPECT_EQ(canvas->readPixel(100, 100), (Color4B{255, 0, 0, 255}));
    // A second pass adds without clearing.
    canvas->begin();
    canvas->drawNode(square(20, {0, 0, 255, 255}, {300, 100}));
    canvas->end();
    EXPECT_EQ(canvas->readPixel(100, 100), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(canvas->readPixel(300, 100), (Color4B{0, 0, 255, 255}));
    // Outside begin/end, visit() draws nothing.
    square(20, {0, 255, 0, 255}, {500, 100})->visit();
    EXPECT_EQ(canvas->readPixel(500, 100).a, 0);
}

TEST_F(RenderTextureTest, ACanvasStartsTransparentInTheMemoryOfOneDroppedBefore) {
    // Large pixel buffers are kept when released and handed to the next of their size, and
    // middle-sized ones share memory: a new canvas must not show what an earlier one held.
    const int sizes[][2] = {{1024, 768}, {1024, 768}, {300, 300}, {200, 160}, {300, 300}};
    for (int round = 0; round < 5; ++round) {
        const int w = sizes[round][0], h = sizes[round][1];
        RenderTexture* neighbour = RenderTexture::create(w, h);  // stays, beside the next ones
        ASSERT_NE(neighbour, nullptr);
        neighbour->retain();
        neighbour->clear(0, 0, 1, 1);
        RenderTexture* painted = RenderTexture::create(w, h);
        ASSERT_NE(painted, nullptr);
        painted->retain();
        painted->clear(1, 0.5f, 0, 1);
        painted->release();
        AutoreleasePool::instance().drain();  // gone
        RenderTexture* next = RenderTexture::create(w, h);
        ASSERT_NE(next, nullptr);
        Image* img = next->newImage();
        ASSERT_NE(img, nullptr);
        const std::uint8_t* px = img->getData();
        EXPECT_TRUE(std::all_of(px, px + img->getDataLen(), [](std::uint8_t v) { return v == 0; }))
            << "round " << round;
        EXPECT_EQ(neighbour->readPixel(w / 2, h / 2), (Color4B{0, 0, 255, 255}));
        neighbour->release();
    }
}

TEST_F(RenderTextureTest, EraseStampMultipliesByOneMinusBrushAlpha) {
    canvas->clear(0, 1, 0, 1);
    canvas->begin();
    for (std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{128}}) {
        Sprite* brush = square(10, {0, 0, 0, alpha}, {alpha == 255 ? 50.0f : 150.0f, 50.0f});
        brush->setBlendFunc({gl::GL_ZERO, gl::GL_ONE_MINUS_SRC_ALPHA});
        brush->visit();
    }
    canvas->end();
    EXPECT_EQ(canvas->readPixel(50, 50).a, 0);
    const Color4B half = canvas->readPixel(150, 50);
    EXPECT_NEAR(half.a, 127, 1);
    EXPECT_NEAR(half.g, 255, 2);  // straight colour unchanged, only coverage drops
    EXPECT_EQ(canvas->readPixel(250, 50), (Color4B{0, 255, 0, 255}));
    // Stamps beyond the canvas erase nothing and do not fail.
    canvas->begin();
    Sprite* off = square(10, {0, 0, 0, 255}, {500, 900});
    off->setBlendFunc(BlendFunc::erase());
    off->visit();
    canvas->end();
    EXPECT_EQ(canvas->readPixel(500, 767).a, 255);
}

TEST_F(RenderTextureTest, ClearingStampsClearWhatTheyCoverWithSoftEdgesUprightOrTurned) {
    // The same square twice at the same fractions of a pixel and scale: upright, and turned a
    // quarter (which covers the same pixels through the general path). They must clear alike.
    struct Case {
        float x, y, scale;
    };
    for (const Case c : {Case{100.3f, 100.6f, 1.5f}, Case{100.05f, 100.95f, 0.37f},
                         Case{100.5f, 100.5f, 2.2f}, Case{100.0f, 100.0f, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " scale " << c.scale);
        canvas->clear(0, 1, 0, 1);
        canvas->begin();
        for (float turn : {0.0f, 90.0f}) {
            Sprite* stamp = square(10, {0, 0, 0, 255}, {c.x + (turn == 0 ? 0.0f : 200.0f), c.y});
            stamp->setScale(c.scale);
            stamp->setRotation(turn);
            stamp->setBlendFunc({gl::GL_ZERO, gl::GL_ONE_MINUS_DST_ALPHA});
            stamp->visit();
        }
        canvas->end();
        EXPECT_EQ(canvas->readPixel(100, 100).a, 0);
        EXPECT_EQ(canvas->readPixel(100, 130).a, 255);
        int soft = 0;
        for (int dy = -14; dy <= 14; ++dy) {
            for (int dx = -14; dx <= 14; ++dx) {
                const Color4B upright = canvas->readPixel(100 + dx, 100 + dy);
                const Color4B turned = canvas->readPixel(300 + dx, 100 + dy);
                ASSERT_NEAR(upright.a, turned.a, 1) << dx << ", " << dy;
                soft += upright.a > 0 && upright.a < 255;
            }
        }
        // Partly covered edge pixels are partly cleared, unless the square sits on whole pixels.
        if (c.x != 100.0f) {
            EXPECT_GT(soft, 4);
        }
    }
}

TEST_F(RenderTextureTest, CanvasSpaceIsTheParentSpaceAndIgnoresTheSceneScale) {
    Scene* scene = Scene::create();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(0.5f);  // the banner strip
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* group = Node::create();
    group->setPosition(100, 0);
    layer->addChild(group);
    Sprite* seed = square(10, {255, 0, 0, 255}, {200, 300});
    group->addChild(seed);
    layer->addChild(canvas, 2);
    canvas->begin();
    seed->visit();  // its own transform only: canvas point (200, 300)
    canvas->end();
    EXPECT_EQ(canvas->readPixel(200, 300).a, 255);
    EXPECT_EQ(canvas->readPixel(300, 150).a, 0);
    // The canvas shows through its sprite where it stands (under the scene's own transform).
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 200, 384 + 150).r, 255);
}

TEST_F(RenderTextureTest, ClearAndImage) {
    canvas->clear(1, 0, 0, 0.5f);
    const Color4B c = canvas->readPixel(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.a, 128, 1);
    canvas->begin();
    square(2, {0, 0, 255, 255}, {1, 767})->visit();  // top-left corner
    canvas->end();
    Image* img = canvas->newImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getData()[2], 255);  // first image row is the canvas's top row
    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(canvas->readPixel(1, 767), (Color4B{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, SavedPngRoundTripsAndReplacesAtomically) {
    canvas->begin();
    square(10, {10, 200, 30, 255}, {20, 20})->visit();
    Sprite* soft = square(10, {255, 255, 255, 100}, {60, 20});
    soft->visit();
    canvas->end();
    std::filesystem::create_directories(assets / "writable");
    ASSERT_TRUE(canvas->saveToFile("DrawingObject.png"));
    ASSERT_TRUE(canvas->saveToFile("DrawingObject.png"));  // replaces the earlier file
    const auto path = assets / "writable" / "DrawingObject.png";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(assets / "writable"))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    auto* img = Image::create();
    ASSERT_TRUE(img->initWithImageFile(path.string()));
    ASSERT_EQ(img->getWidth(), 1024);
    ASSERT_EQ(img->getHeight(), 768);
    const std::uint8_t* p = img->getData() + ((767 - 20) * 1024 + 20) * 4;
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[3], 255);
    const std::uint8_t* q = img->getData() + ((767 - 20) * 1024 + 60) * 4;
    EXPECT_NEAR(q[3], 100, 1);
    EXPECT_NEAR(q[0], 255, 2);
    // Saved opaque, the file keeps the straight colours and drops the alpha.
    ASSERT_TRUE(canvas->saveToFile("opaque.png", true));
    auto* flat = Image::create();
    ASSERT_TRUE(flat->initWithImageFile((assets / "writable" / "opaque.png").string()));
    const std::uint8_t* f = flat->getData() + ((767 - 20) * 1024 + 20) * 4;
    EXPECT_EQ(f[0], 10);
    EXPECT_EQ(f[1], 200);
    EXPECT_EQ(f[2], 30);
    const std::uint8_t* g = flat->getData() + ((767 - 20) * 1024 + 60) * 4;
    EXPECT_NEAR(g[0], 255, 2);
    EXPECT_EQ(g[3], 255);
    // A sprite made from the saved file shows it.
    Sprite* shown = Sprite::create(path.string());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(1024, 768));
    // A missing file named by its full path gives an empty sprite (no placeholder).
    Sprite* none = Sprite::create((assets / "writable" / "none.png").string());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTexture(), nullptr);
    EXPECT_EQ(none->getContentSize(), Size());
    // A canvas drawn into itself is skipped, not smeared.
    canvas->begin();
    canvas->visit();
    canvas->end();
    EXPECT_EQ(canvas->readPixel(20, 20), (Color4B{10, 200, 30, 255}));
}

}  // namespace
}  // namespace veltest
