/*
 * Checks the text side of play scripts: splitting a line into tokens, turning a script into typed
 * commands, and wording the errors for what does not parse. Tests of whole scripts go through two
 * helpers that call parseScript, unwrap the side of its result the test expects and record a
 * failure if the other side came back. A third helper reads a parsed line as one command type. The
 * remaining tests call the text functions for escaping, cutting, labels and line lookup directly,
 * and the tests of messages check that the same escaping and cutting show up in errors.
 */
#include "Script.hpp"

#include <gtest/gtest.h>

namespace {

using namespace app;

// A parse error is recorded without stopping the test, and an empty Script comes back. A caller
// that indexes its lines must therefore assert their number first.
Script parsed(const std::string& text) {
    auto r = parseScript(text);
    if (auto* e = std::get_if<ParseError>(&r)) {
        ADD_FAILURE() << "line " << e->line << ": " << e->message;
        return {};
    }
    return std::get<Script>(r);
}

// The reverse of parsed(): a script that is accepted is the failure, and the caller goes on with a
// default ParseError.
ParseError failed(const std::string& text) {
    auto r = parseScript(text);
    if (auto* e = std::get_if<ParseError>(&r)) return *e;
    ADD_FAILURE() << "accepted: " << text;
    return {};
}

// On a match the reference points into the given line, so the script must outlive it. Each T used
// here has to be default-constructible for the fallback.
template <typename T>
const T& as(const ScriptLine& l) {
    // A fatal ASSERT returns without a value and would not compile in a function that returns a
    // reference, so a wrong type is reported here and the fallback below is returned.
    EXPECT_TRUE(std::holds_alternative<T>(l.command)) << l.text;
    // Static, so that the reference returned for a wrong type still refers to a living object
    // after the call.
    static const T empty{};
    return std::holds_alternative<T>(l.command) ? std::get<T>(l.command) : empty;
}

TEST(ScriptTokenize, QuotesGroupAndCommentsEndTheLine) {
    auto r = tokenize("tap-node \"Tool Entry & Exit 1.png\" 2 # the second one");
    // The first alternative holds the tokens, the string alternative an error. The later
    // std::get<0> calls throw if the line was refused, which also fails the test.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(r));
    EXPECT_EQ(std::get<0>(r),
              (std::vector<std::string>{"tap-node", "Tool Entry & Exit 1.png", "2"}));

    r = tokenize(R"(expect-key name "a \"b\" # c\\")");
    EXPECT_EQ(std::get<0>(r), (std::vector<std::string>{"expect-key", "name", R"(a "b" # c\)"}));

    // Outside quotes a # ends the line even in the middle of a token, so a#b leaves only a.
    r = tokenize("find a#b");
    EXPECT_EQ(std::get<0>(r), (std::vector<std::string>{"find", "a"}));

    r = tokenize("find \"open");
    EXPECT_TRUE(std::holds_alternative<std::string>(r));
}

TEST(ScriptParse, EveryCommand) {
    const auto s = parsed(R"(# a play script
wait 5
tap 512 384
down 1 2
move 3 4
up 5 6
drag 10 20 30 40 0.5
tap-node Play.png
tap-node "Level Icon.png" 3
drag-node Tool.png 100 200 1.5
drag-node Tool.png 100 200 1.5 2
back
host NetworkisConnected true
host displayAppLovinFullAd missing
ad gameover available
ad home unavailable
native bannerAdScaleGet 90
native fulladCloseAnroid
clock +30
clock 1700000000
shot out/menu.png
expect-scene MainScreen
expect-key AdScale 0.875
expect-key Name two words
expect-call host allLoadAd
print-tree
find "a b.png"
start-level 17
)");
    // Fatal, because the checks below index up to lines[26].
    ASSERT_EQ(s.lines.size(), 27u);
    EXPECT_EQ(s.lines[0].line, 2);
    EXPECT_DOUBLE_EQ(as<cmd::Wait>(s.lines[0]).seconds, 5.0);
    EXPECT_EQ(as<cmd::Tap>(s.lines[1]).at, (vel::Vec2{512, 384}));
    EXPECT_EQ(as<cmd::Touch>(s.lines[2]).phase, cmd::TouchPhase::Down);
    EXPECT_EQ(as<cmd::Touch>(s.lines[3]).phase, cmd::TouchPhase::Move);
    EXPECT_EQ(as<cmd::Touch>(s.lines[4]).at, (vel::Vec2{5, 6}));
    const auto& drag = as<cmd::Drag>(s.lines[5]);
    EXPECT_EQ(drag.from, (vel::Vec2{10, 20}));
    EXPECT_EQ(drag.to, (vel::Vec2{30, 40}));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    // The picture's number counts from 1 and is 1 when left out.
    EXPECT_EQ(as<cmd::TapNode>(s.lines[6]).index, 1);
    EXPECT_EQ(as<cmd::TapNode>(s.lines[7]).picture, "Level Icon.png");
    EXPECT_EQ(as<cmd::TapNode>(s.lines[7]).index, 3);
    EXPECT_EQ(as<cmd::DragNode>(s.lines[8]).index, 1);
    EXPECT_EQ(as<cmd::DragNode>(s.lines[9]).index, 2);
    EXPECT_EQ(as<cmd::DragNode>(s.lines[9]).to, (vel::Vec2{100, 200}));
    // Called only for the type check inside as(); a command without arguments has nothing else to
    // compare.
    as<cmd::Back>(s.lines[10]);
    EXPECT_EQ(as<cmd::Host>(s.lines[11]).answer, cmd::HostAnswer::True);
    EXPECT_EQ(as<cmd::Host>(s.lines[12]).answer, cmd::HostAnswer::Missing);
    EXPECT_TRUE(as<cmd::Ad>(s.lines[13]).available);
    EXPECT_FALSE(as<cmd::Ad>(s.lines[14]).available);
    // The argument is optional: a native call written without a number, as on the next line,
    // leaves it empty.
    EXPECT_FLOAT_EQ(*as<cmd::Native>(s.lines[15]).arg, 90.0f);
    EXPECT_FALSE(as<cmd::Native>(s.lines[16]).arg);
    // A leading + makes the time relative to the current clock; a bare number sets it.
    EXPECT_TRUE(as<cmd::Clock>(s.lines[17]).relative);
    EXPECT_DOUBLE_EQ(as<cmd::Clock>(s.lines[17]).value, 30.0);
    EXPECT_FALSE(as<cmd::Clock>(s.lines[18]).relative);
    EXPECT_EQ(as<cmd::Shot>(s.lines[19]).file, "out/menu.png");
    EXPECT_EQ(as<cmd::ExpectScene>(s.lines[20]).name, "MainScreen");
    // The expected value stays text here, since how it compares depends on the kind of the stored
    // value.
    EXPECT_EQ(as<cmd::ExpectKey>(s.lines[21]).value, "0.875");
    // Words after the key need no quotes; they are joined into one value.
    EXPECT_EQ(as<cmd::ExpectKey>(s.lines[22]).value, "two words");
    EXPECT_EQ(as<cmd::ExpectCall>(s.lines[23]).text, "host allLoadAd");
    as<cmd::PrintTree>(s.lines[24]);
    EXPECT_EQ(as<cmd::Find>(s.lines[25]).picture, "a b.png");
    EXPECT_EQ(as<cmd::StartLevel>(s.lines[26]).level, 17);
    // The text is the line as written, quotes included, not the tokens put together again.
    EXPECT_EQ(s.lines[7].text, "tap-node \"Level Icon.png\" 3");
}

TEST(ScriptParse, MalformedLinesNameTheLineAndTheReason) {
    // Each pair is a line and a piece of the message it must give. Host methods are matched by
    // case: NetworkisConnected is accepted above, NetworkIsConnected is not. 1e39 and -3.5e38 are
    // valid numbers but beyond a float, whose limit is about 3.4e38, so they get a range error and
    // not "not a number".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait wants: wait S"},
        {"wait soon", "not a number"},
        {"wait -1", "from 0 to 86400"},
        {"wait inf", "not a number"},
        {"tap 1", "tap wants: tap X Y"},
        {"tap 2000 10", "outside the 1024x768"},
        {"tap 10 -1", "outside"},
        {"drag 1 2 3 4", "X1 Y1 X2 Y2 S"},
        {"tap-node", "PICTURE [N]"},
        {"tap-node a.png 0", "N must be 1 or more"},
        {"drag-node a.png 1 2", "PICTURE X Y S [N]"},
        {"back now", "back wants: back"},
        {"host NetworkIsConnected true", "unknown host method"},
        {"host QuitGame maybe", "unknown answer"},
        {"ad banner available", "unknown placement"},
        {"ad home yes", "unknown state"},
        {"native bannerAdScaleGet", "banner height"},
        {"native bannerAdScaleGet 1e39", "1e39 is out of range"},
        {"native bannerAdScaleGet -3.5e38", "out of range"},
        {"native soundOn 3", "takes no argument"},
        {"native openDoor", "unknown native entry point"},
        {"clock soon", "not a number"},
        {"clock -5", "seconds since 1970"},
        {"shot menu.jpg", "must end in .png"},
        {"expect-scene", "NAME"},
        {"expect-key AdScale", "KEY VALUE"},
        {"expect-call", "TEXT"},
        {"print-tree all", "print-tree wants"},
        {"start-level 18", "from 1 to 17"},
        {"find \"a.png", "unclosed quote"},
    };
    for (const auto& [line, needle] : cases) {
        // The bad line comes fourth, after a command, a comment and a blank line, so a count that
        // skipped either of the latter would report a smaller number.
        const auto e = failed("wait 1\n# comment\n\n" + line + "\nwait 1\n");
        EXPECT_EQ(e.line, 4) << line;
        EXPECT_NE(e.message.find(needle), std::string::npos) << line << " -> " << e.message;
    }
}

