// Pixel probes of the renderer: transforms, opacity, tint, blend functions, colour layers,
// global z, clipping and the frame's pixel scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class RendererTest : public GraphicsTest {
protected:
    // A 40 x 20 picture: left half red, right half green, with a blue top row band (rows 0-4).
    Sprite* halves() {
        Texture2D* t = makeTexture(40, 20, [](int x, int y) {
            if (y < 5) return kBlue;
            return x < 20 ? kRed : kGreen;
        });
        return Sprite::createWithTexture(t);
    }
    // A full-screen patterned backdrop, for soft edges to show.
    void addBackdrop() {
        Texture2D* backdrop = makeTexture(1024, 768, [](int x, int y) {
            return Color4B{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 3),
                           static_cast<std::uint8_t>(x ^ y), 255};
        });
        Sprite* bg = Sprite::createWithTexture(backdrop);
        bg->setPosition(512, 384);
        root->addChild(bg);
    }
    // A 60 x 40 picture with soft left and right edges and a soft top row around an opaque
    // middle 40 pixels wide.
    static Texture2D* softEdgedPicture() {
        return makeTexture(60, 40, [](int x, int y) {
            const int edge = std::min({x, 59 - x, y == 0 ? 0 : 99});
            const auto a = static_cast<std::uint8_t>(edge >= 10 ? 255 : 20 + edge * 20);
            return Color4B{static_cast<std::uint8_t>(x * 4), 200, static_cast<std::uint8_t>(y * 6),
                           a};
        });
    }
    FrameBuffer fb{1024, 768};
    Node* root = nullptr;
    void SetUp() override {
        GraphicsTest::SetUp();
        root = Node::create();
    }
    void render(Color4B clear = {0, 0, 0, 255}) {
        Renderer::instance().renderFrame(root, fb, clear);
    }
};

