/*
 * Drives the key-value store through its single instance: values are set in memory, flushed to a
 * text file and read back by opening the path again. The fixture gives each test a folder of its
 * own, where files can be damaged, removed or blocked. Some tests write the file's text by hand,
 * and withTrailer gives it a matching length and checksum so that only the chosen fault is left to
 * find. The last test forks a writer, kills it at random moments and uses fillState and
 * isWholeState to tell a complete state from a mixture of two.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/Files.hpp"
#include "vel/Store.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;

class StoreTest : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id and the test's name keep runs going on side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("vel-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended before TearDown may have left a folder of the same name, as
        // process ids come round again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "UserDefault.store").string();
        Store::instance().open(path_);
    }
    void TearDown() override {
        // The store lives on after the fixture, so it is turned away from this test's file and
        // emptied before the folder is deleted.
        Store::instance().open((dir_ / "unused.store").string());
        Store::instance().clear();
        fs::remove_all(dir_);
        CoreTest::TearDown();
    }
    // Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty
    // string, so comparing with serialize() also fails when the file is missing.
    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // A file whose trailer is right for `body`, whatever the body says.
    static std::string withTrailer(const std::string& body, std::size_t entries) {
        // The trailer gives the number of entries, the body's length in bytes and its CRC-32 as
        // eight hex digits. The body "velmora-store 1\ni n 5\n" is 22 bytes, so with one entry its
        // trailer starts "end 1 22 ".
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        char t[96];
        std::snprintf(t, sizeof t, "end %zu %zu %08x\n", entries, body.size(),
                      static_cast<unsigned>(crc));
        return body + t;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(StoreTest, NeverWrittenKeysReadZero) {
    Store& s = Store::instance();
    EXPECT_FALSE(s.getBool("LevelComplate_3"));
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 0);
    EXPECT_EQ(s.getFloat("AdScale"), 0.0f);
    EXPECT_EQ(s.getDouble("x"), 0.0);
    EXPECT_EQ(s.getString("x"), "");
    EXPECT_FALSE(s.contains("x"));
    // A fallback given by the caller takes the place of the zero.
    EXPECT_EQ(s.getInt("x", 60), 60);
}

TEST_F(StoreTest, ValuesSurviveAFlushAndReloadExactly) {
    Store& s = Store::instance();
    s.setBool("isGameLaunchFirstTime1", true);
    s.setInt("AdCounter", std::numeric_limits<int>::min());
    s.setInt("max", std::numeric_limits<int>::max());
    // 0.9 has no exact binary form, so the equality after the reload holds only if the text keeps
    // enough digits to give back the same float.
    s.setFloat("AdScale", 0.9f);
    s.setDouble("pi", 3.141592653589793);
    s.setDouble("inf", INFINITY);
    s.setString("text", "two words\\ and\na\ttab\x01 ünï");
    s.setString("empty", "");
    // Spaces separate the fields of a line and a newline ends it, so a key like this loads only if
    // both are escaped.
    s.setString("key with spaces\nand lines", "v");
    s.setBool("", false);
    const auto flushes = s.flushCount();
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.flushCount(), flushes + 1);

    // Opening drops what is in memory and loads the file, so the checks below see only what the
    // flush wrote.
    s.open(path_);
    EXPECT_TRUE(s.getBool("isGameLaunchFirstTime1"));
    EXPECT_EQ(s.getInt("AdCounter"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.getFloat("AdScale"), 0.9f);
    EXPECT_EQ(s.getDouble("pi"), 3.141592653589793);
    EXPECT_EQ(s.getDouble("inf"), INFINITY);
    EXPECT_EQ(s.getString("text"), "two words\\ and\na\ttab\x01 ünï");
    EXPECT_TRUE(s.contains("empty"));
    EXPECT_EQ(s.getString("empty", "fallback"), "");
    EXPECT_EQ(s.getString("key with spaces\nand lines"), "v");
    EXPECT_TRUE(s.contains(""));
    EXPECT_EQ(s.values().size(), 10u);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find("UserDefault.store.tmp"), std::string::npos)
            << "a temporary was left: " << entry.path();
    }
}

// A flush whose values the next launch makes again writes the file as any flush does: made whole
// when there is none, and replaced whole when there is one, with no temporary left either way.
TEST_F(StoreTest, AFlushOfRemadeValuesMakesAndReplacesTheFileWhole) {
    Store& s = Store::instance();
    // Opening a path does not make the file, so the first flush below is the case with nothing to
    // replace.
    ASSERT_FALSE(fs::exists(path_));
    s.setBool("isGameLaunchFirstTime1", true);
    s.setInt("SECOND_AFTER_AD", 60);
    ASSERT_TRUE(s.flush(Store::IfLost::Remade));
    EXPECT_EQ(readFile(path_), s.serialize());

    s.setBool("LevelComplate_3", true);
    ASSERT_TRUE(s.flush());
    // The file now exists, so the next flush with Remade is the replacing case.
    s.setInt("AdCounter", 1767225540);
    ASSERT_TRUE(s.flush(Store::IfLost::Remade));
    EXPECT_EQ(readFile(path_), s.serialize());
    s.open(path_);
    EXPECT_TRUE(s.getBool("LevelComplate_3"));
    EXPECT_EQ(s.getInt("AdCounter"), 1767225540);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The flushed file must be the only entry in the folder, which rules out leftovers of any
        // name.
        EXPECT_EQ(entry.path().filename().string(), "UserDefault.store");
    }
}

// A throwaway store keeps its file open between flushes: every flush still leaves the whole
// store in the file, a file removed meanwhile is made again, and another store's file is its own.
TEST_F(StoreTest, AThrowawayStoreFileHoldsEachFlushWhole) {
    Store& s = Store::instance();
    // The folder "made" is not there yet, so it has to be created by the time the first flush
    // writes.
    const std::string nested = (dir_ / "made" / "here.store").string();
    s.open(nested, Store::Durability::Throwaway);
    for (int n = 1; n <= 20; ++n) {
        s.setBool("LevelComplate_" + std::to_string(n), n % 2 == 0);
        if (n == 10) s.remove("LevelComplate_3");  // a shorter file than the last
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(nested), s.serialize()) << n;
    }
    // On POSIX a deleted file can still be written through a handle opened earlier. A flush that
    // relied on its open handle would report success and leave nothing at the path.
    fs::remove(nested);
    s.setInt("AdCounter", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readFile(nested), s.serialize());
    // Taken before the next open, which replaces the values in memory.
    const std::string text = s.serialize();
    // The second store must get a file of its own. Writing on through the first one's handle would
    // put "other" into the nested file.
    s.open(path_, Store::Durability::Throwaway);
    s.setInt("other", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readFile(nested), text) << "the first store's file is left as it was";
    EXPECT_EQ(readFile(path_), s.serialize());
    // Opened this time with the default durability: the same text loads whichever way it was
    // written.
    s.open(nested);
    EXPECT_EQ(s.getInt("AdCounter"), 5);
    EXPECT_TRUE(s.getBool("LevelComplate_20"));
    EXPECT_FALSE(s.contains("LevelComplate_3"));
}

TEST_F(StoreTest, NumbersReadAcrossTypesAndStringsDoNot) {
    Store& s = Store::instance();
    s.setInt("i", 7);
    s.setBool("b", true);
    s.setFloat("f", 2.75f);
    s.setString("s", "30");
    EXPECT_EQ(s.getFloat("i"), 7.0f);
    EXPECT_TRUE(s.getBool("i"));
    EXPECT_EQ(s.getInt("b"), 1);
    // 2.75 loses its fraction and reads as 2; it is not rounded to 3.
    EXPECT_EQ(s.getInt("f"), 2);
    // The text "30" is not parsed as a number, so the caller gets the fallback of 60.
    EXPECT_EQ(s.getInt("s", 60), 60);
    EXPECT_EQ(s.getString("i", "none"), "none");
    s.remove("i");
    EXPECT_FALSE(s.contains("i"));
}

TEST_F(StoreTest, TheFileIsOneTypedLinePerEntryWithATrailer) {
    Store& s = Store::instance();
    s.setInt("AdCounter", 12);
    s.setString("a b", "c");
    ASSERT_TRUE(s.flush());
    const std::string text = readFile(path_);
    // rfind with position 0 asks whether the text starts with this. The space in the key "a b" is
    // written as \s, the 2 in the trailer is the entry count, and the length and checksum after it
    // are left unchecked.
    EXPECT_EQ(text.rfind("velmora-store 1\ni AdCounter 12\ns a\\sb c\nend 2 ", 0), 0u) << text;
}

TEST_F(StoreTest, WritesCutShortLeaveNoTemporaryBehindOnceTheStoreIsOpenedAgain) {
    Store::instance().setBool("kept", true);
    Store::instance().flush();
    const std::string good = readFile(path_);
    // What killed flushes leave: the old form and the atomic writes' own, and files that only
    // look alike (another name, more characters, a folder).
    for (const char* stray : {".tmp", ".tmpA1b2C3", ".tmpzzzzzz"}) writeFile(path_ + stray, "torn");
    // Seven characters follow ".tmp" here, where the strays above have none or six.
    writeFile(path_ + ".tmpLONGER1", "not one of ours");
    writeFile((dir_ / "Other.store.tmpA1b2C3").string(), "not ours");
    // DIRxyz has the same six characters as a real temporary's ending, so only being a folder
    // spares it.
    fs::create_directories(path_ + ".tmpDIRxyz");
    Store::instance().open(path_);
    EXPECT_TRUE(Store::instance().getBool("kept"));
    EXPECT_EQ(readFile(path_), good);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        left.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Other.store.tmpA1b2C3", "UserDefault.store",
                                              "UserDefault.store.tmpDIRxyz",
                                              "UserDefault.store.tmpLONGER1"}));
}

TEST_F(StoreTest, ADamagedFileIsLoggedMovedAsideAndTheStoreStartsEmpty) {
    Store& s = Store::instance();
    s.setInt("AdCounter", 12);
    s.setString("name", "value");
    ASSERT_TRUE(s.flush());
    const std::string good = readFile(path_);

    std::string flipped = good;
    // The header takes bytes 0 to 15, so byte 20 is the C of AdCounter, and flipping this bit
    // makes it a small c. The line is still well formed, with a key that merely differs, so it
    // takes the checksum to notice.
    flipped[20] ^= 0x20;
    const std::string body = "velmora-store 1\ni n 5\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases made with withTrailer have the right length and checksum, so they must be turned
    // down for their entry count, header or lines. The others are cut, altered or foreign text.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte changed", flipped},
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n...."},
        {"trailer cut", good.substr(0, good.size() - 3)},
        {"wrong entry count", withTrailer(body, 2)},
        {"unknown header", withTrailer("velmora-store 9\ni n 5\n", 1)},
        {"bad integer", withTrailer("velmora-store 1\ni n 5x\n", 1)},
        {"bad escape", withTrailer("velmora-store 1\ns n a\\q\n", 1)},
        {"duplicate key", withTrailer("velmora-store 1\ni n 5\ni n 6\n", 2)},
        {"unknown type", withTrailer("velmora-store 1\nz n 5\n", 1)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path_, c.text);
        // Cleared for each case, or a message from the one before would satisfy the checks below.
        logs_.clear();
        s.open(path_);
        EXPECT_TRUE(s.values().empty());
        EXPECT_FALSE(fs::exists(path_));
        // Files set aside earlier are not overwritten: the first becomes ".damaged", the second
        // ".damaged.1", and the eleventh case ends at ".damaged.10".
        const std::string aside =
            n == 0 ? path_ + ".damaged" : path_ + ".damaged." + std::to_string(n);
        ++n;
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_EQ(readFile(aside), c.text);  // kept as it was, not deleted
        EXPECT_TRUE(logged("is damaged")) << c.what;
        EXPECT_TRUE(logged(aside));
    }
    // The same well-formed body with its proper trailer is fine.
    writeFile(path_, withTrailer(body, 1));
    s.open(path_);
    EXPECT_EQ(s.getInt("n"), 5);
    // And the damaged store can be written again afterwards.
    s.setInt("n", 6);
    EXPECT_TRUE(s.flush());
}

TEST_F(StoreTest, AFailedFlushIsReportedAndLogged) {
    Store& s = Store::instance();
    fs::remove(path_);
    // A folder with something in it stands at the store's own path, and a file cannot be renamed
    // over that.
    fs::create_directories(path_ / fs::path("in-the-way"));  // the file cannot be put in place
    s.setInt("x", 1);
    const auto before = s.flushCount();
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("store flush"));
    // Only flushes that succeed are counted.
    EXPECT_EQ(s.flushCount(), before);
}

TEST_F(StoreTest, DefaultFileLivesInTheWritablePath) {
    // The writable path belongs to the whole process, so it is saved here and put back for the
    // tests that follow.
    const std::string saved = FileUtils::instance().getWritablePath();
    FileUtils::instance().setWritablePath(dir_.string());
    Store::instance().openDefault();
    EXPECT_EQ(Store::instance().path(), (dir_ / "UserDefault.store").string());
    FileUtils::instance().setWritablePath(saved);
}

TEST_F(StoreTest, AStoreAtARelativePathLoadsFromThereAndNotFromTheAssetFolders) {
    fs::create_directories(dir_ / "work" / "saves");
    fs::create_directories(dir_ / "assets");
    const std::vector<std::string> savedSearch = FileUtils::instance().getSearchPaths();
    // The asset folder is the only search path and holds no store. A load that went through the
    // search paths would find nothing.
    FileUtils::instance().setSearchPaths({(dir_ / "assets").string()});
    const fs::path before = fs::current_path();
    fs::current_path(dir_ / "work");
    // The first start finds no file and reads 0, then saves 1. The second reads that 1 back only
    // if loading and saving resolve the relative path to the same place.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        logs_.clear();
        Store& s = Store::instance();
        s.open("saves/UserDefault.store");
        EXPECT_EQ(s.getInt("LevelComplate_1"), start - 1);
        s.setInt("LevelComplate_1", start);
        EXPECT_TRUE(s.flush());
        EXPECT_FALSE(logged("damaged"));
    }
    EXPECT_FALSE(fs::exists(dir_ / "work" / "saves" / "UserDefault.store.damaged"));
    // Leave the folder before TearDown deletes it, so that later tests do not run in a working
    // directory that is gone.
    fs::current_path(before);
    FileUtils::instance().setSearchPaths(savedSearch);
}

TEST_F(StoreTest, ARealBeyondTheFloatRangeReadsAsTheFallbackWithALogLine) {
    Store& s = Store::instance();
    // The largest float is about 3.4e38, so 1e39 would turn into infinity if it were simply cast.
    s.setDouble("AdScale", 1e39);
    s.setDouble("small", -1e300);
    s.setDouble("inf", INFINITY);
    EXPECT_EQ(s.getFloat("AdScale", 1.0f), 1.0f);
    EXPECT_TRUE(logged("AdScale"));
    EXPECT_EQ(s.getFloat("small", 0.5f), 0.5f);
    // A stored infinity is a value a float can hold, so it is passed on and not replaced by the
    // fallback.
    EXPECT_EQ(s.getFloat("inf"), INFINITY);
    // The stored double is untouched; only the read as a float falls back.
    EXPECT_EQ(s.getDouble("AdScale"), 1e39);
}

TEST_F(StoreTest, EveryByteInKeysAndStringsSurvivesAFlush) {
    Store& s = Store::instance();
    std::string all;
    // All 256 byte values, zero included, so nothing on the way to the file may treat the text as
    // a C string.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    // Long stretches that need no escape, then 300 spaces that each need one, so both kinds of run
    // are tried at length and next to each other.
    const std::string runs = "plain " + std::string(5000, 'a') + "\\" + std::string(300, ' ') + all;
    s.setString(all, runs);
    s.setString("k" + all + "k", all + all);
    ASSERT_TRUE(s.flush());
    s.open(path_);
    EXPECT_EQ(s.getString(all), runs);
    EXPECT_EQ(s.getString("k" + all + "k"), all + all);
    EXPECT_EQ(s.values().size(), 2u);
}

TEST_F(StoreTest, KeysOutOfOrderStillLoadAndADuplicateIsDamage) {
    writeFile(path_, withTrailer("velmora-store 1\ni b 2\ni a 1\ni c 3\n", 3));
    Store& s = Store::instance();
    s.open(path_);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_EQ(s.getInt("b"), 2);
    EXPECT_EQ(s.getInt("c"), 3);
    // The two lines for b are not neighbours, so comparing each key with the one before it would
    // miss the repeat.
    writeFile(path_, withTrailer("velmora-store 1\ni b 2\ni c 3\ni b 4\n", 3));
    s.open(path_);
    EXPECT_TRUE(s.values().empty());
    EXPECT_TRUE(logged("duplicate key"));
}

// The state a writer flushes for number k: every entry carries k, and the blob's length and
// letters depend on it, so any mix of two states is caught.
void fillState(Store& s, std::int64_t k) {
    s.setInt("state", static_cast<int>(k));
    for (int i = 0; i < 20; ++i) s.setInt("entry_" + std::to_string(i), static_cast<int>(k));
    // For k = 6 the blob is 170000 letters g, and for k = 7 it drops to 50000 letters h. Files
    // therefore shrink as well as grow, and a shorter state written over a longer one would leave
    // a tail behind.
    s.setString("blob", std::string(static_cast<std::size_t>(50000 + (k % 7) * 20000),
                                    static_cast<char>('a' + k % 26)));
}

// Takes k from the "state" entry and requires the rest to agree with it. When that entry is
// missing or not an integer, k keeps the value the caller gave it.
bool isWholeState(const std::map<std::string, Store::Value>& v, std::int64_t& k) {
    auto get = [&](const std::string& key) -> const Store::Value* {
        auto it = v.find(key);
        return it == v.end() ? nullptr : &it->second;
    };
    const auto* st = get("state");
    if (!st || !std::holds_alternative<std::int64_t>(*st)) return false;
    k = std::get<std::int64_t>(*st);
    for (int i = 0; i < 20; ++i) {
        const auto* e = get("entry_" + std::to_string(i));
        if (!e || *e != Store::Value(k)) return false;
    }
    const auto* blob = get("blob");
    const std::string want(static_cast<std::size_t>(50000 + (k % 7) * 20000),
                           static_cast<char>('a' + k % 26));
    // The 22 entries are the state, the 20 numbered ones and the blob; an extra one fails the
    // check too.
    return blob && *blob == Store::Value(want) && v.size() == 22;
}

TEST_F(StoreTest, KillingAWriterAtAnyMomentLeavesAWholeFlushedState) {
    Store& s = Store::instance();
    fillState(s, 0);
    ASSERT_TRUE(s.flush());

    // A fixed seed gives the same sequence of random numbers in each run, though the moment a kill
    // lands still depends on the machine.
    std::mt19937 rng(1234);
    std::int64_t lastSeen = 0;
    long flushMicros = 0;  // how long one flush of the writer takes, measured in the first round
    constexpr int kKills = 40;
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        // The writer sends each k through this pipe after its flush has returned, so the parent
        // knows which states were reported done.
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: flush ever newer states until killed, reporting each one done.
            ::close(pipeFds[0]);
            // The forked store still has the parent's values in memory, which stay at state 0
            // throughout the loop. Opening the file makes the writer go on from the state the last
            // kill left. Failures leave through _exit with a code of their own, so the child never
            // runs the parent's test cleanup.
            Store& w = Store::instance();
            w.open(path_);
            std::int64_t k = 0;
            if (!isWholeState(w.values(), k)) ::_exit(3);
            for (;;) {
                fillState(w, ++k);
                if (!w.flush()) ::_exit(4);
                if (::write(pipeFds[1], &k, sizeof k) != sizeof k) ::_exit(5);
            }
        }
        ::close(pipeFds[1]);
        // The parent has closed its copy of the write end, so if the writer dies early this read
        // returns 0 and fails the assertion; with that end open it would wait for ever.
        std::int64_t reported = 0;
        ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), (ssize_t)sizeof reported);
        if (round == 0) {
            const auto t0 = std::chrono::steady_clock::now();
            ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), (ssize_t)sizeof reported);
            // The time between two reports covers one fill and one flush, and it bounds the random
            // wait before each kill. If it is 800 microseconds the wait is 0 to 800; the added 1
            // also keeps the modulo from dividing by zero.
            flushMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - t0)
                              .count();
        }
        // Real time is the point here: the kill lands at an arbitrary moment of the next flush.
        std::this_thread::sleep_for(
            std::chrono::microseconds(rng() % static_cast<unsigned>(flushMicros + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A writer that left through _exit was not ended by a signal, and its code in the status
        // tells which step failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Reports sent between the last read and the kill are still in the pipe. The writer is
        // dead, so the loop ends at end of file with the newest one in reported.
        std::int64_t more = 0;
        while (::read(pipeFds[0], &more, sizeof more) == sizeof more) reported = more;
        ::close(pipeFds[0]);

        std::map<std::string, Store::Value> values;
        // The text is parsed directly and not opened through the store, which would move a damaged
        // file aside. A failure shows its reason and leaves the file where it was.
        std::string reason;
        ASSERT_TRUE(Store::parse(readFile(path_), values, reason))
            << "round " << round << ": " << reason;
        std::int64_t k = -1;
        ASSERT_TRUE(isWholeState(values, k)) << "round " << round;
        // The last state reported done, or the one being written when the kill came.
        EXPECT_GE(k, reported);
        // With 7 as the last report the file may hold 8: the kill can come after the new file is
        // in place but before its report is sent.
        EXPECT_LE(k, reported + 1);
        lastSeen = k;
    }
    s.open(path_);  // and the store opens it as a good file
    EXPECT_EQ(s.getInt("state"), lastSeen);
    EXPECT_FALSE(fs::exists(path_ + ".damaged"));
}

}  // namespace
}  // namespace vel
