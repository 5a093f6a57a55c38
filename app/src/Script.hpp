// Play scripts: one command a line, '#' starts a comment, arguments separated by blanks (double
// quotes keep blanks inside one argument, e.g. a picture name). Coordinates are design points of
// the 1024x768 frame with y up, as the game places its nodes and as `find` prints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vel/Math.hpp"

namespace app {

namespace cmd {
struct Wait {
    double seconds;
};
enum class TouchPhase { Down, Move, Up, Cancel };
struct Touch {
    TouchPhase phase;
    vel::Vec2 at;
};
struct Tap {
    vel::Vec2 at;
};
struct Drag {
    vel::Vec2 from, to;
    double seconds;
};
struct TapNode {
    std::string picture;
    int index;  // 1-based, among the visible nodes showing the picture in drawing order
};
struct DragNode {
    std::string picture;
    vel::Vec2 to;
    double seconds;
    int index;
};
struct Back {};
enum class HostAnswer { True, False, Missing };
struct Host {
    std::string method;
    HostAnswer answer;
};
struct Ad {
    std::string placement;
    bool available;
};
struct Native {
    std::string name;
    std::optional<float> arg;
};
struct Clock {
    bool relative;  // "+S" advances, "EPOCH" sets
    double value;
};
struct Shot {
    std::string file;
};
struct ExpectScene {
    std::string name;
};
struct ExpectKey {
    std::string key;
    std::string value;
};
struct ExpectCall {
    std::string text;
};
struct PrintTree {};
struct Find {
    std::string picture;
};
struct StartLevel {
    int level;
};
}  // namespace cmd

using Command =
    std::variant<cmd::Wait, cmd::Touch, cmd::Tap, cmd::Drag, cmd::TapNode, cmd::DragNode, cmd::Back,
                 cmd::Host, cmd::Ad, cmd::Native, cmd::Clock, cmd::Shot, cmd::ExpectScene,
                 cmd::ExpectKey, cmd::ExpectCall, cmd::PrintTree, cmd::Find, cmd::StartLevel>;

struct ScriptLine {
    int line;          // 1-based line number in the script
    std::string text;  // the line as written, without its comment
    Command command;
};

struct ParseError {
    int line;
    std::string message;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// Parses a whole script; the first malformed line is an error (nothing runs then).
std::variant<Script, ParseError> parseScript(const std::string& text);

// Splits one line into arguments: blanks separate, double quotes group (\" and \\ inside
// quotes), '#' outside quotes ends the line. An unclosed quote is an error.
std::variant<std::vector<std::string>, std::string> tokenize(const std::string& line);

// The token as a script writes it: quoted when it holds blanks, quotes, '#' or is empty.
std::string quoteIfNeeded(const std::string& token);

// Input as a message shows it: control bytes (C0, DEL and C1) and bytes that are not UTF-8 become
// `\x1b`-style escapes, so that quoted input can neither retitle nor clear the terminal; the
// rest, other UTF-8 text too, is kept. Every message that quotes input shows it through this
// (applied twice, it changes nothing more).
std::string printable(std::string_view text);

// A text as an error message shows it, printable: whole when at most `most` bytes, else its start
// and its length, so that a huge token does not flood the message.
std::string excerpt(std::string_view text, std::size_t most = 80);

// Where a monkey may start inside a script: a comment line "# @monkey LABEL" (CI plays the
// script to such a line, then sends random events). The label, or nullopt for any other line.
std::optional<std::string> monkeyPointLabel(std::string_view line);

// The text of line `number` (1-based) of `text`, without its line break; nullopt past the end.
std::optional<std::string> lineOf(const std::string& text, int number);

// The native entry points a script may call, as the host names them.
const std::vector<std::string>& nativeEntryNames();

}  // namespace app