TEST(ScriptParse, AHugeTokenIsCutInTheMessage) {
    const std::string huge(2'000'000, '7');
    const std::vector<std::string> lines = {
        "wait x" + huge,          "tap " + huge + " 1",  "tap-node a.png x" + huge,
        "host " + huge + " true", "start-level " + huge, huge,
    };
    for (const std::string& line : lines) {
        const auto e = failed(line + "\n");
        // Only the first 300 bytes are printed on failure, or a message that was not cut would put
        // two million digits in the log.
        EXPECT_LT(e.message.size(), 300u) << e.message.substr(0, 300);
        EXPECT_NE(e.message.find(" bytes)"), std::string::npos) << e.message;
    }
}

TEST(ScriptParse, PrintableEscapesControlBytesAndWhatIsNotUtf8) {
    using namespace std::string_literals;
    // The literals are split after \x9b because a hex escape would otherwise take the 2 as a
    // further digit, and the s suffix keeps the bytes after a zero. Among the refused sequences,
    // c0 af is a two-byte spelling of '/', ed a0 80 would be U+D800 and f4 90 80 80 would be
    // U+110000.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, \"quoted\" \\ #", "plain text, \"quoted\" \\ #"},
        {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
        {"a\0b"s, "a\\x00b"},
        {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
        // UTF-8 text stays: two, three and four bytes.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\xb9", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\xb9"},
        // A C1 control (U+009B, the one-byte CSI) written in UTF-8, and raw.
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"\xc2\xa0", "\xc2\xa0"},  // U+00A0, the first character after the C1 block
        // Not UTF-8: a cut sequence, an overlong form, a surrogate, bytes that never occur.
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(printable(text), shown) << shown;
        // This holds because a backslash is itself left alone; escaping it would double it on each
        // pass.
        EXPECT_EQ(printable(shown), shown);  // applied again, nothing changes
    }
}