void expectColor(Color4B got, Color4B want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

TEST_F(RendererTest, SpriteStandsWhereItsAnchorIsPlaced) {
    Sprite* s = halves();
    s->setPosition(100, 200);  // centre anchor: covers x 80..120, y 190..210
    root->addChild(s);
    render();
    expectColor(at(fb, 85, 195), kRed);
    expectColor(at(fb, 115, 195), kGreen);
    expectColor(at(fb, 100, 208), kBlue);  // the picture's top rows are at the top
    expectColor(at(fb, 78, 195), {0, 0, 0, 255});
    expectColor(at(fb, 122, 195), {0, 0, 0, 255});
}

TEST_F(RendererTest, ScaleRotationAndFlip) {
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setup;
        Vec2 probe;
        Color4B want;
    };
    const std::vector<Case> cases = {
        {"scale 2 doubles the extent",
         [](Sprite* s) { s->setScale(2); },
         {500 - 35, 300 - 5},
         kRed},
        {"scale 2 right edge", [](Sprite* s) { s->setScale(2); }, {500 + 35, 300 - 5}, kGreen},
        {"rotation 90 clockwise puts the left half on top",
         [](Sprite* s) { s->setRotation(90); },
         {500, 300 + 15},
         kRed},
        {"rotation 90 puts the top band on the right",
         [](Sprite* s) { s->setRotation(90); },
         {500 + 8, 300 - 15},
         kBlue},
        {"flip x swaps the halves",
         [](Sprite* s) { s->setFlippedX(true); },
         {500 - 15, 300 - 3},
         kGreen},
        {"flip y moves the band down",
         [](Sprite* s) { s->setFlippedY(true); },
         {500, 300 - 8},
         kBlue},
        {"rotation 45 keeps the colours inside",
         [](Sprite* s) { s->setRotation(45); },
         {500 - 9, 300 + 5},
         kRed},
        {"rotation 45 leaves the box corners clear",
         [](Sprite* s) { s->setRotation(45); },
         {500 + 19, 300 + 19},
         {0, 0, 0, 255}},
        {"anchor at the lower-left",
         [](Sprite* s) {
             s->setAnchorPoint({0, 0});
         },
         {505, 305},
         kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        Sprite* s = halves();
        s->setPosition(500, 300);
        c.setup(s);
        root->addChild(s);
        render();
        expectColor(at(fb, static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.want, 3);
    }
}

TEST_F(RendererTest, TurnedQuadsOfAnySizeAndAngle) {
    // Tiny and odd-sized pictures, at many angles and scales, partly off the frame: the centre
    // shows the picture's colour and nothing is read outside the picture (checked by the
    // sanitizers).
    const Size sizes[] = {{1, 1}, {2, 3}, {5, 5}, {17, 4}};
    for (const Size sz : sizes) {
        Texture2D* t = solidTexture(static_cast<int>(sz.width), static_cast<int>(sz.height), kRed);
        for (int angle = 3; angle < 360; angle += 7) {
            for (float scale : {0.7f, 3.0f, 11.0f}) {
                root->removeAllChildren();
                Sprite* s = Sprite::createWithTexture(t);
                s->setRotation(static_cast<float>(angle));
                s->setScale(scale);
                s->setPosition(static_cast<float>(angle * 3 % 1100) - 30.0f, 400);
                root->addChild(s);
                render();
                const int x = static_cast<int>(s->getPositionX());
                if (scale >= 3.0f && x >= 0 && x < 1024) {
                    SCOPED_TRACE(::testing::Message() << sz.width << "x" << sz.height << " at "
                                                      << angle << " deg, scale " << scale);
                    EXPECT_GT(at(fb, x, 400).r, 150);
                }
            }
        }
    }
}

TEST_F(RendererTest, TurnedQuadsRedrawWhenThePictureOrThePlaceChanges) {
    Texture2D* t = solidTexture(20, 20, kRed);
    Sprite* s = Sprite::createWithTexture(t);
    s->setRotation(30);
    s->setPosition(300, 300);
    root->addChild(s);
    render();
    expectColor(at(fb, 300, 300), kRed);
    render();  // the same frame again
    expectColor(at(fb, 300, 300), kRed);
    std::vector<std::uint8_t> green(20 * 20 * 4, 0);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    t->updatePixels(green.data());
    render();
    expectColor(at(fb, 300, 300), kGreen);
    s->setPosition(600, 300);
    render();
    expectColor(at(fb, 600, 300), kGreen);
    expectColor(at(fb, 300, 300), {0, 0, 0, 255});
    s->setColor({0, 0, 0});
    render();
    expectColor(at(fb, 600, 300), {0, 0, 0, 255});
}

TEST_F(RendererTest, KeptScaledPicturesLookAsWhenDrawnStraight) {
    // Scaled upright pictures are drawn straight from the picture the first time and from a kept
    // box once seen again: every frame must give the same pixels, and a change must show.
    Texture2D* t = makeTexture(30, 20, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 12), 90,
                       static_cast<std::uint8_t>(x < 4 ? 0 : 60 + x * 6)};
    });
    Sprite* s = Sprite::createWithTexture(t);
    s->setScale(1.7f);
    s->setOpacity(200);
    s->setPosition(300.4f, 300.3f);
    root->addChild(s);
    Sprite* tinted = Sprite::createWithTexture(t);
    tinted->setScale(0.8f, 1.3f);
    tinted->setColor({255, 120, 40});
    tinted->setPosition(500.6f, 300.0f);
    root->addChild(tinted);
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 3; ++i) {
        render();
        frames.push_back(fb.readPixels());
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(frames[0], frames[2]);
    std::vector<std::uint8_t> blue(30 * 20 * 4, 0);
    for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    t->updatePixels(blue.data());
    render();
    expectColor(at(fb, 300, 300), {0, 0, 200, 255});
    s->setPosition(700, 300);
    render();
    expectColor(at(fb, 300, 300), {0, 0, 0, 255});
    expectColor(at(fb, 700, 300), {0, 0, 200, 255});
}

TEST_F(RendererTest, PicturesWithOpaqueMiddlesLookTheSameOnceTheirRunsAreKnown) {
    // A picture's opaque runs are known once it is drawn again (its spans, its kept boxes), and
    // are then copied instead of blended: over a patterned background every frame must give the
    // same pixels as the first, placed in part beyond the frame's edges and at a pixel's fraction.
    addBackdrop();
    struct Placing {
        float x, y, scale, rotation;
    };
    const Placing placings[] = {
        {.x = 10, .y = 300, .scale = 1, .rotation = 0},   // beyond the left edge
        {.x = 400, .y = 8, .scale = 1, .rotation = 0},    // beyond the top
        {.x = 500, .y = 400, .scale = 1, .rotation = 0},  // whole
        {.x = 300.4f, .y = 500.7f, .scale = 1.6f, .rotation = 0},
        {.x = 700.5f, .y = 500, .scale = 1.2f, .rotation = 33},
    };
    // Each sprite its own picture (so the first frame knows no runs).
    for (const Placing& p : placings) {
        Sprite* s = Sprite::createWithTexture(softEdgedPicture());
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        root->addChild(s);
    }
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 4; ++i) {
        render();
        frames.push_back(fb.readPixels());
    }
    for (int i = 1; i < 4; ++i) EXPECT_EQ(frames[0], frames[i]) << "frame " << i;
    // The opaque middle shows the picture, the soft edge the backdrop through it.
    const Color4B middle = at(fb, 500, 400);
    EXPECT_EQ(middle.r, 120);
    EXPECT_EQ(middle.g, 200);
    EXPECT_NE(at(fb, 471, 400).r, at(fb, 470, 400).r);
}

