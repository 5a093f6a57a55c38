#include "vel/Director.hpp"

#include <algorithm>

#include "vel/ActionManager.hpp"
#include "vel/Log.hpp"
#include "vel/Scene.hpp"
#include "vel/Scheduler.hpp"

namespace vel {

Director& Director::instance() {
    // Never destroyed: nodes released late (at exit) still reach the managers safely.
    static auto* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()) {}

Director::~Director() = default;

Scheduler& Director::getScheduler() {
    return *scheduler_;
}
ActionManager& Director::getActionManager() {
    return *actions_;
}

// ---- surface and resolution ------------------------------------------------------------------

void Director::setSurfaceSize(Size pixels) {
    surface_ = pixels;
    if (view_) view_->setFrameSize(pixels);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view_ && !(surface_.width > 0 && surface_.height > 0)) surface_ = view_->getFrameSize();
}

Size Director::getWinSize() const {
    if (view_) {
        const Size design = view_->getDesignResolutionSize();
        if (design.width > 0 && design.height > 0) return design;
        return view_->getFrameSize();
    }
    return surface_;
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : surface_;
}

Vec2 Director::convertToGL(Vec2 view) const {
    return {view.x, getWinSize().height - view.y};
}

Vec2 Director::convertToUI(Vec2 world) const {
    return {world.x, getWinSize().height - world.y};
}

// ---- scenes ----------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return running_.get();
}

std::vector<Scene*> Director::getSceneStack() const {
    std::vector<Scene*> out;
    out.reserve(stack_.size());
    for (const auto& s : stack_) out.push_back(s.get());
    return out;
}

Scene* Director::getNextScene() const {
    return next_.get();
}

void Director::setSceneSwitchObserver(const std::string& key,
                                      std::function<void(const SceneSwitchEvent&)> observer) {
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (!observer) {
        if (it != observers_.end()) observers_.erase(it);
    } else if (it != observers_.end()) {
        it->second = std::move(observer);
    } else {
        observers_.emplace_back(key, std::move(observer));
    }
}

void Director::notify(SceneSwitch kind, Scene* leaving, Scene* entering, bool accepted) {
    // Observers may add or remove observers; call copies.
    const auto observers = observers_;
    const SceneSwitchEvent event{kind, leaving, entering, accepted};
    for (const auto& entry : observers) entry.second(event);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logLine(LogLevel::Error, kEngineTag, "runWithScene: no scene");
        notify(SceneSwitch::Run, running_.get(), nullptr, false);
        return;
    }
    if (!stack_.empty()) {
        logLine(LogLevel::Error, kEngineTag, "runWithScene: a scene already runs; refused");
        notify(SceneSwitch::Run, running_.get(), scene, false);
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
    notify(SceneSwitch::Run, running_.get(), scene, true);
}

void Director::replaceScene(Scene* scene) {
    Scene* leaving = running_.get();
    if (!scene) {
        logLine(LogLevel::Error, kEngineTag, "replaceScene: no scene");
        notify(SceneSwitch::Replace, leaving, nullptr, false);
        return;
    }
    if (scene == next_.get() || (!next_ && scene == leaving)) {
        // Already the scene waiting to enter (or already running with nothing pending).
        notify(SceneSwitch::Replace, leaving, scene, false);
        return;
    }
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        stack_.back() = scene;
    }
    next_ = scene;
    stopLeaving();
    notify(SceneSwitch::Replace, leaving, scene, true);
}

