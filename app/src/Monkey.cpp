#include "Monkey.hpp"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "Game.hpp"
#include "SceneQuery.hpp"
#include "ScriptRunner.hpp"
#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
constexpr int kLevels = 17;
// Long enough for the splash to hand over to the main menu.
constexpr double kSplashSeconds = 5.0;

struct Weight {
    MonkeyKind kind;
    std::uint32_t weight;
};

// How often each kind comes, out of the sum.
constexpr Weight kWeights[] = {
    {MonkeyKind::Tap, 22},
    {MonkeyKind::TapNode, 18},
    {MonkeyKind::Drag, 10},
    {MonkeyKind::DragNode, 25},
    {MonkeyKind::Back, 4},
    {MonkeyKind::Wait, 15},
    {MonkeyKind::BannerShown, 2},
    {MonkeyKind::BannerFailed, 1},
    {MonkeyKind::InterstitialClosed, 3},
};

constexpr const char* kKindNames[kMonkeyKinds] = {
    "taps anywhere", "taps on nodes",    "drags anywhere",  "drags from nodes",    "back keys",
    "waits",         "banners reported", "banner failures", "interstitial closes",
};

std::set<int> completedLevels() {
    std::set<int> done;
    for (int n = 1; n <= kLevels; ++n) {
        if (vel::Store::instance().getBool(levelCompleteKey(n))) done.insert(n);
    }
    return done;
}

}  // namespace

MonkeyGenerator::MonkeyGenerator(std::uint32_t seed) : random_(seed ^ 0x5eed5eedu) {}

std::uint32_t MonkeyGenerator::below(std::uint32_t n) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(random_()) * n) >> 32);
}

double MonkeyGenerator::between(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(random_()) / 4294967296.0);
}

vel::Vec2 MonkeyGenerator::anywhere() {
    // Whole design points keep the printed figures short and the runs easy to replay.
    return {static_cast<float>(below(static_cast<std::uint32_t>(kDesignWidth) + 1)),
            static_cast<float>(below(static_cast<std::uint32_t>(kDesignHeight) + 1))};
}

MonkeyEvent MonkeyGenerator::next(const std::vector<vel::Vec2>& nodes) {
    std::uint32_t total = 0;
    for (const auto& w : kWeights) total += w.weight;
    std::uint32_t pick = below(total);
    MonkeyKind kind = MonkeyKind::Wait;
    for (const auto& w : kWeights) {
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    if (nodes.empty() && kind == MonkeyKind::TapNode) kind = MonkeyKind::Tap;
    if (nodes.empty() && kind == MonkeyKind::DragNode) kind = MonkeyKind::Drag;
    const auto seconds = [this](int lo, int hi) {
        return static_cast<double>(lo + static_cast<int>(below(hi - lo + 1))) / 60.0;
    };

    switch (kind) {
        case MonkeyKind::Tap:
            return {kind, cmd::Tap{anywhere()}};
        case MonkeyKind::TapNode:
            return {kind, cmd::Tap{nodes[below(nodes.size())]}};
        case MonkeyKind::Drag:
            return {kind, cmd::Drag{anywhere(), anywhere(), seconds(6, 90)}};
        case MonkeyKind::DragNode: {
            const vel::Vec2 from = nodes[below(nodes.size())];
            return {kind, cmd::Drag{from, anywhere(), seconds(6, 90)}};
        }
        case MonkeyKind::Back:
            return {kind, cmd::Back{}};
        case MonkeyKind::Wait:
            return {kind, cmd::Wait{seconds(1, 180)}};
        case MonkeyKind::BannerShown:
            return {kind, cmd::Native{"bannerAdScaleGet", static_cast<float>(32 + below(120))}};
        case MonkeyKind::BannerFailed:
            return {kind, cmd::Native{"bannerAdScaleFaild", {}}};
        case MonkeyKind::InterstitialClosed:
            return {kind, cmd::Native{"fulladCloseAnroid", {}}};
    }
    return {MonkeyKind::Wait, cmd::Wait{1.0 / 60.0}};
}

void TraceDigest::add(const std::string& line) {
    for (const unsigned char c : line) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    hash_ ^= '\n';
    hash_ *= 1099511628211ull;
    ++lines_;
}

std::string MonkeyReport::summary() const {
    std::ostringstream out;
    out << "monkey: seed " << seed << ", " << events << " events sent\n";
    if (!start.empty()) {
        out << "  started " << start << "; " << eventsInStartScene
            << " events before it left that scene\n";
    }
    out << "  ";
    for (std::size_t k = 0; k < kMonkeyKinds; ++k) {
        out << (k ? ", " : "") << kKindNames[k] << " " << byKind[k];
    }
    out << "\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(frames) / 60.0);
    out << "  frames " << frames << " (" << seconds << " s of game time)\n";
    out << "  scenes visited (" << scenesVisited.size() << "):";
    for (const auto& s : scenesVisited) out << " " << s;
    out << "\n  levels completed (" << levelsCompleted.size() << "):";
    if (levelsCompleted.empty()) out << " none";
    for (int l : levelsCompleted) out << " " << l;
    out << "\n  quit requests " << quitRequests << "\n";
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(traceDigest));
    out << "  trace lines " << traceLines << ", digest " << digest << "\n";
    if (!failure.empty()) out << "  internal check failed: " << failure << "\n";
    return out.str();
}

