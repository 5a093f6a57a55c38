// The driver: starts the program as the host would and plays it through the real input
// path, with simulated time. Every test of the game uses it, and so does the program's scripted
// mode.
//
//   vel::testing::Driver d;                       // a clean engine, store in a fresh directory
//   d.launch(&myInitEntry);                       // init entry, GL attributes, launch, one frame
//   d.tap({512, 384});                            // a finger at a design point (y up)
//   d.advance(0.5);                               // 30 frames of 1/60 s
//   EXPECT_EQ(d.runningScene()->getChildren()[0]->className(), "MainScreen");
//
// Design points are the world's coordinates (y up, 1024 x 768 after the usual launch). Touches
// are turned into frame pixels (y down) and handed to GLView::handleTouch*, exactly as the host
// hands a finger over; from there the engine converts them back into view and world coordinates.
// Only one Driver may exist at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Log.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class Scene;
class Store;
}  // namespace vel

namespace vel::testing {

struct DriverOptions {
    // The host's surface in pixels.
    Size frameSize{1024, 768};
    // The writable path (the store, saved pictures). Empty: a fresh temporary directory, removed
    // when the driver goes.
    std::string dataDir;
    // Asset search paths. Empty: the repository's assets/ (VELMORA_ASSET_DIR) when the build
    // defines it.
    std::vector<std::string> assetPaths;
    // The engine's random source is seeded with this.
    std::uint32_t seed = 1;
    // The simulated wall clock starts here (seconds since the epoch) and advances with frames.
    std::int64_t wallClockEpoch = 1'700'000'000;
    // Also print captured log lines on standard error.
    bool echoLog = false;
    // Keep the captured log lines and the audio calls for queries. Long sessions (the window,
    // the monkey) turn this off so that memory stays flat.
    bool keepHistory = true;
};

class Driver {
public:
    // Resets of later layers (the shell's globals, the ad plug-ins), run when a driver is made
    // and when it goes, after the engine's own. Adding a name again replaces its hook.
    static void addResetHook(const std::string& name, std::function<void()> hook);

    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- start -----------------------------------------------------------------------------
    // Starts the program as the host does: reports the surface size, calls `initEntry` (which
    // creates the application object and keeps it), asks it for GL context attributes, calls
    // its launch hook, then runs one frame so that the first scene is running. Returns the
    // launch hook's answer (false, with a log line, when no application object exists).
    bool launch(const std::function<void()>& initEntry);
    // The same with an application object that the driver owns (deleted when it goes).
    bool launchOwned(const std::function<std::unique_ptr<Application>()>& make);
    // The host's background and foreground calls.
    void enterBackground();
    void enterForeground();

    // ---- time ------------------------------------------------------------------------------
    // Runs `frames` frames of 1/60 s (Director::mainLoop).
    void step(int frames = 1);
    // Runs the frames that make up `seconds` (rounded to whole frames).
    void advance(double seconds);
    std::uint64_t frame() const;

    // ---- input (design points, y up) -------------------------------------------------------
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void touchCancel(Vec2 p, int id = 0);
    // Down and up at one point, within the same frame.
    void tap(Vec2 p, int id = 0);
    // Down at `from`, then every frame for `seconds` a move along the straight line (the last
    // one at `to`), then up at `to`. At least one frame and one move.
    void drag(Vec2 from, Vec2 to, double seconds, int id = 0);
    // The back key, pressed and released.
    void back();
    // Where a design point lands on the frame, in pixels (y down).
    Vec2 toFramePixels(Vec2 design) const;

    // ---- what is on screen -----------------------------------------------------------------
    Scene* runningScene() const;
    std::vector<Scene*> sceneStack() const;
    // The running scene's layer (its first child), or nullptr.
    Node* layer() const;
    // Nodes under the running scene (itself included), in drawing order.
    std::vector<Node*> nodes() const;
    std::vector<Node*> findByPicture(const std::string& picture, bool visibleOnly = false) const;
    // The first (back-most) match, or nullptr.
    Node* findOneByPicture(const std::string& picture, bool visibleOnly = false) const;
    std::vector<Node*> findByTag(int tag) const;
    std::vector<Node*> findByClass(const std::string& className) const;

    // ---- state -----------------------------------------------------------------------------
    Store& store() const;
    const std::vector<AudioCall>& audioCalls() const;
    // The files of the recorded "playEffect" calls, in order.
    std::vector<std::string> playedEffects() const;
    void clearAudioCalls();
    const std::vector<LogLine>& logLines() const { return logs_; }
    bool logged(const std::string& textPart) const;
    const std::string& dataDir() const { return dataDir_; }
    const DriverOptions& options() const { return options_; }

private:
    void resetEngine();
    void sendTouch(int phase, Vec2 design, int id);

    DriverOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Application> ownedApp_;
    std::vector<LogLine> logs_;
    LogSink previousSink_;
    std::string previousWritable_;
    std::vector<std::string> previousSearch_;
};

// ---- helpers usable without a driver ---------------------------------------------------------

// Every node under `root` (itself included) in drawing order: children below zero before their
// parent, the others after it; then stably by global z.
std::vector<Node*> drawingOrder(Node* root);
// The node and all its ancestors are visible.
bool isShown(const Node* node);
// The centre of the node's bounding box in world coordinates.
Vec2 worldCentre(const Node* node);

}  // namespace vel::testing
