// The recording forms of the Unity Ads, general ads and analytics plug-ins.
#include <memory>

#include "platform/RecordingAds.hpp"
#include "platform/Trace.hpp"

namespace plat {

// ---- Unity Ads -------------------------------------------------------------------------------

UnityAdsListener* RecordingUnityAds::listener() const {
    // The lock covers only the read of the pointer. The listener is not owned here, so it has to
    // stay alive for as long as callbacks can be fired at it.
    std::lock_guard lock(mutex_);
    return listener_;
}

// The history is handed out by value and taken under the lock, so a caller can walk the result
// while other threads go on recording.
std::vector<PluginCall> RecordingUnityAds::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.all();
}

void RecordingUnityAds::setHistoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    calls_.setLimit(limit);
}

// Forgets the recorded calls but leaves the registered listener in place, so callbacks are still
// delivered afterwards.
void RecordingUnityAds::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingUnityAds::init() {
    {
        // The inner scope ends the lock before trace() runs, because the trace may call a sink,
        // and a sink that reads calls() should not run with this mutex held.
        std::lock_guard lock(mutex_);
        calls_.add({"init", ""});
    }
    trace("unityads init");
}

void RecordingUnityAds::setListener(UnityAdsListener* listener) {
    {
        std::lock_guard lock(mutex_);
        // The pointer and its history entry change under one lock, so no reader of the history
        // sees one without the other. A null listener is accepted; callbacks are then traced but
        // not delivered.
        listener_ = listener;
        calls_.add({"setListener", ""});
    }
    trace("unityads setListener");
}

// The shared first half of the fire methods: it reads the listener, traces the callback and
// returns the pointer, or null when none is set. The caller then invokes the listener with no lock
// held, so a listener may call back into this object, for example to replace itself. Fired
// callbacks go to the trace only, not into the call history.
UnityAdsListener* RecordingUnityAds::callbackTarget(const std::string& callback,
                                                    const std::string& args) {
    UnityAdsListener* target = listener();
    // Traced before delivery, so lines the listener writes come after this one. Finishing
    // placement "video" with state 2 and no listener gives: unityads callback unityAdsDidFinish
    // video 2 (no listener).
    trace("unityads callback " + callback + " " + args + (target ? "" : " (no listener)"));
    return target;
}

void RecordingUnityAds::fireUnityClick(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsDidClick", traceValue(p))) l->unityAdsDidClick(p);
}

void RecordingUnityAds::fireUnityStateChanged(const std::string& p, int oldState, int newState) {
    // The placement is escaped and the two states are plain numbers, so a name with a space still
    // reads as one field: placement "my ad" going from 0 to 1 ends the line with "my ad" 0 1,
    // quotes included.
    if (auto* l = callbackTarget(
            "unityAdsPlacementStateChanged",
            traceValue(p) + " " + std::to_string(oldState) + " " + std::to_string(newState))) {
        l->unityAdsPlacementStateChanged(p, oldState, newState);
    }
}

void RecordingUnityAds::fireUnityReady(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsReady", traceValue(p))) l->unityAdsReady(p);
}

void RecordingUnityAds::fireUnityError(int error, const std::string& message) {
    // The code comes first as a bare number; an empty message still shows, as a pair of quotes.
    if (auto* l =
            callbackTarget("unityAdsDidError", std::to_string(error) + " " + traceValue(message))) {
        l->unityAdsDidError(error, message);
    }
}

void RecordingUnityAds::fireUnityStart(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsDidStart", traceValue(p))) l->unityAdsDidStart(p);
}

void RecordingUnityAds::fireUnityFinish(const std::string& p, int finishState) {
    if (auto* l = callbackTarget("unityAdsDidFinish",
                                 traceValue(p) + " " + std::to_string(finishState))) {
        l->unityAdsDidFinish(p, finishState);
    }
}

void RecordingUnityAds::fireUnityBannerLoad(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsBannerDidLoad", traceValue(p))) {
        l->unityAdsBannerDidLoad(p);
    }
}

