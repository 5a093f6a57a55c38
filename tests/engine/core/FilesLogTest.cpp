/*
 * Exercises file lookup, the writable path, whole-file writing and the log output against the real
 * file system and standard error. The file tests share a fixture that gives each one a fresh
 * temporary directory and puts the settings of the process-wide FileUtils instance back
 * afterwards. The log tests need no fixture: they either swap in a sink that collects lines or
 * capture standard error and compare the exact text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "CoreFixture.hpp"
#include "vel/Files.hpp"
#include "vel/Log.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Search paths and the writable path live in a singleton, so a test that changed them would affect
// later ones. They are saved in SetUp and restored in TearDown, which also runs after a failed
// assertion.
class FilesTest : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id keeps two test programs running at once apart. Ids are reused, so
        // leftovers of an earlier run under the same name are removed first.
        dir_ = fs::temp_directory_path() / ("vel-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
        savedSearch_ = FileUtils::instance().getSearchPaths();
        savedWritable_ = FileUtils::instance().getWritablePath();
    }
    void TearDown() override {
        // The settings go back before the directory is deleted, so the instance is not left
        // pointing into a removed folder.
        FileUtils::instance().setSearchPaths(savedSearch_);
        FileUtils::instance().setWritablePath(savedWritable_);
        fs::remove_all(dir_);
        CoreTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next line reads it. The parent folder must exist: a failed open is not reported here.
    void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path dir_;
    std::vector<std::string> savedSearch_;
    std::string savedWritable_;
};

// x.txt exists only in b, so finding it means the search went on past a. y.txt exists in both, and
// the earlier path wins.
TEST_F(FilesTest, SearchPathsAreTriedInOrder) {
    write(dir_ / "b" / "x.txt", "from b");
    write(dir_ / "a" / "y.txt", "from a");
    write(dir_ / "b" / "y.txt", "from b");
    FileUtils& f = FileUtils::instance();
    f.setSearchPaths({(dir_ / "a").string(), (dir_ / "b").string()});
    EXPECT_EQ(f.getStringFromFile("x.txt").value_or(""), "from b");
    EXPECT_EQ(f.getStringFromFile("y.txt").value_or(""), "from a");
    EXPECT_TRUE(f.isFileExist("y.txt"));
    EXPECT_FALSE(f.isFileExist("missing.png"));
    EXPECT_FALSE(f.getDataFromFile("missing.png").has_value());
    // Absolute paths are taken as they are.
    EXPECT_EQ(f.fullPathForFilename((dir_ / "b" / "x.txt").string()),
              (dir_ / "b" / "x.txt").string());
}

// Two levels, data and deep, are missing beforehand, and the path is given without a slash at its
// end.
TEST_F(FilesTest, WritablePathIsCreatedAndEndsWithASlash) {
    FileUtils::instance().setWritablePath((dir_ / "data" / "deep").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "deep"));
    EXPECT_EQ(FileUtils::instance().getWritablePath().back(), '/');
}

// Changes the working directory for one scope.
class InDirectory {
public:
    // The old directory is read in the initializer list, before the body changes it. The working
    // directory belongs to the whole process, so an object of this class must not overlap with
    // code that relies on the old one.
    explicit InDirectory(const fs::path& dir) : before_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~InDirectory() { fs::current_path(before_); }

private:
    fs::path before_;
};

TEST_F(FilesTest, ARelativeWritablePathIsMadeAbsoluteOnceWhenSet) {
    fs::create_directories(dir_ / "work" / "sub");
    {
        InDirectory in(dir_ / "work" / "sub");
        // Each result is the given path resolved against work/sub, with dots folded away and
        // exactly one slash at the end. For example "../x" leaves sub and becomes work/x, while
        // "./a/../b/" drops a and becomes sub/b.
        const std::pair<std::string, fs::path> cases[] = {
            {"saves", dir_ / "work" / "sub" / "saves"},
            {".", dir_ / "work" / "sub"},
            {"../x", dir_ / "work" / "x"},
            {"./a/../b/", dir_ / "work" / "sub" / "b"},
        };
        for (const auto& [given, meant] : cases) {
            SCOPED_TRACE(given);
            FileUtils::instance().setWritablePath(given);
            EXPECT_EQ(FileUtils::instance().getWritablePath(), meant.string() + "/");
            EXPECT_TRUE(fs::is_directory(meant));
        }
        // Set as the last value inside the scope, so the check after it reads a path that was
        // given relative to a directory no longer current.
        FileUtils::instance().setWritablePath("saves");
    }
    // Leaving the working directory does not move it.
    EXPECT_EQ(FileUtils::instance().getWritablePath(),
              (dir_ / "work" / "sub" / "saves").string() + "/");
}

TEST_F(FilesTest, ARelativeXdgDataHomeIsMadeAbsolute) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the memory getenv returned. After this, the pointer
    // serves only to tell whether the variable was set.
    const std::string before = saved ? saved : "";
    {
        InDirectory in(dir_);
        ::setenv("XDG_DATA_HOME", "share", 1);
        EXPECT_EQ(FileUtils::userDataPath(), (dir_ / "share" / "velmora").string() + "/");
        ::setenv("XDG_DATA_HOME", (dir_ / "abs").c_str(), 1);
        EXPECT_EQ(FileUtils::userDataPath(), (dir_ / "abs" / "velmora").string() + "/");
    }
    // An unset variable and an empty one are different states, so the first is restored by
    // removing it.
    if (saved) {
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const fs::path p = dir_ / "out.bin";
    write(p, "old");
    // Counts regular files directly in the directory, so the folders a and b made by SetUp are
    // left out. One is the right answer as long as out.bin stands alone.
    auto regularFiles = [&] {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            files += entry.is_regular_file() ? 1 : 0;
        return files;
    };
    ASSERT_TRUE(FileUtils::writeFileAtomically(p.string(), "new!", 4));
    EXPECT_EQ(FileUtils::instance().getStringFromFile(p.string()).value_or(""), "new!");
    EXPECT_EQ(regularFiles(), 1) << "no temporary is left beside it";
    // The expected mode is 0644. A temporary created for its owner alone, as mkstemp does with
    // 0600, would show here if its mode were carried over unchanged.
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // Left to the system's cache, the write is the same whole replacement.
    ASSERT_TRUE(
        FileUtils::writeFileAtomically(p.string(), "cached", 6, FileUtils::Sync::CacheOnly));
    EXPECT_EQ(FileUtils::instance().getStringFromFile(p.string()).value_or(""), "cached");
    EXPECT_EQ(regularFiles(), 1) << "no temporary is left beside it";
    // A folder in the way is left as it is, whichever way the file would go into place.
    const fs::path folder = dir_ / "folder.png";
    fs::create_directory(folder);
    // The file inside makes a folder that was removed and made again distinguishable from one left
    // alone.
    write(folder / "inside", "kept");
    for (const auto sync : {FileUtils::Sync::CacheOnly, FileUtils::Sync::ToDisk}) {
        EXPECT_FALSE(FileUtils::writeFileAtomically(folder.string(), "x", 1, sync));
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(
            FileUtils::instance().getStringFromFile((folder / "inside").string()).value_or(""),
            "kept");
    }
    // Still one, because the iterator does not descend and the file inside the folder is not
    // counted.
    EXPECT_EQ(regularFiles(), 1) << "no temporary is left beside it";
    // A directory that does not exist fails cleanly with a log line.
    EXPECT_FALSE(FileUtils::writeFileAtomically((dir_ / "no" / "such" / "f").string(), "x", 1));
    EXPECT_TRUE(logged("cannot write"));
}

// The lengths go from long to short to empty and back to long. Without truncation, "short" would
// be followed by the tail of the first text.
TEST_F(FilesTest, AKeptOpenFileIsRewrittenWholeAndMadeAgainWhenRemoved) {
    const fs::path p = dir_ / "kept.txt";
    RewrittenFile file;
    for (const std::string text : {"a longer first text", "short", "", "longer than short again"}) {
        ASSERT_TRUE(file.write(p.string(), text.data(), text.size())) << text;
        EXPECT_TRUE(file.isOpenAt(p.string()));
        // The fallback "?" keeps a failed read apart from the empty text, which is one of the
        // cases.
        EXPECT_EQ(FileUtils::readFileAt(p.string()).value_or("?"), text);
    }
    // On POSIX systems an open descriptor goes on referring to the removed file, so writing
    // through it would succeed and yet leave nothing at the path.
    fs::remove(p);  // by someone else, while it is open
    ASSERT_TRUE(file.write(p.string(), "back", 4));
    EXPECT_EQ(FileUtils::readFileAt(p.string()).value_or("?"), "back");
    // Another path closes the first; a folder that is not there fails with a log line.
    EXPECT_FALSE(file.write((dir_ / "no" / "such" / "f").string(), "x", 1));
    EXPECT_FALSE(file.isOpenAt(p.string()));
    EXPECT_TRUE(logged("cannot write"));
    // After the failed write the object must still be usable, opening the first path afresh.
    ASSERT_TRUE(file.write(p.string(), "again", 5));
    EXPECT_EQ(FileUtils::readFileAt(p.string()).value_or("?"), "again");
}

// Two writers of one path (two programs saving the same screenshot at once) do not share a
// temporary: a writer whose fixed temporary name is taken by another still writes.
TEST_F(FilesTest, AtomicWriteDoesNotDependOnAFixedTemporaryName) {
    const fs::path p = dir_ / "shot.png";
    // A directory cannot be opened for writing as a file, so this name stays blocked for both
    // writes.
    fs::create_directory(p.string() + ".tmp");  // in the way of a fixed "<path>.tmp"
    EXPECT_TRUE(FileUtils::writeFileAtomically(p.string(), "one", 3));
    EXPECT_TRUE(FileUtils::writeFileAtomically(p.string(), "two", 3));
    EXPECT_EQ(FileUtils::instance().getStringFromFile(p.string()).value_or(""), "two");
}

TEST(Log, LinesGoToTheSinkWithLevelAndTag) {
    std::vector<LogLine> lines;
    // The sink captures a local vector by reference, so the old sink is put back before the
    // assertions, one of which can leave the test early.
    LogSink old = setLogSink([&](const LogLine& l) { lines.push_back(l); });
    logf(LogLevel::Debug, "main", "set View Scale %f = %d", 0.9, 1);
    logLine(LogLevel::Error, "engine", "boom");
    setLogSink(old);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[0].tag, "main");
    EXPECT_EQ(lines[0].text, "set View Scale 0.900000 = 1");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
}

TEST(Log, StandardErrorFormIsLetterSlashTag) {
    ::testing::internal::CaptureStderr();
    logf(LogLevel::Warn, "main", "Cur View Scale %f", 1.0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "W/main: Cur View Scale 1.000000\n");
}

TEST(Log, ControlBytesOfALineAreShownEscaped) {
    ::testing::internal::CaptureStderr();
    // Holds a terminal title sequence, a clear-screen sequence, a tab and a delete byte. Each
    // control byte must come out as \x and two hex digits, the tab as \x09, while the newline that
    // ends the line stays real.
    logLine(LogLevel::Error, "engine", "cannot write '\x1b]0;title\x07\x1b[2J\tx.png'\x7f");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "E/engine: cannot write '\\x1b]0;title\\x07\\x1b[2J\\x09x.png'\\x7f\n");
}

TEST(Log, LinesOfAnyLengthComeOutWhole) {
    // The formatted text is four characters longer than the word, so a length of 0 gives "[] 7". A
    // line cut short at a fixed size would lose its closing "] 7".
    for (const std::size_t length : {0u, 1u, 510u, 511u, 512u, 513u, 5000u}) {
        const std::string word(length, 'x');
        ::testing::internal::CaptureStderr();
        logf(LogLevel::Info, "engine", "[%s] %d", word.c_str(), 7);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "I/engine: [" + word + "] 7\n") << length;
    }
}

}  // namespace
}  // namespace vel
