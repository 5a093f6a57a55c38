// The key-value store's file: loading and flushing a store of 200,000 keys (bools, integers,
// reals and strings, some with blanks and control bytes to escape). Goal: well under a second
// each; both are linear in the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "vel/Store.hpp"

namespace {

namespace fs = std::filesystem;
using vel::Store;

constexpr int kKeys = 200'000;

// A folder of its own under the temporary directory, removed at the end.
struct BenchDir {
    fs::path path =
        fs::temp_directory_path() / ("velmora-store-bench-" + std::to_string(::getpid()));
    BenchDir() { fs::create_directories(path); }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void fill(Store& s, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "LevelComplate_" + std::to_string(i);
        switch (i % 4) {
            case 0:
                s.setBool(key, i % 8 == 0);
                break;
            case 1:
                s.setInt(key, i * 7919);
                break;
            case 2:
                s.setDouble(key, 1.0 / (i + 1));
                break;
            default:
                s.setString(key + " name", "picture\t" + std::to_string(i) + " of the set\n");
                break;
        }
    }
}

void BM_StoreFlush200kKeys(benchmark::State& state) {
    BenchDir dir;
    Store& s = Store::instance();
    s.open((dir.path / "UserDefault.store").string());
    fill(s, kKeys);
    for (auto _ : state) {
        if (!s.flush()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(s.path()));
    s.close();
}
BENCHMARK(BM_StoreFlush200kKeys)->Unit(benchmark::kMillisecond);

void BM_StoreLoad200kKeys(benchmark::State& state) {
    BenchDir dir;
    const std::string path = (dir.path / "UserDefault.store").string();
    Store& s = Store::instance();
    s.open(path);
    fill(s, kKeys);
    s.flush();
    for (auto _ : state) {
        // Dropping the values loaded before is not part of loading.
        state.PauseTiming();
        s.close();
        state.ResumeTiming();
        s.open(path);
        if (s.values().size() != static_cast<std::size_t>(kKeys)) {
            state.SkipWithError("the store did not load whole");
        }
    }
    s.close();
}
BENCHMARK(BM_StoreLoad200kKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
