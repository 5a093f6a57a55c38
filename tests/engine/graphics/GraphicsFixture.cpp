/*
 * Builds and takes down the engine state that the drawing tests share. The director, the search
 * paths, the caches, the placeholders and the log sink outlive a single test, so both ends of a
 * test reset what the next one could see. SetUp() makes a fresh temporary folder, which
 * writeFile() fills and the engine searches. Pictures are made in memory by makeTexture(), time
 * moves on through frame(), and at() reads a drawn frame in design coordinates.
 */
#include "GraphicsFixture.hpp"

#include <cstdlib>
#include <fstream>

namespace veltest {

using namespace vel;

void GraphicsTest::SetUp() {
    Director::instance().reset();
    Director::instance().setSurfaceSize({1024, 768});
    GLView* view = GLView::create("graphics-test");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Director::instance().setOpenGLView(view);
    // mkdtemp() overwrites the six X characters in place, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/velmora-gfx-XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    assets = dir;
    FileUtils::instance().setSearchPaths({assets.string()});
    FileUtils::instance().setWritablePath((assets / "writable").string());
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeSpriteFrames();
    Placeholders::instance().reload();
    // The lambda holds this fixture's address, so TearDown() has to put the previous sink back
    // before the fixture is destroyed.
    previousSink_ = setLogSink([this](const LogLine& l) { logs.push_back(l); });
}

void GraphicsTest::TearDown() {
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeSpriteFrames();
    Placeholders::instance().reload();
    AutoreleasePool::instance().drain();
    // Restored after the drain, so that lines logged while objects are released still land in
    // logs.
    setLogSink(previousSink_);
    std::error_code ec;
    // assets is still empty when SetUp() stopped at a failed mkdtemp(), and then there is no
    // folder to remove.
    if (!assets.empty()) std::filesystem::remove_all(assets, ec);
}

Texture2D* GraphicsTest::makeTexture(int w, int h, const std::function<Color4B(int, int)>& fn) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = fn(x, y);
            // Four bytes a pixel, top row first: in a picture 20 wide, pixel (3, 2) starts at byte
            // (2 * 20 + 3) * 4 = 172.
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    Texture2D* t = Texture2D::create();
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                                Size(static_cast<float>(w), static_cast<float>(h))));
    return t;
}

Texture2D* GraphicsTest::solidTexture(int w, int h, Color4B c) {
    return makeTexture(w, h, [c](int, int) { return c; });
}

void GraphicsTest::writeFile(const std::string& name,
                             const std::vector<std::uint8_t>& bytes) const {
    const auto path = assets / name;
    // name may contain folders, which ofstream would not create by itself.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void GraphicsTest::writeText(const std::string& name, const std::string& text) const {
    writeFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void GraphicsTest::frame(int count) {
    for (int i = 0; i < count; ++i) Director::instance().mainLoop();
}

void GraphicsTest::run(Scene* scene) {
    Director::instance().runWithScene(scene);
    frame();
}

Color4B at(const FrameBuffer& fb, int x, int y) {
    // Design y counts from the bottom and buffer rows from the top: in a frame 768 high, y = 0
    // reads row 767 and y = 55 reads row 712.
    return fb.pixel(x, fb.height() - 1 - y);
}

}  // namespace veltest
