// A headless run without --data-dir keeps its throwaway store in a folder of its own, removed
// when the run ends: on a memory file system when there is one (unless TMPDIR names a folder),
// so that making and removing it never waits for a disk.
#include <gtest/gtest.h>
#include <sys/vfs.h>

#include <linux/magic.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Game.hpp"
#include "ProgramHelpers.hpp"
#include "vel/Store.hpp"

namespace {

namespace fs = std::filesystem;

bool inMemory(const fs::path& dir) {
    struct statfs info {};
    return ::statfs(dir.c_str(), &info) == 0 &&
           (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC);
}

// Sets an environment variable (nullopt: unsets it) for the scope, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (was_) {
            ::setenv(name_, was_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> was_;
};

// The folder of a headless game's store while it runs; checks that it is gone afterwards.
fs::path scratchFolderOfARun() {
    fs::path folder;
    {
        app::GameConfig config;
        config.simulatedEpoch = 1767225600;
        app::Game game(config);
        EXPECT_TRUE(game.launch());
        folder = fs::path(vel::Store::instance().path()).parent_path();
        EXPECT_TRUE(fs::is_regular_file(vel::Store::instance().path()));
    }
    EXPECT_FALSE(fs::exists(folder)) << folder;
    return folder;
}

TEST(ScratchFolder, IsInMemoryWhenTheMachineHasAMemoryFileSystem) {
    if (!inMemory("/dev/shm")) GTEST_SKIP() << "/dev/shm is not a memory file system here";
    const ScopedEnv tmpdir("TMPDIR", std::nullopt);
    const fs::path folder = scratchFolderOfARun();
    EXPECT_TRUE(inMemory(folder.parent_path())) << folder;
}

TEST(ScratchFolder, GoesWhereTmpdirSays) {
    apptest::Workspace ws;
    const ScopedEnv tmpdir("TMPDIR", ws.dir());
    EXPECT_EQ(scratchFolderOfARun().parent_path(), fs::path(ws.dir()));
}

TEST(ScratchFolder, SkipsARuntimeFolderOnADisk) {
    if (!inMemory("/dev/shm")) GTEST_SKIP() << "/dev/shm is not a memory file system here";
    apptest::Workspace ws;
    if (inMemory(ws.dir())) GTEST_SKIP() << "the test's own folder is in memory too";
    const ScopedEnv tmpdir("TMPDIR", std::nullopt);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", ws.dir());
    EXPECT_EQ(scratchFolderOfARun().parent_path(), fs::path("/dev/shm"));
}

}  // namespace
