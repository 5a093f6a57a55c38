// The stand-ins' call records: the test forms keep every call, the desktop forms only the latest
// few, however long the session runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.hpp"
#include "platform/CallHistory.hpp"
#include "platform/DesktopAds.hpp"
#include "platform/ScriptedHost.hpp"

namespace {

using plat::CallHistory;
using plat::kDesktopHistory;

// Both ends are included, so upTo(998, 1000) is {998, 999, 1000}. A first above last gives an
// empty vector.
std::vector<int> upTo(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

TEST(CallHistory, KeepsEveryCallUntilALimitThenTheLatestInOrder) {
    CallHistory<int> h;
    for (int i = 1; i <= 1000; ++i) h.add(i);
    EXPECT_EQ(h.all(), upTo(1, 1000));
    h.setLimit(3);  // a lower limit drops the oldest at once
    // 1000 entries cut to 3 leaves 998, 999 and 1000. At the limit, each further add pushes out
    // one from the front: after 1001 goes in, 998 is gone.
    EXPECT_EQ(h.all(), upTo(998, 1000));
    h.add(1001);
    EXPECT_EQ(h.all(), upTo(999, 1001));
    // Zero means "keep nothing", not "no limit": the three held entries and the 1002 added next
    // must both be absent.
    h.setLimit(0);
    h.add(1002);
    EXPECT_TRUE(h.all().empty());
    // The limit is raised from 0 first, so that clear() has an entry to remove.
    h.setLimit(2);
    h.add(1);
    h.clear();
    EXPECT_EQ(h.size(), 0u);
}

class StandInHistory : public PlatformTest {};

constexpr int kCalls = 20000;

// Calls every recording stand-in `kCalls` times (the host through a declared method).
void callEveryStandIn(plat::ScriptedHost& host) {
    // The index goes into the names and the host argument, so a kept record tells which call it
    // came from. The two init() calls carry no index, so for them only the count can be checked.
    for (int i = 0; i < kCalls; ++i) {
        plat::analytics().logEvent("Level" + std::to_string(i), {{"item_id", "Lid"}});
        plat::admob().cache("gameover" + std::to_string(i));
        plat::unityAds().init();
        plat::generalAds().init();
        host.callStaticVoidInt(plat::kHostActivityClassPath, "QuitGame", "(I)V", i);
    }
}

TEST_F(StandInHistory, TheDesktopFormsKeepOnlyTheLatestCalls) {
    // Each call writes a trace line, so five calls in 20000 rounds would pile up 100000 of them.
    // The fixture's reset turns recording on again.
    plat::Trace::instance().setRecording(false);
    plat::setPlugins(plat::makeDesktopPlugins());
    auto host = plat::makeDesktopHost({});
    callEveryStandIn(*host);

    // The cast to a reference throws std::bad_cast if the installed plugin is not a recording
    // form, so a wrong plugin fails here.
    const auto events = dynamic_cast<plat::RecordingAnalytics&>(plat::analytics()).calls();
    ASSERT_EQ(events.size(), kDesktopHistory);
    EXPECT_EQ(events.back().name, "Level" + std::to_string(kCalls - 1));
    // Calls are numbered from 0 to 19999, so the oldest one kept is 20000 minus the limit. With a
    // limit of 100, for example, it would be Level19900.
    EXPECT_EQ(events.front().name, "Level" + std::to_string(kCalls - kDesktopHistory));
    const auto ads = dynamic_cast<plat::RecordingAdMob&>(plat::admob()).calls();
    ASSERT_EQ(ads.size(), kDesktopHistory);
    EXPECT_EQ(ads.back(), (plat::PluginCall{"cache", "gameover" + std::to_string(kCalls - 1)}));
    EXPECT_EQ(dynamic_cast<plat::RecordingUnityAds&>(plat::unityAds()).calls().size(),
              kDesktopHistory);
    EXPECT_EQ(dynamic_cast<plat::RecordingGeneralAds&>(plat::generalAds()).calls().size(),
              kDesktopHistory);
    const auto hostCalls = host->calls();
    ASSERT_EQ(hostCalls.size(), kDesktopHistory);
    EXPECT_EQ(hostCalls.back().argument, std::to_string(kCalls - 1));
}

TEST_F(StandInHistory, TheTestFormsKeepEveryCall) {
    plat::Trace::instance().setRecording(false);
    plat::ScriptedHost host;
    host.setAnswer("QuitGame", plat::HostAnswer::True);
    callEveryStandIn(host);
    EXPECT_EQ(dynamic_cast<plat::RecordingAnalytics&>(plat::analytics()).calls().size(),
              std::size_t{kCalls});
    EXPECT_EQ(dynamic_cast<plat::RecordingAdMob&>(plat::admob()).calls().size(),
              std::size_t{kCalls});
    EXPECT_EQ(host.calls().size(), std::size_t{kCalls});
    // The very first call is still at the front, so nothing was dropped there.
    EXPECT_EQ(host.calls().front().argument, "0");
}

}  // namespace
