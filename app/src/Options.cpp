/*
 * Turns the command-line arguments into a filled Options, a request for help or a usage error, and
 * builds the help text. parseOptions walks the arguments once and hands each value to a handler
 * looked up by option name; the handlers write into one shared Options and note which run modes
 * were asked for. The mode is settled and the combinations are checked only after the walk, so
 * options may come in any order. The first error found ends the parse.
 */
#include "Options.hpp"

#include <cstdio>
#include <functional>
#include <map>

#include "Monkey.hpp"
#include "Numbers.hpp"

namespace app {

namespace {

// Upper bound for each side of --size and for --banner-height. The error messages spell out 8192
// themselves, so they have to change with it.
constexpr int kMaxFrameSide = 8192;

// Splits at the first lower-case 'x': "800x600" gives {800, 600}. A second 'x' stays in the height
// part, which then is no whole number, so "800x600x2" is refused, as is "800x" with its empty
// side.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = parseInteger<int>(std::string_view(text).substr(0, x));
    const auto h = parseInteger<int>(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxFrameSide || *h > kMaxFrameSide) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

// The monkey's own aimed share, as the help shows it ("0.9").
std::string defaultAim() {
    // %g keeps six significant digits, at the longest 13 characters (as in -1.23457e-308), so 16
    // bytes hold any finite value and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%g", MonkeySettings{}.aim);
    return text;
}

}  // namespace

// The default of --aim is spliced in from the monkey's settings and follows them. The other
// defaults and limits, such as 1024x768 and level 17, are typed in and must be kept in step with
// Options and parseOptions by hand.
std::string usageText() {
    return "Usage: velmora [options]\n"
           "\n"
           "Runs the game in a window, or headless with --script, --monkey or --frames.\n"
           "\n"
           "  --size WxH            frame size in pixels (default 1024x768)\n"
           "  --assets DIR          asset folder (default: the repository's assets/)\n"
           "  --data-dir DIR        writable folder holding the key-value store (default: the\n"
           "                        user's data directory for the window, a fresh temporary\n"
           "                        folder for headless runs)\n"
           "  --seed N              seed of the engine's random source\n"
           "  --trace               print one line per host, ad, analytics and audio call and per\n"
           "                        scene switch\n"
           "  --banner-height PX    the desktop ad plug-in reports a banner of that height\n"
           "  --level L             start inside level L (1-17) instead of at the splash screen\n"
           "  --quit-after-frames N close the window after N frames\n"
           "  --headless            no window (implied by --script, --monkey and --frames)\n"
           "  --script FILE         run a play script and exit (0 passed, 1 failed, 2 malformed)\n"
           "  --monkey N            send N random events and print a summary\n"
           "  --after SCRIPT[:LINE] with --monkey: play the script through that line (all of\n"
           "                        it without one), then go random\n"
           "  --aim SHARE           with --monkey: the share of events aimed at what the scene\n"
           "                        shows, from 0 (all blind) to 1 (default " +
           defaultAim() +
           ")\n"
           "  --stay                with --monkey: nothing that leaves the level (no back key, no\n"
           "                        touch on the panel's gear, home or next button)\n"
           "  --frames N            run N frames from launch\n"
           "  --screenshot FILE     with --frames: save the last frame as a PNG\n"
           "  --stats               at exit, print frames, CPU time a frame and peak memory on\n"
           "                        standard error\n"
           "  --help                show this text\n";
}

// The first element is already read as an option, so `args` must not hold the program's name. An
// option given twice keeps its last value.
ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    // Kept apart from o.mode so that two different modes can be told from one mode given twice:
    // "--frames 5 --frames 9" runs 9 frames, "--frames 5 --monkey 9" is an error.
    bool sawScript = false, sawMonkey = false, sawFrames = false;