TEST_F(RendererTest, PicturesAtASteadyOpacityLookTheSameOnceFaded) {
    // A picture standing at the same opacity blends from a faded copy of itself from its third
    // frame on (its second asks for the copy): every frame must give the pixels of the first,
    // which blends the picture itself at that opacity. A picture whose opacity changes every frame
    // never gets a copy, and looks the same whenever its opacity comes back.
    addBackdrop();
    struct Placing {
        float x, y;
        std::uint8_t opacity;
        Color3B tint;
    };
    const Placing placings[] = {
        {.x = 500, .y = 400, .opacity = 180, .tint = Color3B::white()},
        {.x = 10, .y = 300, .opacity = 90, .tint = Color3B::white()},  // beyond the left edge
        {.x = 300, .y = 500, .opacity = 128, .tint = {255, 200, 120}},
    };
    for (const Placing& p : placings) {
        Sprite* s = Sprite::createWithTexture(softEdgedPicture());
        s->setPosition(p.x, p.y);
        s->setOpacity(p.opacity);
        s->setColor(p.tint);
        root->addChild(s);
    }
    Sprite* fading = Sprite::createWithTexture(softEdgedPicture());
    fading->setPosition(700, 200);
    root->addChild(fading);
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 6; ++i) {
        fading->setOpacity(i % 2 ? 60 : 200);
        render();
        frames.push_back(fb.readPixels());
    }
    for (int i = 2; i < 6; ++i) EXPECT_EQ(frames[i % 2], frames[i]) << "frame " << i;
    // The faded picture is not its opaque self: the backdrop shows through its middle.
    EXPECT_NE(at(fb, 500, 400).b, 6 * 20);
}

// The pixel a turned picture should give at device pixel (x, y): the bilinear mix of the texels
// around the pixel centre's source point, 8-bit weights, texels beyond the picture transparent.
// `texel` returns premultiplied colours (r, g, b, a) of the source rectangle, or zeros outside
// it.
std::array<int, 4> referencePixel(const Affine& deviceToSource, int x, int y,
                                  const std::function<std::array<int, 4>(int, int)>& texel) {
    const double px = x + 0.5, py = y + 0.5;
    const double u = deviceToSource.a * px + deviceToSource.c * py + deviceToSource.tx - 0.5;
    const double v = deviceToSource.b * px + deviceToSource.d * py + deviceToSource.ty - 0.5;
    const int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
    const int wx = static_cast<int>((u - ix) * 256), wy = static_cast<int>((v - iy) * 256);
    const auto p00 = texel(ix, iy), p10 = texel(ix + 1, iy);
    const auto p01 = texel(ix, iy + 1), p11 = texel(ix + 1, iy + 1);
    std::array<int, 4> out{};
    for (int k = 0; k < 4; ++k) {
        const int top = (p00[k] * (256 - wx) + p10[k] * wx) >> 8;
        const int bottom = (p01[k] * (256 - wx) + p11[k] * wx) >> 8;
        out[k] = (top * (256 - wy) + bottom * wy) >> 8;
    }
    return out;
}

