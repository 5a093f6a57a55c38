// The monkey's own options: its aimed share and a monkey that stays in its level, as the command
// line reads them and as whole runs show them.
#include <gtest/gtest.h>

#include "Options.hpp"
#include "ProgramHelpers.hpp"

namespace {

using apptest::Outcome;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MonkeyOptions, TheAimAndTheStayAreRead) {
    const auto plain = app::parseOptions({"--monkey", "10"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(plain));
    // Unset and not zero: an aim left out has to stay distinct from "--aim 0", which asks for a
    // blind monkey.
    EXPECT_FALSE(std::get<app::Options>(plain).monkeyAim);  // the monkey's default
    EXPECT_FALSE(std::get<app::Options>(plain).monkeyStay);

    const auto set = app::parseOptions({"--monkey", "10", "--aim", "0.25", "--stay"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(set));
    EXPECT_DOUBLE_EQ(*std::get<app::Options>(set).monkeyAim, 0.25);
    EXPECT_TRUE(std::get<app::Options>(set).monkeyStay);
    EXPECT_NE(app::usageText().find("--aim SHARE"), std::string::npos);
    EXPECT_NE(app::usageText().find("--stay"), std::string::npos);
}

TEST(MonkeyOptions, BadAimsAndStrayOptionsAreRefused) {
    // Each row pairs a command line with a part of the message it must bring. The last two give
    // valid options without --monkey, so the refusal there is about the combination and not the
    // value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--monkey", "5", "--aim", "1.5"}, "--aim wants a share from 0 to 1"},
        {{"--monkey", "5", "--aim", "-0.1"}, "--aim wants"},
        {{"--monkey", "5", "--aim", "most"}, "--aim wants"},
        {{"--monkey", "5", "--aim"}, "needs a value"},
        {{"--monkey", "5", "--stay=yes"}, "takes no value"},
        {{"--aim", "0.5"}, "--aim and --stay go with --monkey"},
        {{"--script", "a.txt", "--stay"}, "--aim and --stay go with --monkey"},
    };
    for (const auto& [args, needle] : cases) {
        const auto r = app::parseOptions(args);
        // Points into r, so r has to outlive it; it is null when the line was accepted.
        const auto* e = std::get_if<app::UsageError>(&r);
        ASSERT_NE(e, nullptr) << args.back();
        EXPECT_TRUE(contains(e->message, needle)) << e->message;
    }
}

TEST(MonkeyOptions, AStayingMonkeyPlaysItsLevelAndNamesItsStages) {
    apptest::Workspace ws;
    const std::string play = ws.write("play.txt",
                                      "wait 5\n"
                                      "start-level 1\n"
                                      "wait 3\n"
                                      "# @monkey the bedroom\n");
    const Outcome r =
        apptest::velmora({"--monkey", "400", "--seed", "5", "--stay", "--after", play});
    ASSERT_EQ(r.status, 0) << r.err;
    // It never left the bedroom, and it played on from the tilted pictures (stage 0).
    EXPECT_TRUE(contains(r.out, "scenes visited (1): Phase_1\n")) << r.out;
    // The comma ends the figure, so only a count of exactly 0 matches.
    EXPECT_TRUE(contains(r.out, "back keys 0,")) << r.out;
    // The space after the 0 matters: a level that never left its first stage reads "stages 0," in
    // the summary, so this asks for at least one further stage.
    EXPECT_TRUE(contains(r.out, "  level 1 (Phase_1): stages 0 ")) << r.out;
    EXPECT_TRUE(contains(r.out, "aimed taps ")) << r.out;
    // A second run with the same arguments must print the same text: the seed and the script alone
    // decide the run.
    EXPECT_EQ(r.out,
              apptest::velmora({"--monkey", "400", "--seed", "5", "--stay", "--after", play}).out);
}

TEST(MonkeyOptions, WithoutAimTheMonkeyIsBlind) {
    const Outcome r = apptest::velmora({"--monkey", "300", "--seed", "11", "--aim", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "aimed taps 0, aimed drags 0, aimed rubs 0")) << r.out;
    // The same seed without --aim: the default share must aim by itself, with at least one aimed
    // tap in 300 events.
    const Outcome aimed = apptest::velmora({"--monkey", "300", "--seed", "11"});
    ASSERT_EQ(aimed.status, 0) << aimed.err;
    EXPECT_FALSE(contains(aimed.out, "aimed taps 0,")) << aimed.out;
}

}  // namespace
