// The colouring bucket's fill on 1024 x 768 pictures: one region over the whole picture, the comb
// of one-pixel teeth (the most spans), a maze of one-pixel corridors, and a tap on an outline
// (the upload and the log line alone); the texture upload by itself, to give its share; and,
// when the build found OpenCV, cv::floodFill (4-connected, exact colour) on the same pictures.
// Goal: the whole-picture fill no slower than OpenCV's, every case inside one 16.7 ms frame, no
// heap allocation during a fill ("allocs" counts operator new per fill).
//
// The fill prints a line per call, so standard output goes to /dev/null while it runs and the
// report is written to standard error:
//   build/bench/benchmarks/drawing_room_fill_bench 2>&1 | grep -E 'median|^-|Benchmark'
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "FillPictures.hpp"
#include "FloodFillSprite.hpp"
#include "vel/Ref.hpp"

#ifdef VELMORA_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

// ---- counted heap ------------------------------------------------------------------------------

namespace {
std::atomic<std::uint64_t> allocations{0};

void* countedAlloc(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return countedAlloc(n);
}
void* operator new[](std::size_t n) {
    return countedAlloc(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using fillpics::Picture;

enum Case { kWhole, kComb, kMaze, kOutline };

struct Scene {
    Picture picture;
    int x, y;  // the tapped pixel, row 0 at the top
};

Scene sceneFor(int c) {
    switch (c) {
        case kWhole:
            return {Picture(1024, 768, fillpics::kWhite), 512, 384};
        case kComb:
            return {fillpics::comb(1024, 768), 0, 767};
        case kMaze:
            return {fillpics::maze(1024, 768, 7u), 0, 0};
        default:
            return {fillpics::ring(1024, 768, 300, 8), 512 + 296, 384};
    }
}

const char* nameOf(int c) {
    static const char* names[] = {"whole", "comb", "maze", "outline"};
    return names[c];
}

// Two paints taken in turn, so every run refills what the previous one poured.
constexpr vel::Color4B kPaints[2] = {{253, 40, 53, 255}, {50, 160, 250, 255}};

void allocationsPerRun(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// The case's picture on a sprite at the frame's centre, as the drawing room shows it; none (and
// the benchmark skipped) when the picture is not taken.
vel::RefPtr<FloodFillSprite> roomSprite(benchmark::State& state, const Scene& scene) {
    vel::RefPtr<FloodFillSprite> sprite(FloodFillSprite::create());
    if (!sprite->initWithImage(scene.picture.image())) {
        state.SkipWithError("picture not taken");
        return {};
    }
    sprite->setPosition(512, 384);
    vel::AutoreleasePool::instance().drain();
    return sprite;
}

void BM_FillFromPoint(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const Scene scene = sceneFor(c);
    const vel::RefPtr<FloodFillSprite> sprite = roomSprite(state, scene);
    if (!sprite) return;
    // The touch at the pixel's middle, y up.
    const vel::Vec2 touch{static_cast<float>(scene.x) + 0.5f,
                          768.0f - static_cast<float>(scene.y) - 0.5f};
    int turn = 0;
    sprite->fillFromPoint(touch, kPaints[1]);
    const std::uint64_t before = allocations.load();
    for (auto _ : state) sprite->fillFromPoint(touch, kPaints[turn ^= 1]);
    allocationsPerRun(state, before);
    state.SetLabel(nameOf(c));
}

// The upload alone, of the case's picture as the fill leaves it (its cost depends on the pixels:
// transparent ones take longer).
void BM_Upload(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const Scene scene = sceneFor(c);
    const vel::RefPtr<FloodFillSprite> sprite = roomSprite(state, scene);
    if (!sprite) return;
    sprite->fillFromPixel({scene.x, scene.y}, kPaints[0]);
    MutableTexture* texture = sprite->getMutableTexture();
    const std::uint64_t before = allocations.load();
    for (auto _ : state) texture->apply();
    allocationsPerRun(state, before);
    state.SetLabel(nameOf(c));
}

#ifdef VELMORA_HAVE_OPENCV
// OpenCV's fill in its two layouts that fit: three channels of RGB (alpha dropped, so colours
// match as ours do), and one 32-bit word per pixel (the RGBA word, as our pixels lie in memory;
// alpha then takes part in the match, which changes nothing on these opaque pictures).
template <int kType>
void BM_OpenCvFloodFill(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const Scene scene = sceneFor(c);
    cv::Mat image(scene.picture.h, scene.picture.w, kType);
    for (int y = 0; y < image.rows; ++y) {
        for (int x = 0; x < image.cols; ++x) {
            const vel::Color4B p = scene.picture.at(x, y);
            if constexpr (kType == CV_8UC3)
                image.at<cv::Vec3b>(y, x) = {p.r, p.g, p.b};
            else
                image.at<std::int32_t>(y, x) = static_cast<std::int32_t>(MutableTexture::wordOf(p));
        }
    }
    auto paint = [](int t) {
        if constexpr (kType == CV_8UC3)
            return cv::Scalar(kPaints[t].r, kPaints[t].g, kPaints[t].b);
        else
            return cv::Scalar(static_cast<std::int32_t>(MutableTexture::wordOf(kPaints[t])));
    };
    const cv::Point seed{scene.x, scene.y};
    int turn = 0;
    cv::floodFill(image, seed, paint(1), nullptr, {}, {}, 4);
    const std::uint64_t before = allocations.load();
    for (auto _ : state) cv::floodFill(image, seed, paint(turn ^= 1), nullptr, {}, {}, 4);
    allocationsPerRun(state, before);
    state.SetLabel(nameOf(c));
}
#endif

void cases(benchmark::internal::Benchmark* b, int last) {
    for (int c = kWhole; c <= last; ++c) b->Arg(c);
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_FillFromPoint)->Apply([](auto* b) { cases(b, kOutline); });
BENCHMARK(BM_Upload)->Apply([](auto* b) { cases(b, kOutline); });
#ifdef VELMORA_HAVE_OPENCV
BENCHMARK(BM_OpenCvFloodFill<CV_8UC3>)->Apply([](auto* b) { cases(b, kMaze); });
BENCHMARK(BM_OpenCvFloodFill<CV_32SC1>)->Apply([](auto* b) { cases(b, kMaze); });
#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
