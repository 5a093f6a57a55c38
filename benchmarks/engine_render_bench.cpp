// Drawing costs: one full frame of a busy scene, one erase stroke into a window-sized canvas, a
// full-screen placeholder of each kind, and a plain copy of a frame's pixels (the memory-bandwidth
// floor the frame is measured against).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vel/Engine.hpp"
#include "vel/Placeholder.hpp"

namespace {

using namespace vel;

// CPU seconds this thread has used.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Texture2D* texture(int w, int h, bool soft, std::uint32_t seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 7 + seed * 31) & 0xff);
            p[1] = static_cast<std::uint8_t>((y * 5 + seed * 17) & 0xff);
            p[2] = static_cast<std::uint8_t>((x + y + seed) & 0xff);
            float a = 1.0f;
            if (soft) {
                const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                a = std::fmax(0.0f, std::fmin(1.0f, (1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f));
            }
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    Texture2D* t = Texture2D::create();
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h,
                    Size(static_cast<float>(w), static_cast<float>(h)));
    t->retain();
    return t;
}

void setUpWindow() {
    Director::instance().reset();
    Director::instance().setSurfaceSize({1024, 768});
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Director::instance().setOpenGLView(view);
}

// A full-screen background and 150 sprites of about 100 x 100 pixels: a third scaled, a third
// turned, a third with opacity or a colour tint. With `turning`, the turned third turns a little
// every frame, so none of their resampled pictures can be reused (the worst case); without it the
// scene stands still, as most of a level's scene does between touches. Gives the CPU seconds
// the frames took.
double frameOfBusyScene(benchmark::State& state, bool turning, int count = 150) {
    setUpWindow();
    Scene* scene = Scene::create();
    scene->retain();
    Sprite* bg = Sprite::createWithTexture(texture(1024, 768, false, 1));
    bg->setPosition(512, 384);
    scene->addChild(bg);
    std::vector<Texture2D*> pictures;
    for (int i = 0; i < 6; ++i) pictures.push_back(texture(96 + i * 4, 96, true, 10 + i));
    std::vector<Sprite*> turned;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(pictures[i % pictures.size()]);
        s->setPosition(static_cast<float>((i * 97) % 1024), static_cast<float>((i * 61) % 768));
        switch (i % 3) {
            case 0:
                s->setScale(0.6f + 0.1f * (i % 8));
                break;
            case 1:
                s->setRotation(static_cast<float>(i * 13 % 360));
                turned.push_back(s);
                break;
            default:
                if (i % 2)
                    s->setOpacity(180);
                else
                    s->setColor({255, 200, 120});
                break;
        }
        scene->addChild(s);
    }
    AutoreleasePool::instance().drain();
    FrameBuffer fb(1024, 768);
    // Two frames first, untimed: the first sees each resampled picture, the second keeps its box
    // (QuadCache). A fixed cost of a scene's first frames would otherwise weigh on a large scene's
    // few timed frames far more than on a small scene's many.
    for (int i = 0; i < 2; ++i) Renderer::instance().renderFrame(scene, fb);
    const double start = threadSeconds();
    for (auto _ : state) {
        if (turning) {
            for (Sprite* s : turned) s->setRotation(s->getRotation() + 1.0f);
        }
        Renderer::instance().renderFrame(scene, fb);
        benchmark::DoNotOptimize(fb.pixel(512, 384));
    }
    const double seconds = threadSeconds() - start;
    scene->release();
    for (Texture2D* t : pictures) t->release();
    return seconds;
}

void BM_FrameBackgroundAnd150Sprites(benchmark::State& state) {
    frameOfBusyScene(state, false);
}
BENCHMARK(BM_FrameBackgroundAnd150Sprites)->Unit(benchmark::kMillisecond);

void BM_FrameWith50SpritesTurning(benchmark::State& state) {
    frameOfBusyScene(state, true);
}
BENCHMARK(BM_FrameWith50SpritesTurning)->Unit(benchmark::kMillisecond);

// The same scenes from 50 to 5,000 sprites, still and turning: the cost a sprite should stay flat
// as the scene grows. Goal: a sprite at 5,000 costs at most 1.25 times a sprite at 150.
void BM_FrameScaling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double seconds = frameOfBusyScene(state, state.range(1) != 0, count);
    // The CPU time a sprite, as a label: a counter here would have to be in every benchmark of
    // the program for its CSV output.
    if (state.iterations() > 0) {
        const double perSprite = seconds / static_cast<double>(state.iterations()) / count;
        char label[48];
        std::snprintf(label, sizeof label, "%.2f us a sprite", perSprite * 1e6);
        state.SetLabel(label);
    }
}
BENCHMARK(BM_FrameScaling)
    ->ArgsProduct({{50, 150, 500, 1500, 5000}, {0, 1}})
    ->ArgNames({"sprites", "turning"})
    ->Unit(benchmark::kMillisecond);

// One finger move: 60 new brush sprites stamped with the erase blend into a 1024 x 768 canvas
// between one begin and end, as the erase canvases of the levels do.
void BM_EraseStroke60Stamps(benchmark::State& state) {
    setUpWindow();
    RenderTexture* canvas = RenderTexture::create(1024, 768);
    canvas->retain();
    Texture2D* brush = texture(64, 64, true, 3);
    float y = 100.0f;
    for (auto _ : state) {
        state.PauseTiming();
        canvas->clear(0.5f, 0.4f, 0.3f, 1.0f);
        y = y > 650.0f ? 100.0f : y + 7.0f;
        state.ResumeTiming();
        canvas->begin();
        for (int i = 0; i < 60; ++i) {
            Sprite* stamp = Sprite::createWithTexture(brush);
            stamp->setPosition(200.0f + static_cast<float>(i), y);
            stamp->setBlendFunc({gl::GL_ZERO, gl::GL_ONE_MINUS_SRC_ALPHA});
            stamp->visit();
        }
        canvas->end();
        AutoreleasePool::instance().drain();
        benchmark::DoNotOptimize(canvas->readPixel(230, static_cast<int>(y)));
    }
    canvas->release();
    brush->release();
}
BENCHMARK(BM_EraseStroke60Stamps)->Unit(benchmark::kMicrosecond);

// A full-screen placeholder of one kind made into premultiplied words, as a level's deferred
// picture is when first drawn (level select and the levels make theirs on every visit). Goal: every
// kind within twice a card's time.
void BM_Placeholder1024x768(benchmark::State& state) {
    static const char* const kKinds[] = {"card", "dimmer", "frame", "ring",
                                         "dirt", "glass",  "brush", "arrow"};
    const std::string kind = kKinds[state.range(0)];
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::ofstream(std::string(dir) + "/placeholder-sizes.txt")
        << "full_" << kind << ".png 1024 768 " << kind << "\n";
    const auto previous = FileUtils::instance().getSearchPaths();
    FileUtils::instance().setSearchPaths({dir});
    Placeholders& placeholders = Placeholders::instance();
    placeholders.reload();
    const std::string name = "full_" + kind + ".png";
    std::vector<std::uint32_t> argb(1024 * 768);
    for (auto _ : state) {
        placeholders.drawPremultiplied(name, 1024, 768, argb.data());
        benchmark::DoNotOptimize(argb.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(kind);
    FileUtils::instance().setSearchPaths(previous);
    placeholders.reload();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Placeholder1024x768)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The floor: copying one frame's pixels once.
void BM_FullFramePixelCopy(benchmark::State& state) {
    std::vector<std::uint32_t> a(1024 * 768, 0x80402010u), b(1024 * 768);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFramePixelCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
