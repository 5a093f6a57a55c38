// The game started as the host starts it, through the test driver (init entry, GL attributes,
// launch hook on a surface of a given pixel size, simulated frames, input through the view), with
// a scripted host, the recording plug-ins and the simulated wall clock; the shell's globals are
// put back between tests by the driver's reset hook.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "platform/RecordingAds.hpp"
#include "platform/ScriptedHost.hpp"
#include "platform/Trace.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Globals.hpp"
#include "vel/Engine.hpp"

namespace plat {

// How a test parameter naming a host answer reads in the test list ("true", "false", "missing").
inline void PrintTo(HostAnswer answer, std::ostream* os) {
    *os << toString(answer);
}

}  // namespace plat

class ShellFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kEpoch = 1'700'000'000;

    void SetUp() override {
        vel::testing::Driver::addResetHook("shell", [] { resetShellGlobals(); });
        vel::testing::DriverOptions options;
        options.wallClockEpoch = kEpoch;
        options.seed = 11;
        driver_ = std::make_unique<vel::testing::Driver>(options);
        vel::TextureCache::instance().removeAllTextures();
        plat::Trace::instance().clear();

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

        urls_.clear();
        vel::Application::setUrlHandler([this](const std::string& url) {
            urls_.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        vel::Application::setUrlHandler({});
        driver_.reset();
        plat::setHost(std::make_unique<plat::ScriptedHost>());
        plat::setPlugins(plat::makeRecordingPlugins());
    }

    vel::testing::Driver& d() { return *driver_; }

    // The host's start on a surface of `surface` pixels; the first scene is running afterwards.
    bool launch(vel::Size surface = {1024, 768}) {
        return d().launch([surface] {
            vel::Director::instance().setSurfaceSize(surface);
            velmora_app_init();
        });
    }

    // Reopens the store from its file, as the next launch of the process would see it.
    void reopenStore() {
        const std::string path = store().path();
        store().open(path);
    }

    void frames(int n) { d().step(n); }
    void seconds(double s) { d().advance(s); }

    // ---- input, in design points (y up), through the view as the host delivers it --------------
    void touchDown(vel::Vec2 p) { d().touchDown(p); }
    void touchMove(vel::Vec2 p) { d().touchMove(p); }
    void touchUp(vel::Vec2 p) { d().touchUp(p); }
    void tap(vel::Vec2 p) { d().tap(p); }
    void backKey() { d().back(); }

    // ---- reading the game
    // ------------------------------------------------------------------------
    vel::Scene* running() const { return vel::Director::instance().getRunningScene(); }
    // The scene's layer of class L, or nullptr.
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

    // Log lines since the last clearLogs().
    std::vector<vel::LogLine> logs() const {
        const auto& all = driver_->logLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(logMark_), all.end()};
    }
    void clearLogs() { logMark_ = driver_->logLines().size(); }
    std::vector<std::string> logTexts(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const vel::LogLine& l : logs()) {
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        }
        return out;
    }
    // Host calls of one method (made or skipped as missing).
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

    std::unique_ptr<vel::testing::Driver> driver_;
    std::size_t logMark_ = 0;
    plat::ScriptedHost* host_ = nullptr;
    plat::RecordingAdMob* admob_ = nullptr;
    plat::RecordingUnityAds* unity_ = nullptr;
    plat::RecordingGeneralAds* general_ = nullptr;
    plat::RecordingAnalytics* analytics_ = nullptr;
    std::vector<std::string> urls_;
};
