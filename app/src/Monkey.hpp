// Random play: taps and drags anywhere, taps and drags that start on a node showing a picture,
// back keys, waits of up to 3 s, and now and then a banner report or an interstitial close from
// the simulated host. Everything follows from the seed: the same seed gives the same run.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "Script.hpp"

namespace app {

class Game;

enum class MonkeyKind {
    Tap,
    TapNode,
    Drag,
    DragNode,
    Back,
    Wait,
    BannerShown,
    BannerFailed,
    InterstitialClosed,
};
inline constexpr std::size_t kMonkeyKinds = 9;

struct MonkeyEvent {
    MonkeyKind kind;
    Command command;
};

class MonkeyGenerator {
public:
    explicit MonkeyGenerator(std::uint32_t seed);

    // The next event; `nodes` are the world centres of the nodes showing a picture (taps and
    // drags on nodes fall back to anywhere when there are none).
    MonkeyEvent next(const std::vector<vel::Vec2>& nodes);

private:
    std::uint32_t below(std::uint32_t n);  // [0, n)
    double between(double lo, double hi);  // [lo, hi)
    vel::Vec2 anywhere();

    std::mt19937 random_;
};

struct MonkeyReport {
    std::uint32_t seed = 0;
    std::string start;  // where the random events began ("at launch", "after play.txt:12 ...")
    long eventsInStartScene = 0;  // events sent before the starting scene first gave way
    long events = 0;
    std::array<long, kMonkeyKinds> byKind{};
    std::uint64_t frames = 0;
    std::vector<std::string> scenesVisited;  // in order of first visit
    std::vector<int> levelsCompleted;        // levels whose completion key turned true
    int quitRequests = 0;
    std::uint64_t traceLines = 0;
    std::uint64_t traceDigest = 0;
    std::string failure;  // an internal check that failed (empty: none)

    // The summary the program prints (the same for the same seed).
    std::string summary() const;
};

// Digest of the trace lines (FNV-1a over each line and its end).
class TraceDigest {
public:
    void add(const std::string& line);
    std::uint64_t value() const { return hash_; }
    std::uint64_t lines() const { return lines_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
    std::uint64_t lines_ = 0;
};

// Where a run begins: at launch, inside a level, or where a script left the game.
struct MonkeyStart {
    // Above 0: level select opens this level once the main menu is up, and the run starts there.
    int level = 0;
    // The game was already played to here (a script and its line); empty: from launch.
    std::string after;
};

// Plays `events` random events on a launched game from `start`. Stops at the first failed
// internal check. `digest`, when given, is the one the game's trace sink feeds; the report takes
// its figures.
MonkeyReport runMonkey(Game& game, long events, std::uint32_t seed, const MonkeyStart& start = {},
                       const TraceDigest* digest = nullptr);

}  // namespace app
