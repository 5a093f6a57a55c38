// The monkey's generator: the blind events it always sent, the aimed ones that go at what the
// scene shows, the share between them, and a monkey that stays in its level; its summary.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Monkey.hpp"

namespace {

using app::MonkeyEvent;
using app::MonkeyGenerator;
using app::MonkeyKind;
using app::MonkeyView;

// The blind monkey: no event aimed.
constexpr app::MonkeySettings kBlind{.aim = 0.0};

// Only the pictures are filled in; things, marks and exits stay empty, so a view from here alone
// gives the aimed share nothing to go at. Callers that want more add it afterwards.
MonkeyView showing(const std::vector<vel::Vec2>& pictures) {
    return {.pictures = pictures};
}

// A room as the aimed monkey sees it: a tool pulsing while it waits, two dirt spots (one not
// takeable yet), a button in a corner, a marker, and the gear's box as an exit.
MonkeyView room() {
    // The first four pictures are the centres of the things below and the fifth is the middle of
    // the exit, so the blind share's node taps have the same spots to pick from.
    MonkeyView v = showing({{300, 300}, {600, 400}, {800, 200}, {960, 700}, {62, 700}});
    v.things = {
        {.centre = {300, 300}, .size = {80, 140}, .takeable = true, .busy = true},
        {.centre = {600, 400}, .size = {90, 90}, .takeable = true},
        {.centre = {800, 200}, .size = {90, 90}},
        {.centre = {960, 700}, .size = {60, 60}, .takeable = true},
    };
    v.marks = {{450, 600}};
    // The box runs from 22 to 102 across and from 660 to 740 up, with the picture at (62, 700) in
    // its middle.
    v.exits = {vel::Rect{22, 660, 80, 80}};
    return v;
}

bool aimed(MonkeyKind k) {
    return k == MonkeyKind::AimedTap || k == MonkeyKind::AimedDrag || k == MonkeyKind::AimedRub;
}

// The thing whose box (grown by the aim's jitter) holds `p`, or the marker near it; -1: none.
int aimedAt(const MonkeyView& v, vel::Vec2 p) {
    // The first thing that fits wins, and its index is what the tests count by. The jitter reaches
    // a quarter of the full size to either side of the centre, the middle half of the box: for the
    // 80 by 140 tool that is 20 across and 35 up or down. The 1e-3 takes up float rounding at the
    // edge.
    for (std::size_t k = 0; k < v.things.size(); ++k) {
        const app::SeenThing& t = v.things[k];
        if (std::fabs(p.x - t.centre.x) <= 0.25f * t.size.width + 1e-3f &&
            std::fabs(p.y - t.centre.y) <= 0.25f * t.size.height + 1e-3f) {
            return static_cast<int>(k);
        }
    }
    // Markers come after the things and share one index, the number of things: in room(), with
    // things 0 to 3, a hit on the marker gives 4.
    for (const vel::Vec2& m : v.marks) {
        // A jitter of 6 on both axes lands at most 6 times the root of 2, about 8.49, from the
        // marker. The factor 1.42 gives 8.52, just enough to take in that corner.
        if (m.distance(p) <= 6.0f * 1.42f) return static_cast<int>(v.things.size());
    }
    return -1;
}

bool inFrame(vel::Vec2 p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

// Turns an event into one line of text, so that two runs can be compared as strings. The command
// gives the middle part; the kind and the gesture are written for every event, blind or aimed.
std::string describe(const MonkeyEvent& e) {
    return std::visit(
        [&](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // The kind goes first because different kinds carry the same command: Tap and TapNode
            // both hold a cmd::Tap and could otherwise read alike.
            std::string s = std::to_string(static_cast<int>(e.kind));
            if constexpr (std::is_same_v<T, app::cmd::Tap>) {
                s += " tap " + std::to_string(c.at.x) + "," + std::to_string(c.at.y);
            } else if constexpr (std::is_same_v<T, app::cmd::Drag>) {
                s += " drag " + std::to_string(c.from.x) + "," + std::to_string(c.to.y) + " " +
                     std::to_string(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Wait>) {
                s += " wait " + std::to_string(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Native>) {
                // A call without an argument is written as -1, so it still has a figure in its
                // place.
                s += " native " + c.name + " " + std::to_string(c.arg.value_or(-1));
            }
            const app::Gesture& g = e.gesture;
            s += " from " + std::to_string(g.from.x) + "," + std::to_string(g.from.y);
            for (const vel::Rect& t : g.targets) s += " to " + std::to_string(t.midX());
            s += " legs " + std::to_string(g.legFrames) + " rub " + std::to_string(g.rubFrames) +
                 " pick " + std::to_string(g.markPick);
            return s;
        },
        e.command);
}

TEST(MonkeyGenerator, SameSeedSameEventsOtherSeedOthers) {
    const MonkeyView view = room();
    for (const app::MonkeySettings settings :
         {kBlind, app::MonkeySettings{}, app::MonkeySettings{.stay = true}}) {
        // The generators a and b share a seed and c has another. Each keeps its own random state,
        // and all three are asked in step over the same unchanging view, so a difference can come
        // only from the seed or from state shared between generators.
        MonkeyGenerator a(7, settings), b(7, settings), c(8, settings);
        std::string ra, rb, rc;
        for (int i = 0; i < 500; ++i) {
            ra += describe(a.next(view)) + "\n";
            rb += describe(b.next(view)) + "\n";
            rc += describe(c.next(view)) + "\n";
        }
        // The texts of all 500 events are compared at once: one differing event anywhere breaks
        // the match of a and b, while c needs to differ only somewhere.
        EXPECT_EQ(ra, rb) << "aim " << settings.aim << " stay " << settings.stay;
        EXPECT_NE(ra, rc) << "aim " << settings.aim << " stay " << settings.stay;
    }
}

// An event as the monkey before aim wrote it down: its kind's name and figures, times in frames.
std::string blindText(const MonkeyEvent& e) {
    // Points are cut to whole numbers, so the table below pins them to the unit and not to the
    // last float digit.
    const auto point = [](vel::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    };
    // Rounded and not cut: 47 frames are held as 47/60 s, and multiplying back by 60 may land a
    // hair under 47, which a plain cast would turn into 46.
    const auto frames = [](double seconds) {
        return std::to_string(static_cast<int>(std::lround(seconds * 60.0)));
    };
    return std::visit(
        [&](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, app::cmd::Tap>) {
                return "tap " + point(c.at);
            } else if constexpr (std::is_same_v<T, app::cmd::Drag>) {
                return "drag " + point(c.from) + " " + point(c.to) + " " + frames(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Wait>) {
                return "wait " + frames(c.seconds);
            } else if constexpr (std::is_same_v<T, app::cmd::Back>) {
                return "back";
            } else if constexpr (std::is_same_v<T, app::cmd::Native>) {
                return c.name + (c.arg ? " " + std::to_string(static_cast<int>(*c.arg)) : "");
            } else {
                // No row of the table reads "other", so a command outside the ones above fails the
                // comparison.
                return "other";
            }
        },
        e.command);
}

TEST(MonkeyGenerator, WithoutAimItIsTheMonkeyBeforeAim) {
    // The first events of seed 7 over two nodes, as the monkey sent them before it had aim.
    struct Sent {
        MonkeyKind kind;
        const char* what;
    };
    // The rows are one unbroken sequence from one random stream. An extra draw, or two draws
    // swapped, in the blind path shifts what follows it, so a change there shows up here even when
    // the shares between the kinds stay the same. The node rows start from (100, 100) or (500,
    // 300), the two pictures given.
    const Sent before[] = {
        {.kind = MonkeyKind::Tap, .what = "tap 269 417"},
        {.kind = MonkeyKind::Drag, .what = "drag 255 472 865 33 76"},
        {.kind = MonkeyKind::Wait, .what = "wait 47"},
        {.kind = MonkeyKind::Tap, .what = "tap 433 122"},
        {.kind = MonkeyKind::Wait, .what = "wait 102"},
        {.kind = MonkeyKind::Wait, .what = "wait 19"},
        {.kind = MonkeyKind::Back, .what = "back"},
        {.kind = MonkeyKind::DragNode, .what = "drag 100 100 667 472 11"},
        {.kind = MonkeyKind::TapNode, .what = "tap 100 100"},
        {.kind = MonkeyKind::DragNode, .what = "drag 500 300 268 549 50"},
        {.kind = MonkeyKind::TapNode, .what = "tap 500 300"},
        {.kind = MonkeyKind::DragNode, .what = "drag 500 300 780 605 89"},
        {.kind = MonkeyKind::TapNode, .what = "tap 100 100"},
        {.kind = MonkeyKind::Wait, .what = "wait 164"},
        {.kind = MonkeyKind::DragNode, .what = "drag 500 300 565 505 86"},
        {.kind = MonkeyKind::BannerShown, .what = "bannerAdScaleGet 84"},
        {.kind = MonkeyKind::DragNode, .what = "drag 500 300 901 207 58"},
        {.kind = MonkeyKind::DragNode, .what = "drag 500 300 488 506 31"},
        {.kind = MonkeyKind::Tap, .what = "tap 452 258"},
        {.kind = MonkeyKind::Tap, .what = "tap 215 18"},
    };
    // What there is to aim at changes nothing without aim: the same draws, the same events.
    MonkeyView aimable = room();
    // The room's five pictures are replaced by the table's two, since node taps and drags pick
    // among the pictures. The things, the marker and the exit stay and are what should make no
    // difference.
    aimable.pictures = {{100, 100}, {500, 300}};
    for (const MonkeyView& view : {showing({{100, 100}, {500, 300}}), aimable}) {
        // A new generator for each view, so that both start from the first draw of seed 7.
        MonkeyGenerator g(7, kBlind);
        for (std::size_t k = 0; k < std::size(before); ++k) {
            const MonkeyEvent e = g.next(view);
            EXPECT_EQ(e.kind, before[k].kind) << "event " << k;
            EXPECT_EQ(blindText(e), before[k].what) << "event " << k;
        }
    }
}

TEST(MonkeyGenerator, TheAimedShareIsTheSettings) {
    const MonkeyView view = room();
    for (const double aim : {0.0, 0.3, 0.8, 1.0}) {
        MonkeyGenerator g(5, {.aim = aim});
        int count = 0;
        const int events = 5000;
        for (int i = 0; i < events; ++i) count += aimed(g.next(view).kind) ? 1 : 0;
        // For 5000 independent events at a share of 0.3 the spread is about 0.0065, so 0.03 leaves
        // more than four times that. The seed is fixed, so the result changes only when the
        // generator's draws do.
        EXPECT_NEAR(static_cast<double>(count) / events, aim, 0.03) << "aim " << aim;
    }
}

TEST(MonkeyGenerator, AimedEventsGoAtWhatTheSceneShows) {
    const MonkeyView view = room();
    MonkeyGenerator g(11, {.aim = 1.0});
    std::set<MonkeyKind> seen;
    std::map<int, int> starts;  // by thing (the marker counts as one past the things)
    for (int i = 0; i < 5000; ++i) {
        const MonkeyEvent e = g.next(view);
        ASSERT_TRUE(aimed(e.kind));
        seen.insert(e.kind);
        const app::Gesture& gesture = e.gesture;
        // Where the finger comes down is held in two places: an aimed tap has it in its command,
        // while aimed drags and rubs have it in their gesture.
        const vel::Vec2 down =
            e.kind == MonkeyKind::AimedTap ? std::get<app::cmd::Tap>(e.command).at : gesture.from;
        const int at = aimedAt(view, down);
        // A result of -1 means the finger came down on neither a thing nor the marker. It has to
        // stop the test here, before it is counted as a start.
        ASSERT_GE(at, 0) << down.x << "," << down.y;
        // Nothing comes down in a corner, where the buttons sit.
        EXPECT_NE(at, 3);
        ++starts[at];
        if (e.kind == MonkeyKind::AimedTap) continue;
        ASSERT_GE(gesture.targets.size(), 1u);
        ASSERT_LE(gesture.targets.size(), 3u);
        for (const vel::Rect& t : gesture.targets) {
            EXPECT_TRUE(inFrame(t.center()));
            EXPECT_GT(t.center().distance(down), 20.0f);  // never where it came down
        }
        EXPECT_GE(gesture.legFrames, 8);
        EXPECT_LE(gesture.legFrames, 50);
        EXPECT_GE(gesture.markPick, 0.0);
        EXPECT_LT(gesture.markPick, 1.0);
        // The rub time tells the two gestures apart: a drag has none, and a rub has 60 to 600
        // frames, which is 1 to 10 seconds at 60 frames a second.
        if (e.kind == MonkeyKind::AimedDrag) {
            EXPECT_EQ(gesture.rubFrames, 0);
        } else {
            EXPECT_GE(gesture.rubFrames, 60);
            EXPECT_LE(gesture.rubFrames, 600);
        }
    }
    // Every event above was checked to be aimed, so three kinds seen means that taps, drags and
    // rubs all came up.
    EXPECT_EQ(seen.size(), 3u);
    // The pulsing tool is taken more often than anything else, and the marker is used.
    EXPECT_GT(starts[0], starts[1] + starts[2]);
    // Index 4 is the marker, one past the room's four things.
    EXPECT_GT(starts[4], 0);
}

TEST(MonkeyGenerator, AimedTapsPreferWhatTheGameMarksLive) {
    // Two things side by side, no marker: how often the aimed taps go to the first.
    struct Case {
        // The shares are bounds and not exact figures, which leaves room to tune the weights. From
        // 0.6 to 0.9 on the first thing means it gets between 1.5 and 9 times the taps of the
        // second; 0.8 means at least 4 times.
        const char* what;
        app::SeenThing first;
        app::SeenThing second;
        double leastShare;  // of the taps on the first
        double mostShare;
    };
    // Neither takeable nor busy: the plainest thing to aim at, against which a mark on the first
    // thing is measured.
    const app::SeenThing still{.centre = {600, 400}, .size = {90, 90}};
    const Case cases[] = {
        {.what = "a takeable thing over one not takeable yet",
         .first = {.centre = {300, 300}, .size = {90, 90}, .takeable = true},
         .second = still,
         .leastShare = 0.6,
         .mostShare = 0.9},
        {.what = "a tool pulsing while it waits over a still takeable thing",
         .first = {.centre = {300, 300}, .size = {90, 90}, .takeable = true, .busy = true},
         .second = {.centre = {600, 400}, .size = {90, 90}, .takeable = true},
         .leastShare = 0.8,
         .mostShare = 1.0},
        {.what = "a thing that moves over a still one",
         .first = {.centre = {300, 300}, .size = {90, 90}, .busy = true},
         .second = still,
         .leastShare = 0.55,
         .mostShare = 0.8},
        {.what = "a button in a corner, however live, never",
         .first = {.centre = {960, 700}, .size = {60, 60}, .takeable = true, .busy = true},
         .second = still,
         .leastShare = 0.0,
         .mostShare = 0.0},
    };
    for (const Case& c : cases) {
        MonkeyView view = showing({c.first.centre, c.second.centre});
        view.things = {c.first, c.second};
        MonkeyGenerator g(21, {.aim = 1.0});
        int taps = 0, onFirst = 0;
        for (int i = 0; i < 4000; ++i) {
            const MonkeyEvent e = g.next(view);
            // Drags and rubs are left out, so the share speaks only of where taps land.
            if (e.kind != MonkeyKind::AimedTap) continue;
            const int at = aimedAt(view, std::get<app::cmd::Tap>(e.command).at);
            ASSERT_GE(at, 0) << c.what;  // always on one of the two
            ++taps;
            onFirst += at == 0 ? 1 : 0;
        }
        // Keeps the share from resting on a handful of taps, and the division below from a zero.
        ASSERT_GT(taps, 100) << c.what;
        const double share = static_cast<double>(onFirst) / taps;
        // With both bounds at 0, as for the corner button, the two checks together allow not a
        // single tap on the first thing.
        EXPECT_GE(share, c.leastShare) << c.what;
        EXPECT_LE(share, c.mostShare) << c.what;
    }
}

TEST(MonkeyGenerator, DragsTakeWhatTheyPickToWhatCanBeTakenMoreOften) {
    // From a pulsing tool to one of two spots, one of them live (takeable) and one not yet.
    MonkeyView view = showing({{300, 300}, {600, 400}, {800, 200}});
    view.things = {
        {.centre = {300, 300}, .size = {80, 140}, .takeable = true, .busy = true},
        {.centre = {600, 400}, .size = {90, 90}, .takeable = true},
        {.centre = {800, 200}, .size = {90, 90}},
    };
    MonkeyGenerator g(31, {.aim = 1.0});
    std::map<int, int> targets;  // by thing
    for (int i = 0; i < 4000; ++i) {
        const MonkeyEvent e = g.next(view);
        if (e.kind == MonkeyKind::AimedTap) continue;
        // A gesture may have several targets, and each one counts, so the totals can be higher
        // than the number of drags and rubs.
        for (const vel::Rect& t : e.gesture.targets) {
            const int at = aimedAt(view, t.center());
            // The view has no markers, so a result of 0 or more is an index into the things and
            // can be used as one below.
            ASSERT_GE(at, 0);
            // Each target is the whole box of a thing, one the finger did not come down on.
            EXPECT_NEAR(t.size.width, view.things[at].size.width, 1e-3f);
            EXPECT_GT(view.things[at].centre.distance(e.gesture.from), 20.0f);
            ++targets[at];
        }
    }
    // The product is taken before the division: with 101 on the spot not yet live, the other needs
    // more than 151. Writing 3 / 2 first would give 1 in whole numbers and drop the extra half.
    EXPECT_GT(targets[1], targets[2] * 3 / 2);
    EXPECT_GT(targets[2], 0);
}

TEST(MonkeyGenerator, WithNothingToAimAtTheMonkeyGoesBlind) {
    MonkeyGenerator g(4, {.aim = 1.0});
    // One picture but no thing and no marker: even at a share of 1.0 the generator has to fall
    // back on blind events.
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(aimed(g.next(showing({{5, 5}})).kind));
}

TEST(MonkeyGenerator, AStayingMonkeyNeverLeaves) {
    MonkeyView view = room();
    // Most pictures stand on the exit, which blind taps and drags on nodes would use.
    for (int k = 0; k < 20; ++k) view.pictures.push_back({60.0f + k, 700.0f});
    for (const double aim : {0.0, 0.8, 1.0}) {
        MonkeyGenerator g(8, {.aim = aim, .stay = true});
        std::set<MonkeyKind> seen;
        for (int i = 0; i < 20000; ++i) {
            const MonkeyEvent e = g.next(view);
            seen.insert(e.kind);
            ASSERT_NE(e.kind, MonkeyKind::Back);
            // Waits and native calls put no finger down. They keep this point in the middle of the
            // frame, which lies outside the exit's box and so passes the check.
            vel::Vec2 down{512, 384};
            if (const auto* t = std::get_if<app::cmd::Tap>(&e.command)) down = t->at;
            if (const auto* d = std::get_if<app::cmd::Drag>(&e.command)) down = d->from;
            // For aimed drags and rubs the gesture has the last word, whatever the command holds.
            if (aimed(e.kind) && e.kind != MonkeyKind::AimedTap) down = e.gesture.from;
            ASSERT_FALSE(app::leadsOut(view, down)) << down.x << "," << down.y;
        }
        // The blind share still taps and drags on nodes (those off the exit).
        if (aim < 1.0) {
            // Of the 25 pictures 21 lie on the exit, so node events have the four things' centres
            // left. At 0.8 about a fifth of the 20000 events are blind, plenty for both kinds to
            // show up.
            EXPECT_TRUE(seen.count(MonkeyKind::TapNode) && seen.count(MonkeyKind::DragNode));
        }
    }
}

TEST(MonkeyGenerator, EventsStayInsideTheFrameAndTheirLimits) {
    const std::vector<vel::Vec2> nodes = {{10, 20}, {1000, 700}, {512, 384}};
    MonkeyGenerator g(42, kBlind);
    std::set<MonkeyKind> seen;
    for (int i = 0; i < 20000; ++i) {
        const MonkeyEvent e = g.next(showing(nodes));
        seen.insert(e.kind);
        switch (e.kind) {
            case MonkeyKind::Tap:
            case MonkeyKind::TapNode: {
                const auto& t = std::get<app::cmd::Tap>(e.command);
                ASSERT_TRUE(inFrame(t.at));
                if (e.kind == MonkeyKind::TapNode) {
                    // An exact comparison: a blind node tap lands on the picture's own point,
                    // without the jitter that aimed events have.
                    EXPECT_NE(std::find(nodes.begin(), nodes.end(), t.at), nodes.end());
                }
                break;
            }
            case MonkeyKind::Drag:
            case MonkeyKind::DragNode: {
                const auto& d = std::get<app::cmd::Drag>(e.command);
                ASSERT_TRUE(inFrame(d.from) && inFrame(d.to));
                // The limits are 6 and 90 frames at 60 a second; the 1e-9 forgives rounding in the
                // seconds.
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
                // Has to stop the test when the argument is missing, as the next checks read
                // through it.
                ASSERT_TRUE(n.arg);
                // A sane banner: it never covers the frame.
                EXPECT_GT(*n.arg, 0.0f);
                EXPECT_LT(*n.arg, 200.0f);
                break;
            }
            case MonkeyKind::BannerFailed:
                // The names here and in the next case are compared letter for letter, so their
                // spelling has to match what the generator sends.
                EXPECT_EQ(std::get<app::cmd::Native>(e.command).name, "bannerAdScaleFaild");
                break;
            case MonkeyKind::InterstitialClosed:
                EXPECT_EQ(std::get<app::cmd::Native>(e.command).name, "fulladCloseAnroid");
                break;
            case MonkeyKind::Back:
                EXPECT_TRUE(std::holds_alternative<app::cmd::Back>(e.command));
                break;
            case MonkeyKind::AimedTap:
            case MonkeyKind::AimedDrag:
            case MonkeyKind::AimedRub:
                ADD_FAILURE() << "an aimed event from the blind monkey";
                break;
        }
    }
    // The aimed kinds fail above, so this count is reached only when each of the other kinds came
    // up at least once.
    EXPECT_EQ(seen.size(), app::kMonkeyKinds - 3);
}

TEST(MonkeyGenerator, WithoutNodesTapsAndDragsGoAnywhere) {
    MonkeyGenerator g(3, kBlind);
    for (int i = 0; i < 2000; ++i) {
        // An empty view has no picture to tap or drag, so the node kinds must not be drawn at all.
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
    // The same characters as a's two lines, run together into one. The digest must differ, so
    // where a line ends counts as well as what it says.
    joined.add("host allLoadAd ()Vscene replace MainScreen");
    EXPECT_NE(joined.value(), a.value());
}

TEST(MonkeyReport, SummaryNamesEveryFigure) {
    app::MonkeyReport r;
    r.seed = 9;
    r.events = 3;
    // The index is the kind's place in the count: 0 is printed as "taps anywhere" and 5 as "waits"
    // below, so reordering the kinds without their labels fails here.
    r.byKind[0] = 2;
    r.byKind[5] = 1;
    r.frames = 120;
    r.scenesVisited = {"SplashScreen", "MainScreen"};
    r.levelsCompleted = {4};
    r.traceLines = 10;
    // Six hex digits, to show that the summary pads the digest with zeros to sixteen.
    r.traceDigest = 0xabcdef;
    r.start = "after play.txt:12 (the mop), in Phase_1 at frame 300";
    r.eventsInStartScene = 2;
    r.levelsPlayed = {
        {.level = 1, .name = "Phase_1", .stages = {0, 12, 1}},
        {.level = 4, .name = "phase_4_plates_cleaning", .stages = {0}, .completed = true}};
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
    EXPECT_NE(s.find("  level 1 (Phase_1): stages 0 12 1, not completed\n"), std::string::npos)
        << s;
    EXPECT_NE(s.find("  level 4 (phase_4_plates_cleaning): stages 0, completed\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("digest 0000000000abcdef"), std::string::npos) << s;
    EXPECT_EQ(s.find("internal check failed"), std::string::npos);
    // The failure line depends on this text: the summary leaves it out while the text is empty, as
    // checked just above, and shows it once it is set.
    r.failure = "event 3: no scene is running";
    EXPECT_NE(r.summary().find("internal check failed: event 3"), std::string::npos);
}

}  // namespace
