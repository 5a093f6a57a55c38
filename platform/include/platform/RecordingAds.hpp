// The recording forms of the ad and analytics plug-ins (tests and headless scripts): scripted
// answers, every call traced and recorded (all of them, or the latest few: setHistoryLimit), and
// a fire* call for each listener callback. The fire* calls reach the listener at once on the
// calling thread, so call them on the engine thread (as a test or a script does). Nothing is
// available until it is scripted.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AdPlugins.hpp"
#include "platform/CallHistory.hpp"

namespace plat {

// One call on a plug-in: the operation's name and its argument as text ("" when none).
struct PluginCall {
    std::string op;
    std::string arg;

    bool operator==(const PluginCall&) const = default;
};

class RecordingAdMob : public AdMob {
public:
    // Availability per placement, compared as exact names ("home" is not "Home" or "home ").
    void setAvailable(const std::string& name, bool available);
    // What getBannerHeightInPixels answers (0 until set).
    void setBannerHeight(int pixels);
    AdMobListener* listener() const;
    std::vector<PluginCall> calls() const;
    void clearCalls();
    // How many calls calls() keeps, the latest (every call unless set).
    void setHistoryLimit(std::size_t limit);

    void init() override;
    void setListener(AdMobListener* listener) override;
    void cache(const std::string& name) override;
    bool isAvailable(const std::string& name) override;
    void show(const std::string& name) override;
    int getBannerHeightInPixels(const std::string& name) override;

    void fireReceiveAd(const std::string& name);
    void fireFailToReceiveAd(const std::string& name, const std::string& message);
    void firePresent(const std::string& name);
    void fireDismiss(const std::string& name);
    void fireWillDismiss(const std::string& name);
    void fireLeaveApplication(const std::string& name);
    void fireReward(const std::string& name, const std::string& currency, double amount);
    void fireFailedToPresent(const std::string& name, const std::string& message);

protected:
    void record(const std::string& op, const std::string& arg, const std::string& result = "");
    bool scriptedAvailable(const std::string& name) const;
    int scriptedBannerHeight() const;
    // Traces the callback and returns the listener to call (nullptr: none set).
    AdMobListener* callbackTarget(const std::string& callback, const std::string& args);

private:
    mutable std::mutex mutex_;
    std::map<std::string, bool> available_;
    int bannerHeight_ = 0;
    AdMobListener* listener_ = nullptr;
    CallHistory<PluginCall> calls_;
};

class RecordingUnityAds : public UnityAds {
public:
    UnityAdsListener* listener() const;
    std::vector<PluginCall> calls() const;
    void clearCalls();
    // How many calls calls() keeps, the latest (every call unless set).
    void setHistoryLimit(std::size_t limit);

    void init() override;
    void setListener(UnityAdsListener* listener) override;

    void fireUnityClick(const std::string& placement);
    void fireUnityStateChanged(const std::string& placement, int oldState, int newState);
    void fireUnityReady(const std::string& placement);
    void fireUnityError(int error, const std::string& message);
    void fireUnityStart(const std::string& placement);
    void fireUnityFinish(const std::string& placement, int finishState);
    void fireUnityBannerLoad(const std::string& placement);
    void fireUnityBannerUnload(const std::string& placement);
    void fireUnityBannerShow(const std::string& placement);
    void fireUnityBannerHide(const std::string& placement);
    void fireUnityBannerClick(const std::string& placement);
    void fireUnityBannerError(const std::string& message);

private:
    UnityAdsListener* callbackTarget(const std::string& callback, const std::string& args);

    mutable std::mutex mutex_;
    UnityAdsListener* listener_ = nullptr;
    CallHistory<PluginCall> calls_;
};

class RecordingGeneralAds : public GeneralAds {
public:
    std::vector<PluginCall> calls() const;
    void setHistoryLimit(std::size_t limit);
    void init() override;

private:
    mutable std::mutex mutex_;
    CallHistory<PluginCall> calls_;
};

struct AnalyticsCall {
    // "init", "collection", "screen" or "event".
    std::string op{};
    // The screen or event name.
    std::string name{};
    std::string screenClass{};
    EventParams params{};
    bool enabled = false;

    bool operator==(const AnalyticsCall&) const = default;
};

class RecordingAnalytics : public Analytics {
public:
    std::vector<AnalyticsCall> calls() const;
    void clearCalls();
    void setHistoryLimit(std::size_t limit);

    void init() override;
    void setCollectionEnabled(bool enabled) override;
    void setScreenName(const std::string& screen, const std::string& screenClass) override;
    void logEvent(const std::string& event, const EventParams& params) override;

private:
    void record(AnalyticsCall call, const std::string& line);

    mutable std::mutex mutex_;
    CallHistory<AnalyticsCall> calls_;
};

// The recording forms of all four plug-ins, nothing available, each keeping `historyLimit` calls
// (the latest).
Plugins makeRecordingPlugins(std::size_t historyLimit = kEveryCall);

}  // namespace plat
