// The data folder: given relative to the working directory, the store is read and written there
// on every start, and nothing is taken for damaged; one that cannot take files is refused at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramHelpers.hpp"

namespace {

namespace fs = std::filesystem;
using apptest::contains;
using apptest::Outcome;

// Runs the program from `dir` as its working directory; the log (standard error) comes back in
// `log`.
Outcome velmoraIn(const fs::path& dir, const std::vector<std::string>& args, std::string& log) {
    // The working directory belongs to the whole process, so it is remembered here and put back
    // after the run; otherwise later tests would resolve relative paths in the wrong place.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    // Capture covers only the program's run, so the log holds nothing from the test itself.
    testing::internal::CaptureStderr();
    Outcome r = apptest::velmora(args);
    log = testing::internal::GetCapturedStderr();
    fs::current_path(before);
    return r;
}

// The first start plays the bedroom script and saves; two more starts only read the result back.
TEST(DataDir, ARelativeFolderKeepsThePlayedLevelAcrossTwoStarts) {
    apptest::Workspace ws;
    const fs::path work = fs::path(ws.dir()) / "work";
    fs::create_directories(work);
    const std::string bedroom =
        (fs::path(VELMORA_SOURCE_DIR) / "app" / "examples" / "bedroom.txt").string();
    // Level 1 must read as done and level 2 as not done, so a store that answers true for
    // everything would fail too.
    const std::string check = ws.write("check.txt",
                                       "wait 1\n"
                                       "expect-key LevelComplate_1 true\n"
                                       "expect-key LevelComplate_2 false\n");
    std::string log;
    const Outcome played = velmoraIn(work, {"--script", bedroom, "--data-dir", "saves"}, log);
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_FALSE(contains(log, "damaged")) << log;
    // Looks under the working directory of the run, which shows that "saves" was resolved there.
    EXPECT_TRUE(fs::is_regular_file(work / "saves" / "UserDefault.store"));

    // Start 2 reads what the first one saved; start 3 shows that start 2 left the store readable.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const Outcome again = velmoraIn(work, {"--script", check, "--data-dir", "saves"}, log);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_FALSE(contains(log, "damaged")) << log;
    }
    // Neither the log nor the folder may show a store set aside as damaged.
    EXPECT_FALSE(fs::exists(work / "saves" / "UserDefault.store.damaged"));
}

TEST(DataDir, EveryRelativeFormNamesTheFolderItSaysTwice) {
    apptest::Workspace ws;
    const fs::path root = fs::path(ws.dir());
    fs::create_directories(root / "work" / "sub");
    // An interstitial's close stores "AdDisplayTime"; the next start must still read it.
    const std::string write = ws.write("write.txt", "clock 1800000000\nnative fulladCloseAnroid\n");
    // This script sets no clock and closes no ad, so the expected time can come only from the
    // store written by the start before.
    const std::string read = ws.write("read.txt", "expect-key AdDisplayTime 1800000000\n");
    // Each case pairs the folder as typed with the one it must mean when the program runs in
    // work/sub. "../x" climbs to work/x, and "./a/../b/" comes down to work/sub/b although the
    // test makes no folder "a".
    const struct {
        const char* given;
        fs::path folder;
    } cases[] = {
        {".", root / "work" / "sub"},
        {"../x", root / "work" / "x"},
        {"./a/../b/", root / "work" / "sub" / "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        std::string log;
        const fs::path cwd = root / "work" / "sub";
        ASSERT_EQ(velmoraIn(cwd, {"--script", write, "--data-dir", c.given}, log).status, 0);
        EXPECT_FALSE(contains(log, "damaged")) << log;
        const Outcome again = velmoraIn(cwd, {"--script", read, "--data-dir", c.given}, log);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_FALSE(contains(log, "damaged")) << log;
        // Reading the value back proves only that both starts agree on a folder; this check proves
        // it is the right one.
        EXPECT_TRUE(fs::is_regular_file(c.folder / "UserDefault.store"));
        fs::remove(c.folder / "UserDefault.store");
    }
}

TEST(DataDir, AFolderThatCannotTakeFilesIsRefusedBeforeTheGameStarts) {
    apptest::Workspace ws;
    const fs::path locked = fs::path(ws.dir()) / "locked";
    fs::create_directories(locked);
    // The owner may list and enter the folder but not create files in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        std::string given;
        bool evenForRoot;  // the superuser writes into a folder without write permission
    } cases[] = {
        {"/proc/self", true},
        {"/proc/self/saves", true},  // cannot be made there
        {locked.string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Root ignores the missing write permission, so the locked folder would be accepted and
        // the case would prove nothing.
        if (!c.evenForRoot && ::geteuid() == 0) continue;
        // Tracing is on so that a started game would print scene lines; the empty output checked
        // below then means that no scene ran.
        const Outcome r = apptest::velmora({"--frames", "1", "--trace", "--data-dir", c.given});
        EXPECT_EQ(r.status, 2);
        // The space after the name makes the match cover the whole folder: "/proc/self/saves"
        // can't pass for "/proc/self".
        EXPECT_TRUE(contains(r.err, "velmora: --data-dir " + c.given + " ")) << r.err;
        EXPECT_TRUE(contains(r.err, "cannot be")) << r.err;
        EXPECT_EQ(r.out, "");  // nothing ran: no trace line
    }
    // Gives the permissions back so that the folder can be cleaned up. The loop uses EXPECT, which
    // carries on after a failure, so this line is still reached.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(DataDir, AnEmptyFolderNameIsAUsageError) {
    const Outcome r = apptest::velmora({"--frames", "1", "--data-dir", ""});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "--data-dir wants a folder name")) << r.err;
    // The joined spelling with nothing after the equals sign must be refused just like a separate
    // empty argument.
    EXPECT_EQ(apptest::velmora({"--frames", "1", "--data-dir="}).status, 2);
}

TEST(DataDir, TheWriteCheckLeavesOnlyTheStoreBehind) {
    apptest::Workspace ws;
    // Neither "new" nor "saves" exists yet, so the program has to make both levels.
    const fs::path saves = fs::path(ws.dir()) / "new" / "saves";
    const Outcome r = apptest::velmora({"--frames", "1", "--data-dir", saves.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(saves)) {
        names.push_back(entry.path().filename().string());
    }
    // Compares the full listing, so a leftover probe file fails the test, and so does a missing
    // store.
    EXPECT_EQ(names, std::vector<std::string>{"UserDefault.store"});
}

}  // namespace
