// The launch hook's stored defaults and globals, the init entry, and the background and
// foreground hooks.
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "ShellFixture.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "shell/SplashScreen.hpp"

namespace {

using LaunchTest = ShellFixture;

// Starts from a store with no launch behind it. Where a default is false, contains() is checked as
// well, because reading false would not by itself show that the key had been written.
TEST_F(LaunchTest, FirstLaunchWritesEveryDefault) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(store().getInt("SECOND_AFTER_AD"), 60);
    EXPECT_EQ(SECOND_AFTER_AD, 60);
    // AdCounter is the clock's time at launch less the spacing, here kEpoch - 60, so a full
    // spacing already counts as elapsed when the game starts.
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch - 60);
    EXPECT_TRUE(store().getBool("isGameLaunchFirstTime1"));
    ASSERT_TRUE(store().contains("IsRivewDone"));
    EXPECT_FALSE(store().getBool("IsRivewDone"));
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(store().contains(levelCompleteKey(n)));
        EXPECT_FALSE(store().getBool(levelCompleteKey(n)));
    }
    // These two keys mark the limits of what launch writes: the level keys stop at 20, and
    // AdDisplayTime is not among the defaults.
    EXPECT_FALSE(store().contains("LevelComplate_21"));
    EXPECT_FALSE(store().contains("AdDisplayTime"));
}

// An empty `stored` means the key is absent before launch, which is a different case from a stored
// 0. `used` is the spacing expected in the global, in the store and in the AdCounter sum.
struct SpacingCase {
    std::optional<int> stored;
    int used;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the case
// in failure messages, so it has to stay in the same namespace as the struct.
void PrintTo(const SpacingCase& c, std::ostream* os) {
    if (c.stored) {
        *os << "stored " << *c.stored;
    } else {
        *os << "nothing stored";
    }
    *os << ", used " << c.used;
}

class LaunchSpacing : public ShellFixture, public ::testing::WithParamInterface<SpacingCase> {};

// A stored 30 is kept and gives AdCounter kEpoch - 30. The smallest value kept is 1, while 0, -5
// and a missing key all end up as 60.
TEST_P(LaunchSpacing, StoredSpacingBelowOneBecomesSixty) {
    const SpacingCase c = GetParam();
    // Has to come before launch(), which reads the key. The empty case writes nothing, so launch
    // meets a store without it.
    if (c.stored) store().setInt("SECOND_AFTER_AD", *c.stored);
    ASSERT_TRUE(launch());
    EXPECT_EQ(SECOND_AFTER_AD, c.used);
    EXPECT_EQ(store().getInt("SECOND_AFTER_AD"), c.used);
    // The subtraction uses the corrected spacing: a stored -5 must give kEpoch - 60, not kEpoch +
    // 5.
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch - c.used);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchSpacing,
                         ::testing::Values(SpacingCase{30, 30}, SpacingCase{1, 1},
                                           SpacingCase{0, 60}, SpacingCase{-5, 60},
                                           SpacingCase{std::nullopt, 60}));

TEST_F(LaunchTest, LaterLaunchKeepsWhatTheGameStoredButResetsTheBannerScale) {
    ASSERT_TRUE(launch());
    store().setBool(levelCompleteKey(3), true);
    store().setBool("IsRivewDone", true);
    store().setFloat("AdScale", 0.875f);
    // The second launch has to find these three values in the file, so they are flushed before the
    // store is reopened below.
    ASSERT_TRUE(store().flush());

    // Resetting the director and the globals and reopening the store stands in for a new process.
    // The 500 s step then tells a fresh AdCounter, kEpoch + 440, from the first launch's kEpoch -
    // 60.
    vel::Director::instance().reset();
    resetShellGlobals();
    reopenStore();
    vel::WallClock::instance().advance(500);
    ASSERT_TRUE(launch());
    EXPECT_TRUE(store().getBool(levelCompleteKey(3)));
    EXPECT_FALSE(store().getBool(levelCompleteKey(4)));
    EXPECT_TRUE(store().getBool("IsRivewDone"));
    // The 0.875 stored above is overwritten, unlike the completion and review flags, which
    // survive.
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch + 500 - 60);
}