    // Options that take a value: the handler returns an error message or "".
    using Handler = std::function<std::string(const std::string&)>;
    // The handlers hold references to `o` and the flags above, so the table is built anew for each
    // call and must not outlive it.
    const std::map<std::string, Handler> valued = {
        {"--size",
         [&](const std::string& v) -> std::string {
             const auto s = parseSize(v);
             if (!s) return "--size wants WxH with sides from 1 to 8192, got '" + v + "'";
             o.width = s->first;
             o.height = s->second;
             return {};
         }},
        {"--assets",
         [&](const std::string& v) -> std::string {
             o.assetsDir = v;
             return {};
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             // Empty is the default (a throwaway store headless): it must be left out, not given.
             if (v.empty()) return "--data-dir wants a folder name";
             o.dataDir = v;
             return {};
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             // The unsigned 32-bit type does the range check: 4294967296 overflows it and -1 has a
             // sign it does not take, so both give nullopt.
             const auto s = parseInteger<std::uint32_t>(v);
             if (!s) return "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
             o.seed = *s;
             return {};
         }},
        {"--banner-height",
         [&](const std::string& v) -> std::string {
             const auto h = parseReal(v);
             // parseReal has already refused inf and nan, so two comparisons settle the range. 0
             // is a valid height and differs from leaving the option out, which keeps nullopt.
             if (!h || *h < 0 || *h > kMaxFrameSide) {
                 return "--banner-height wants pixels from 0 to 8192, got '" + v + "'";
             }
             o.bannerHeight = static_cast<float>(*h);
             return {};
         }},
        {"--level",
         [&](const std::string& v) -> std::string {
             const auto l = parseInteger<int>(v);
             // 0 has to be refused here because Options uses it for a start at launch.
             if (!l || *l < 1 || *l > 17) return "--level wants 1 to 17, got '" + v + "'";
             o.level = *l;
             return {};
         }},
        {"--quit-after-frames",
         [&](const std::string& v) -> std::string {
             const auto n = parseInteger<long>(v);
             if (!n || *n < 1) return "--quit-after-frames wants a positive count, got '" + v + "'";
             o.quitAfterFrames = *n;
             return {};
         }},
        {"--script",
         [&](const std::string& v) -> std::string {
             o.scriptFile = v;
             sawScript = true;
             return {};
         }},
        {"--monkey",
         [&](const std::string& v) -> std::string {
             const auto n = parseInteger<long>(v);
             // Zero events are allowed, and "--monkey 0" still selects the monkey: the mode comes
             // from sawMonkey, not from the count.
             if (!n || *n < 0) return "--monkey wants an event count, got '" + v + "'";
             o.monkeyEvents = *n;
             sawMonkey = true;
             return {};
         }},
        {"--after",
         [&](const std::string& v) -> std::string {
             // Only a whole number after the last colon counts as a line: "a.txt:12" gives "a.txt"
             // and 12, while "dir:b/a.txt" has no number there and stays one file name.
             const auto colon = v.rfind(':');
             const auto line = colon == std::string::npos
                                   ? std::nullopt
                                   : parseInteger<int>(std::string_view(v).substr(colon + 1));
             o.afterScript = line ? v.substr(0, colon) : v;
             o.afterLine = line ? *line : 0;
             // A line of 0 must not pass, since afterLine 0 means the whole script. ":5" fails for
             // its empty name.
             if (o.afterScript.empty() || (line && *line < 1)) {
                 return "--after wants SCRIPT or SCRIPT:LINE with a line from 1, got '" + v + "'";
             }
             return {};
         }},
        {"--aim",
         [&](const std::string& v) -> std::string {
             const auto a = parseReal(v);
             if (!a || *a < 0.0 || *a > 1.0)
                 return "--aim wants a share from 0 to 1, got '" + v + "'";
             o.monkeyAim = *a;
             return {};
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             const auto n = parseInteger<long>(v);
             if (!n || *n < 1) return "--frames wants a positive count, got '" + v + "'";
             o.frames = *n;
             sawFrames = true;
             return {};
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             // An empty name is how Options says that no screenshot was asked for, so it cannot be
             // taken as a value.
             if (v.empty()) return "--screenshot wants a file name";
             o.screenshot = v;
             return {};
         }},
    };

    // The body moves `i` too, when an option takes the next argument as its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Accepts "--name=value" beside "--name value". The split is at the first '=', so
        // "--data-dir=a=b" gives "a=b". The rfind from position 0 tests for leading dashes.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Help wins over whatever follows it, even a bad option, but an error in an earlier
        // argument has already returned.
        if (name == "--help" || name == "-h") return HelpRequested{};
        // The conditional below yields the flag itself, which is then set. --headless is its last
        // arm, so a switch added to this test without an arm of its own would set headless.
        if (name == "--trace" || name == "--headless" || name == "--stats" || name == "--stay") {
            // An empty value counts as one: "--trace=" is refused.
            if (inlineValue) return UsageError{name + " takes no value"};
            (name == "--trace"   ? o.trace
             : name == "--stats" ? o.stats
             : name == "--stay"  ? o.monkeyStay
                                 : o.headless) = true;
            continue;
        }
        const auto it = valued.find(name);
        if (it == valued.end()) return UsageError{"unknown option '" + args[i] + "'"};
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // The next argument is taken as it stands, even with a leading dash; that is how
            // "--aim -1" reaches its handler and gets the message about the range.
            if (i + 1 >= args.size()) return UsageError{name + " needs a value"};
            value = args[++i];
        }
        if (auto error = it->second(value); !error.empty()) return UsageError{error};
    }

    if (int(sawScript) + int(sawMonkey) + int(sawFrames) > 1) {
        return UsageError{"--script, --monkey and --frames cannot be combined"};
    }
    if (sawScript) o.mode = Mode::Script;
    if (sawMonkey) o.mode = Mode::Monkey;
    if (sawFrames) o.mode = Mode::Frames;
    // From here on headless is true for every mode but the window, so the next check can only
    // catch a --headless given without one of the three modes.
    if (o.mode != Mode::Window) o.headless = true;

    if (o.mode == Mode::Window && o.headless) {
        return UsageError{"--headless needs --script, --monkey or --frames"};
    }
    if (!o.screenshot.empty() && o.mode != Mode::Frames) {
        return UsageError{"--screenshot goes with --frames (scripts use the shot command)"};
    }
    if (o.quitAfterFrames > 0 && o.mode != Mode::Window) {
        return UsageError{"--quit-after-frames is for the window; headless runs use --frames"};
    }
    // The aim is tested for being given, not for its value, so "--aim 0" without --monkey is
    // refused as well.
    if ((o.monkeyAim || o.monkeyStay) && o.mode != Mode::Monkey) {
        return UsageError{"--aim and --stay go with --monkey"};
    }
    if (!o.afterScript.empty() && (o.mode != Mode::Monkey || o.level > 0)) {
        return UsageError{"--after goes with --monkey, without --level"};
    }
    // --level remains good for the window, --frames and a monkey without --after.
    if (o.level > 0 && o.mode == Mode::Script) {
        return UsageError{"--level does not go with --script (scripts use start-level)"};
    }
    return o;
}

}  // namespace app
