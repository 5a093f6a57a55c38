// The program's command line: what to run (window, script, monkey, a fixed number of frames) and
// the settings of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

enum class Mode { Window, Script, Monkey, Frames };

struct Options {
    Mode mode = Mode::Window;
    bool headless = false;
    int width = 1024;
    int height = 768;
    std::string assetsDir;  // empty: the default asset folder
    std::string dataDir;    // empty: the user's data directory (window) or a fresh temporary one
    std::optional<std::uint32_t> seed;
    bool trace = false;
    bool stats = false;  // print what the run cost at exit
    std::optional<float> bannerHeight;
    std::string scriptFile;
    long monkeyEvents = 0;
    // --after SCRIPT[:LINE]: the monkey plays the script through LINE (0: all of it) first.
    std::string afterScript;
    int afterLine = 0;
    // --aim SHARE: the monkey's share of aimed events (nullopt: the monkey's default).
    std::optional<double> monkeyAim;
    bool monkeyStay = false;  // --stay: the monkey does nothing that leaves its level
    int level = 0;            // 0: start at launch
    long frames = 0;
    std::string screenshot;
    long quitAfterFrames = 0;  // window: 0 runs until closed
};

struct HelpRequested {};
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<Options, HelpRequested, UsageError>;

ParseResult parseOptions(const std::vector<std::string>& args);

// The --help text.
std::string usageText();

}  // namespace app