TEST(ScriptParse, ExcerptShowsControlBytesEscapedAndCountsTheBytesGiven) {
    EXPECT_EQ(excerpt("\x1b[2J"), "\\x1b[2J");
    const std::string bells(100, '\a');
    std::string shown;
    // The cut counts input bytes, not shown ones: 56 bells are kept and become 224 characters, and
    // the note gives the 100 bytes of the input.
    for (int i = 0; i < 56; ++i) shown += "\\x07";
    EXPECT_EQ(excerpt(bells), shown + "... (100 bytes)");
}

TEST(ScriptParse, MalformedLinesQuoteTheirInputWithControlBytesEscaped) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x1b]0;pwned\x07\x1b[2J", "unknown command '\\x1b]0;pwned\\x07\\x1b[2J'"},
        {"tap \x1b[2J 1", "'\\x1b[2J'"},
        {"wait 1\x07", "'1\\x07'"},
        {"tap-node a.png \x1b", "'\\x1b'"},
        {"host \0Quit true"s, "'\\x00Quit'"},
        {"ad home \x9b", "'\\x9b'"},
        {"start-level 1\x1b[H", "'1\\x1b[H'"},
    };
    for (const auto& [line, needle] : cases) {
        const auto e = failed(line + "\n");
        EXPECT_NE(e.message.find(needle), std::string::npos) << needle << " -> " << e.message;
        // Catches a raw control byte anywhere in the message, also outside the quoted piece
        // compared above.
        EXPECT_EQ(printable(e.message), e.message);
    }
}

