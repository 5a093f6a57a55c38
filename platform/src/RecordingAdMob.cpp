/*
 * Answers ad calls from scripted values and keeps a record of them. The overrides go through
 * record, which stores the call in the history and then adds a trace line, while the fire* methods
 * go through callbackTarget, which traces the callback and hands back the listener to call. One
 * mutex guards the scripted values, the listener and the history, and it is not held while tracing
 * or calling the listener.
 */
#include "platform/RecordingAds.hpp"
#include "platform/Trace.hpp"

namespace plat {

void RecordingAdMob::setAvailable(const std::string& name, bool available) {
    std::lock_guard lock(mutex_);
    available_[name] = available;
}

void RecordingAdMob::setBannerHeight(int pixels) {
    std::lock_guard lock(mutex_);
    bannerHeight_ = pixels;
}

AdMobListener* RecordingAdMob::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

std::vector<PluginCall> RecordingAdMob::calls() const {
    std::lock_guard lock(mutex_);
    // Returned by value, so the caller's list does not change when more calls are recorded.
    return calls_.all();
}

void RecordingAdMob::setHistoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    calls_.setLimit(limit);
}

void RecordingAdMob::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Unlike isAvailable, this leaves no record or trace, so subclasses can use it for their own
// decisions. A name that was never set counts as unavailable and is not added to the map.
bool RecordingAdMob::scriptedAvailable(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = available_.find(name);
    return it != available_.end() && it->second;
}

int RecordingAdMob::scriptedBannerHeight() const {
    std::lock_guard lock(mutex_);
    return bannerHeight_;
}

void RecordingAdMob::record(const std::string& op, const std::string& arg,
                            const std::string& result) {
    {
        // The lock ends with this block because trace may call a sink, and a sink that reads
        // calls() would deadlock on a mutex still held.
        std::lock_guard lock(mutex_);
        calls_.add({op, arg});
    }
    std::string line = "admob " + op;
    // These two have no argument, and traceValue would write the empty text as a pair of quotes.
    if (op != "init" && op != "setListener") line += " " + traceValue(arg);
    // The result goes into the line but not into the history: "bannerHeight", "home" and "90" give
    // "admob bannerHeight home -> 90".
    if (!result.empty()) line += " -> " + result;
    trace(line);
}

void RecordingAdMob::init() {
    record("init", "");
}

void RecordingAdMob::setListener(AdMobListener* listener) {
    {
        std::lock_guard lock(mutex_);
        // A plain pointer that is not owned: the listener must outlive its use here or be replaced
        // by null first.
        listener_ = listener;
    }
    record("setListener", "");
}

void RecordingAdMob::cache(const std::string& name) {
    record("cache", name);
}

bool RecordingAdMob::isAvailable(const std::string& name) {
    const bool available = scriptedAvailable(name);
    record("isAvailable", name, available ? "true" : "false");
    return available;
}

void RecordingAdMob::show(const std::string& name) {
    record("show", name);
}

int RecordingAdMob::getBannerHeightInPixels(const std::string& name) {
    // One height serves every placement; the name is only recorded.
    const int height = scriptedBannerHeight();
    record("bannerHeight", name, std::to_string(height));
    return height;
}

AdMobListener* RecordingAdMob::callbackTarget(const std::string& callback,
                                              const std::string& args) {
    // listener() has released the mutex by the time it returns, so the listener may call cache or
    // show from inside its callback. Callbacks are traced even with no listener set, but do not
    // enter calls().
    AdMobListener* target = listener();
    trace("admob callback " + callback + " " + args + (target ? "" : " (no listener)"));
    return target;
}

void RecordingAdMob::fireReceiveAd(const std::string& name) {
    // Only reports the ad; a caller that wants isAvailable to agree must call setAvailable as
    // well.
    if (auto* l = callbackTarget("adViewDidReceiveAd", traceValue(name)))
        l->adViewDidReceiveAd(name);
}

void RecordingAdMob::fireFailToReceiveAd(const std::string& name, const std::string& message) {
    if (auto* l = callbackTarget("adViewDidFailToReceiveAdWithError",
                                 traceValue(name) + " " + traceValue(message))) {
        l->adViewDidFailToReceiveAdWithError(name, message);
    }
}

void RecordingAdMob::firePresent(const std::string& name) {
    if (auto* l = callbackTarget("adViewWillPresentScreen", traceValue(name))) {
        l->adViewWillPresentScreen(name);
    }
}

void RecordingAdMob::fireDismiss(const std::string& name) {
    if (auto* l = callbackTarget("adViewDidDismissScreen", traceValue(name))) {
        l->adViewDidDismissScreen(name);
    }
}

void RecordingAdMob::fireWillDismiss(const std::string& name) {
    if (auto* l = callbackTarget("adViewWillDismissScreen", traceValue(name))) {
        l->adViewWillDismissScreen(name);
    }
}

void RecordingAdMob::fireLeaveApplication(const std::string& name) {
    if (auto* l = callbackTarget("adViewWillLeaveApplication", traceValue(name))) {
        l->adViewWillLeaveApplication(name);
    }
}

void RecordingAdMob::fireReward(const std::string& name, const std::string& currency,
                                double amount) {
    // For "home", "coins" and 2 the trace reads "admob callback reward home coins 2".
    if (auto* l = callbackTarget(
            "reward", traceValue(name) + " " + traceValue(currency) + " " + traceNumber(amount))) {
        l->reward(name, currency, amount);
    }
}

void RecordingAdMob::fireFailedToPresent(const std::string& name, const std::string& message) {
    if (auto* l =
            callbackTarget("onAdFailedToPresent", traceValue(name) + " " + traceValue(message))) {
        l->onAdFailedToPresent(name, message);
    }
}

}  // namespace plat
