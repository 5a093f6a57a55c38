#include "App.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>
#include <variant>

#include "Game.hpp"
#include "Monkey.hpp"
#include "Options.hpp"
#include "Paths.hpp"
#include "RunStats.hpp"
#include "Script.hpp"
#include "ScriptRunner.hpp"
#include "Window.hpp"
#include "vel/Files.hpp"
#include "vel/Renderer.hpp"
#include "vel/Scene.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;
// The simulated wall clock of headless runs starts here (2026-01-01 00:00:00 UTC).
constexpr std::int64_t kSimulatedEpoch = 1767225600;
// Seconds from launch until the main menu is up, for --level.
constexpr double kMenuSeconds = 5.0;

int usageError(std::ostream& err, const std::string& message) {
    err << "velmora: " << excerpt(message, 400) << "\n(velmora --help lists the options)\n";
    return kUsageError;
}

constexpr const char* kCannotMake = "is not a folder and cannot be made";

// Makes the store's folder when it is missing and checks that it takes files, so that no flush
// fails later and progress is not lost unseen. Why it cannot hold the store, else nullopt.
std::optional<std::string> prepareDataDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) return kCannotMake;
    if (const std::error_code why = checkWritable(dir.string())) {
        return "cannot be written (" + why.message() + ")";
    }
    return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path) {
    // A folder opens as an empty stream; it must not pass for an empty script.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A play script read and parsed, with its text.
struct LoadedScript {
    std::string text;
    Script script;
};

// Reads and parses the script at `path`; the exit status when it cannot run (`what` names the
// option that gave the path in the message, or is empty).
std::variant<LoadedScript, int> loadScript(const std::string& path, const std::string& what,
                                           std::ostream& err) {
    auto text = readFile(path);
    if (!text) return usageError(err, what + "cannot read the script " + path);
    auto parsed = parseScript(*text);
    if (const auto* e = std::get_if<ParseError>(&parsed)) {
        err << printable(path) << ":" << e->line << ": malformed: " << printable(e->message)
            << "\n";
        return kScriptMalformed;
    }
    return LoadedScript{std::move(*text), std::get<Script>(std::move(parsed))};
}

int runScript(const Options& o, GameConfig config, std::ostream& out, std::ostream& err,
              std::uint64_t& frames) {
    auto loaded = loadScript(o.scriptFile, "", err);
    if (const int* status = std::get_if<int>(&loaded)) return *status;
    Game game(std::move(config));
    if (!game.launch()) {
        err << "velmora: the launch hook failed\n";
        return kScriptFailed;
    }
    ScriptRunner runner(game, o.scriptFile, out, err);
    const int status = runner.run(std::get<LoadedScript>(loaded).script);
    frames = game.frameCount();
    return status;
}

int runFrames(const Options& o, GameConfig config, std::ostream& err, std::uint64_t& frames) {
    Game game(std::move(config));
    if (!game.launch()) {
        err << "velmora: the launch hook failed\n";
        return 1;
    }
    if (o.level > 0) {
        game.frames(framesFor(kMenuSeconds));
        if (auto e = game.startLevel(o.level)) {
            err << "velmora: --level " << o.level << ": " << *e << "\n";
            return 1;
        }
    }
    game.frames(o.frames);
    frames = game.frameCount();
    if (!o.screenshot.empty() && !game.screenshot(o.screenshot)) {
        err << "velmora: cannot save the screenshot " << printable(o.screenshot) << "\n";
        return 1;
    }
    return 0;
}

// The script a monkey run plays first (--after), parsed, with where it stops.
struct MonkeyPrelude {
    Script script;
    int through = 0;
    // "play.txt:12 (the label of a monkey point)", printable: messages and the summary show it.
    std::string where;
};

// Reads and checks the --after script; an exit status when it cannot be used.
std::variant<MonkeyPrelude, int> monkeyPrelude(const Options& o, std::ostream& err) {
    auto loaded = loadScript(o.afterScript, "--after: ", err);
    if (const int* status = std::get_if<int>(&loaded)) return *status;
    LoadedScript& script = std::get<LoadedScript>(loaded);
    MonkeyPrelude prelude{std::move(script.script), std::numeric_limits<int>::max(),
                          printable(o.afterScript)};
    if (o.afterLine > 0) {
        const auto line = lineOf(script.text, o.afterLine);
        if (!line) {
            return usageError(
                err, "--after: " + o.afterScript + " has no line " + std::to_string(o.afterLine));
        }
        prelude.through = o.afterLine;
        prelude.where += ":" + std::to_string(o.afterLine);
        if (const auto label = monkeyPointLabel(*line); label && !label->empty()) {
            prelude.where += " (" + printable(*label) + ")";
        }
    }
    return prelude;
}

int runMonkeyMode(const Options& o, GameConfig config, std::ostream& out, std::ostream& err,
                  std::uint64_t& frames) {
    std::optional<MonkeyPrelude> prelude;
    if (!o.afterScript.empty()) {
        auto checked = monkeyPrelude(o, err);
        if (const int* status = std::get_if<int>(&checked)) return *status;
        prelude = std::get<MonkeyPrelude>(std::move(checked));
    }
    auto digest = std::make_shared<TraceDigest>();
    auto print = config.traceSink;
    // The script's expect-call lines read the kept trace; the random part keeps nothing.
    config.recordTrace = prelude.has_value();
    config.traceSink = [digest, print](const std::string& line) {
        digest->add(line);
        if (print) print(line);
    };
    Game game(std::move(config));
    if (!game.launch()) {
        err << "velmora: the launch hook failed\n";
        return 1;
    }
    MonkeyStart start{o.level, {}};
    if (prelude) {
        ScriptRunner runner(game, o.afterScript, out, err);
        if (const int status = runner.run(prelude->script, prelude->through); status != 0) {
            err << "velmora: --after " << excerpt(prelude->where, 400)
                << ": the script failed before the monkey could start\n";
            return status;
        }
        game.stopRecording();
        start.after = prelude->where;
    }
    MonkeySettings settings{.stay = o.monkeyStay};
    if (o.monkeyAim) settings.aim = *o.monkeyAim;
    const MonkeyReport report =
        runMonkey(game, o.monkeyEvents, o.seed.value_or(1), start, digest.get(), settings);
    frames = game.frameCount();
    out << report.summary() << std::flush;
    if (!report.failure.empty()) {
        err << "velmora: monkey: internal check failed: " << report.failure << "\n";
        return 1;
    }
    return 0;
}

int runWindowMode(const Options& o, GameConfig config, std::ostream& err, std::uint64_t& frames) {
    // Made once the window has a display, so that nothing of the game runs (or writes the store)
    // where no window can be shown.
    std::optional<Game> game;
    const long levelAtFrame = o.level > 0 ? framesFor(kMenuSeconds) : -1;
    bool levelFailed = false;
    WindowHooks hooks;
    hooks.start = [&] {
        game.emplace(std::move(config));
        if (game->launch()) return true;
        err << "velmora: the launch hook failed\n";
        return false;
    };
    hooks.step = [&] {
        game->frame();
        if (static_cast<long>(game->frameCount()) == levelAtFrame) {
            if (auto e = game->startLevel(o.level)) {
                err << "velmora: --level " << o.level << ": " << *e << "\n";
                levelFailed = true;
            }
        }
    };
    // The frame the game draws into, of the window's pixel size; the window copies it out.
    std::optional<vel::FrameBuffer> frame;
    hooks.draw = [&](void* pixels, int pitch) {
        if (vel::Scene* scene = game->runningScene()) {
            vel::Renderer::instance().renderFrame(scene, *frame);
        } else {
            frame->clear({0, 0, 0, 255});
        }
        frame->readArgb(pixels, pitch);
    };
    hooks.resized = [&](int w, int h) {
        frame.emplace(w, h);
        game->resize(w, h);
    };
    hooks.finger = [&](FingerPhase phase, float x, float y) { game->fingerPixels(phase, x, y); };
    hooks.backKey = [&](bool pressed) { game->backKey(pressed); };
    hooks.focus = [&](bool focused) { game->setForeground(focused); };
    hooks.shouldQuit = [&] { return game->quitRequests() > 0 || levelFailed; };
    WindowConfig window;
    window.width = o.width;
    window.height = o.height;
    window.quitAfterFrames = o.quitAfterFrames;
    const int status = runWindow(window, hooks);
    frames = game ? game->frameCount() : 0;
    return status != 0 ? status : (levelFailed ? 1 : 0);
}

// Runs the mode the options ask for; `frames` is set to the engine frames it stepped.
int runMode(const Options& o, std::ostream& out, std::ostream& err, std::uint64_t& frames) {
    GameConfig config;
    config.width = o.width;
    config.height = o.height;
    config.assetsDir = o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir;
    std::error_code ec;
    if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec)) {
        return usageError(err, "--assets " + o.assetsDir + " is not a folder");
    }

    if (!o.dataDir.empty()) {
        // Resolved once, here: the store then reads and writes exactly this folder, wherever
        // the working directory goes later.
        const fs::path dataDir = fs::absolute(o.dataDir, ec).lexically_normal();
        if (const auto problem = ec ? std::string(kCannotMake) : prepareDataDir(dataDir)) {
            return usageError(err, "--data-dir " + o.dataDir + " " + *problem);
        }
        config.dataDir = dataDir.string();
    } else if (!o.headless) {
        // The user's data directory.
        config.dataDir = vel::FileUtils::instance().getWritablePath();
        if (const auto problem = prepareDataDir(config.dataDir)) {
            return usageError(err, "the data directory " + config.dataDir + " " + *problem +
                                       "; --data-dir DIR names another");
        }
    }
    // Headless runs without --data-dir get a fresh temporary folder, removed when they end.

    config.seed = o.seed ? *o.seed : (o.headless ? 1u : std::random_device{}());
    if (o.headless) config.simulatedEpoch = kSimulatedEpoch;
    config.bannerHeight = o.bannerHeight ? static_cast<int>(*o.bannerHeight + 0.5f) : 0;
    if (o.trace) {
        config.traceSink = [&out](const std::string& line) { out << line << '\n'; };
    }
    // A long window session only prints its trace; scripts keep it for expect-call.
    config.recordTrace = o.mode == Mode::Script;

    switch (o.mode) {
        case Mode::Script:
            return runScript(o, std::move(config), out, err, frames);
        case Mode::Frames:
            return runFrames(o, std::move(config), err, frames);
        case Mode::Monkey:
            return runMonkeyMode(o, std::move(config), out, err, frames);
        case Mode::Window:
            break;
    }
    return runWindowMode(o, std::move(config), err, frames);
}

}  // namespace

int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto parsed = parseOptions(args);
    if (std::holds_alternative<HelpRequested>(parsed)) {
        out << usageText();
        return 0;
    }
    if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
    const Options& o = std::get<Options>(parsed);
    const RunStats stats;
    std::uint64_t frames = 0;
    const int status = runMode(o, out, err, frames);
    if (o.stats) err << stats.line(frames) << '\n';
    return status;
}

}  // namespace app
