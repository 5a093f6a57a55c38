// The program's other modes: fixed frames with a screenshot, screenshots from scripts, the monkey
// and the command line itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>

#include "ProgramHelpers.hpp"

namespace {

using apptest::contains;
using apptest::Outcome;
using apptest::Png;
using apptest::readPng;
using apptest::Workspace;

// The splash is taken at 0.5 s and the menu at 0.5 + 4.5 = 5 s of the script's time. Nothing here
// creates the "shots" folder, so the second picture also requires that saving makes the missing
// parent folder.
TEST(Program, ScriptShotsOfTheSplashAndTheMainMenuArePicturesOfTheFrameSize) {
    Workspace ws;
    const Outcome r = ws.script("wait 0.5\nshot " + ws.path("splash.png") + "\nwait 4.5\nshot " +
                                    ws.path("shots/menu.png") + "\n",
                                {"--size", "800x600"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"splash.png", "shots/menu.png"}) {
        const Png png = readPng(ws.path(name));
        EXPECT_TRUE(png.valid) << name;
        EXPECT_EQ(png.width, 800) << name;
        EXPECT_EQ(png.height, 600) << name;
        // Something is drawn: more than a blank frame.
        EXPECT_GT(png.colours, 2u) << name;
    }
}

// No --size is given, so the picture must have the default 1024 by 768.
TEST(Program, FramesWithAScreenshotSaveTheLastFrame) {
    Workspace ws;
    const Outcome r = apptest::velmora({"--frames", "300", "--screenshot", ws.path("menu.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png = readPng(ws.path("menu.png"));
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, 1024);
    EXPECT_EQ(png.height, 768);

    // A folder cannot be created under /proc, whoever runs the test, so saving is sure to fail.
    // That is a failure of the run, status 1, not a usage error, status 2.
    const Outcome bad =
        apptest::velmora({"--frames", "2", "--screenshot", "/proc/no/such/dir/x.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(contains(bad.err, "cannot save the screenshot")) << bad.err;
}

TEST(Program, StatsReportTheFramesTheirCpuTimeAndThePeakMemoryAtExit) {
    const Outcome r = apptest::velmora({"--frames", "120", "--stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The launch's own first frame and the 120 asked for.
    EXPECT_TRUE(contains(r.err, "stats: 121 frames, ")) << r.err;
    EXPECT_TRUE(contains(r.err, " ms CPU a frame (")) << r.err;
    EXPECT_TRUE(contains(r.err, "x real time, peak memory ")) << r.err;
    EXPECT_TRUE(contains(r.err, " MB\n")) << r.err;
    // Without the option, nothing of the kind.
    const Outcome quiet = apptest::velmora({"--frames", "2"});
    EXPECT_FALSE(contains(quiet.err, "stats:")) << quiet.err;
}

// The whole standard output is compared, so anything that varies between runs, such as a
// wall-clock time or an address, would break the match if it were printed there.
TEST(Program, TheMonkeyRepeatsItselfForTheSameSeed) {
    const Outcome a = apptest::velmora({"--monkey", "400", "--seed", "11"});
    const Outcome b = apptest::velmora({"--monkey", "400", "--seed", "11"});
    const Outcome c = apptest::velmora({"--monkey", "400", "--seed", "12"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(contains(a.out, "monkey: seed 11, 400 events sent")) << a.out;
    EXPECT_TRUE(contains(a.out, "scenes visited (")) << a.out;
    EXPECT_TRUE(contains(a.out, "levels completed (")) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST(Program, TheMonkeyCanStartInsideALevelOnlyWhenTheLevelExists) {
    const Outcome r = apptest::velmora({"--monkey", "50", "--seed", "3", "--level", "1"});
    // Either outcome is accepted, depending on whether the game has level 1. A refusal must still
    // be status 1 with this exact reason, and a start must show the level's scene in the report.
    if (r.status != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.err, "--level 1: level 1 is not in the game yet")) << r.err;
    } else {
        EXPECT_TRUE(contains(r.out, "Phase_1")) << r.out;
    }
}

TEST(Program, TheMonkeyStartsWhereAScriptLineLeftTheGame) {
    Workspace ws;
    const std::string play = ws.write("play.txt",
                                      "wait 5\n"
                                      "expect-call scene replace MainScreen\n"
                                      "start-level 1\n"
                                      "# @monkey in the bedroom\n"
                                      "wait 1\n"
                                      "start-level 2\n");
    const Outcome r = apptest::velmora({"--monkey", "30", "--seed", "4", "--after", play + ":4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(
        contains(r.out, "started after " + play + ":4 (in the bedroom), in Phase_1 at frame"))
        << r.out;
    EXPECT_TRUE(contains(r.out, "scenes visited (")) << r.out;
    EXPECT_TRUE(contains(r.out, "): Phase_1")) << r.out;  // the first scene is where it started
    EXPECT_TRUE(contains(r.out, "events before it left that scene")) << r.out;
    EXPECT_TRUE(contains(r.out, "levels completed (")) << r.out;
    // The same script, line and seed must give the same report, so playing the script first must
    // not bring in any variation.
    EXPECT_EQ(r.out,
              apptest::velmora({"--monkey", "30", "--seed", "4", "--after", play + ":4"}).out);

    // Without a line the whole script plays first.
    const Outcome all = apptest::velmora({"--monkey", "5", "--after", play});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_TRUE(contains(all.out, "started after " + play + ", in Phase_3")) << all.out;
}

// Two statuses are told apart. A script that is well formed but fails while playing gives 1; a
// line that does not exist, a malformed script or an unreadable file gives 2.
TEST(Program, AMonkeyAfterABadScriptOrLineDoesNotStart) {
    Workspace ws;
    const std::string failing = ws.write("failing.txt", "wait 1\nexpect-scene Phase_1\nwait 1\n");
    const Outcome failed = apptest::velmora({"--monkey", "5", "--after", failing + ":3"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(contains(failed.err, "failing.txt:2: failed: expect-scene Phase_1")) << failed.err;
    EXPECT_TRUE(contains(failed.err, "before the monkey could start")) << failed.err;
    EXPECT_FALSE(contains(failed.out, "events sent")) << failed.out;
    // Lines after the point do not run: this one stops before the failing line.
    EXPECT_EQ(apptest::velmora({"--monkey", "5", "--after", failing + ":1"}).status, 0);

    const Outcome beyond = apptest::velmora({"--monkey", "5", "--after", failing + ":4"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_TRUE(contains(beyond.err, "has no line 4")) << beyond.err;
    const std::string malformed = ws.write("malformed.txt", "wait 1\njump\n");
    EXPECT_EQ(apptest::velmora({"--monkey", "5", "--after", malformed + ":1"}).status, 2);
    EXPECT_EQ(apptest::velmora({"--monkey", "5", "--after", ws.path("none.txt")}).status, 2);
}

// The message must quote only the start of the line and give its full length: "expect-scene " is
// 13 bytes, plus 2,000,000 for the token, which makes 2000013. The error text stays under 1000
// bytes, and the checks cut what they print to the same size.
TEST(Program, AFailedLineWithAHugeTokenIsReportedShort) {
    Workspace ws;
    const Outcome r = ws.script("wait 1\nexpect-scene " + std::string(2'000'000, 'x') + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(r.err.size(), 1000u);
    EXPECT_TRUE(contains(r.err, "play.txt:2: failed: expect-scene xxx")) << r.err.substr(0, 1000);
    EXPECT_TRUE(contains(r.err, "(2000013 bytes)")) << r.err.substr(0, 1000);
}

// Text from the user reaches messages by many routes: script lines, file names, option names and
// values, and the "@monkey" note. Each row sends the same bytes down one route and expects them
// spelled out in the output.
TEST(Program, InputQuotedInAMessageShowsItsControlBytesEscaped) {
    Workspace ws;
    // Sets the terminal's title, rings and clears the screen when printed as it is.
    const std::string attack = "\x1b]0;pwned\x07\x1b[2J";
    // The escaped form of the bytes above: each control byte becomes a backslash, x and two hex
    // digits, so 0x1b reads \x1b, while printable characters such as "]0;" stay as they are.
    const std::string shown = "\\x1b]0;pwned\\x07\\x1b[2J";
    const std::string play = ws.write("play.txt", "wait 1\n" + attack + "\n");
    // Here the control bytes are in the file's name as well as in its text, so both the position
    // and the quoted line of the message need escaping.
    const std::string named = ws.write("a\x1b[2J.txt", "wait 1\nexpect-scene " + attack + "\n");
    const std::string point = ws.write("point.txt", "wait 5\n# @monkey in " + attack + "\n");
    const struct {
        std::vector<std::string> args;
        int status;
        // Pointer to the Outcome member where the text is expected: err for failures, out for
        // results such as those of "find" or the monkey's report. The loop reads it with
        // r.*c.stream.
        std::string Outcome::*stream;
        std::string says;
    } cases[] = {
        {{"--script", play}, 2, &Outcome::err, "play.txt:2: malformed: unknown command '" + shown},
        {{"--script", named}, 1, &Outcome::err, "a\\x1b[2J.txt:2: failed: expect-scene " + shown},
        {{"--script", ws.write("node.txt", "tap-node \"" + attack + ".png\"\n")},
         1,
         &Outcome::err,
         "no visible node shows " + shown + ".png"},
        {{"--script", ws.write("find.txt", "find " + attack + "\n")},
         0,
         &Outcome::out,
         "find " + shown + ": none"},
        {{"--script", ws.path("none" + attack)},
         2,
         &Outcome::err,
         "cannot read the script " + ws.dir() + "/none" + shown},
        {{"--size", attack}, 2, &Outcome::err, "got '" + shown + "'"},
        {{"--" + attack}, 2, &Outcome::err, "unknown option '--" + shown + "'"},
        {{"--frames", "1", "--data-dir", "/proc/self/" + attack},
         2,
         &Outcome::err,
         "--data-dir /proc/self/" + shown},
        {{"--frames", "1", "--screenshot", "/proc/no/" + attack + ".png"},
         1,
         &Outcome::err,
         "cannot save the screenshot /proc/no/" + shown + ".png"},
        {{"--monkey", "3", "--after", point + ":2"}, 0, &Outcome::out, "(in " + shown + ")"},
        {{"--monkey", "3", "--after", named + ":2"},
         1,
         &Outcome::err,
         "--after " + ws.path("a\\x1b[2J.txt:2") + ": the script failed"},
    };
    for (const auto& c : cases) {
        // The trace names the case by its last argument, or by its first when the last holds
        // control bytes, so that the test's own log does not print them raw.
        SCOPED_TRACE(apptest::isPlainAscii(c.args.back()) ? c.args.back() : c.args.front());
        const Outcome r = apptest::velmora(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(contains(r.*c.stream, c.says)) << r.*c.stream;
        // Both streams are checked in full, not only the one the row names, so a raw byte
        // elsewhere in the output fails too. Newline is the one control character allowed.
        EXPECT_TRUE(apptest::isPlainAscii(r.err)) << r.err;
        EXPECT_TRUE(apptest::isPlainAscii(r.out)) << r.out;
    }
}

// Help that was asked for goes to standard output with status 0; a mistake on the command line
// goes to standard error with status 2.
TEST(Program, HelpAndUsageErrors) {
    const Outcome help = apptest::velmora({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "Usage: velmora")) << help.out;

    const Outcome bad = apptest::velmora({"--size", "big"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(contains(bad.err, "velmora: --size wants WxH")) << bad.err;

    Workspace ws;
    // A missing assets folder is refused rather than created, as the name "none" was never written
    // in the workspace.
    const Outcome assets = apptest::velmora({"--frames", "1", "--assets", ws.path("none")});
    EXPECT_EQ(assets.status, 2);
    EXPECT_TRUE(contains(assets.err, "is not a folder")) << assets.err;

    // A data folder may be created when absent, so a merely missing path would not do here. A
    // regular file already has the name, which makes creating the folder impossible.
    const std::string file = ws.write("plain-file", "x");
    const Outcome data = apptest::velmora({"--frames", "1", "--data-dir", file});
    EXPECT_EQ(data.status, 2);
    EXPECT_TRUE(contains(data.err, "is not a folder and cannot be made")) << data.err;
}

}  // namespace
