// Tray tools and dustbins come in under their level's ease: the elastic in-out of most levels,
// a back-in-out (the toy room's box and popup bin), a 0.5 s back-out after which a tool is
// takeable (the car's tools, the dog bath's shower and hand), a plain move with a sound (the
// office's popup bins) or without (the playground's tools); a row may come in its own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;
using Ease = view::Entry::Ease;

constexpr double kFrame = 1.0 / 60;

float curve(const view::Entry& e, float t) {
    switch (e.ease) {
        case Ease::ElasticInOut:
            return vel::ease::elasticInOut(t, e.period);
        case Ease::BackInOut:
            return vel::ease::backInOut(t);
        case Ease::BackOut:
            return vel::ease::backOut(t);
        case Ease::None:
            break;
    }
    return t;
}

// Steps the clock a frame at a time through the entry of `node` from `from` to `to` (of which
// `framesRun` frames have run): on every frame it stands where the ease puts it (a frame's time
// either way: the move may start on the frame after its call), and it is at `to` once the
// entry's time has run.
void expectEntry(const vel::Node* node, vel::Vec2 from, vel::Vec2 to, const view::Entry& e,
                 const char* name, int framesRun = 0) {
    const int n = static_cast<int>(e.seconds * 60.0f + 0.5f);
    for (int k = framesRun + 1; k < n; ++k) {
        frames(1);
        const float x = node->getPositionX();
        float best = 1e9f;
        for (const int f : {k - 1, k}) {
            const float t = static_cast<float>(f * kFrame) / e.seconds;
            const float want = from.x + (to.x - from.x) * curve(e, t);
            best = std::min(best, std::abs(x - want));
        }
        ASSERT_LT(best, 0.05f) << name << ", frame " << k;
    }
    frames(2);
    EXPECT_LT(node->getPosition().distance(to), 0.01f) << name;
}

struct EntryCase {
    const char* name;
    view::Entry entry;
    bool readyOnArrival;
};

const EntryCase kToolEntries[] = {
    {"living room", {}, false},
    {"car", {.ease = Ease::BackOut, .seconds = 0.5f}, true},
    {"dog bath", {.ease = Ease::BackOut, .seconds = 0.5f}, true},
    {"playground", {.ease = Ease::None, .seconds = 0.5f}, false},
};

TEST_F(FrameTest, ATrayToolComesInUnderItsLevelsEase) {
    for (const EntryCase& c : kToolEntries) {
        FrameParams p = livingRoomParams();
        p.tray.entry = c.entry;
        p.tools[0].readyOnArrival = c.readyOnArrival;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        vel::Sprite* tool = level->tray.tool(1);
        EXPECT_EQ(tool->getOpacity(), c.readyOnArrival ? common::kUsed : common::kTakeable)
            << c.name;
        const vel::Vec2 from = tool->getPosition();
        level->frame.stages.jumpTo(1);
        level->frame.stages.ToolCome();
        expectEntry(tool, from, common::designPoint(p.tools[0].rest), c.entry, c.name);
        EXPECT_EQ(tool->getOpacity(), common::kTakeable) << c.name;
        EXPECT_TRUE(level->tray.ready(1)) << c.name;
    }
}

TEST_F(FrameTest, AToolReadyOnArrivalIsNotTakenWhileItSlidesInAndAnotherIs) {
    // The car's blower against the garden's tools, which are taken where the finger meets them.
    for (const bool onArrival : {true, false}) {
        FrameParams p = livingRoomParams();
        p.tray.entry = {.ease = Ease::BackOut, .seconds = 0.5f};
        p.tools[0].readyOnArrival = onArrival;
        level = open(p);
        ASSERT_NE(level, nullptr);
        vel::Sprite* tool = level->tray.tool(1);
        level->frame.stages.jumpTo(1);
        level->frame.stages.ToolCome();
        seconds(0.3);
        const vel::Vec2 there = tool->getPosition();
        down(world(there));
        frames(1);
        EXPECT_EQ(level->tray.held(), !onArrival);
        up(world(there));
        frames(1);
        seconds(0.5);
        const vel::Vec2 rest = common::designPoint(p.tools[0].rest);
        EXPECT_EQ(tool->getPosition(), rest) << "at its rest place either way";
        down(world(rest));
        frames(1);
        EXPECT_TRUE(level->tray.held()) << "takeable once there";
        up(world(rest));
        frames(1);
    }
}

TEST_F(FrameTest, ARowWithAnEntryOfItsOwnComesInItsWay) {
    // The dog bath: the soap slides in with the plate, the shower under a back-out.
    FrameParams p = livingRoomParams();
    p.tools[1].entry = view::Entry{.ease = Ease::BackOut, .seconds = 0.5f};
    p.tools[1].readyOnArrival = true;
    level = open(p);
    ASSERT_NE(level, nullptr);
    vel::Sprite* shower = level->tray.tool(2);
    const vel::Vec2 from = shower->getPosition();
    level->tray.enter(2);
    expectEntry(shower, from, common::designPoint(p.tools[1].rest), *p.tools[1].entry, "shower");
    EXPECT_TRUE(level->tray.ready(2));
}

struct BinCase {
    const char* name;
    view::Entry entry;
};

TEST_F(FrameTest, ADustbinComesInUnderItsLevelsEaseWithItsSound) {
    const BinCase cases[] = {
        {"living room", {}},
        {"toy box", {.ease = Ease::BackInOut, .seconds = 1.0f}},
        {"garden", {.ease = Ease::BackOut, .seconds = 0.5f}},
        {"office popup bin",
         {.ease = Ease::None, .seconds = 0.3f, .sound = common::asset::kPanelEntry}},
    };
    for (const BinCase& c : cases) {
        FrameParams p = livingRoomParams();
        p.bin.entry = c.entry;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        const int sounds = playCount(common::asset::kPanelEntry);
        bool arrived = false;
        const vel::Vec2 from = level->dustbin->getPosition();
        level->bin.enter([&] { arrived = true; });
        frames(1);
        EXPECT_EQ(playCount(common::asset::kPanelEntry), sounds + (c.entry.sound ? 1 : 0))
            << c.name << ": its sound as it starts";
        EXPECT_FALSE(arrived) << c.name;
        expectEntry(level->dustbin, from, common::designPoint(116, 132), c.entry, c.name, 1);
        EXPECT_TRUE(arrived) << c.name;
        EXPECT_EQ(playCount(common::asset::kPanelEntry), sounds + (c.entry.sound ? 1 : 0))
            << c.name << ": once";
    }
}

}  // namespace
}  // namespace view_test
