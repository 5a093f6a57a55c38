/*
 * Checks how calls the host makes by name reach the handlers the game installed. callNative()
 * returns at once, and the handler runs in the next engine frame on the engine's thread, whichever
 * thread made the call. The exception is applovinIdSet, whose answer is the return value and so
 * cannot wait for a frame. An empty text means the name is known but has nothing to return, and no
 * value means the name is unknown.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Fixture.hpp"

namespace {

class NativeEntryPointsTest : public PlatformTest {
protected:
    // Handlers that write down what ran and on which thread.
    plat::NativeEntryPoints recordingHandlers() {
        plat::NativeEntryPoints h;
        // Each handler keeps its own copy of this lambda, which writes to the fixture through
        // `this`. One run adds one entry to both vectors, so ran[i] took place on threads[i].
        auto note = [this](std::string what) {
            ran.push_back(std::move(what));
            threads.push_back(std::this_thread::get_id());
        };
        h.bannerAdScaleGet = [note](float px) { note("bannerAdScaleGet " + std::to_string(px)); };
        h.bannerAdScaleFaild = [note] { note("bannerAdScaleFaild"); };
        h.bannerAdNotShow = [note] { note("bannerAdNotShow"); };
        h.applovinIdSet = [] { return std::string("key-from-handler"); };
        h.rewardAdShowDone = [note] { note("rewardAdShowDone"); };
        h.rewardAdShowFailed = [note] { note("rewardAdShowFailed"); };
        h.fulladCloseAnroid = [note] { note("fulladCloseAnroid"); };
        h.soundOn = [note] { note("soundOn"); };
        h.soundOff = [note] { note("soundOff"); };
        return h;
    }

    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
};

// bannerAdScaleGet is left out because it needs a number, and applovinIdSet because it is not
// queued.
const char* const kQueuedEntries[] = {
    "bannerAdScaleFaild", "bannerAdNotShow", "rewardAdShowDone", "rewardAdShowFailed",
    "fulladCloseAnroid",  "soundOn",         "soundOff"};

TEST_F(NativeEntryPointsTest, EachEntryRunsItsHandlerAtTheNextFrame) {
    plat::setNativeEntryPoints(recordingHandlers());
    EXPECT_EQ(plat::callNative("bannerAdScaleGet", 90.0f), "");
    for (const char* name : kQueuedEntries) EXPECT_EQ(plat::callNative(name), "") << name;
    EXPECT_TRUE(ran.empty());

    frames(1);
    std::vector<std::string> expected = {"bannerAdScaleGet " + std::to_string(90.0f)};
    // Handlers must run in the order the calls were made, so the list follows the scale call that
    // came first.
    expected.insert(expected.end(), std::begin(kQueuedEntries), std::end(kQueuedEntries));
    EXPECT_EQ(ran, expected);

    // A second frame must add nothing: a queued call runs once and is then gone.
    frames(1);
    EXPECT_EQ(ran.size(), expected.size());
}

TEST_F(NativeEntryPointsTest, CallsFromAnotherThreadTakeEffectOnTheEngineThread) {
    plat::setNativeEntryPoints(recordingHandlers());
    std::thread host([] {
        plat::callNative("bannerAdScaleGet", 100.0f);
        plat::callNative("fulladCloseAnroid");
        plat::callNative("soundOff");
    });
    // Joined before the frame, so that all three calls are queued by then and nothing else touches
    // the vectors while they are read.
    host.join();
    EXPECT_TRUE(ran.empty()) << "nothing may run on the host's thread";

    frames(1);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[1], "fulladCloseAnroid");
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(NativeEntryPointsTest, ApplovinIdSetAnswersAtOnceAndIsNeverTraced) {
    plat::setNativeEntryPoints(recordingHandlers());
    std::string fromThread;
    // The "?" stands in for a missing answer, so an unknown name would show up as a mismatch.
    std::thread host([&] { fromThread = plat::callNative("applovinIdSet").value_or("?"); });
    host.join();
    EXPECT_EQ(fromThread, "key-from-handler");
    // The trace shows that the call was made but puts a placeholder where the key would be.
    EXPECT_EQ(traceLines(), std::vector<std::string>{"native applovinIdSet -> <hidden>"});
}

TEST_F(NativeEntryPointsTest, ApplovinIdSetWithoutAHandlerAnswersTheBuildSetting) {
    // With no handler the call still gives a value, taken from applovinSdkKey().
    EXPECT_EQ(plat::callNative("applovinIdSet"), plat::applovinSdkKey());
}

TEST_F(NativeEntryPointsTest, TracesEachCallAsTheHostMadeIt) {
    plat::callNative("bannerAdScaleGet", 90.0f);
    plat::callNative("soundOn");
    // The trace writes 90.0f as "90", not in the "90.000000" form of std::to_string used by the
    // handlers above.
    EXPECT_EQ(traceLines(),
              (std::vector<std::string>{"native bannerAdScaleGet 90", "native soundOn"}));
}

TEST_F(NativeEntryPointsTest, UnknownNamesAndMissingHandlersAreLoggedAndIgnored) {
    std::vector<std::string> logged;
    auto previous = vel::setLogSink([&](const vel::LogLine& l) { logged.push_back(l.text); });
    // Names must match exactly: this one differs from bannerAdScaleGet only in the small "g".
    EXPECT_EQ(plat::callNative("bannerAdScaleget"), std::nullopt);
    EXPECT_EQ(plat::callNative(""), std::nullopt);
    plat::callNative("soundOn");  // no handlers installed
    // The missing handler is noticed when the queued call is run, so the frame comes before the
    // log is counted.
    frames(1);
    // Put back before the ASSERT, which can leave the test early; the sink refers to the local
    // vector.
    vel::setLogSink(previous);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("bannerAdScaleget"), std::string::npos);
    EXPECT_NE(logged[2].find("soundOn"), std::string::npos);
}

TEST_F(NativeEntryPointsTest, HandlersInstalledBeforeTheFrameAreTheOnesThatRun) {
    // Queued while no handler is installed. The handler is looked up when the frame runs the call,
    // so one set in between still gets it.
    plat::callNative("soundOff");
    int runs = 0;
    plat::NativeEntryPoints h;
    h.soundOff = [&] { ++runs; };
    plat::setNativeEntryPoints(std::move(h));
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(static_cast<bool>(plat::nativeEntryPoints().soundOff));
}

}  // namespace