TEST_F(RendererTest, TurnedQuadsMatchAReferenceResampling) {
    // A rectangle cut from a larger picture whose border is bright white: nothing of the border
    // may bleed in. Inside, opaque colours with some fully transparent holes.
    auto colourAt = [](int x, int y) -> Color4B {
        if ((x * 7 + y * 3) % 11 == 0) return {0, 0, 0, 0};
        return {static_cast<std::uint8_t>(40 + (x * 37 + y * 11) % 200),
                static_cast<std::uint8_t>((x * 13 + y * 29) % 256),
                static_cast<std::uint8_t>(255 - (x * 5 + y * 17) % 200), 255};
    };
    // Pictures one texel wide or high also stand alone, where a read beyond them leaves their
    // pixels (caught by the sanitizers).
    struct Picture {
        int w, h, border;
    };
    const Picture pictures[] = {{7, 5, 2},   {1, 9, 2}, {9, 1, 2}, {2, 2, 2},
                                {33, 17, 2}, {1, 9, 0}, {9, 1, 0}};
    const float angles[] = {30, 90, 270, 0.05f, 180.05f, 89.99f, 0.01f, 45, 123, 301};
    // Every scale at the frame's middle, partly beyond each of its sides and at a corner; at a
    // half pixel, the pixel centres of a nearly quarter-turned picture fall on its texel
    // centres.
    std::vector<std::pair<float, Vec2>> cases;
    for (const float scale : {1.0f, 3.5f, 0.6f}) {
        for (const Vec2 place : {Vec2{500, 400}, Vec2{500.5f, 400.5f}, Vec2{3, 400},
                                 Vec2{1021, 400}, Vec2{500, 2}, Vec2{500, 766}, Vec2{1, 1}})
            cases.emplace_back(scale, place);
    }
    for (const auto [w, h, border] : pictures) {
        const Size sz(static_cast<float>(w), static_cast<float>(h));
        Texture2D* atlas = makeTexture(w + 2 * border, h + 2 * border, [&](int x, int y) {
            const bool inRect = x >= border && y >= border && x < w + border && y < h + border;
            return inRect ? colourAt(x - border, y - border) : kWhite;
        });
        auto texel = [&](int x, int y) -> std::array<int, 4> {
            if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
            const Color4B c = colourAt(x, y);
            return {c.r, c.g, c.b, c.a};
        };
        for (const float angle : angles) {
            for (const auto& [scale, place] : cases) {
                root->removeAllChildren();
                Sprite* s = Sprite::createWithTexture(atlas);
                s->setTextureRect(Rect(static_cast<float>(border), static_cast<float>(border),
                                       sz.width, sz.height));
                s->setRotation(angle);
                s->setScale(scale);
                s->setPosition(place);
                root->addChild(s);
                render();
                // Source pixels (y down) -> local points -> world -> device pixels (y down).
                const Affine toDevice = Affine{1, 0, 0, -1, 0, 768} * s->nodeToWorldTransform() *
                                        Affine{1, 0, 0, -1, 0, sz.height};
                const Affine toSource = toDevice.inverse();
                // The picture is drawn within the pixels its quad's bounds touch; beyond, the
                // frame keeps the clear colour.
                const Rect bounds = toDevice.applyToRect(Rect(0, 0, sz.width, sz.height));
                const int x1 = static_cast<int>(std::floor(bounds.minX() + 1e-4f));
                const int y1 = static_cast<int>(std::floor(bounds.minY() + 1e-4f));
                const int x2 = static_cast<int>(std::ceil(bounds.maxX() - 1e-4f));
                const int y2 = static_cast<int>(std::ceil(bounds.maxY() - 1e-4f));
                int worst = 0, worstX = 0, worstY = 0;
                for (int y = std::max(0, y1 - 2); y < std::min(768, y2 + 2); ++y) {
                    for (int x = std::max(0, x1 - 2); x < std::min(1024, x2 + 2); ++x) {
                        // Over opaque black the frame's colour is the premultiplied colour.
                        const bool drawn = x >= x1 && x < x2 && y >= y1 && y < y2;
                        const auto want = drawn ? referencePixel(toSource, x, y, texel)
                                                : std::array<int, 4>{0, 0, 0, 255};
                        const Color4B got = fb.pixel(x, y);
                        const int diff =
                            std::max({std::abs(got.r - want[0]), std::abs(got.g - want[1]),
                                      std::abs(got.b - want[2])});
                        if (diff > worst) {
                            worst = diff;
                            worstX = x;
                            worstY = y;
                        }
                    }
                }
                EXPECT_LE(worst, 2)
                    << w << "x" << h << " at " << angle << " deg, scale " << scale << ", placed at "
                    << place.x << "," << place.y << ": worst pixel " << worstX << "," << worstY;
            }
        }
    }
}