MonkeyReport runMonkey(Game& game, long events, std::uint32_t seed, const MonkeyStart& start,
                       const TraceDigest* digest) {
    MonkeyReport report;
    report.seed = seed;
    const int level = start.level;
    const auto visit = [&report](const std::string& name) {
        auto& seen = report.scenesVisited;
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    };
    // Right after launch the first scene is still waiting for the first frame.
    vel::Director& director = vel::Director::instance();
    visit(sceneLayerName(director.getRunningScene() ? director.getRunningScene()
                                                    : director.getNextScene()));
    game.setSceneObserver(visit);
    const auto finish = [&]() {
        game.setSceneObserver({});
        report.frames = game.frameCount();
        report.quitRequests = game.quitRequests();
        if (digest) {
            report.traceLines = digest->lines();
            report.traceDigest = digest->value();
        }
        return report;
    };

    std::ostringstream discard;
    ScriptRunner runner(game, "monkey", discard, discard);
    const std::set<int> doneAtStart = completedLevels();
    if (level > 0) {
        game.frames(framesFor(kSplashSeconds));
        if (auto error = game.startLevel(level)) {
            report.failure = "--level " + std::to_string(level) + ": " + *error;
            return finish();
        }
        game.frame();
    }
    if (!start.after.empty()) {
        report.start = "after " + start.after + ", in " + game.sceneName();
    } else if (level > 0) {
        report.start = "in level " + std::to_string(level) + " (" + game.sceneName() + ")";
    } else {
        report.start = "at launch";
    }
    report.start += " at frame " + std::to_string(game.frameCount());
    const std::string startScene = game.sceneName();
    bool leftStartScene = false;

    MonkeyGenerator generator(seed);
    std::vector<vel::Vec2> centres;
    for (long i = 0; i < events; ++i) {
        centres.clear();
        for (const vel::Node* n : pictureNodes(game.runningScene()))
            centres.push_back(worldCentre(n));
        const MonkeyEvent event = generator.next(centres);
        if (auto failure = runner.execute(event.command)) {
            report.failure = "event " + std::to_string(i + 1) + ": " + *failure;
            break;
        }
        ++report.events;
        ++report.byKind[static_cast<std::size_t>(event.kind)];

        vel::Scene* scene = game.runningScene();
        if (!scene) {
            report.failure = "event " + std::to_string(i + 1) + ": no scene is running";
            break;
        }
        if (auto bad = findNonFinite(scene)) {
            report.failure = "event " + std::to_string(i + 1) + ": a node left the plane: " + *bad;
            break;
        }
        if (!leftStartScene && game.sceneName() != startScene) {
            leftStartScene = true;
            report.eventsInStartScene = report.events;
        }
        for (int n : completedLevels()) {
            auto& done = report.levelsCompleted;
            if (!doneAtStart.count(n) && std::find(done.begin(), done.end(), n) == done.end()) {
                done.push_back(n);
            }
        }
    }
    if (!leftStartScene) report.eventsInStartScene = report.events;
    return finish();
}

}  // namespace app
