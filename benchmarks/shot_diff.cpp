// Compares screenshots pixel by pixel: `shot_diff [--tolerance N] OLD NEW`, where OLD and NEW are
// two PNG files or two folders (every PNG of OLD against the one of the same name in NEW). Prints
// one line per pair: how many pixels differ and the largest difference in any channel. Exit
// status 0 when no channel differs by more than the tolerance (default 1, rounding), 1 when one
// does or a picture is missing or of another size, 2 for a bad command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "vel/Engine.hpp"

namespace {

namespace fs = std::filesystem;

struct Pair {
    fs::path old, now;
};

vel::Image* load(const fs::path& path) {
    vel::Image* image = vel::Image::create();
    std::error_code ec;
    if (!image || !image->initWithImageFile(fs::absolute(path, ec).string())) return nullptr;
    return image;
}

// True when the pair is within the tolerance.
bool compare(const Pair& p, int tolerance) {
    vel::Image* a = load(p.old);
    vel::Image* b = load(p.now);
    const std::string name = p.now.filename().string();
    if (!a || !b) {
        std::printf("%-28s cannot read %s\n", name.c_str(), (!a ? p.old : p.now).c_str());
        return false;
    }
    if (a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()) {
        std::printf("%-28s sizes differ: %dx%d and %dx%d\n", name.c_str(), a->getWidth(),
                    a->getHeight(), b->getWidth(), b->getHeight());
        return false;
    }
    const std::uint8_t* x = a->getData();
    const std::uint8_t* y = b->getData();
    const std::size_t pixels = a->getDataLen() / 4;
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(x[i * 4 + c] - y[i * 4 + c]));
        if (d > 0) ++differing;
        largest = std::max(largest, d);
    }
    std::printf("%-28s %zu of %zu pixels differ, by %d at most\n", name.c_str(), differing, pixels,
                largest);
    return largest <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 1;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--tolerance") {
        tolerance = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: shot_diff [--tolerance N] OLD NEW (two PNGs or two folders)\n");
        return 2;
    }
    std::vector<Pair> pairs;
    std::error_code ec;
    if (fs::is_directory(args[0], ec)) {
        for (const auto& e : fs::directory_iterator(args[0], ec)) {
            if (e.path().extension() == ".png")
                pairs.push_back({e.path(), fs::path(args[1]) / e.path().filename()});
        }
        std::sort(pairs.begin(), pairs.end(),
                  [](const Pair& p, const Pair& q) { return p.old < q.old; });
    } else {
        pairs.push_back({args[0], args[1]});
    }
    if (pairs.empty()) {
        std::fprintf(stderr, "shot_diff: no PNG in %s\n", args[0].c_str());
        return 1;
    }
    bool same = true;
    for (const Pair& p : pairs) same = compare(p, tolerance) && same;
    return same ? 0 : 1;
}