// The test never flushes, so what the reopened store holds can only have been written by launch
// itself.
TEST_F(LaunchTest, DefaultsReachTheStoreFile) {
    ASSERT_TRUE(launch());
    reopenStore();
    EXPECT_EQ(store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch - 60);
    EXPECT_TRUE(store().contains(levelCompleteKey(20)));
}

// A first launch stores 25 values, a later one 2; each launch writes the file once, whole.
TEST_F(LaunchTest, EachLaunchFlushesTheStoreOnce) {
    // The first pass launches on an empty store and the second on the file that the first one
    // left, so both kinds of launch go through the same checks.
    for (const char* which : {"first", "later"}) {
        SCOPED_TRACE(which);
        vel::Director::instance().reset();
        resetShellGlobals();
        reopenStore();
        // Read after the reopening and just before the launch, so the difference covers the launch
        // alone.
        const auto flushes = store().flushCount();
        ASSERT_TRUE(launch());
        EXPECT_EQ(store().flushCount(), flushes + 1);
        reopenStore();
        // The clock does not move between the passes, so both expect the same time.
        EXPECT_EQ(store().getInt("AdCounter"), kEpoch - 60);
        EXPECT_TRUE(store().getBool("isGameLaunchFirstTime1"));
        EXPECT_TRUE(store().contains(levelCompleteKey(20)));
    }
}

// The store file's identity and modification time, to tell whether it was written.
struct FileState {
    // Renaming another file over the path changes the inode, and writing in place changes the
    // modification time, so comparing both notices either kind of write.
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;
    // Compares both members. C++20 derives != from it, and std::optional uses it when two optional
    // states are compared.
    bool operator==(const FileState&) const = default;
};

