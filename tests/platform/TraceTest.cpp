/*
 * Checks how trace values and numbers are turned into text, that a sink still gets lines while
 * recording is off, and that lines written by several threads at once are all recorded.
 */
#include <string>
#include <thread>
#include <vector>

#include "Fixture.hpp"

namespace {

class TraceTest : public PlatformTest {};

TEST_F(TraceTest, ValuesAreQuotedOnlyWhenNeeded) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The NUL case passes its length because a string built from the bare literal would end at the
    // NUL. The UTF-8 bytes of the last case come back unquoted and unescaped.
    const Case cases[] = {
        {"home", "home"},
        {"", "\"\""},
        {"Tap Button.mp3", "\"Tap Button.mp3\""},
        {"a=b", "\"a=b\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\t", "\"two\\nlines\\t\""},
        {std::string("nul\0x", 5), "\"nul\\x00x\""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(plat::traceValue(c.in), c.out);
    }
    EXPECT_EQ(plat::traceNumber(90), "90");
    EXPECT_EQ(plat::traceNumber(0.875), "0.875");
}

TEST_F(TraceTest, SinkSeesEveryLineAndRecordingCanBeSwitchedOff) {
    std::vector<std::string> printed;
    plat::Trace::instance().setSink([&](const std::string& l) { printed.push_back(l); });
    plat::trace("one");
    plat::Trace::instance().setRecording(false);
    plat::trace("two");
    EXPECT_EQ(printed, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(traceLines(), std::vector<std::string>{"one"});
}

TEST_F(TraceTest, LinesFromManyThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) plat::trace("line");
        });
    }
    // Joining first means all 4 x 500 = 2000 writes are finished before the lines are counted.
    for (auto& th : threads) th.join();
    EXPECT_EQ(traceLines().size(), 2000u);
}

}  // namespace
