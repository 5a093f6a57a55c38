// The spider remover, the floor tool and the towel: where each stands, its hit node and its dust
// at a finger; the rub of 3 a move under a gate of 5 (a fresh target is clean on its 82nd rub);
// every target under the hit node rubbed in one move and the tool's end in the move that cleans
// its last; the wobble of 5 degrees each way, which the towel keeps once put back while the
// others straighten.
#include <gtest/gtest.h>

#include "Detail.hpp"
#include "GardenPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace garden_test {
namespace {

using L = GardenView;

// One row per tool: the three offsets are added to the finger's point in the level's space, and
// the flag picks which branch the rocking test expects after the release.
struct ToolCase {
    const char* name;
    int tool;
    vel::Vec2 toolFromFinger;
    vel::Vec2 hitFromFinger;
    vel::Vec2 dustFromFinger;
    bool rocksWhenPutBack;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the tool's name instead
// of the struct's raw bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

const ToolCase kTools[] = {
    {"SpiderRemover", L::kSpiderRemover, {-30, 50}, {-30, 50}, {0, 30}, false},
    {"FloorTool", L::kFloorTool, {0, 0}, {0, -50}, {0, -100}, false},
    {"Towel", L::kTowel, {0, 0}, {0, 0}, {0, 0}, true},
};

class RubToolTest : public GardenTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    // The base set-up runs first, because the jump to this row's tool acts on the opened level.
    void SetUp() override {
        GardenTest::SetUp();
        jumpTo(L::kTools, GetParam().tool);
    }
    int t() const { return GetParam().tool; }
    vel::Sprite* tool() const { return level->parts().tray.tool(t()); }
    // In the tray's order. The tests below take the front, the back and the first two, so a tool
    // needs at least two targets.
    const std::vector<vel::Sprite*>& targets() const { return level->parts().tray.targets(t()); }
    // The result goes straight to move() and up(), without toWorld. It follows the target's
    // current position, so a point needed after the target is cleaned and parked has to be taken
    // beforehand.
    vel::Vec2 fingerOn(const vel::Sprite* target) const {
        return GardenPlay(level).fingerFor(t(), target->getPosition());
    }
};

// With the finger at (500, 400), the floor tool's hit node is expected at (500, 350) and its dust
// at (500, 300). The finger is well above y 150, so the floor does not shift it.
TEST_P(RubToolTest, TheToolItsHitNodeAndItsDustStandWhereTheFingerPutsThem) {
    GardenPlay play(level);
    play.pickTool(t());
    const vel::Vec2 finger{500, 400};
    move(toWorld(level, finger));
    frames(1);
    EXPECT_EQ(tool()->getPosition(), finger + GetParam().toolFromFinger);
    EXPECT_EQ(level->frame.hitNode->getPosition(), finger + GetParam().hitFromFinger);
    EXPECT_EQ(level->frame.dust->getPosition(), finger + GetParam().dustFromFinger);
    EXPECT_FALSE(level->frame.dust->isActive()) << "no puff away from the dirt";
    up(toWorld(level, finger));
    frames(1);
}

// 1 + 80 rubs of 3 bring 255 down to 12; the next gives 9, which is under the cleaning threshold
// of 10. The condition is constantly true so that the count alone ends each run.
TEST_P(RubToolTest, AFreshTargetIsCleanOnItsEightySecondRub) {
    GardenPlay play(level);
    play.pickTool(t());
    vel::Sprite* target = targets().front();
    const vel::Vec2 at = fingerOn(target);
    rubWhile(at, 1, [] { return true; });
    EXPECT_TRUE(level->frame.dust->isActive()) << "the dust puffs at a rub";
    rubWhile(at, 80, [] { return true; });
    EXPECT_EQ(target->getOpacity(), 12);
    rubWhile(at, 1, [] { return true; });
    EXPECT_TRUE(common::isCleaned(target));
    EXPECT_EQ(target->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(target->isVisible()) << "parked, not hidden";
    EXPECT_EQ(playCount(common::asset::kBurstSound), 1);
    up(at);
    frames(1);
}

TEST_P(RubToolTest, TheGateStopsTheRubBelowFive) {
    GardenPlay play(level);
    play.pickTool(t());
    vel::Sprite* target = targets().front();
    target->setOpacity(4);
    rubWhile(fingerOn(target), 3, [] { return true; });
    EXPECT_EQ(target->getOpacity(), 4);
    target->setOpacity(13);
    rubWhile(fingerOn(target), 1, [] { return true; });
    EXPECT_TRUE(common::isCleaned(target)) << "13 - 3 is at the threshold";
    // The first target is parked by now, so the release is aimed at the last one.
    up(fingerOn(targets().back()));
    frames(1);
}

// With the others at opacity 0, only a and b are left to clean. The first move takes a from 100 to
// 97 and b from 12 to 9, so b is clean but the tool goes on; the second takes a to 9 and ends it.
TEST_P(RubToolTest, EveryTargetUnderTheHitNodeIsRubbedAndTheLastCleanEndsTheTool) {
    // The tool's targets moved together under one point.
    vel::Sprite* a = targets()[0];
    vel::Sprite* b = targets()[1];
    b->setPosition(a->getPosition() + vel::Vec2{10, 0});
    for (vel::Sprite* other : targets()) {
        if (other != a && other != b) other->setOpacity(0);
    }
    a->setOpacity(100);
    b->setOpacity(12);
    GardenPlay play(level);
    play.pickTool(t());
    const int praisesBefore = praises();
    move(fingerOn(a));
    frames(1);
    EXPECT_EQ(a->getOpacity(), 97);
    EXPECT_TRUE(common::isCleaned(b));
    EXPECT_FALSE(level->parts().tray.finished(t()));
    a->setOpacity(12);
    move(fingerOn(a) + vel::Vec2{1, 0});
    frames(1);
    EXPECT_TRUE(level->parts().tray.finished(t())) << "in the move that cleaned the last";
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_EQ(tool()->getOpacity(), common::kUsed);
    // The end straightens the towel too, unlike a mere release.
    EXPECT_FLOAT_EQ(tool()->getRotation(), 0.0f);
    up(fingerOn(a));
    frames(1);
}

TEST_P(RubToolTest, ItRocksFiveDegreesWhileHeldAndOnlyTheTowelGoesOnOncePutBack) {
    GardenPlay play(level);
    play.pickTool(t());
    seconds(0.5);
    EXPECT_NEAR(tool()->getRotation(), -5.0f, 0.2f);
    up(worldCentre(tool()));
    frames(1);
    EXPECT_EQ(tool()->getPosition(), common::designPoint(level->parts().tray.row(t()).rest));
    if (GetParam().rocksWhenPutBack) {
        EXPECT_EQ(tool()->getNumberOfRunningActions(), 2) << "rocking and pulsing";
        const float at = tool()->getRotation();
        frames(5);
        EXPECT_NE(tool()->getRotation(), at);
    } else {
        EXPECT_EQ(tool()->getNumberOfRunningActions(), 1) << "pulsing";
        EXPECT_FLOAT_EQ(tool()->getRotation(), 0.0f);
    }
    // The towel's pulse has run five frames longer than the others' here, and the tolerance has to
    // cover that.
    seconds(1.0);
    EXPECT_NEAR(tool()->getScaleX(), 1.1f, 0.01f) << "the pulse to 1.1 in 1 s";
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tools, RubToolTest, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garden_test
