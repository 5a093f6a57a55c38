// The key-value store's file: loading and flushing a store of 20,000 and 200,000 keys (bools,
// integers, reals and strings, some with blanks and control bytes to escape). Goal: well under a
// second each at 200,000; both grow linearly with the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "vel/Store.hpp"

namespace {

namespace fs = std::filesystem;
using vel::Store;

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

void BM_StoreFlush(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    BenchDir dir;
    Store& s = Store::instance();
    s.open((dir.path / "UserDefault.store").string());
    fill(s, keys);
    for (auto _ : state) {
        if (!s.flush()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(s.path()));
    s.close();
}
BENCHMARK(BM_StoreFlush)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_StoreLoad(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    BenchDir dir;
    const std::string path = (dir.path / "UserDefault.store").string();
    Store& s = Store::instance();
    s.open(path);
    fill(s, keys);
    s.flush();
    for (auto _ : state) {
        // Dropping the values loaded before is not part of loading.
        state.PauseTiming();
        s.close();
        state.ResumeTiming();
        s.open(path);
        if (s.values().size() != static_cast<std::size_t>(keys)) {
            state.SkipWithError("the store did not load whole");
        }
    }
    s.close();
}
BENCHMARK(BM_StoreLoad)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