TEST_F(RendererTest, FrameIsClearedWhereNoOpaquePictureCoversIt) {
    // Each frame starts from the clear colour (blue here), even where the last frame drew,
    // unless its first picture is opaque and covers all of it.
    constexpr Color4B kMagenta{255, 0, 255, 255};
    constexpr Color4B kClear{0, 0, 255, 255};
    Texture2D* opaque = solidTexture(1024, 768, kGreen);
    Texture2D* narrow = solidTexture(1020, 768, kGreen);
    Texture2D* translucent = solidTexture(1024, 768, {0, 255, 0, 128});
    struct Case {
        const char* name;
        Texture2D* picture;
        Vec2 position;  // of the picture's centre
        std::function<void(Sprite*)> setup;
        Color4B wantAtLeftEdge, wantInside;
    };
    const std::vector<Case> cases = {
        {"opaque and covering", opaque, {512, 384}, nullptr, kGreen, kGreen},
        {"tinted, opaque and covering",
         opaque,
         {512, 384},
         [](Sprite* s) {
             s->setColor({0, 128, 0});
         },
         {0, 128, 0, 255},
         {0, 128, 0, 255}},
        {"one pixel to the right", opaque, {513, 384}, nullptr, kClear, kGreen},
        {"narrower than the frame", narrow, {514, 384}, nullptr, kClear, kGreen},
        {"translucent", translucent, {512, 384}, nullptr, {0, 128, 127, 255}, {0, 128, 127, 255}},
        {"less than fully opaque",
         opaque,
         {512, 384},
         [](Sprite* s) { s->setOpacity(128); },
         {0, 128, 127, 255},
         {0, 128, 127, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        render(kMagenta);  // the last frame's pixels
        Sprite* s = Sprite::createWithTexture(c.picture);
        s->setPosition(c.position);
        if (c.setup) c.setup(s);
        root->addChild(s);
        render(kClear);
        expectColor(fb.pixel(0, 300), c.wantAtLeftEdge);
        expectColor(fb.pixel(600, 300), c.wantInside);
        expectColor(fb.pixel(1023, 767), c.wantInside);
    }
}

TEST_F(RendererTest, APictureOverTheWholeBlackFrameLooksAsWhenBlendedOverTheClear) {
    // A frame cleared to black whose first picture covers it is drawn in one pass (the
    // picture's pixels made opaque); the same frame drawn the long way (a transparent speck
    // first, so the frame is cleared and the picture blended over it) must come out the same to
    // the byte.
    auto noise = [](int x, int y) -> Color4B {
        const unsigned h =
            static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
        const std::uint8_t a = (h >> 3) % 5 == 0 ? 0 : (h >> 3) % 5 == 1 ? 255 : (h >> 11) & 0xff;
        return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8),
                static_cast<std::uint8_t>(h >> 16), a};
    };
    Texture2D* exact = makeTexture(1024, 768, noise);
    Texture2D* larger = makeTexture(1030, 770, noise);
    Texture2D* speck = solidTexture(1, 1, {0, 0, 0, 0});
    struct Case {
        const char* name;
        Texture2D* picture;
        Vec2 centre;
        Color3B tint;
    };
    const Case cases[] = {
        {"the frame's size", exact, {512, 384}, Color3B::white()},
        {"larger, reaching past every side", larger, {512, 383}, Color3B::white()},
        {"tinted", exact, {512, 384}, {200, 90, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> frames[2];
        for (int longWay = 0; longWay < 2; ++longWay) {
            root->removeAllChildren();
            if (longWay) {
                Sprite* first = Sprite::createWithTexture(speck);
                first->setPosition(0.5f, 0.5f);
                root->addChild(first);
            }
            Sprite* s = Sprite::createWithTexture(c.picture);
            s->setPosition(c.centre);
            s->setColor(c.tint);
            root->addChild(s);
            render({255, 0, 255, 255});  // the last frame's pixels differ everywhere
            render();
            frames[longWay] = fb.readPixels();
        }
        EXPECT_TRUE(frames[0] == frames[1]);
        EXPECT_EQ(fb.pixel(700, 500).a, 255);
    }
}

TEST_F(RendererTest, StillTurnedPicturesStayRightWhileOthersTurn) {
    // Turning pictures keep recycling their resampled boxes; still ones drawn after them (with
    // the same picture) must keep theirs, and every frame must show each where it stands.
    Sprite* turning = halves();
    turning->setPosition(300, 300);
    Sprite* still = halves();
    still->setTexture(turning->getTexture());
    still->setRotation(90);  // the left half on top, the blue band on the right
    still->setPosition(600, 300);
    root->addChild(turning);
    root->addChild(still);
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        turning->setRotation(static_cast<float>(frame * 45));  // 0, 45, ... 315
        render();
        expectColor(at(fb, 600, 300 + 15), kRed, 3);
        expectColor(at(fb, 600, 300 - 15), kGreen, 3);
        expectColor(at(fb, 600 + 8, 300 - 15), kBlue, 3);
        // The turning picture's middle is where its halves meet: red and green, no blue.
        const Color4B mid = at(fb, 300, 300);
        EXPECT_GT(mid.r + mid.g, 200);
        EXPECT_LT(mid.b, 10);
    }
}

TEST_F(RendererTest, ParentsTransformsCompose) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    s->setPosition(10, 10);  // parent space: centre (10, 10) -> world (220, 120), 20 x 20
    parent->addChild(s);
    root->addChild(parent);
    render();
    expectColor(at(fb, 220, 120), kRed);
    expectColor(at(fb, 229, 129), kRed);
    expectColor(at(fb, 232, 120), {0, 0, 0, 255});
}

