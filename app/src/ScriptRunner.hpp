// Runs a parsed play script against a launched game, checking its expectations as it goes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>

#include "Script.hpp"

namespace vel {
class Store;
}

namespace app {

class Game;

// Exit statuses of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptMalformed = 2;

class ScriptRunner {
public:
    // `name` prefixes messages ("play.txt:12: ..."); `out` gets print-tree and find, `err` the
    // failures.
    ScriptRunner(Game& game, std::string name, std::ostream& out, std::ostream& err);

    // Runs every line in order (those up to line `through` of the file); stops at the first failed
    // expectation or command.
    int run(const Script& script, int through = std::numeric_limits<int>::max());

    // Runs one command: nullopt when it went through, else what was found (the reason).
    std::optional<std::string> execute(const Command& command);

private:
    void tapAt(vel::Vec2 p);
    void dragAlong(vel::Vec2 from, vel::Vec2 to, double seconds);
    std::optional<std::string> nodeCentre(const std::string& picture, int index, vel::Vec2& at);

    Game& game_;
    std::string name_;  // printable, as messages show it
    std::ostream& out_;
    std::ostream& err_;
    std::size_t callCursor_ = 0;
};

// Frames of 1/60 s in `seconds`, rounded to the nearest frame.
long framesFor(double seconds);

// Compares a stored value with a script's expectation: "true"/"false" against a bool, a number
// (with a small tolerance) against a number, anything else against text. nullopt when it holds,
// else the stored value as text ("(not set)" when the key was never written).
std::optional<std::string> checkStoredValue(const vel::Store& store, const std::string& key,
                                            const std::string& expected);

}  // namespace app
