/*
 * Plays parsed commands against a running game and reports the first one that fails. run passes
 * each command to execute, which visits the variant and drives the Game, the simulated clock, the
 * scripted host and ads, or checks the store and the trace. Finger input is followed by a frame,
 * so each step reaches the game before the next one comes. Helpers and handlers share one
 * convention: nullopt means success and a string is the reason for failure. The only state kept
 * between commands here is callCursor_, which makes trace expectations match in order.
 */
#include "ScriptRunner.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "Game.hpp"
#include "Numbers.hpp"
#include "SceneQuery.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "platform/RecordingAds.hpp"
#include "platform/ScriptedHost.hpp"
#include "platform/Trace.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace app {

namespace {

// Merges a set of lambdas into one object with all their call operators, for std::visit to choose
// from by type. With no catch-all among them, a Command alternative that lacks a handler does not
// compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string describeStored(const vel::Store::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) {
        char buf[40];
        // Nine significant digits tell any two floats apart, so a float 0.1 kept as a double shows
        // as 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", *d);
        return buf;
    }
    // Reached when the value is no bool, integer or real; std::get throws if it is not text
    // either.
    return quoteIfNeeded(std::get<std::string>(v));
}

// Whole numbers (times, counters) compare exactly; stored reals within a small tolerance, as
// floats keep about seven digits.
bool nearInt(std::int64_t a, double b) {
    // The margin only absorbs rounding in the expectation: 3.00001 matches a stored 3, while 3.5
    // does not.
    return std::fabs(static_cast<double>(a) - b) < 1e-4;
}
bool nearReal(double a, double b) {
    // The margin is fixed at 0.0001 up to an expected size of 100 and grows with the value beyond
    // that: for 1000000 it is 1.
    return std::fabs(a - b) <= std::max(1e-4, 1e-6 * std::fabs(b));
}

plat::HostAnswer toPlatform(cmd::HostAnswer a) {
    switch (a) {
        case cmd::HostAnswer::True:
            return plat::HostAnswer::True;
        case cmd::HostAnswer::False:
            return plat::HostAnswer::False;
        case cmd::HostAnswer::Missing:
            break;
    }
    return plat::HostAnswer::Missing;
}

}  // namespace

long framesFor(double seconds) {
    // 0.01 s is 0.6 of a frame and becomes 1; 0.008 s is 0.48 and becomes 0, so so short a wait
    // runs no frame.
    return static_cast<long>(std::llround(seconds * 60.0));
}

std::optional<std::string> checkStoredValue(const vel::Store& store, const std::string& key,
                                            const std::string& expected) {
    const auto& values = store.values();
    const auto it = values.find(key);
    if (it == values.end()) return std::string("(not set)");
    const vel::Store::Value& v = it->second;
    const std::string found = describeStored(v);
    // These two words are compared with a bool only; stored text or a number never satisfies them.
    if (expected == "true" || expected == "false") {
        const bool* b = std::get_if<bool>(&v);
        if (b && *b == (expected == "true")) return std::nullopt;
        return found;
    }
    if (const auto number = parseReal(expected)) {
        if (const auto* i = std::get_if<std::int64_t>(&v); i && nearInt(*i, *number)) {
            return std::nullopt;
        }
        if (const double* d = std::get_if<double>(&v); d && nearReal(*d, *number))
            return std::nullopt;
        // Text that looks like a number must match as written: a stored text "007" meets the
        // expectation 007 but not 7.
        if (const auto* s = std::get_if<std::string>(&v); s && *s == expected) return std::nullopt;
        return found;
    }
    if (const auto* s = std::get_if<std::string>(&v); s && *s == expected) return std::nullopt;
    return found;
}

ScriptRunner::ScriptRunner(Game& game, std::string name, std::ostream& out, std::ostream& err)
    : game_(game), name_(printable(name)), out_(out), err_(err) {}

int ScriptRunner::run(const Script& script, int through) {
    for (const ScriptLine& line : script.lines) {
        // parseScript adds lines in ascending order, so the first one past `through` ends the run,
        // and the run still counts as passed.
        if (line.line > through) break;
        if (const auto failure = execute(line.command)) {
            err_ << name_ << ":" << line.line << ": failed: " << excerpt(line.text, 160) << ": "
                 << excerpt(*failure, 400) << "\n";
            return kScriptFailed;
        }
    }
    return kScriptPassed;
}

// The frame between press and release lets the game see the finger down before it lifts. A tap
// takes two frames.
void ScriptRunner::tapAt(vel::Vec2 p) {
    game_.finger(FingerPhase::Began, p);
    game_.frame();
    game_.finger(FingerPhase::Ended, p);
    game_.frame();
}

void ScriptRunner::dragAlong(vel::Vec2 from, vel::Vec2 to, double seconds) {
    // At least one step, so a drag of 0 seconds still sends a move, straight to the target. A drag
    // of 2 seconds makes 120 moves and 122 frames, counting those after the press and the release.
    const long steps = std::max(1L, framesFor(seconds));
    game_.finger(FingerPhase::Began, from);
    game_.frame();
    for (long k = 1; k <= steps; ++k) {
        // Each position is computed from the start point, so rounding does not add up along the
        // way; the last step has t equal to 1.
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        game_.finger(FingerPhase::Moved, from + (to - from) * t);
        game_.frame();
    }
    game_.finger(FingerPhase::Ended, to);
    game_.frame();
}

