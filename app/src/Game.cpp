#include "Game.hpp"

#include <filesystem>
#include <system_error>

#include "Driver.hpp"
#include "SceneQuery.hpp"
#include "TraceLines.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/DesktopAds.hpp"
#include "platform/Host.hpp"
#include "platform/ScriptedHost.hpp"
#include "platform/Trace.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelScreen.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Renderer.hpp"
#include "vel/Scene.hpp"
#include "vel/Time.hpp"

namespace app {

namespace {

vel::testing::DriverOptions driverOptions(const GameConfig& c) {
    vel::testing::DriverOptions o;
    o.frameSize = {static_cast<float>(c.width), static_cast<float>(c.height)};
    o.dataDir = c.dataDir;
    // An empty name leaves the driver's default asset paths in place instead of a list holding "".
    if (!c.assetsDir.empty()) o.assetPaths = {c.assetsDir};
    o.seed = c.seed;
    if (c.simulatedEpoch) o.wallClockEpoch = *c.simulatedEpoch;
    // The program's log goes to standard error, as the Android log goes to logcat.
    o.echoLog = true;
    // The program reads no log line back (it echoes them): keeping them would only grow.
    o.keepHistory = false;
    return o;
}

}  // namespace

// The width and height are read from config_, since the parameter has been moved from by then;
// this relies on config_ being declared first.
Game::Game(GameConfig config)
    : config_(std::move(config)), width_(config_.width), height_(config_.height) {
    // The shell's globals go back to their values at load whenever a run starts or ends.
    vel::testing::Driver::addResetHook("shell", resetShellGlobals);
    driver_ = std::make_unique<vel::testing::Driver>(driverOptions(config_));
    if (!config_.simulatedEpoch) vel::WallClock::instance().useSystemClock();
    vel::Placeholders::instance().reload();

    plat::Trace& trace = plat::Trace::instance();
    trace.clear();
    // Recording and the sink are independent: a monkey run without a script keeps no lines, yet
    // its digest still gets each one through the sink.
    trace.setRecording(config_.recordTrace);
    trace.setSink(config_.traceSink);
    vel::Audio::instance().setObserver(
        [](const vel::AudioCall& call) { plat::trace(audioTraceLine(call)); });
    vel::Audio::instance().setRecording(config_.recordTrace);

    auto host = plat::makeDesktopHost([this](int) { ++quits_; });
    // The raw pointer is taken before the move, which leaves the local pointer empty.
    host_ = host.get();
    plat::setHost(std::move(host));
    plat::setPlugins(plat::makeDesktopPlugins({.bannerHeight = config_.bannerHeight}));
    plat::installDesktopUrlOpener();
}

Game::~Game() {
    // The scene observer captures this Game, so it is detached before the engine is torn down.
    vel::Director::instance().setSceneSwitchObserver("trace", {});
    vel::Audio::instance().setObserver({});
    plat::Trace::instance().setSink({});
    plat::Trace::instance().setRecording(true);
    plat::Trace::instance().clear();
    // The engine goes first: scenes that hold the host or the plug-ins end before they do.
    driver_.reset();
    // Replacing the host also retires the callback that counts into quits_, which must not outlive
    // this object.
    plat::setHost(std::make_unique<plat::ScriptedHost>());
    plat::setPlugins(plat::makeRecordingPlugins());
}

void Game::stopRecording() {
    // The sink and the audio observer stay, so printing and digests go on after the kept lines are
    // dropped.
    plat::Trace::instance().setRecording(false);
    plat::Trace::instance().clear();
    vel::Audio::instance().setRecording(false);
    vel::Audio::instance().clearCalls();
}

bool Game::launch() {
    const bool ok = driver_->launch(velmora_app_init);
    // The launch hook installed the banner strip's rules; the trace observes beside them.
    vel::Director::instance().setSceneSwitchObserver(
        "trace", [this](const vel::SceneSwitchEvent& event) { onSceneSwitch(event); });
    // The first scene was asked for inside the launch hook, before the observer was ours.
    if (vel::Scene* first = runningScene()) {
        // A hand-made Run event sends the first scene through the same path as later switches, so
        // the trace starts with it.
        onSceneSwitch({vel::SceneSwitch::Run, nullptr, first, true});
    }
    launched_ = ok;
    return ok;
}

void Game::onSceneSwitch(const vel::SceneSwitchEvent& event) {
    const std::string line = sceneTraceLine(event);
    // A switch that yields no line is hidden from the scene observer too.
    if (line.empty()) return;
    plat::trace(line);
    if (!sceneObserver_) return;
    // A fade is itself the entering scene, so the observer is given the name of the scene inside
    // it.
    const auto* fade = dynamic_cast<const vel::TransitionFade*>(event.entering);
    sceneObserver_(sceneLayerName(fade ? fade->getInScene() : event.entering));
}

void Game::frame() {
    driver_->step(1);
}

void Game::frames(long count) {
    for (long i = 0; i < count; ++i) driver_->step(1);
}

std::uint64_t Game::frameCount() const {
    return driver_->frame();
}

void Game::fingerPixels(FingerPhase phase, float x, float y) {
    vel::GLView* view = vel::Director::instance().getOpenGLView();
    // Touches that come before there is a view are dropped; the rest share finger id 0.
    if (!view) return;
    switch (phase) {
        case FingerPhase::Began:
            view->handleTouchBegan(0, x, y);
            break;
        case FingerPhase::Moved:
            view->handleTouchMoved(0, x, y);
            break;
        case FingerPhase::Ended:
            view->handleTouchEnded(0, x, y);
            break;
        case FingerPhase::Cancelled:
            view->handleTouchCancelled(0, x, y);
            break;
    }
}

void Game::finger(FingerPhase phase, vel::Vec2 p) {
    switch (phase) {
        case FingerPhase::Began:
            driver_->touchDown(p);
            break;
        case FingerPhase::Moved:
            driver_->touchMove(p);
            break;
        case FingerPhase::Ended:
            driver_->touchUp(p);
            break;
        case FingerPhase::Cancelled:
            driver_->touchCancel(p);
            break;
    }
}

void Game::backKey(bool pressed) {
    if (vel::GLView* view = vel::Director::instance().getOpenGLView()) {
        view->handleKey(vel::KeyCode::Back, pressed);
    }
}

void Game::back() {
    driver_->back();
}

void Game::resize(int width, int height) {
    // Kept for screenshot(), which saves at the latest size.
    width_ = width;
    height_ = height;
    const vel::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    vel::Director& director = vel::Director::instance();
    director.setSurfaceSize(pixels);
    if (vel::GLView* view = director.getOpenGLView()) view->setFrameSize(pixels);
}

void Game::setForeground(bool foreground) {
    // Repeats are ignored: with background_ false, a call with true compares true == true and
    // returns, while false goes on to the background hook.
    if (!launched_ || foreground == !background_) return;
    background_ = !foreground;
    if (foreground) {
        driver_->enterForeground();
    } else {
        driver_->enterBackground();
    }
}

vel::Scene* Game::runningScene() const {
    return driver_->runningScene();
}

std::string Game::sceneName() const {
    return sceneLayerName(runningScene());
}

bool Game::screenshot(const std::string& path) const {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at; the result comes from the save alone. For "out/shot.png"
    // the folder "out" is made, for "shot.png" none.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return vel::saveScreenshot(runningScene(), width_, height_, path);
}

std::optional<std::string> Game::startLevel(int level) {
    if (!LevelScreen::enterLevel(level)) {
        return "level " + std::to_string(level) + " is not in the game yet";
    }
    return std::nullopt;
}

plat::RecordingAdMob* Game::admob() const {
    // Casting the pointer rather than the reference gives nullptr for another plug-in type instead
    // of throwing.
    return dynamic_cast<plat::RecordingAdMob*>(&plat::admob());
}

}  // namespace app
