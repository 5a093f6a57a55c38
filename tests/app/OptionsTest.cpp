/*
 * Checks how a list of command-line arguments becomes settings, without running the program. Each
 * list goes through app::parseOptions, whose result can hold the finished Options, a UsageError
 * with its message, or HelpRequested. Two helpers unpack that result: one for lines that should be
 * accepted, one for lines that should be refused. The tests share no state, so they can run in any
 * order.
 */
#include "Options.hpp"

#include <gtest/gtest.h>

namespace {

using app::Mode;
using app::Options;

// A refused line records a non-fatal failure with the parser's message, then yields default
// Options, so the caller's remaining checks still run and don't throw on the wrong alternative.
Options parsed(std::vector<std::string> args) {
    auto r = app::parseOptions(args);
    if (auto* e = std::get_if<app::UsageError>(&r)) ADD_FAILURE() << e->message;
    return std::holds_alternative<Options>(r) ? std::get<Options>(r) : Options{};
}

// The reverse of parsed(): acceptance is the failure here. HelpRequested counts as accepted too,
// since it carries no message. The empty string returned then matches no needle in the table
// below.
std::string errorOf(std::vector<std::string> args) {
    auto r = app::parseOptions(args);
    if (auto* e = std::get_if<app::UsageError>(&r)) return e->message;
    ADD_FAILURE() << "accepted";
    return {};
}

TEST(Options, DefaultsOpenTheWindowAtTheDesignSize) {
    const auto o = parsed({});
    EXPECT_EQ(o.mode, Mode::Window);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.trace);
}

// Both spellings of a value are covered: "--assets /a" as two arguments and "--data-dir=/d" as
// one.
TEST(Options, ReadsEverySetting) {
    const auto o =
        parsed({"--size", "1920x1080", "--assets", "/a", "--data-dir=/d", "--seed", "42", "--trace",
                "--banner-height", "90", "--quit-after-frames", "5", "--level", "3"});
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.trace);
    EXPECT_FLOAT_EQ(*o.bannerHeight, 90.0f);
    EXPECT_EQ(o.quitAfterFrames, 5);
    EXPECT_EQ(o.level, 3);
}

TEST(Options, HeadlessModesImplyHeadless) {
    const auto s = parsed({"--script", "play.txt"});
    EXPECT_EQ(s.mode, Mode::Script);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.scriptFile, "play.txt");

    const auto m = parsed({"--monkey", "200", "--seed", "7", "--level", "2"});
    EXPECT_EQ(m.mode, Mode::Monkey);
    EXPECT_EQ(m.monkeyEvents, 200);
    EXPECT_EQ(m.level, 2);

    const auto f = parsed({"--headless", "--frames", "30", "--screenshot", "a.png"});
    EXPECT_EQ(f.mode, Mode::Frames);
    EXPECT_EQ(f.frames, 30);
    EXPECT_EQ(f.screenshot, "a.png");
}

TEST(Options, TheMonkeyCanStartAfterAScriptOrOneOfItsLines) {
    const auto all = parsed({"--monkey", "10", "--after", "play.txt"});
    EXPECT_EQ(all.afterScript, "play.txt");
    EXPECT_EQ(all.afterLine, 0);
    const auto line = parsed({"--monkey", "10", "--after", "dir:x/play.txt:97"});
    EXPECT_EQ(line.afterScript, "dir:x/play.txt");
    EXPECT_EQ(line.afterLine, 97);
    // A name that ends in a colon and no number is all name.
    EXPECT_EQ(parsed({"--monkey", "1", "--after=a:b"}).afterScript, "a:b");
}

// The size 1x1 comes before --help and the unknown --bogus after it, and neither turns the result
// into an error.
TEST(Options, HelpWinsOverEverything) {
    EXPECT_TRUE(std::holds_alternative<app::HelpRequested>(
        app::parseOptions({"--size", "1x1", "--help", "--bogus"})));
    EXPECT_NE(app::usageText().find("--monkey N"), std::string::npos);
}

TEST(Options, RejectsBadInputWithAReason) {
    // Each row pairs the arguments with a fragment the message must contain, so wording around it
    // may change freely. Rows need at least one argument, because the loop prints args[0] when a
    // check fails.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size", "1024"}, "--size"},
        {{"--size", "0x768"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--size", "10x10x"}, "--size"},
        {{"--data-dir", ""}, "--data-dir wants a folder name"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "abc"}, "--seed"},
        {{"--banner-height", "-5"}, "--banner-height"},
        {{"--banner-height", "nan"}, "--banner-height"},
        {{"--level", "18"}, "--level"},
        {{"--monkey", "many"}, "--monkey"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--wat"}, "unknown option"},
        {{"--trace=yes"}, "takes no value"},
        {{"--stats=1"}, "takes no value"},
        {{"--headless"}, "--headless needs"},
        {{"--script", "a", "--monkey", "3"}, "cannot be combined"},
        {{"--screenshot", "a.png"}, "--screenshot goes with --frames"},
        {{"--frames", "3", "--quit-after-frames", "3"}, "--quit-after-frames"},
        {{"--script", "a", "--level", "3"}, "start-level"},
        {{"--after", "a.txt"}, "--after goes with --monkey"},
        {{"--script", "b", "--after", "a.txt"}, "--after goes with --monkey"},
        {{"--monkey", "5", "--level", "2", "--after", "a.txt"}, "without --level"},
        {{"--monkey", "5", "--after", "a.txt:0"}, "a line from 1"},
        {{"--monkey", "5", "--after", ":3"}, "--after wants"},
    };
    for (const auto& [args, needle] : cases) {
        const auto message = errorOf(args);
        EXPECT_NE(message.find(needle), std::string::npos) << args[0] << ": " << message;
    }
}

}  // namespace
