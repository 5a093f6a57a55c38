// A released tool's way home: back at its rest place at once (the living room), or in a plain
// 0.3 s move under a 0.5 s input lock (the playground); and its idle pulse over the pick and the
// release: started again (the living room), stopped for good (the playground's tools), or never
// stopped (the robot's panel tools), on the tray and on a close-up's panel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestPopup.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;
using view::IdlePulse;

// Whether `sprite`'s scale moves within `s` seconds.
bool scaleMoves(const vel::Sprite* sprite, double s) {
    const float from = sprite->getScaleX();
    for (int f = 0; f < static_cast<int>(s * 60); ++f) {
        frames(1);
        if (sprite->getScaleX() != from) return true;
    }
    return false;
}

struct HomeCase {
    const char* name;
    float homeSeconds;
    float releaseLock;
    IdlePulse pulse;
};

TEST_F(FrameTest, AReleasedTrayToolGoesHomeAtOnceOrUnderALock) {
    const HomeCase cases[] = {
        {"living room", 0.0f, 0.0f, IdlePulse::Again},
        {"playground", 0.3f, 0.5f, IdlePulse::Still},
    };
    for (const HomeCase& c : cases) {
        FrameParams p = livingRoomParams();
        p.frame.lock = view::FrameSpec::Lock::Began;
        p.tray.homeSeconds = c.homeSeconds;
        p.tray.releaseLock = c.releaseLock;
        p.tools[0].idlePulse = c.pulse;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        bringTool(1);
        vel::Sprite* tool = level->tray.tool(1);
        const vel::Vec2 rest = common::designPoint(p.tools[0].rest);
        down(world(rest));
        frames(1);
        ASSERT_TRUE(level->tray.held()) << c.name;
        const vel::Vec2 away{600, 500};
        move(world(away));
        frames(1);
        const vel::Vec2 from = tool->getPosition();
        up(world(away));
        frames(1);
        EXPECT_FALSE(level->tray.held()) << c.name;
        EXPECT_EQ(common::isInputLocked(level->frame.background), c.releaseLock > 0.0f) << c.name;
        if (c.homeSeconds <= 0.0f) {
            EXPECT_EQ(tool->getPosition(), rest) << c.name;
        } else {
            seconds(c.homeSeconds / 2 - 1.0 / 60);
            const vel::Vec2 half = (from + rest) * 0.5f;
            EXPECT_LT(tool->getPosition().distance(half), 0.01f) << c.name << ": a plain move";
            // The lock holds the tool on its way and after it, until it ends.
            down(world(tool->getPosition()));
            frames(1);
            EXPECT_FALSE(level->tray.held()) << c.name;
            up(world(tool->getPosition()));
            frames(1);
            seconds(c.homeSeconds / 2);
            EXPECT_EQ(tool->getPosition(), rest) << c.name;
            EXPECT_TRUE(common::isInputLocked(level->frame.background)) << c.name;
            seconds(c.releaseLock - c.homeSeconds);
        }
        EXPECT_FALSE(common::isInputLocked(level->frame.background)) << c.name;
        EXPECT_EQ(scaleMoves(tool, 1.0), c.pulse == IdlePulse::Again) << c.name;
        down(world(rest));
        frames(1);
        EXPECT_TRUE(level->tray.held()) << c.name << ": taken again once home";
        up(world(rest));
        frames(1);
    }
}

TEST_F(FrameTest, ATrayToolWhosePulseGoesOnPulsesInTheHandAndOnceHome) {
    FrameParams p = livingRoomParams();
    p.tools[0].idlePulse = IdlePulse::Keeps;
    level = open(p);
    ASSERT_NE(level, nullptr);
    bringTool(1);
    vel::Sprite* tool = level->tray.tool(1);
    const vel::Vec2 rest = common::designPoint(p.tools[0].rest);
    down(world(rest));
    frames(1);
    ASSERT_TRUE(level->tray.held());
    EXPECT_TRUE(scaleMoves(tool, 0.5)) << "pulsing in the hand";
    up(world(rest));
    frames(1);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1) << "the one pulse it had";
    EXPECT_TRUE(scaleMoves(tool, 0.5));
}

class PanelPulseTest : public FrameTest {
protected:
    // A level with the close-up whose part (tool 2, dragged itself) pulses as `pulse` says, in
    // play.
    TestPopup& build(IdlePulse pulse) {
        level = open(livingRoomParams());
        seconds(1.1);
        auto& popup = popups.emplace_back(std::make_unique<TestPopup>(*level));
        popup->rows[1].tool.idlePulse = pulse;
        level->touches.routes.first({popup.get()});
        popup->build();
        seconds(1.6);
        popup->panel.bring(2);
        return *popup;
    }
    vel::Vec2 place(const TestPopup& p, int t) const {
        return toWorld(p.layer(), TestPopup::kPlaces[t - 1]);
    }

    // Each level's close-up, kept as long as the fixture (its layer's actions call it).
    std::vector<std::unique_ptr<TestPopup>> popups;
};

TEST_F(PanelPulseTest, APanelToolDraggedItselfPulsesOverItsPickAndReleaseAsItsRowSays) {
    // The kitchen's part, the office's and the playground's panel tools, the robot's.
    for (const IdlePulse pulse : {IdlePulse::Again, IdlePulse::Still, IdlePulse::Keeps}) {
        const int n = static_cast<int>(pulse);
        TestPopup& p = build(pulse);
        vel::Sprite* part = p.panel.tool(2);
        down(place(p, 2));
        frames(1);
        ASSERT_TRUE(p.panel.held()) << n;
        EXPECT_EQ(scaleMoves(part, 0.5), pulse == IdlePulse::Keeps) << n << ": in the hand";
        up(place(p, 2));
        frames(1);
        EXPECT_EQ(part->getNumberOfRunningActions(), pulse == IdlePulse::Still ? 0 : 1)
            << n << ": at most one pulse once home";
        EXPECT_EQ(scaleMoves(part, 0.5), pulse != IdlePulse::Still) << n;
    }
}

}  // namespace
}  // namespace view_test