TEST_F(RendererTest, OpacityTintAndCascade) {
    Sprite* half = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    half->setPosition(100, 100);
    half->setOpacity(128);
    Sprite* tinted = Sprite::createWithTexture(solidTexture(10, 10, kWhite));
    tinted->setPosition(200, 100);
    tinted->setColor({0, 0, 255});
    // Opacity passes to children only when the parent cascades it.
    Node* plain = Node::create();
    plain->setOpacity(0);
    Sprite* visibleChild = Sprite::createWithTexture(solidTexture(10, 10, kGreen));
    visibleChild->setPosition(300, 100);
    plain->addChild(visibleChild);
    Node* cascading = Node::create();
    cascading->setOpacity(0);
    cascading->setCascadeOpacityEnabled(true);
    Sprite* hiddenChild = Sprite::createWithTexture(solidTexture(10, 10, kGreen));
    hiddenChild->setPosition(400, 100);
    cascading->addChild(hiddenChild);
    for (Node* n : {static_cast<Node*>(half), static_cast<Node*>(tinted), plain, cascading})
        root->addChild(n);
    render(kWhite);
    expectColor(at(fb, 100, 100), {255, 127, 127, 255});
    expectColor(at(fb, 200, 100), kBlue);
    expectColor(at(fb, 300, 100), kGreen);
    expectColor(at(fb, 400, 100), kWhite);
}

TEST_F(RendererTest, BlendFunctions) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B background;
        Color4B source;
        Color4B want;
    };
    const std::vector<Case> cases = {
        {"normal, premultiplied",
         BlendFunc::alphaPremultiplied(),
         kBlue,
         {255, 0, 0, 128},
         {128, 0, 127, 255}},
        {"normal, straight",
         BlendFunc::alphaNonPremultiplied(),
         kBlue,
         {255, 0, 0, 128},
         {128, 0, 127, 255}},
        {"additive", BlendFunc::additive(), kGreen, kRed, {255, 255, 0, 255}},
        {"additive, one one",
         {gl::GL_ONE, gl::GL_ONE},
         {100, 0, 0, 255},
         {100, 50, 0, 255},
         {200, 50, 0, 255}},
        {"erase", BlendFunc::erase(), kGreen, {0, 0, 0, 255}, {0, 0, 0, 0}},
        {"disable replaces", BlendFunc::disable(), kGreen, {255, 0, 0, 128}, {255, 0, 0, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, c.source));
        s->setPosition(50, 50);
        s->setBlendFunc(c.blend);
        root->addChild(s);
        render(c.background);
        expectColor(at(fb, 50, 50), c.want, 3);
    }
}

TEST_F(RendererTest, TurnedPicturesBlendedByPixmanLeaveTheirBoxCornersAlone) {
    // An opaque picture turns, two frames at each angle (so its resampled boxes are kept, and
    // then recycled), then an additive one, turned, takes a recycled box: pixman adds the whole
    // box, so what lies beyond the picture in it must add nothing.
    Sprite* turning = Sprite::createWithTexture(solidTexture(70, 70, kWhite));
    turning->setPosition(300, 300);
    root->addChild(turning);
    for (int frame = 0; frame < 8; ++frame) {
        turning->setRotation(static_cast<float>(10 + frame / 2 * 7));
        render();
    }
    root->removeAllChildren();
    Sprite* added = Sprite::createWithTexture(solidTexture(40, 40, {0, 0, 200, 255}));
    added->setPosition(300, 300);
    added->setRotation(45);
    added->setBlendFunc(BlendFunc::additive());
    root->addChild(added);
    for (int frame = 0; frame < 3; ++frame) {  // drawn straight, into a kept box, from it
        render({100, 0, 0, 255});
        expectColor(at(fb, 300, 300), {100, 0, 200, 255});
        // The corners of its box (28 pixels out along each axis), beyond the turned square.
        for (const Vec2 corner : {Vec2{276, 276}, Vec2{324, 276}, Vec2{276, 324}, Vec2{324, 324}})
            expectColor(at(fb, static_cast<int>(corner.x), static_cast<int>(corner.y)),
                        {100, 0, 0, 255}, 0);
    }
}

