/*
 * Keeps the process-wide ad and analytics plug-ins, which start as recording forms on first use,
 * so the accessors work before setPlugins is called.
 */
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"

namespace plat {

namespace {

Plugins& current() {
    static Plugins plugins = makeRecordingPlugins();
    return plugins;
}

}  // namespace

AdMob& admob() {
    return *current().admob;
}
UnityAds& unityAds() {
    return *current().unityAds;
}
GeneralAds& generalAds() {
    return *current().generalAds;
}
Analytics& analytics() {
    return *current().analytics;
}

void setPlugins(Plugins plugins) {
    Plugins& c = current();
    // A null member leaves the present plug-in in place, so a caller can replace just one.
    if (plugins.admob) c.admob = std::move(plugins.admob);
    if (plugins.unityAds) c.unityAds = std::move(plugins.unityAds);
    if (plugins.generalAds) c.generalAds = std::move(plugins.generalAds);
    if (plugins.analytics) c.analytics = std::move(plugins.analytics);
}

}  // namespace plat
