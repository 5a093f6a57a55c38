#include "vel/Scene.hpp"

#include <algorithm>
#include <new>

#include "WindowSized.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"

namespace vel {

// ---- Scene -----------------------------------------------------------------------------------

Scene* Scene::create() {
    return finishCreate(new (std::nothrow) Scene(), [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    if (!Node::init()) return false;
    fitToWindow(*this);
    return true;
}

// ---- TransitionFade --------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, Color3B color) {
    return finishCreate(new (std::nothrow) TransitionFade(),
                        [&](TransitionFade* t) { return t->init(seconds, incoming, color); });
}

bool TransitionFade::init(float seconds, Scene* incoming, Color3B color) {
    if (!incoming) {
        logLine(LogLevel::Error, kEngineTag, "TransitionFade: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    in_ = incoming;
    in_->retain();
    color_ = color;
    seconds_ = seconds;
    length_ = toTicks(seconds);
    return true;
}

TransitionFade::~TransitionFade() {
    if (in_) in_->release();
    if (out_) out_->release();
}

float TransitionFade::getProgress() const {
    if (length_ <= 0) return 1.0f;
    return static_cast<float>(
        std::min<double>(1.0, static_cast<double>(elapsed_) / static_cast<double>(length_)));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    elapsed_ = 0;
    finished_ = false;
    if (!in_->isRunning()) in_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float) {
    if (finished_) return;
    elapsed_ += kTicksPerFrame;
    if (elapsed_ >= length_) finish();
}

void TransitionFade::finish() {
    finished_ = true;
    unscheduleUpdate();
    Director::instance().replaceScene(in_);
}

// The fade exits when a switch away from it is accepted: at its own final replace the incoming
// scene is the one that follows and goes on running; an incoming scene that will not follow (the
// fade was replaced before its end) ends here together with the fade.
void TransitionFade::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    const Director& d = Director::instance();
    if (in_->isRunning() && d.getRunningScene() != in_ && d.getNextScene() != in_) in_->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_ && cleanupOut_) out_->cleanup();
    if (Director::instance().getRunningScene() != in_) in_->cleanup();
}

}  // namespace vel