// Returns nullopt when stat fails, as it does for a removed file. Two missing files therefore
// compare equal, and callers must check that a state is there before relying on equality.
std::optional<FileState> fileState(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Whole seconds and the nanosecond part become one count. The LL literal makes the product
    // 64-bit, and the fine unit keeps two writes within the same second apart.
    return FileState{st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// The next process's launch: the engine and the shell as at start, the store read from its file.
void relaunchState(vel::Store& store) {
    vel::Director::instance().reset();
    resetShellGlobals();
    store.open(store.path());
}

TEST_F(LaunchTest, ALaunchThatStoresWhatTheFileHoldsLeavesTheFileAlone) {
    ASSERT_TRUE(launch());
    relaunchState(store());
    const auto before = fileState(store().path());
    // Without this, a file missing both before and after the launch would pass the equality check
    // below.
    ASSERT_TRUE(before);
    const auto flushes = store().flushCount();
    // The same clock: the launch stores exactly the values of the last one.
    ASSERT_TRUE(launch());
    // The flush is still counted although the file stays untouched, so flushCount() counts
    // requests to flush and not writes to disk.
    EXPECT_EQ(store().flushCount(), flushes + 1);
    EXPECT_EQ(fileState(store().path()), before);
    relaunchState(store());
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch - 60);
    EXPECT_TRUE(store().contains(levelCompleteKey(20)));
}

struct FileChangeCase {
    const char* name;
    // Changes the store file at `path` behind the store's back.
    std::function<void(const std::string& path)> change;
};

void PrintTo(const FileChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchAfterFileChange : public ShellFixture,
                              public ::testing::WithParamInterface<FileChangeCase> {};

// The store is read from the file first and the file changed afterwards, so memory still matches
// the old contents. With the clock unmoved, launch stores values the store already has, and only
// noticing the changed file can make it write.
TEST_P(LaunchAfterFileChange, TheLaunchWritesTheFileAgain) {
    ASSERT_TRUE(launch());
    relaunchState(store());
    const std::string path = store().path();
    GetParam().change(path);
    // Taken after the change, so the later difference is due to the launch. It is nullopt in the
    // removed case, where the launch has to create the file again.
    const auto changed = fileState(path);
    ASSERT_TRUE(launch());
    const auto after = fileState(path);
    ASSERT_TRUE(after);
    EXPECT_NE(after, changed);
    relaunchState(store());
    EXPECT_EQ(store().getInt("AdCounter"), kEpoch - 60);
    EXPECT_TRUE(store().getBool("isGameLaunchFirstTime1"));
    EXPECT_TRUE(store().contains(levelCompleteKey(20)));
    // The launch must write its own whole contents over the foreign file, not merge with it, so
    // the key that only the other store had is gone.
    EXPECT_FALSE(store().contains("written-elsewhere"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchAfterFileChange,
    ::testing::Values(
        FileChangeCase{"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        FileChangeCase{"replaced by a copy of itself",
                       [](const std::string& path) {
                           // Copying and renaming leaves the same bytes under a different inode, a
                           // change that comparing contents alone would miss.
                           std::filesystem::copy_file(path, path + ".copy");
                           std::filesystem::rename(path + ".copy", path);
                       }},
        FileChangeCase{"replaced by another store",
                       [](const std::string& path) {
                           // The live store is borrowed to produce the other file: one key is
                           // added, the result is serialized beside the real file, and the key is
                           // taken out again so memory ends as it began.
                           vel::Store& s = vel::Store::instance();
                           const auto values = s.values();
                           s.setBool("written-elsewhere", true);
                           {
                               // The inner block destroys the stream, which flushes and closes it,
                               // before the file is renamed into place.
                               std::ofstream out(path + ".other", std::ios::binary);
                               out << s.serialize();
                           }
                           s.remove("written-elsewhere");
                           std::filesystem::rename(path + ".other", path);
                           // Guards the case itself: if the extra key stayed in memory, the launch
                           // would have a changed store to write and the test would prove nothing
                           // about the file.
                           ASSERT_EQ(s.values(), values);
                       }}),
    [](const ::testing::TestParamInfo<FileChangeCase>& info) {
        // GoogleTest does not accept spaces in parameter names, so "replaced by a copy of itself"
        // becomes "replaced_by_a_copy_of_itself".
        std::string name = info.param.name;
        for (char& c : name) {
            // The cast matters because std::isalnum is undefined for negative values other than
            // EOF, and plain char may be signed.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// `pixels` goes into launch. The design size and the two insets, compared with I5_Width and
// I5_Height, are what must come out.
struct ScreenCase {
    vel::Size pixels;
    vel::Size design;
    int width;
    int height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.pixels.width << "x" << c.pixels.height << " pixels, " << c.design.width << "x"
        << c.design.height << " design, insets " << c.width << " and " << c.height;
}

class LaunchScreen : public ShellFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LaunchScreen, GlobalsAfterLaunch) {
    const ScreenCase c = GetParam();
    // Checked before launch, so the values found afterwards are known to be launch's doing and not
    // left over.
    EXPECT_FALSE(isIphone5);
    EXPECT_EQ(CurscreenSize, (vel::Size{0, 0}));
    ASSERT_TRUE(launch(c.pixels));
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, c.width);
    EXPECT_EQ(I5_Height, c.height);
    // This global holds the size in pixels, while getWinSize() below gives the design size:
    // 1920x1080 against 1024x768.
    EXPECT_EQ(CurscreenSize, c.pixels);
    EXPECT_EQ(vel::Director::instance().getWinSize(), c.design);
    EXPECT_EQ(CustomScaleX, 0.0f);
    EXPECT_EQ(CustomScaleY, 0.0f);
}

// Landscape screens share one design size whatever their aspect ratio, with the 44 inset on the
// width. The portrait case swaps the design's sides and moves the inset to the height.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchScreen,
                         ::testing::Values(ScreenCase{{1920, 1080}, {1024, 768}, 44, 0},
                                           ScreenCase{{1024, 768}, {1024, 768}, 44, 0},
                                           ScreenCase{{2400, 1080}, {1024, 768}, 44, 0},
                                           ScreenCase{{1080, 1920}, {768, 1024}, 0, 44}));

TEST_F(LaunchTest, ViewAndFrameLoopSettings) {
    ASSERT_TRUE(launch({1920, 1080}));
    const vel::Director& director = vel::Director::instance();
    ASSERT_NE(director.getOpenGLView(), nullptr);
    EXPECT_EQ(director.getOpenGLView()->getName(), "Velmora");
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);

    const vel::GLContextAttrs attrs = vel::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(LaunchTest, FirstSceneIsTheSplashAtFullHeight) {
    ASSERT_TRUE(launch());
    frames(1);
    ASSERT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_EQ(running()->getScaleY(), 1.0f);
    EXPECT_EQ(running()->getAnchorPoint(), (vel::Vec2{0.5f, 1.0f}));
}

TEST_F(LaunchTest, InitEntryLogsItsNameAndReplacesTheApplicationObject) {
    // Empties the log so that the first line found below comes from the init entry.
    clearLogs();
    velmora_app_init();
    AppDelegate* first = AppDelegate::current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(vel::Application::getInstance(), first);
    const auto lines = logs();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, vel::LogLevel::Debug);
    EXPECT_EQ(lines.front().tag, "main");
    EXPECT_EQ(lines.front().text, "velmora_app_init");

    // A second init must also leave a current application that the engine knows. The two pointers
    // are not compared, since a new object can be given a freed one's address.
    velmora_app_init();
    AppDelegate* second = AppDelegate::current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(vel::Application::getInstance(), second);
    EXPECT_TRUE(static_cast<bool>(plat::nativeEntryPoints().soundOn));
}

// `music` and `effects` are the volumes expected after the return to the foreground, not those set
// before it.
struct ForegroundCase {
    bool sound;
    float music;
    float effects;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) {
    *os << "sound " << (c.sound ? "on" : "off") << ", music " << c.music << ", effects "
        << c.effects;
}

class LaunchForeground : public ShellFixture,
                         public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(LaunchForeground, BackgroundMutesAndForegroundRestoresOnlyWithSoundOn) {
    const ForegroundCase c = GetParam();
    ASSERT_TRUE(launch());
    vel::Audio::instance().setBackgroundMusicVolume(0.3f);
    vel::Audio::instance().setEffectsVolume(1.0f);
    // With sound off, both volumes are still above zero before backgrounding, so the zeros
    // expected afterwards show that the return leaves them muted.
    isBG_Sound = c.sound;
    vel::Application* app = vel::Application::getInstance();

    app->applicationDidEnterBackground();
    EXPECT_FALSE(vel::Director::instance().isAnimationRunning());
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    // Five frames are asked for while the animation is stopped, and the engine's own count must
    // not move.
    const auto before = vel::Director::instance().getFrameCount();
    frames(5);
    EXPECT_EQ(vel::Director::instance().getFrameCount(), before);

    app->applicationWillEnterForeground();
    EXPECT_TRUE(vel::Director::instance().isAnimationRunning());
    EXPECT_EQ(musicVolume(), c.music);
    EXPECT_EQ(effectsVolume(), c.effects);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchForeground,
                         ::testing::Values(ForegroundCase{true, 0.3f, 1.0f},
                                           ForegroundCase{false, 0.0f, 0.0f}));

TEST_F(LaunchTest, CompletionRecordMarksCountsAndStores) {
    ASSERT_TRUE(launch());
    const auto flushes = store().flushCount();
    LevelCompleteRecord(4);
    // The array is indexed by the level number itself, with no shift: level 4 sets entry 4 and
    // leaves entry 3 alone.
    EXPECT_EQ(isPlayAreaDone[4], 1);
    EXPECT_EQ(isPlayAreaDone[3], 0);
    EXPECT_EQ(RateUsInt, 1);
    EXPECT_TRUE(store().getBool(levelCompleteKey(4)));
    EXPECT_EQ(store().flushCount(), flushes + 1);
    LevelCompleteRecord(17);
    EXPECT_EQ(RateUsInt, 2);
    EXPECT_EQ(isPlayAreaDone[17], 1);
}

// There is no launch here on purpose of the key check: launch writes a key for level 20 itself,
// which would hide whether the refused record had stored one.
TEST_F(LaunchTest, CompletionRecordOutsideTheArrayIsLoggedAndIgnored) {
    LevelCompleteRecord(20);
    LevelCompleteRecord(-1);
    EXPECT_EQ(RateUsInt, 0);
    EXPECT_FALSE(store().contains(levelCompleteKey(20)));
    // One log line for each refused call, 20 and -1.
    EXPECT_EQ(logTexts("completion record for level").size(), 2u);
}

}  // namespace
