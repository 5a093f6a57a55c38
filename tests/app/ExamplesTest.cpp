// The example scripts that the README shows keep working.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHelpers.hpp"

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

}  // namespace
