#include <gtest/gtest.h>

#include <set>

#include "Monkey.hpp"

namespace {

using app::MonkeyEvent;
using app::MonkeyGenerator;
using app::MonkeyKind;

bool inFrame(vel::Vec2 p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

std::string describe(const MonkeyEvent& e) {
    return std::visit(
        [&](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            std::string s = std::to_string(static_cast<int>(e.kind));
            if constexpr (std::is_same_v<T, app::cmd::Tap>) {
                s += " tap " + std::to_string(c.at.x) + "," + std::to_string(c.at.y);
            } else if constexpr (std::is_same_v<T, app::cmd::Drag>) {
                s += " drag " + std::to_string(c.from.x) + "," + std::to_string(c.to.y) + " " +
                     std::to_string(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Wait>) {
                s += " wait " + std::to_string(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Native>) {
                s += " native " + c.name + " " + std::to_string(c.arg.value_or(-1));
            }
            return s;
        },
        e.command);
}

TEST(MonkeyGenerator, SameSeedSameEventsOtherSeedOthers) {
    const std::vector<vel::Vec2> nodes = {{100, 100}, {500, 300}};
    MonkeyGenerator a(7), b(7), c(8);
    std::string ra, rb, rc;
    for (int i = 0; i < 500; ++i) {
        ra += describe(a.next(nodes)) + "\n";
        rb += describe(b.next(nodes)) + "\n";
        rc += describe(c.next(nodes)) + "\n";
    }
    EXPECT_EQ(ra, rb);
    EXPECT_NE(ra, rc);
}

TEST(MonkeyGenerator, EventsStayInsideTheFrameAndTheirLimits) {
    const std::vector<vel::Vec2> nodes = {{10, 20}, {1000, 700}, {512, 384}};
    MonkeyGenerator g(42);
    std::set<MonkeyKind> seen;
    for (int i = 0; i < 20000; ++i) {
        const MonkeyEvent e = g.next(nodes);
        seen.insert(e.kind);
        switch (e.kind) {
            case MonkeyKind::Tap:
            case MonkeyKind::TapNode: {
                const auto& t = std::get<app::cmd::Tap>(e.command);
                ASSERT_TRUE(inFrame(t.at));
                if (e.kind == MonkeyKind::TapNode) {
                    EXPECT_NE(std::find(nodes.begin(), nodes.end(), t.at), nodes.end());
                }
                break;
            }
            case MonkeyKind::Drag:
            case MonkeyKind::DragNode: {
                const auto& d = std::get<app::cmd::Drag>(e.command);
                ASSERT_TRUE(inFrame(d.from) && inFrame(d.to));
                EXPECT_GE(d.seconds, 0.1 - 1e-9);
                EXPECT_LE(d.seconds, 1.5 + 1e-9);
                if (e.kind == MonkeyKind::DragNode) {
                    EXPECT_NE(std::find(nodes.begin(), nodes.end(), d.from), nodes.end());
                }
                break;
            }
            case MonkeyKind::Wait: {
                const double s = std::get<app::cmd::Wait>(e.command).seconds;
                EXPECT_GT(s, 0.0);
                EXPECT_LE(s, 3.0 + 1e-9);
                break;
            }
            case MonkeyKind::BannerShown: {
                const auto& n = std::get<app::cmd::Native>(e.command);
                EXPECT_EQ(n.name, "bannerAdScaleGet");
                ASSERT_TRUE(n.arg);
                // A sane banner: it never covers the frame.
                EXPECT_GT(*n.arg, 0.0f);
                EXPECT_LT(*n.arg, 200.0f);
                break;
            }
            case MonkeyKind::BannerFailed:
                EXPECT_EQ(std::get<app::cmd::Native>(e.command).name, "bannerAdScaleFaild");
                break;
            case MonkeyKind::InterstitialClosed:
                EXPECT_EQ(std::get<app::cmd::Native>(e.command).name, "fulladCloseAnroid");
                break;
            case MonkeyKind::Back:
                EXPECT_TRUE(std::holds_alternative<app::cmd::Back>(e.command));
                break;
        }
    }
    EXPECT_EQ(seen.size(), app::kMonkeyKinds);
}

TEST(MonkeyGenerator, WithoutNodesTapsAndDragsGoAnywhere) {
    MonkeyGenerator g(3);
    for (int i = 0; i < 2000; ++i) {
        const MonkeyEvent e = g.next({});
        EXPECT_NE(e.kind, MonkeyKind::TapNode);
        EXPECT_NE(e.kind, MonkeyKind::DragNode);
    }
}

TEST(TraceDigest, DependsOnEveryLineAndTheirOrder) {
    app::TraceDigest a, b, c;
    a.add("host allLoadAd ()V");
    a.add("scene replace MainScreen");
    b.add("host allLoadAd ()V");
    b.add("scene replace MainScreen");
    c.add("scene replace MainScreen");
    c.add("host allLoadAd ()V");
    EXPECT_EQ(a.value(), b.value());
    EXPECT_NE(a.value(), c.value());
    EXPECT_EQ(a.lines(), 2u);
    app::TraceDigest joined;
    joined.add("host allLoadAd ()Vscene replace MainScreen");
    EXPECT_NE(joined.value(), a.value());
}

TEST(MonkeyReport, SummaryNamesEveryFigure) {
    app::MonkeyReport r;
    r.seed = 9;
    r.events = 3;
    r.byKind[0] = 2;
    r.byKind[5] = 1;
    r.frames = 120;
    r.scenesVisited = {"SplashScreen", "MainScreen"};
    r.levelsCompleted = {4};
    r.traceLines = 10;
    r.traceDigest = 0xabcdef;
    r.start = "after play.txt:12 (the mop), in Phase_1 at frame 300";
    r.eventsInStartScene = 2;
    const std::string s = r.summary();
    EXPECT_NE(s.find("started after play.txt:12 (the mop), in Phase_1 at frame 300; 2 events "
                     "before it left that scene"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("seed 9, 3 events sent"), std::string::npos) << s;
    EXPECT_NE(s.find("taps anywhere 2"), std::string::npos) << s;
    EXPECT_NE(s.find("waits 1"), std::string::npos) << s;
    EXPECT_NE(s.find("frames 120 (2.0 s of game time)"), std::string::npos) << s;
    EXPECT_NE(s.find("scenes visited (2): SplashScreen MainScreen"), std::string::npos) << s;
    EXPECT_NE(s.find("levels completed (1): 4"), std::string::npos) << s;
    EXPECT_NE(s.find("digest 0000000000abcdef"), std::string::npos) << s;
    EXPECT_EQ(s.find("internal check failed"), std::string::npos);
    r.failure = "event 3: no scene is running";
    EXPECT_NE(r.summary().find("internal check failed: event 3"), std::string::npos);
}

}  // namespace
