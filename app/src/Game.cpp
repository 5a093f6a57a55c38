#include "Game.hpp"

#include <filesystem>
#include <system_error>

#include "SceneQuery.hpp"
#include "TraceLines.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/DesktopAds.hpp"
#include "platform/Host.hpp"
#include "platform/ScriptedHost.hpp"
#include "platform/Trace.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/BannerStrip.hpp"
#include "shell/Globals.hpp"
#include "shell/LevelTable.hpp"
#include "vel/Application.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Files.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Random.hpp"
#include "vel/Renderer.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace app {

Game::Game(GameConfig config)
    : config_(std::move(config)), width_(config_.width), height_(config_.height) {
    vel::Director& director = vel::Director::instance();
    director.reset();
    director.startAnimation();

    vel::FileUtils& files = vel::FileUtils::instance();
    if (!config_.assetsDir.empty()) files.setSearchPaths({config_.assetsDir});
    if (!config_.dataDir.empty()) files.setWritablePath(config_.dataDir);
    vel::Placeholders::instance().reload();
    vel::Store::instance().clear();
    vel::Store::instance().openDefault();

    vel::Random::instance().seed(config_.seed);
    if (config_.simulatedEpoch) {
        vel::WallClock::instance().setSimulated(*config_.simulatedEpoch);
    } else {
        vel::WallClock::instance().useSystemClock();
    }

    plat::Trace& trace = plat::Trace::instance();
    trace.clear();
    trace.setRecording(config_.recordTrace);
    trace.setSink(config_.traceSink);
    vel::Audio::instance().reset();
    vel::Audio::instance().setObserver(
        [](const vel::AudioCall& call) { plat::trace(audioTraceLine(call)); });

    auto host = plat::makeDesktopHost([this](int) { ++quits_; });
    host_ = host.get();
    plat::setHost(std::move(host));
    plat::setPlugins(plat::makeDesktopPlugins({.bannerHeight = config_.bannerHeight}));
    plat::installDesktopUrlOpener();

    director.setSurfaceSize({static_cast<float>(width_), static_cast<float>(height_)});
}

Game::~Game() {
    vel::Director& director = vel::Director::instance();
    director.setSceneSwitchObserver({});
    director.reset();
    director.startAnimation();
    vel::Audio::instance().setObserver({});
    vel::Audio::instance().reset();
    plat::Trace::instance().setSink({});
    plat::Trace::instance().setRecording(true);
    plat::Trace::instance().clear();
    plat::setHost(std::make_unique<plat::ScriptedHost>());
    plat::setPlugins(plat::makeRecordingPlugins());
    vel::WallClock::instance().useSystemClock();
    resetShellGlobals();
}

bool Game::launch() {
    velmora_app_init();
    vel::Application* application = vel::Application::getInstance();
    if (!application) return false;
    application->initGLContextAttrs();
    const bool ok = application->applicationDidFinishLaunching();
    vel::Director& director = vel::Director::instance();
    // The banner strip's rules stay; the trace and the observers ride along.
    director.setSceneSwitchObserver([this](const vel::SceneSwitchEvent& event) {
        applyBannerStrip(event);
        onSceneSwitch(event);
    });
    // The first scene was asked for inside the launch hook, before the observer was ours.
    if (vel::Scene* first =
            director.getNextScene() ? director.getNextScene() : director.getRunningScene()) {
        onSceneSwitch({vel::SceneSwitch::Run, nullptr, first, true});
    }
    launched_ = ok;
    return ok;
}

void Game::onSceneSwitch(const vel::SceneSwitchEvent& event) {
    const std::string line = sceneTraceLine(event);
    if (line.empty()) return;
    plat::trace(line);
    if (!sceneObserver_) return;
    const auto* fade = dynamic_cast<const vel::TransitionFade*>(event.entering);
    sceneObserver_(sceneLayerName(fade ? fade->getInScene() : event.entering));
}

void Game::frame() {
    vel::Director::instance().mainLoop();
    ++frames_;
}

void Game::frames(long count) {
    for (long i = 0; i < count; ++i) frame();
}

void Game::fingerPixels(FingerPhase phase, float x, float y) {
    vel::GLView* view = vel::Director::instance().getOpenGLView();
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
    vel::GLView* view = vel::Director::instance().getOpenGLView();
    if (!view) return;
    const vel::Size design = view->getDesignResolutionSize();
    const vel::Size frame = view->getFrameSize();
    if (design.width <= 0 || design.height <= 0) return;
    fingerPixels(phase, p.x * frame.width / design.width,
                 (design.height - p.y) * frame.height / design.height);
}

void Game::backKey(bool pressed) {
    if (vel::GLView* view = vel::Director::instance().getOpenGLView()) {
        view->handleKey(vel::KeyCode::Back, pressed);
    }
}

void Game::back() {
    backKey(true);
    backKey(false);
}

void Game::resize(int width, int height) {
    width_ = width;
    height_ = height;
    const vel::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    vel::Director& director = vel::Director::instance();
    director.setSurfaceSize(pixels);
    if (vel::GLView* view = director.getOpenGLView()) view->setFrameSize(pixels);
}

void Game::setForeground(bool foreground) {
    vel::Application* application = vel::Application::getInstance();
    if (!application || !launched_ || foreground == !background_) return;
    background_ = !foreground;
    if (foreground) {
        application->applicationWillEnterForeground();
    } else {
        application->applicationDidEnterBackground();
    }
}

vel::Scene* Game::runningScene() const {
    return vel::Director::instance().getRunningScene();
}

std::string Game::sceneName() const {
    return sceneLayerName(runningScene());
}

bool Game::screenshot(const std::string& path) const {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return vel::saveScreenshot(runningScene(), width_, height_, path);
}

std::optional<std::string> Game::startLevel(int level) {
    WhichLevel = level;
    vel::Scene* scene = createLevelScene(level);
    if (!scene) return "level " + std::to_string(level) + " is not in the game yet";
    vel::Director::instance().replaceScene(scene);
    return std::nullopt;
}

plat::RecordingAdMob* Game::admob() const {
    return dynamic_cast<plat::RecordingAdMob*>(&plat::admob());
}

}  // namespace app
