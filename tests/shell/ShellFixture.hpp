// Starts the game as the host does (init entry, GL attributes, launch hook on a surface of a given
// pixel size) with a scripted host, the recording plug-ins, a simulated wall clock and a store in
// a fresh temporary file; steps simulated frames and plays it through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingAds.hpp"
#include "platform/ScriptedHost.hpp"
#include "platform/Trace.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Globals.hpp"
#include "vel/Engine.hpp"

class ShellFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kEpoch = 1'700'000'000;

    void SetUp() override {
        vel::Director::instance().reset();
        vel::Director::instance().startAnimation();
        vel::Audio::instance().reset();
        vel::Random::instance().seed(11);
        vel::FileUtils::instance().setSearchPaths({VELMORA_ASSET_DIR});
        vel::TextureCache::instance().removeAllTextures();
        resetShellGlobals();
        plat::Trace::instance().clear();

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::temp_directory_path() / "velmora-shell-tests" / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        vel::Store::instance().open((dir_ / "UserDefault.store").string());

        vel::WallClock::instance().setSimulated(kEpoch);

        auto host = std::make_unique<plat::ScriptedHost>();
        host_ = host.get();
        plat::setHost(std::move(host));

        auto admob = std::make_unique<plat::RecordingAdMob>();
        auto unity = std::make_unique<plat::RecordingUnityAds>();
        auto general = std::make_unique<plat::RecordingGeneralAds>();
        auto analytics = std::make_unique<plat::RecordingAnalytics>();
        admob_ = admob.get();
        unity_ = unity.get();
        general_ = general.get();
        analytics_ = analytics.get();
        plat::setPlugins(
            {std::move(admob), std::move(unity), std::move(general), std::move(analytics)});

        logs_.clear();
        vel::setLogSink([this](const vel::LogLine& line) { logs_.push_back(line); });
        urls_.clear();
        vel::Application::setUrlHandler([this](const std::string& url) {
            urls_.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        vel::Director::instance().reset();
        vel::Director::instance().startAnimation();
        vel::Audio::instance().reset();
        vel::setLogSink({});
        vel::Application::setUrlHandler({});
        vel::WallClock::instance().useSystemClock();
        plat::setHost(std::make_unique<plat::ScriptedHost>());
        plat::setPlugins(plat::makeRecordingPlugins());
        resetShellGlobals();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The host's start: the surface in pixels, the init entry, the GL attributes, the launch.
    bool launch(vel::Size surface = {1024, 768}) {
        vel::Director::instance().setSurfaceSize(surface);
        velmora_app_init();
        vel::Application* app = vel::Application::getInstance();
        if (!app) return false;
        app->initGLContextAttrs();
        return app->applicationDidFinishLaunching();
    }

    // Reopens the store from its file, as the next launch of the process would see it.
    void reopenStore() { vel::Store::instance().open((dir_ / "UserDefault.store").string()); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) vel::Director::instance().mainLoop();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // ---- input, in design points (y up), through the view as the host delivers it --------------
    vel::GLView* view() const { return vel::Director::instance().getOpenGLView(); }
    float pixelX(float x) const { return x * view()->getScaleX(); }
    float pixelY(float y) const {
        const float h = view()->getDesignResolutionSize().height;
        return (h - y) * view()->getScaleY();
    }
    void touchDown(vel::Vec2 p, int id = 0) {
        view()->handleTouchBegan(id, pixelX(p.x), pixelY(p.y));
    }
    void touchMove(vel::Vec2 p, int id = 0) {
        view()->handleTouchMoved(id, pixelX(p.x), pixelY(p.y));
    }
    void touchUp(vel::Vec2 p, int id = 0) {
        view()->handleTouchEnded(id, pixelX(p.x), pixelY(p.y));
    }
    void tap(vel::Vec2 p) {
        touchDown(p);
        touchUp(p);
    }
    void backKey() {
        view()->handleKey(vel::KeyCode::Back, true);
        view()->handleKey(vel::KeyCode::Back, false);
    }

    // ---- reading the game
    // ------------------------------------------------------------------------
    vel::Scene* running() const { return vel::Director::instance().getRunningScene(); }
    // The running scene's layer of class L, or nullptr.
    template <class L>
    L* layerOf(vel::Scene* scene) const {
        if (!scene) return nullptr;
        for (vel::Node* child : scene->getChildren()) {
            if (auto* l = dynamic_cast<L*>(child)) return l;
        }
        return nullptr;
    }
    template <class L>
    L* runningLayer() const {
        return layerOf<L>(running());
    }

    int effectCount(const std::string& file) const {
        int n = 0;
        for (const vel::AudioCall& c : vel::Audio::instance().calls()) {
            if (c.op == "playEffect" && c.file == file) ++n;
        }
        return n;
    }
    float musicVolume() const { return vel::Audio::instance().getBackgroundMusicVolume(); }
    float effectsVolume() const { return vel::Audio::instance().getEffectsVolume(); }

    std::vector<std::string> logTexts(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const vel::LogLine& l : logs_) {
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        }
        return out;
    }
    // Host calls of one method that were found (made).
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const plat::HostCall& c : host_->calls()) {
            if (c.method == method) ++n;
        }
        return n;
    }
    std::vector<plat::PluginCall> admobCalls(const std::string& op) const {
        std::vector<plat::PluginCall> out;
        for (const plat::PluginCall& c : admob_->calls()) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }

    bool dispatchOn() const { return vel::Director::instance().getEventDispatcher().isEnabled(); }
    vel::Store& store() const { return vel::Store::instance(); }

    std::filesystem::path dir_;
    plat::ScriptedHost* host_ = nullptr;
    plat::RecordingAdMob* admob_ = nullptr;
    plat::RecordingUnityAds* unity_ = nullptr;
    plat::RecordingGeneralAds* general_ = nullptr;
    plat::RecordingAnalytics* analytics_ = nullptr;
    std::vector<vel::LogLine> logs_;
    std::vector<std::string> urls_;
};
