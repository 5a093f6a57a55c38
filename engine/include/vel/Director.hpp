// The director: the window and design resolution, the running scene and the scene stack, and the
// frame loop that advances timers and actions by a fixed 1/60 s per frame.
//
// Scene switches (run, replace, push, pop) are requested at any time and take effect at the next
// frame boundary, never in the middle of an update or a dispatch. The stack changes at once (so
// getSceneStack() and getNextScene() show the request), the running scene at the boundary. A
// scene that is left (a replace or pop takes it out of the stack) stops at once, though: from the
// accepted request on it runs none of its actions, timers or listeners (a replace undone within
// the frame by one back to it lets it go on at the boundary). A covered scene is paused (onExit
// without cleanup: its actions, timers and listeners stop and later resume where they stopped, time
// spent covered not counting); a popped or replaced scene is cleaned up and released, and none of
// its pending actions or timers fire afterwards. Several requests in one frame add up (push then
// replace replaces the pushed scene); at the boundary the scene that was running is cleaned up only
// if it is no longer in the stack.
//
// One frame (mainLoop), in this order:
//   1. the calls queued by runOnEngineThread;
//   2. the clocks: frame count, engine time and the simulated wall clock advance by one frame;
//   3. actions, then per-frame updates, then timers, each advanced by one frame (kTicksPerFrame);
//      actions and timers started during this step wait for the next frame;
//   4. a pending scene switch is applied (the leaving scene exits, the entering one enters);
//   5. the autorelease pool is drained.
// Drawing is separate: the program renders the running scene after mainLoop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vel/Events.hpp"
#include "vel/Math.hpp"
#include "vel/Ref.hpp"
#include "vel/Time.hpp"

namespace vel {

class Scene;
class Scheduler;
class ActionManager;

enum class ResolutionPolicy { ExactFit };

// The GL surface stand-in: a name, the frame size in pixels and the design resolution. Host input
// arrives here in frame pixels (y down) and is converted to view coordinates in design points.
class GLView : public Ref {
public:
    // Takes the frame size from the surface the host reported to the director.
    static GLView* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    // Pixels per design point on each axis (1 before a design resolution is set).
    float getScaleX() const;
    float getScaleY() const;

    // Host input, in frame pixels with y down.
    void handleTouchBegan(int id, float px, float py);
    void handleTouchMoved(int id, float px, float py);
    void handleTouchEnded(int id, float px, float py);
    void handleTouchCancelled(int id, float px, float py);
    void handleKey(KeyCode key, bool pressed);

private:
    Vec2 toView(float px, float py) const;
    std::string name_;
    Size frameSize_;
    Size design_;
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

enum class SceneSwitch { Run, Replace, Push, Pop };

// Reported after the director accepted (or refused) a switch request. `leaving` is the scene that
// was running when the switch was asked for; `entering` the scene that will run after it (for a
// pop, the uncovered one). `accepted` is false when the request changed nothing (a replace with
// the scene already waiting to enter, a pop with one scene left).
struct SceneSwitchEvent {
    SceneSwitch kind;
    Scene* leaving;
    Scene* entering;
    bool accepted;
};

class Director {
public:
    static Director& instance();

    // ---- surface and resolution ------------------------------------------------------------
    // The host reports its surface size in pixels (before launch, and when it changes).
    void setSurfaceSize(Size pixels);
    Size getSurfaceSize() const { return surface_; }
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // The window size: design points once a design resolution is set, pixels before.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // View coordinates (y down) <-> world coordinates (y up), both in design points.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 world) const;

    // ---- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Every scene of the stack goes and `scene` is the only one: the running scene stops as at a
    // replace, and the covered ones (paused under a pushed scene) are cleaned up at once. It is
    // reported as a Replace.
    void replaceAllScenes(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    // Bottom first; the running scene last.
    std::vector<Scene*> getSceneStack() const;
    // The scene that will run from the next frame boundary, if a switch is pending.
    Scene* getNextScene() const;
    // Observers are called right after every switch request, accepted or not (the banner
    // strip's rule hangs here), in the order their keys were first set. Setting a key again
    // replaces its observer; an empty function removes it. runWithScene reports kind Run; a
    // runWithScene while scenes exist is refused.
    void setSceneSwitchObserver(const std::string& key,
                                std::function<void(const SceneSwitchEvent&)> observer);

    // ---- frame loop ------------------------------------------------------------------------
    // Stopping the loop (the app went to the background) makes mainLoop do nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimationRunning() const { return animating_; }
    // One frame, in the order given at the top of this header. Does nothing while the animation
    // is stopped.
    void mainLoop();
    std::uint64_t getFrameCount() const { return frames_; }
    // Engine time since start, in ticks.
    Ticks getTime() const { return time_; }

    // Thread-safe: queues `fn` to run on the engine thread at the start of the next frame.
    void runOnEngineThread(std::function<void()> fn);

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher() { return events_; }

    // Ends every scene and drops all engine state (scenes, timers, actions, listeners, pending
    // calls, the view); used between tests and at exit.
    void reset();

private:
    Director();
    ~Director();
    void applyPendingSwitch();
    void stopLeaving();
    void notify(SceneSwitch kind, Scene* leaving, Scene* entering, bool accepted);

    Size surface_;
    RefPtr<GLView> view_;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    std::uint64_t frames_ = 0;
    Ticks time_ = 0;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<std::pair<std::string, std::function<void(const SceneSwitchEvent&)>>> observers_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    EventDispatcher events_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    RefPtr<Scene> running_;  // the scene entered at the last boundary
    RefPtr<Scene> next_;     // the scene that enters at the next boundary, if any
};

}  // namespace vel
