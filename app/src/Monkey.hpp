// Random play with aim. Most events go at what the scene shows: taps on the things it shows and
// on what its markers point at, drags from one thing to another that look where a marker comes up
// once something is in hand, and rubs that scrub what is in hand over a thing and stay where the
// scene answers. The rest stay blind, as the monkey always was: taps and drags anywhere and from
// nodes showing a picture, back keys, waits of up to 3 s, and now and then a banner report or an
// interstitial close from the simulated host. Everything follows from the seed and the game: the
// same seed gives the same run.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "MonkeyScene.hpp"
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
    AimedTap,
    AimedDrag,
    AimedRub,
};
inline constexpr std::size_t kMonkeyKinds = 12;

// How the monkey plays.
struct MonkeySettings {
    // The share of events aimed at what the scene shows (0: every event blind).
    double aim = 0.9;
    // Nothing that leaves the level it is in: no back key, no touch on the panel's gear, home or
    // next button.
    bool stay = false;
};

// An aimed drag or rub: the finger comes down at `from`, looks at the scene once what it took
// follows it (a marker that came up then is where it heads first), and goes on to the targets in
// turn, each leg in `legFrames`; a rub scrubs what is in hand over each target's box, holding
// where the scene answers and moving on where it stops answering, for `rubFrames` in all. Then
// the finger lifts.
struct Gesture {
    vel::Vec2 from{};
    std::vector<vel::Rect> targets{};  // one to three boxes (a marker's is empty), in the frame
    double markPick = 0.0;             // [0, 1): which of the markers come up after the pick first
    int legFrames = 1;
    int rubFrames = 0;  // 0: a drag, let go at the last target
};

struct MonkeyEvent {
    MonkeyKind kind;
    Command command;    // every kind but the aimed drags and rubs
    Gesture gesture{};  // the aimed drags and rubs
};

class MonkeyGenerator {
public:
    explicit MonkeyGenerator(std::uint32_t seed, MonkeySettings settings = {});

    // The next event for the scene as `view` shows it (blind taps and drags on nodes go
    // anywhere when it shows none; aimed events go blind when it shows nothing to aim at).
    MonkeyEvent next(const MonkeyView& view);

private:
    std::uint32_t below(std::uint32_t n);  // [0, n)
    double between(double lo, double hi);  // [lo, hi)
    // One of the indices of `weights` (not all 0), drawn with its weight's share of the sum.
    std::size_t drawIndex(const std::vector<std::uint32_t>& weights);
    vel::Vec2 anywhere();
    MonkeyEvent blind(const std::vector<vel::Vec2>& nodes);
    MonkeyEvent blindStaying(const MonkeyView& view);
    MonkeyEvent aimed(const MonkeyView& view);
    vel::Vec2 aimPoint(const MonkeyView& view, double markShare);
    vel::Rect target(const MonkeyView& view, vel::Vec2 from);

    std::mt19937 random_;
    MonkeySettings settings_;
};

struct LevelVisit {
    int level = 0;
    std::string name{};         // the level layer's class
    std::vector<int> stages{};  // the stage values seen, in order of first sight
    bool completed = false;     // its completion key turned true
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
    std::vector<LevelVisit> levelsPlayed;    // in order of first visit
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
                       const TraceDigest* digest = nullptr, MonkeySettings settings = {});

}  // namespace app
