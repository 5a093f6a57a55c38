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

TEST(Program, FramesWithAScreenshotSaveTheLastFrame) {
    Workspace ws;
    const Outcome r = apptest::velmora({"--frames", "300", "--screenshot", ws.path("menu.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png = readPng(ws.path("menu.png"));
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, 1024);
    EXPECT_EQ(png.height, 768);

    const Outcome bad =
        apptest::velmora({"--frames", "2", "--screenshot", "/proc/no/such/dir/x.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(contains(bad.err, "cannot save the screenshot")) << bad.err;
}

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
    if (r.status != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.err, "--level 1: level 1 is not in the game yet")) << r.err;
    } else {
        EXPECT_TRUE(contains(r.out, "Phase_1")) << r.out;
    }
}

TEST(Program, AFailedLineWithAHugeTokenIsReportedShort) {
    Workspace ws;
    const Outcome r = ws.script("wait 1\nexpect-scene " + std::string(20'000'000, 'x') + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(r.err.size(), 1000u);
    EXPECT_TRUE(contains(r.err, "play.txt:2: failed: expect-scene xxx")) << r.err.substr(0, 1000);
    EXPECT_TRUE(contains(r.err, "(20000013 bytes)")) << r.err.substr(0, 1000);
}

TEST(Program, HelpAndUsageErrors) {
    const Outcome help = apptest::velmora({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "Usage: velmora")) << help.out;

    const Outcome bad = apptest::velmora({"--size", "big"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(contains(bad.err, "velmora: --size wants WxH")) << bad.err;

    Workspace ws;
    const Outcome assets = apptest::velmora({"--frames", "1", "--assets", ws.path("none")});
    EXPECT_EQ(assets.status, 2);
    EXPECT_TRUE(contains(assets.err, "is not a folder")) << assets.err;

    const std::string file = ws.write("plain-file", "x");
    const Outcome data = apptest::velmora({"--frames", "1", "--data-dir", file});
    EXPECT_EQ(data.status, 2);
    EXPECT_TRUE(contains(data.err, "is not a folder and cannot be made")) << data.err;
}

}  // namespace
