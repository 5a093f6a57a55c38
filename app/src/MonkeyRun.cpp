/*
 * Drives a launched game through a seeded run and gathers what happened into a report. After an
 * optional jump into a level, each round looks at the scene, draws an event from that view, plays
 * it as a finger gesture or a script command, and then checks the scene and the stored completion
 * keys. A failed check ends the loop, and each way out passes through the same closing step, which
 * detaches the scene observer and fills in the final figures.
 */
#include <algorithm>
#include <set>
#include <sstream>

#include "Game.hpp"
#include "Monkey.hpp"
#include "MonkeyGesture.hpp"
#include "MonkeyScene.hpp"
#include "SceneQuery.hpp"
#include "ScriptRunner.hpp"
#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace app {

namespace {

// Completion keys are looked up for levels 1 to this number; a level above it would not be
// reported as completed.
constexpr int kLevels = 17;
// Long enough for the splash to hand over to the main menu.
constexpr double kSplashSeconds = 5.0;

// Reads the completion keys from the store afresh on each call, so comparing two results shows
// what was completed in between.
std::set<int> completedLevels() {
    std::set<int> done;
    for (int n = 1; n <= kLevels; ++n) {
        if (vel::Store::instance().getBool(levelCompleteKey(n))) done.insert(n);
    }
    return done;
}

// Notes the level being played and its stage, in order of first sight.
void noteLevel(vel::Scene* scene, std::vector<LevelVisit>& visits) {
    const auto now = levelNow(scene);
    if (!now) return;
    // A visit is matched by level number and class name together, so returning to a level adds to
    // its first entry.
    auto it = std::find_if(visits.begin(), visits.end(), [&](const LevelVisit& v) {
        return v.level == now->level && v.name == now->name;
    });
    if (it == visits.end()) {
        visits.push_back({.level = now->level, .name = now->name});
        // push_back may move the vector's storage, so the iterator is taken again.
        it = visits.end() - 1;
    }
    if (std::find(it->stages.begin(), it->stages.end(), now->stage) == it->stages.end()) {
        it->stages.push_back(now->stage);
    }
}

}  // namespace

MonkeyReport runMonkey(Game& game, long events, std::uint32_t seed, const MonkeyStart& start,
                       const TraceDigest* digest, MonkeySettings settings) {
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
    // The observer holds a reference to the local report, so it has to be removed before this
    // function returns; finish does that first.
    game.setSceneObserver(visit);
    const auto finish = [&]() {
        game.setSceneObserver({});
        report.frames = game.frameCount();
        report.quitRequests = game.quitRequests();
        // A visit counts as completed only if its key turned true during this run; a level already
        // done at the start stays marked as not completed.
        for (LevelVisit& v : report.levelsPlayed) {
            const auto& done = report.levelsCompleted;
            v.completed = std::find(done.begin(), done.end(), v.level) != done.end();
        }
        if (digest) {
            report.traceLines = digest->lines();
            report.traceDigest = digest->value();
        }
        return report;
    };

    std::ostringstream discard;
    ScriptRunner runner(game, "monkey", discard, discard);
    // Taken before the level is opened and before the first event, as the baseline that keeps
    // earlier completions out of the report.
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

    MonkeyGenerator generator(seed, settings);
    const auto note = [&]() { noteLevel(game.runningScene(), report.levelsPlayed); };
    note();
    for (long i = 0; i < events; ++i) {
        const MonkeyEvent event = generator.next(lookAt(game.runningScene()));
        // Gestures span many frames, so they note the level after each one and catch a stage that
        // comes and goes mid-drag. A command is noted only once it has finished.
        if (event.kind == MonkeyKind::AimedDrag || event.kind == MonkeyKind::AimedRub) {
            playGesture(game, event.gesture, note);
        } else if (auto failure = runner.execute(event.command)) {
            // Messages number events from 1. The loop breaks before the counters go up, so a
            // command that failed is not among the events sent, while one that fails the checks
            // below is.
            report.failure = "event " + std::to_string(i + 1) + ": " + *failure;
            break;
        }
        note();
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
            // The event that caused the change is already counted: if the third event leaves the
            // scene, this is 3. Scenes are compared by name, so a new scene of the same name does
            // not count as leaving.
            report.eventsInStartScene = report.events;
        }
        for (int n : completedLevels()) {
            auto& done = report.levelsCompleted;
            if (!doneAtStart.count(n) && std::find(done.begin(), done.end(), n) == done.end()) {
                done.push_back(n);
            }
        }
    }
    // The starting scene was not seen to give way, so the events counted so far all belong to it.
    if (!leftStartScene) report.eventsInStartScene = report.events;
    return finish();
}

}  // namespace app
