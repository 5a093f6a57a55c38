// The example scripts that the README shows keep working.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramHelpers.hpp"
#include "Script.hpp"

namespace {

// The example scripts by name (first-launch, bedroom, ...), sorted.
std::vector<std::string> exampleScripts() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "app" / "examples")) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One test a script, so that each runs beside the others and has its own time limit.
class EveryExampleScript : public testing::TestWithParam<std::string> {};

TEST_P(EveryExampleScript, Passes) {
    namespace fs = std::filesystem;
    const fs::path script =
        fs::path(VELMORA_SOURCE_DIR) / "app" / "examples" / (GetParam() + ".txt");
    apptest::Workspace ws;
    // Scripts write their shots relative to where they run.
    const fs::path before = fs::current_path();
    fs::current_path(ws.dir());
    const apptest::Outcome r = apptest::velmora({"--script", script.string()});
    fs::current_path(before);
    EXPECT_EQ(r.status, 0) << script << "\n" << r.err;
    if (GetParam() == "first-launch") {
        EXPECT_TRUE(fs::exists(ws.path("menu.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExampleScript, testing::ValuesIn(exampleScripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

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