TEST_F(RendererTest, ColourLayerLocalZAndGlobalZ) {
    LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 100, 100);
    layer->setOpacity(255);
    root->addChild(layer, 0);
    Sprite* below = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    below->setPosition(50, 50);
    root->addChild(below, -1);  // under the layer
    Sprite* lifted = Sprite::createWithTexture(solidTexture(10, 10, kGreen));
    lifted->setPosition(20, 20);
    lifted->setGlobalZOrder(5);
    root->addChild(lifted, -2);  // drawn first in the tree, but above everything by global z
    render();
    expectColor(at(fb, 50, 50), kBlue);
    expectColor(at(fb, 20, 20), kGreen);
    expectColor(at(fb, 99, 99), kBlue);
    expectColor(at(fb, 101, 101), {0, 0, 0, 255});
}

TEST_F(RendererTest, FramePixelsFollowTheDesignResolution) {
    FrameBuffer big(2048, 1536);
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    s->setPosition(100, 100);  // frame pixels 190..210 horizontally, y flipped
    root->addChild(s);
    Renderer::instance().renderFrame(root, big);
    expectColor(big.pixel(191, 1536 - 191), kRed);
    expectColor(big.pixel(209, 1536 - 209), kRed);
    expectColor(big.pixel(212, 1536 - 200), {0, 0, 0, 255});
}

TEST_F(RendererTest, ClipRestrictsDrawing) {
    Sprite* s = Sprite::createWithTexture(solidTexture(100, 100, kRed));
    s->setPosition(100, 100);  // 50..150
    root->addChild(s);
    Renderer& r = Renderer::instance();
    // A node that clips its subtree to a world rectangle, as scroll views do.
    struct Clipper : Node {
        void visit(Renderer& rr, const Affine& p, std::uint8_t o) override {
            rr.pushClip(Rect(60, 60, 20, 20));
            Node::visit(rr, p, o);
            rr.popClip();
        }
    };
    root->removeAllChildren();
    auto* clip = new Clipper();
    clip->autorelease();
    clip->addChild(s);
    root->addChild(clip);
    r.renderFrame(root, fb);
    expectColor(at(fb, 65, 65), kRed);
    expectColor(at(fb, 85, 65), {0, 0, 0, 255});
    expectColor(at(fb, 100, 100), {0, 0, 0, 255});
}

TEST_F(RendererTest, FramePixelsReadOutStraightWhetherOpaqueOrNot) {
    // Opaque stretches are copied and translucent pixels divided: both must read as pixel().
    Sprite* opaque = Sprite::createWithTexture(solidTexture(40, 40, {200, 100, 50, 255}));
    opaque->setPosition(100, 100);
    Sprite* glass = Sprite::createWithTexture(makeTexture(37, 23, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 6), 90, static_cast<std::uint8_t>(y * 9),
                       static_cast<std::uint8_t>(10 + x * 5)};
    }));
    glass->setPosition(110.0f, 103.0f);
    root->addChild(opaque);
    root->addChild(glass);
    render({0, 0, 0, 0});  // a transparent frame: most pixels are not opaque
    const std::vector<std::uint8_t> rgba = fb.readPixels();
    const int pitch = fb.width() * 4 + 12;  // rows with padding, as a window surface may have
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(pitch) * fb.height(), 0xee);
    fb.readArgb(argb.data(), pitch);
    int translucent = 0;
    for (int y = fb.height() - 140; y < fb.height() - 60; ++y) {  // rows from the top
        for (int x = 60; x < 160; ++x) {
            const Color4B p = fb.pixel(x, y);
            const std::uint8_t* q = &rgba[(static_cast<std::size_t>(y) * fb.width() + x) * 4];
            ASSERT_EQ((Color4B{q[0], q[1], q[2], q[3]}), p) << x << ", " << y;
            std::uint32_t w = 0;
            std::memcpy(&w, &argb[static_cast<std::size_t>(y) * pitch + x * 4], 4);
            ASSERT_EQ(w, (std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) |
                             (std::uint32_t{p.g} << 8) | p.b)
                << x << ", " << y;
            translucent += p.a > 0 && p.a < 255;
        }
    }
    EXPECT_GT(translucent, 100);
    EXPECT_EQ(argb[static_cast<std::size_t>(pitch) - 1], 0xee);  // the padding is left alone
}

