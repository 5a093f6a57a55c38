// A row's own gate (the pool's tools rub from opacity 10 up, its water machine from 5 up), and a
// finger floor tested at one height and raised to another (the pool: a move below 150 is taken
// at 165) against one raised to itself (the office's towel, 150), for a tray tool and for the
// junk of a dustbin trip.
#include <gtest/gtest.h>

#include "TestLevel.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

struct GateCase {
    const char* name;
    int gate;
    int start;
    int afterARub;
};

TEST_F(FrameTest, ARowsGateSaysFromWhichOpacityItsTargetsTakeARub) {
    const GateCase cases[] = {
        {"pool brush, below its gate", 10, 9, 9},        {"pool brush, at its gate", 10, 10, 0},
        {"pool brush, above its gate", 10, 20, 15},      {"pool water machine", 5, 9, 0},
        {"pool water machine, below its gate", 5, 4, 4},
    };
    for (const GateCase& c : cases) {
        FrameParams p = livingRoomParams();
        p.tools[0].spec.rub = view::rubRule(5, c.gate);
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        seconds(p.frame.firstToolCome);
        bringTool(1);
        vel::Sprite* dirt = level->dirts[0][0];
        dirt->setOpacity(static_cast<std::uint8_t>(c.start));
        down(world(common::designPoint(p.tools[0].rest)));
        frames(1);
        move(world(dirt->getPosition()));
        frames(1);
        EXPECT_EQ(dirt->getOpacity(), c.afterARub) << c.name;
        up(world(dirt->getPosition()));
        frames(1);
    }
}

struct FloorCase {
    const char* name;
    float floor;
    float raisedTo;
    float fingerY;
    float takenY;
};

const FloorCase kFloors[] = {
    {"pool, below its floor", 150, 165, 100, 165},
    {"pool, just below", 150, 165, 149, 165},
    {"pool, between the floor and the raise", 150, 165, 160, 160},
    {"pool, on the floor", 150, 165, 150, 150},
    {"office towel", 150, -1, 100, 150},
    {"office towel, above", 150, -1, 300, 300},
};

TEST_F(FrameTest, ATrayToolsFloorIsTestedAtOneHeightAndRaisedToAnother) {
    for (const FloorCase& c : kFloors) {
        FrameParams p = livingRoomParams();
        p.tools[0].spec.fingerFloor = c.floor;
        p.tools[0].spec.fingerRaisedTo = c.raisedTo;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        seconds(p.frame.firstToolCome);
        bringTool(1);
        down(world(common::designPoint(p.tools[0].rest)));
        frames(1);
        move(world({500, c.fingerY}));
        frames(1);
        EXPECT_FLOAT_EQ(level->tray.tool(1)->getPositionY(), c.takenY) << c.name;
        EXPECT_FLOAT_EQ(level->frame.hitNode->getPositionY(), c.takenY) << c.name;
        up(world({500, c.fingerY}));
        frames(1);
    }
}

TEST_F(FrameTest, ADustbinTripsFloorIsTestedAtOneHeightAndRaisedToAnother) {
    for (const FloorCase& c : kFloors) {
        FrameParams p = livingRoomParams();
        p.bin.fingerFloor = c.floor;
        p.bin.fingerRaisedTo = c.raisedTo;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        seconds(2.7);  // the first call and the dustbin's entry: the junk is takeable
        down(world(TestLevel::junkAt(1)));
        frames(1);
        ASSERT_TRUE(level->bin.holding()) << c.name;
        move(world({700, c.fingerY}));
        frames(1);
        EXPECT_FLOAT_EQ(level->junk[0]->getPositionY(), c.takenY + p.bin.holdOffset.y) << c.name;
        up(world({700, c.fingerY}));
        frames(1);
    }
}

}  // namespace
}  // namespace view_test