void RecordingUnityAds::fireUnityBannerUnload(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsBannerDidUnload", traceValue(p))) {
        l->unityAdsBannerDidUnload(p);
    }
}

void RecordingUnityAds::fireUnityBannerShow(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsBannerDidShow", traceValue(p))) {
        l->unityAdsBannerDidShow(p);
    }
}

void RecordingUnityAds::fireUnityBannerHide(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsBannerDidHide", traceValue(p))) {
        l->unityAdsBannerDidHide(p);
    }
}

void RecordingUnityAds::fireUnityBannerClick(const std::string& p) {
    if (auto* l = callbackTarget("unityAdsBannerDidClick", traceValue(p))) {
        l->unityAdsBannerDidClick(p);
    }
}

void RecordingUnityAds::fireUnityBannerError(const std::string& message) {
    if (auto* l = callbackTarget("unityAdsBannerDidError", traceValue(message))) {
        l->unityAdsBannerDidError(message);
    }
}

// ---- general ads -----------------------------------------------------------------------------

std::vector<PluginCall> RecordingGeneralAds::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.all();
}

void RecordingGeneralAds::setHistoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    calls_.setLimit(limit);
}

void RecordingGeneralAds::init() {
    {
        std::lock_guard lock(mutex_);
        calls_.add({"init", ""});
    }
    trace("ads init");
}

// ---- analytics -------------------------------------------------------------------------------

std::vector<AnalyticsCall> RecordingAnalytics::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.all();
}

void RecordingAnalytics::setHistoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    calls_.setLimit(limit);
}

void RecordingAnalytics::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// The common end of the analytics methods. The caller builds both the record and its trace line
// from the same arguments; the record is moved into the history under the lock, and the line is
// traced once the lock is released.
void RecordingAnalytics::record(AnalyticsCall call, const std::string& line) {
    {
        std::lock_guard lock(mutex_);
        calls_.add(std::move(call));
    }
    trace(line);
}

void RecordingAnalytics::init() {
    // Only the fields that belong to an operation are named in these records; the rest keep their
    // default values, so a reader should look at op first.
    record({.op = "init"}, "analytics init");
}

void RecordingAnalytics::setCollectionEnabled(bool enabled) {
    record({.op = "collection", .enabled = enabled},
           std::string("analytics collection ") + (enabled ? "on" : "off"));
}

void RecordingAnalytics::setScreenName(const std::string& screen, const std::string& screenClass) {
    record({.op = "screen", .name = screen, .screenClass = screenClass},
           "analytics screen " + traceValue(screen) + " class=" + traceValue(screenClass));
}

void RecordingAnalytics::logEvent(const std::string& event, const EventParams& params) {
    std::string line = "analytics event " + traceValue(event);
    // Parameters appear in the iteration order of the container. Key and value are escaped
    // separately, and text containing an equals sign gets quoted, so an unquoted equals sign
    // separates key from value. Event "open" with item_id 3 gives: analytics event open item_id=3.
    for (const auto& [key, value] : params) line += " " + traceValue(key) + "=" + traceValue(value);
    record({.op = "event", .name = event, .params = params}, line);
}

// Builds the four plug-ins and passes their ownership to the returned set. The limit is applied
// before the set is handed out, so it is in force before a user of the set can record a call.
Plugins makeRecordingPlugins(std::size_t historyLimit) {
    auto admob = std::make_unique<RecordingAdMob>();
    auto unityAds = std::make_unique<RecordingUnityAds>();
    auto generalAds = std::make_unique<RecordingGeneralAds>();
    auto analytics = std::make_unique<RecordingAnalytics>();
    admob->setHistoryLimit(historyLimit);
    unityAds->setHistoryLimit(historyLimit);
    generalAds->setHistoryLimit(historyLimit);
    analytics->setHistoryLimit(historyLimit);
    Plugins p;
    p.admob = std::move(admob);
    p.unityAds = std::move(unityAds);
    p.generalAds = std::move(generalAds);
    p.analytics = std::move(analytics);
    return p;
}

}  // namespace plat
