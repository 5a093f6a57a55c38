// The example scripts that the README shows keep working.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramHelpers.hpp"
#include "Script.hpp"

namespace {

TEST(Examples, EveryExampleScriptPasses) {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(VELMORA_SOURCE_DIR) / "app" / "examples";
    apptest::Workspace ws;
    // Scripts write their shots relative to where they run.
    const fs::path before = fs::current_path();
    fs::current_path(ws.dir());
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".txt") continue;
        ++seen;
        const apptest::Outcome r = apptest::velmora({"--script", entry.path().string()});
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.err;
    }
    fs::current_path(before);
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(fs::exists(ws.path("menu.png")));
}

// Every level's example script marks where CI starts short monkeys ("# @monkey LABEL" lines,
// read by app/CMakeLists.txt): the start of each stage, so every stage meets random input.
TEST(Examples, EveryLevelScriptMarksMonkeyPoints) {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(VELMORA_SOURCE_DIR) / "app" / "examples";
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        bool startsALevel = false;
        int points = 0;
        while (std::getline(in, line)) {
            startsALevel = startsALevel || line.rfind("start-level ", 0) == 0;
            if (const auto label = app::monkeyPointLabel(line)) {
                ++points;
                EXPECT_FALSE(label->empty()) << entry.path() << ": a point without a label";
                EXPECT_TRUE(startsALevel)
                    << entry.path() << ": " << line << " comes before the level";
            }
        }
        if (!startsALevel) continue;
        ++levels;
        EXPECT_GE(points, 3) << entry.path() << " marks too few monkey points";
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