void Director::replaceAllScenes(Scene* scene) {
    if (!scene || stack_.size() <= 1) {
        replaceScene(scene);
        return;
    }
    std::vector<RefPtr<Scene>> covered(stack_.begin(), stack_.end() - 1);
    stack_.erase(stack_.begin(), stack_.end() - 1);
    replaceScene(scene);
    for (const RefPtr<Scene>& s : covered) {
        if (s.get() == running_.get() || s.get() == scene) continue;
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
}

void Director::pushScene(Scene* scene) {
    Scene* leaving = running_.get();
    if (!scene) {
        logLine(LogLevel::Error, kEngineTag, "pushScene: no scene");
        notify(SceneSwitch::Push, leaving, nullptr, false);
        return;
    }
    if (std::any_of(stack_.begin(), stack_.end(),
                    [&](const auto& s) { return s.get() == scene; })) {
        logLine(LogLevel::Error, kEngineTag,
                "pushScene: the scene is already in the stack; refused");
        notify(SceneSwitch::Push, leaving, scene, false);
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
    notify(SceneSwitch::Push, leaving, scene, true);
}

void Director::popScene() {
    Scene* leaving = running_.get();
    if (stack_.size() <= 1) {
        logLine(LogLevel::Warn, kEngineTag, "popScene: only one scene left; refused");
        notify(SceneSwitch::Pop, leaving, nullptr, false);
        return;
    }
    RefPtr<Scene> popped = stack_.back();  // alive until the observer has seen it
    stack_.pop_back();
    next_ = stack_.back();
    stopLeaving();
    notify(SceneSwitch::Pop, leaving, next_.get(), true);
}

// A running scene that a replace or pop takes out of the stack stops the moment the request is
// accepted, not at the boundary: in what is left of the frame (the rest of the actions and
// timers, and through a fade) it runs none of its own pending actions, timers or listeners. A
// screen that asked to be left must not act on the shared state the next screen already set up.
// A covered scene (push) still pauses at the boundary, and resumes later anyway.
void Director::stopLeaving() {
    if (!running_ || !running_->isRunning()) return;
    const bool stays = std::any_of(stack_.begin(), stack_.end(),
                                   [&](const auto& s) { return s.get() == running_.get(); });
    if (!stays) running_->onExit();
}

void Director::applyPendingSwitch() {
    if (!next_) return;
    RefPtr<Scene> leaving = running_;
    RefPtr<Scene> entering = std::move(next_);
    next_.reset();
    if (leaving.get() == entering.get()) {
        // A push and a pop within one frame, or a replace and one back to the running scene: the
        // scene that stopped at the first request goes on.
        if (!entering->isRunning()) entering->onEnter();
        return;
    }

    const bool leavingStays = std::any_of(stack_.begin(), stack_.end(),
                                          [&](const auto& s) { return s.get() == leaving.get(); });
    running_ = entering;

    auto* fade = dynamic_cast<TransitionFade*>(entering.get());
    if (fade && leaving && !fade->out_) {
        // The fade takes the leaving scene over: it shows it, as it stopped, until the fade ends.
        leaving->retain();
        fade->out_ = leaving.get();
        fade->cleanupOut_ = !leavingStays;
    } else if (leaving) {
        if (leaving->isRunning()) leaving->onExit();
        if (!leavingStays) leaving->cleanup();
    }
    if (!entering->isRunning()) entering->onEnter();
}

// ---- frame loop ------------------------------------------------------------------------------

void Director::runOnEngineThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::mainLoop() {
    if (!animating_) return;

    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(queueMutex_);
        calls.swap(queue_);
    }
    for (auto& fn : calls) fn();

    ++frames_;
    time_ += kTicksPerFrame;
    WallClock::instance().onFrame(kTicksPerFrame);

    actions_->beginFrame();
    scheduler_->beginFrame();
    actions_->update(kTicksPerFrame);
    scheduler_->update(kTicksPerFrame);
    actions_->endFrame();
    scheduler_->endFrame();

    applyPendingSwitch();
    AutoreleasePool::instance().drain();
}

void Director::reset() {
    RefPtr<Scene> running = std::move(running_);
    running_.reset();
    next_.reset();
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    for (auto& s : stack) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    running.reset();
    stack.clear();
    observers_.clear();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    AutoreleasePool::instance().drain();
    actions_->clear();
    scheduler_->clear();
    events_.clear();
    events_.setEnabled(true);
    AutoreleasePool::instance().drain();
    view_.reset();
    surface_ = {};
    interval_ = 1.0 / 60.0;
    displayStats_ = false;
    animating_ = true;
    frames_ = 0;
    time_ = 0;
}

}  // namespace vel