TEST_F(RendererTest, ScreenshotIsAPng) {
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, kGreen));
    s->setPosition(5, 763);  // top-left corner
    root->addChild(s);
    const std::string path = (assets / "shot.png").string();
    ASSERT_TRUE(saveScreenshot(root, 1024, 768, path));
    auto* img = Image::create();
    ASSERT_TRUE(img->initWithImageFile(path));
    EXPECT_EQ(img->getWidth(), 1024);
    EXPECT_EQ(img->getData()[1], 255);  // first pixel (top-left) is green
    EXPECT_EQ(img->getData()[0], 0);
}

TEST_F(RendererTest, ScreenshotHoldsTheFramesPixelsOpaqueOrNot) {
    Sprite* s = Sprite::createWithTexture(solidTexture(300, 200, {200, 40, 90, 255}));
    s->setPosition(400, 300);
    s->setRotation(17.0f);  // edges blended over what is below
    s->setOpacity(150);
    root->addChild(s);
    // The frame drawn over `clear`, saved and read back, is the frame's own pixels. Returns the
    // alpha of a pixel at the bottom, where the eraser below goes.
    auto savedAsDrawn = [&](Color4B clear, const char* what) {
        FrameBuffer fb(1024, 768);
        Renderer::instance().renderFrame(root, fb, clear);
        const std::string path = (assets / "exact.png").string();
        EXPECT_TRUE(fb.savePNG(path)) << what;
        auto* img = Image::create();
        EXPECT_TRUE(img->initWithImageFile(path)) << what;
        const auto want = fb.readPixels();
        EXPECT_EQ(img->getDataLen(), want.size()) << what;
        if (img->getDataLen() == want.size()) {
            EXPECT_EQ(std::memcmp(img->getData(), want.data(), want.size()), 0) << what;
        }
        return fb.pixel(900, 767).a;
    };
    EXPECT_EQ(savedAsDrawn({20, 30, 40, 255}, "opaque"), 255);
    savedAsDrawn({0, 0, 0, 0}, "clear");
    // Opaque but for its last rows (an eraser at the bottom): found out late, still saved
    // whole.
    Sprite* eraser = Sprite::createWithTexture(solidTexture(40, 3, {0, 0, 0, 128}));
    eraser->setBlendFunc({gl::GL_ZERO, gl::GL_ONE_MINUS_SRC_ALPHA});
    eraser->setPosition(900, 1);
    root->addChild(eraser);
    EXPECT_LT(savedAsDrawn({20, 30, 40, 255}, "erased"), 255);
}

}  // namespace
}  // namespace veltest

namespace veltest {
namespace {

using namespace vel;

class FadeTest : public GraphicsTest {};

TEST_F(FadeTest, FadeCoversTheOutgoingSceneThenUncoversTheIncomingOne) {
    auto coloured = [](Color4B c) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(c));
        return s;
    };
    run(coloured({255, 0, 0, 255}));
    Scene* in = coloured({0, 0, 255, 255});
    TransitionFade* fade = TransitionFade::create(1.0f, in, Color3B::white());
    Director::instance().replaceScene(fade);
    frame();  // the fade is running
    FrameBuffer fb(1024, 768);
    auto sample = [&]() {
        Renderer::instance().renderFrame(Director::instance().getRunningScene(), fb);
        return at(fb, 512, 384);
    };
    frame(14);  // a quarter: red half covered by white
    Color4B c = sample();
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 12);
    frame(15);  // the middle: all white
    c = sample();
    EXPECT_GT(c.g, 240);
    EXPECT_GT(c.b, 240);
    frame(15);  // three quarters: blue half uncovered
    c = sample();
    EXPECT_EQ(c.b, 255);
    EXPECT_NEAR(c.r, 128, 12);
}

}  // namespace
}  // namespace veltest
