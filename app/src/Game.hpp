// One run of the game as the host activity runs it: the engine set up on a frame of the given
// size, the library started through its init entry, GL attributes and launch hook, and then frames
// of 1/60 s, fingers, the back key and the app's trips to the background. The window, the
// scripts and the monkey all drive the game through this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Window.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace vel::testing {
class Driver;
}

namespace plat {
class ScriptedHost;
class RecordingAdMob;
}  // namespace plat

namespace app {

struct GameConfig {
    int width = 1024;
    int height = 768;
    std::string assetsDir;
    // Must exist or be creatable; empty: a fresh temporary folder, removed with the game.
    std::string dataDir;
    std::uint32_t seed = 1;
    // Seconds since the epoch of a simulated wall clock (advanced by frames); nullopt: the
    // system clock.
    std::optional<std::int64_t> simulatedEpoch;
    int bannerHeight = 0;
    // Keep trace lines in plat::Trace (for expect-call) and the audio calls; off for long runs.
    bool recordTrace = true;
    // Called with every trace line (printing, digests).
    std::function<void(const std::string&)> traceSink;
};

class Game {
public:
    explicit Game(GameConfig config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Init entry, GL context attributes, launch hook, and the first frame. Returns false when
    // launching failed.
    bool launch();

    // One frame of 1/60 s (the engine applies switches and handed-over calls in it).
    void frame();
    void frames(long count);
    std::uint64_t frameCount() const;

    // A finger at a design point (y up), sent through the view as the host sends pixels.
    void finger(FingerPhase phase, vel::Vec2 designPoint);
    // A finger in frame pixels (y down), as the window reports it.
    void fingerPixels(FingerPhase phase, float x, float y);
    void backKey(bool pressed);
    // Pressed and released.
    void back();

    // The window was resized (frame pixels).
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Focus lost: the background hook; regained: the foreground hook (only after a loss).
    void setForeground(bool foreground);

    vel::Scene* runningScene() const;
    std::string sceneName() const;
    // Saves the current frame as a PNG of the frame size.
    bool screenshot(const std::string& path) const;
    // Opens the level as level select does (`ClothMode` 0, `WhichLevel` set, the scene
    // replaced: `LevelScreen::enterLevel`); an error text on failure.
    std::optional<std::string> startLevel(int level);

    plat::ScriptedHost& host() const { return *host_; }
    // The ad plug-in in use, as scripts steer it (nullptr if another form was installed).
    plat::RecordingAdMob* admob() const;

    // Stops keeping trace lines and audio calls and drops those kept (a long run after a script).
    void stopRecording();

    // The host was asked to quit ("QuitGame").
    int quitRequests() const { return quits_; }
    // Called after every accepted scene switch with the entering scene's layer name.
    void setSceneObserver(std::function<void(const std::string& name)> observer) {
        sceneObserver_ = std::move(observer);
    }

private:
    void onSceneSwitch(const vel::SceneSwitchEvent& event);

    GameConfig config_;
    int width_, height_;
    // Starts the library as the host does and plays it through the view's input path.
    std::unique_ptr<vel::testing::Driver> driver_;
    plat::ScriptedHost* host_ = nullptr;  // owned by the platform while installed
    int quits_ = 0;
    bool background_ = false;
    bool launched_ = false;
    std::function<void(const std::string&)> sceneObserver_;
};

}  // namespace app