std::optional<std::string> ScriptRunner::nodeCentre(const std::string& picture, int index,
                                                    vel::Vec2& at) {
    // Needs an index of 1 or more. `at` is meaningful only when nullopt is returned, though it is
    // also written before the frame check fails.
    const auto nodes = nodesShowing(game_.runningScene(), picture);
    if (nodes.empty()) return "no visible node shows " + quoteIfNeeded(picture);
    if (static_cast<std::size_t>(index) > nodes.size()) {
        return "only " + std::to_string(nodes.size()) + " visible node" +
               (nodes.size() == 1 ? "" : "s") + " show " + quoteIfNeeded(picture);
    }
    at = worldCentre(nodes[static_cast<std::size_t>(index) - 1]);
    // A finger cannot touch what lies beyond the screen's edge.
    if (!(at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768)) {
        return "its centre " + formatPoint(at) + " is outside the 1024x768 frame";
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::execute(const Command& command) {
    using R = std::optional<std::string>;
    return std::visit(
        Overloaded{
            [&](const cmd::Wait& c) -> R {
                game_.frames(framesFor(c.seconds));
                return std::nullopt;
            },
            [&](const cmd::Touch& c) -> R {
                game_.finger(c.phase == cmd::TouchPhase::Down   ? FingerPhase::Began
                             : c.phase == cmd::TouchPhase::Move ? FingerPhase::Moved
                             : c.phase == cmd::TouchPhase::Up   ? FingerPhase::Ended
                                                                : FingerPhase::Cancelled,
                             c.at);
                game_.frame();
                return std::nullopt;
            },
            [&](const cmd::Tap& c) -> R {
                tapAt(c.at);
                return std::nullopt;
            },
            [&](const cmd::Drag& c) -> R {
                dragAlong(c.from, c.to, c.seconds);
                return std::nullopt;
            },
            [&](const cmd::TapNode& c) -> R {
                vel::Vec2 at;
                if (auto e = nodeCentre(c.picture, c.index, at)) return e;
                tapAt(at);
                return std::nullopt;
            },
            [&](const cmd::DragNode& c) -> R {
                vel::Vec2 at;
                if (auto e = nodeCentre(c.picture, c.index, at)) return e;
                // The centre is read once, before the press. If the node moves by itself during
                // the drag, the finger does not follow it.
                dragAlong(at, c.to, c.seconds);
                return std::nullopt;
            },
            [&](const cmd::Back&) -> R {
                game_.back();
                game_.frame();
                return std::nullopt;
            },
            [&](const cmd::Host& c) -> R {
                // Changing an answer runs no frame; it only sets what later host calls are told.
                game_.host().setAnswer(c.method, toPlatform(c.answer));
                return std::nullopt;
            },
            [&](const cmd::Ad& c) -> R {
                plat::RecordingAdMob* admob = game_.admob();
                if (!admob) return std::string("the ad plug-in in use cannot be scripted");
                admob->setAvailable(c.placement, c.available);
                return std::nullopt;
            },
            [&](const cmd::Native& c) -> R {
                plat::callNative(c.name, c.arg.value_or(0.0f));
                game_.frame();
                return std::nullopt;
            },
            [&](const cmd::Clock& c) -> R {
                vel::WallClock& clock = vel::WallClock::instance();
                if (c.relative) {
                    clock.advance(c.value);
                } else {
                    // The cast drops a fraction of a second: 1000.9 sets 1000. Neither form of the
                    // command runs a frame.
                    clock.setSimulated(static_cast<std::int64_t>(c.value));
                }
                return std::nullopt;
            },
            [&](const cmd::Shot& c) -> R {
                if (!game_.screenshot(c.file)) return "could not save " + c.file;
                return std::nullopt;
            },
            [&](const cmd::ExpectScene& c) -> R {
                const std::string found = game_.sceneName();
                if (found == c.name) return std::nullopt;
                return "the running scene is " + found;
            },
            [&](const cmd::ExpectKey& c) -> R {
                // The result is the stored value on a mismatch, so having one here means failure.
                if (auto found = checkStoredValue(vel::Store::instance(), c.key, c.value)) {
                    return c.key + " is " + *found;
                }
                return std::nullopt;
            },
            [&](const cmd::ExpectCall& c) -> R {
                const auto& lines = plat::Trace::instance().lines();
                // Starts after the previous match, so one trace line cannot satisfy two
                // expectations. With 10 lines and a match at index 6, the cursor becomes 7 and the
                // next search covers 7 to 9. A failed search leaves the cursor in place.
                for (std::size_t i = callCursor_; i < lines.size(); ++i) {
                    if (lines[i].find(c.text) != std::string::npos) {
                        callCursor_ = i + 1;
                        return std::nullopt;
                    }
                }
                // The min keeps the unsigned subtraction from wrapping if the trace is shorter
                // than the cursor.
                const std::size_t searched = lines.size() - std::min(callCursor_, lines.size());
                std::string found = "no trace line since the previous match contains it (" +
                                    std::to_string(searched) + " searched";
                if (searched > 0) found += ", the last: " + lines.back();
                return found + ")";
            },
            [&](const cmd::PrintTree&) -> R {
                out_ << describeTree(game_.runningScene()) << std::flush;
                return std::nullopt;
            },
            [&](const cmd::Find& c) -> R {
                const auto nodes = nodesShowing(game_.runningScene(), c.picture);
                out_ << "find " << printable(quoteIfNeeded(c.picture)) << ":";
                if (nodes.empty()) out_ << " none";
                // Printed in the order that N counts in tap-node and drag-node: the third point
                // belongs to N = 3. Centres outside the frame are listed as well, and finding none
                // is not a failure.
                for (const vel::Node* n : nodes) out_ << " " << formatPoint(worldCentre(n));
                out_ << "\n" << std::flush;
                return std::nullopt;
            },
            [&](const cmd::StartLevel& c) -> R {
                // A refused level returns its reason at once, without running a frame.
                if (auto e = game_.startLevel(c.level)) return e;
                game_.frame();
                return std::nullopt;
            },
        },
        command);
}

}  // namespace app