TEST(ScriptParse, ExcerptKeepsShortTextsAndCutsLongOnesOutsideACharacter) {
    EXPECT_EQ(excerpt("short"), "short");
    EXPECT_EQ(excerpt(std::string(80, 'a')), std::string(80, 'a'));
    // Up to 80 bytes stay whole; from 81 on, the first 56 are kept and the full size is added.
    EXPECT_EQ(excerpt(std::string(81, 'a')), std::string(56, 'a') + "... (81 bytes)");
    // "é" is two bytes; the cut does not split it.
    std::string accented = std::string(55, 'a');
    for (int i = 0; i < 20; ++i) accented += "\xc3\xa9";
    // The text has 55 + 20 x 2 = 95 bytes. Byte 56 is the first half of an accented letter, so the
    // cut moves back to 55.
    EXPECT_EQ(excerpt(accented), std::string(55, 'a') + "... (95 bytes)");
}

TEST(ScriptParse, MonkeyPointsAreMarkedCommentLines) {
    EXPECT_EQ(monkeyPointLabel("# @monkey the mirror jigsaw"), "the mirror jigsaw");
    EXPECT_EQ(monkeyPointLabel("  # @monkey  the mop \r"), "the mop");
    // An empty label is still a point; nullopt means the line is not one. The marker must be the
    // first whole word of a line that holds only a comment.
    EXPECT_EQ(monkeyPointLabel("# @monkey"), "");
    EXPECT_EQ(monkeyPointLabel("# @monkeys"), std::nullopt);
    EXPECT_EQ(monkeyPointLabel("# the @monkey"), std::nullopt);
    EXPECT_EQ(monkeyPointLabel("wait 1 # @monkey"), std::nullopt);
    // A point is a comment: it runs nothing.
    EXPECT_TRUE(parsed("# @monkey the start\n").lines.empty());
}

TEST(ScriptParse, LineOfCountsFromOne) {
    const std::string text = "a\n\nc\n";
    EXPECT_EQ(lineOf(text, 1), "a");
    EXPECT_EQ(lineOf(text, 2), "");
    EXPECT_EQ(lineOf(text, 3), "c");
    EXPECT_EQ(lineOf(text, 4), std::nullopt);
    EXPECT_EQ(lineOf(text, 0), std::nullopt);
    EXPECT_EQ(lineOf("a\nb", 2), "b");
}

TEST(ScriptParse, EmptyScriptHasNoLines) {
    // A script without commands is accepted, not an error.
    EXPECT_TRUE(parsed("").lines.empty());
    EXPECT_TRUE(parsed("  # only a comment\n\n\t\n").lines.empty());
}

}  // namespace
