// Rub tools: the pick (its needs, the arrows over the dirty spots), the grip of the tool and the
// hit node, the finger floor, one rub per move on the first spot in order, the gate and the clean
// threshold, the bar and the throttled sound, the order of the end and the last clean, and the
// release and the finish.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RubToolsFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/Throttle.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

// dirt2 at opacity 99 counts as clean, so the pick shows only the arrow of dirt1, 30 above that
// dirt's centre. The touch at (100, 100) is away from the tool and is refused silently: the tap
// sound is counted once over both touches.
TEST_F(RubToolsTest, APickShowsTheArrowsOverTheSpotsStillDirty) {
    dirt2->setOpacity(99);  // below the gate
    EXPECT_FALSE(down({100, 100}));
    EXPECT_TRUE(down({800, 400}));
    EXPECT_TRUE(tools.drag().held());
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 500}));
    EXPECT_EQ(tools.home(), (vel::Vec2{800, 400}));
    EXPECT_TRUE(arrows.at(1)->isVisible());
    EXPECT_EQ(arrows.at(1)->getPosition(), (vel::Vec2{300, 330}));
    EXPECT_EQ(arrows.at(2)->getPosition(), layout::kParkingPoint) << "not shown over clean dirt";
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);
}

// Both dirts lie under the hit node, and a move rubs the first one that is not clean yet. A rub
// takes 50 off the opacity and adds 2.5 to the bar: dirt1 goes 255, 205, 155, 105, and the fourth
// rub, reaching 55, cleans it and sets 0.
TEST_F(RubToolsTest, EachMoveRubsTheFirstSpotUnderTheHitNodeOnce) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{305, 400}));
    EXPECT_EQ(hit->getPosition(), (vel::Vec2{305, 300}));
    EXPECT_EQ(dirt1->getOpacity(), 205);
    EXPECT_EQ(dirt2->getOpacity(), 255) << "one rub per move";
    EXPECT_FALSE(arrows.at(1)->isVisible());
    EXPECT_NEAR(bar.percent(), 2.5f, 1e-4f);
    EXPECT_EQ(playCount(common::asset::kWebClean), 1);
    move({305, 300});
    EXPECT_EQ(dirt1->getOpacity(), 155);
    EXPECT_EQ(playCount(common::asset::kWebClean), 1) << "the throttle holds the sound";
    move({305, 300});  // 105
    move({305, 300});  // 55: at most the threshold, so clean
    EXPECT_EQ(dirt1->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1"}));
    // With dirt1 clean, the same point now reaches dirt2, which takes the same four rubs.
    for (int i = 0; i < 4; ++i) move({305, 300});
    EXPECT_EQ(dirt2->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1", "done", "clean 2"}))
        << "the end comes before the last clean";
}

TEST_F(RubToolsTest, AToolThatRubsEverySpotUnderItRubsThemAllInOneMove) {
    common::RubTools wide;
    common::RubToolSpec s = spec;
    s.everySpot = true;
    s.doneBeforeClean = false;
    // No flight: the release below has to put the tool home without a clock step.
    s.homeSeconds = 0.0f;
    wide.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    wide.add(tool, s, {{dirt1, 1}, {dirt2, 2}});
    wide.onClean = tools.onClean;
    wide.onDone = tools.onDone;
    ASSERT_TRUE(wide.began(Finger({800, 400}, TouchPhase::Began, layer, 150)));
    wide.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(dirt1->getOpacity(), 205);
    EXPECT_EQ(dirt2->getOpacity(), 205);
    // The first move left both dirts at 205. The third of these takes both to 55, so they become
    // clean together and are reported in the order of the spot list.
    for (int i = 0; i < 3; ++i) wide.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"clean 1", "clean 2", "done"}))
        << "both in the last move, the end after the last clean";
    wide.ended(Finger({305, 300}, TouchPhase::Ended, layer, 150));
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 400})) << "back at once";
    EXPECT_TRUE(wide.drag().idle());
}

// The floor acts on the finger's y, not on the tool's: 100 is raised to 400, the hit node goes
// there and the tool stands 100 above it, at 500. x follows the finger unchanged.
TEST_F(RubToolsTest, TheFingerFloorHoldsTheToolAndItsHitNodeUp) {
    common::RubTools mop;
    common::RubToolSpec s = spec;
    s.fingerFloor = 400.0f;
    mop.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    mop.add(tool, s);
    ASSERT_TRUE(mop.began(Finger({800, 400}, TouchPhase::Began, layer, 150)));
    mop.moved(Finger({500, 100}, TouchPhase::Moved, layer, 150));
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{500, 500}));
    EXPECT_EQ(hit->getPosition(), (vel::Vec2{500, 400}));
}

TEST_F(RubToolsTest, AReleaseEndsTheRubAndFliesTheToolHome) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    up({305, 300});
    EXPECT_FALSE(sound.guard()->getNumberOfRunningActions() > 0) << "the throttle ended";
    EXPECT_EQ(hit->getPosition(), layout::kParkingPoint);
    EXPECT_TRUE(arrows.at(2)->isVisible()) << "the spots' arrows stay";
    // The finger is right on the tool, which the release left at (305, 400), so only the flight
    // home can explain the refusal.
    EXPECT_FALSE(down({305, 400})) << "not again before it is home";
    seconds(0.55);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 400}));
    EXPECT_TRUE(tools.drag().idle());
}

// finish() comes while the finger still holds the tool. The hit node is parked at once and moves
// are ignored, but the drag goes on until the release, which leaves it dropping. No flight
// follows, and settle() is the call that makes the drag idle.
TEST_F(RubToolsTest, AFinishedToolTakesNoMoreMovesAndItsReleaseOnlyLetsGo) {
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    tools.finish();
    EXPECT_EQ(hit->getPosition(), layout::kParkingPoint);
    const vel::Vec2 at = tool->getPosition();
    move({600, 600});
    EXPECT_EQ(tool->getPosition(), at);
    up({600, 600});
    EXPECT_TRUE(tools.drag().dropping());
    seconds(0.6);
    EXPECT_EQ(tool->getPosition(), at) << "no flight home";
    tools.settle();
    EXPECT_TRUE(tools.drag().idle());
}

// Both tools stand at (800, 400), so the finger meets either one, and the number given to arm()
// decides which is picked.
TEST_F(RubToolsTest, AnArmedSetTakesOnlyItsArmedTool) {
    vel::Sprite* other = sprite("test_tool.png", {800, 400});
    const int second = tools.add(other, spec);
    tools.arm(second);
    ASSERT_TRUE(down({800, 400}));
    EXPECT_EQ(tools.current(), second);
}

// ---- what meets the spots: the hit box and the target, per tool ---------------------------

struct HitCase {
    const char* name;
    common::HitBy hitBy;
    // Side of a square drawn up and right from the tool's centre; 0 leaves the tool's whole box.
    float hitSquare;
    common::DirtTarget target;
    // For CentreSquare, the side of a square drawn up and right from the dirt's centre: 100 covers
    // 300 to 400, so a hit node at 390, whose box is 382 to 398, meets it.
    float targetSize;
    vel::Vec2 finger;  // the tool stands 100 above it, the hit node on it
    bool rubbed;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of HitCase; a
// failure then prints the case's name.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// The dirt's box is 268 to 332 both ways; the tool's 64 by 64, the hit node's 16 by 16.
const HitCase kHitCases[] = {
    {"tool box on a 20 square from the dirt's centre",
     common::HitBy::ToolBox,
     0,
     common::DirtTarget::CentreSquare,
     20,
     {300, 180},
     true},
    {"tool box short of the 20 square",
     common::HitBy::ToolBox,
     0,
     common::DirtTarget::CentreSquare,
     20,
     {300, 140},
     false},
    {"30 square from the tool's centre on the dirt's box",
     common::HitBy::ToolBox,
     30,
     common::DirtTarget::WholeBox,
     30,
     {250, 150},
     true},
    {"the tool's box meets the dirt but its 30 square does not",
     common::HitBy::ToolBox,
     30,
     common::DirtTarget::WholeBox,
     30,
     {340, 240},
     false},
    {"hit node on a 100 square, beyond the dirt's box",
     common::HitBy::HitNode,
     0,
     common::DirtTarget::CentreSquare,
     100,
     {390, 390},
     true},
    {"hit node there, against the dirt's box",
     common::HitBy::HitNode,
     0,
     common::DirtTarget::WholeBox,
     30,
     {390, 390},
     false},
};

class HitTest : public RubToolsTest, public ::testing::WithParamInterface<HitCase> {};

// A finger at (300, 140) puts the tool at (300, 240), and its box ends at y 272. That overlaps the
// dirt's box, from 268, but not the 20 square, which starts at 300, so nothing is rubbed. From
// (300, 180) the box reaches 312 and rubs.
TEST_P(HitTest, OneMoveRubsTheDirtWhenTheToolsHitBoxMeetsItsTarget) {
    const HitCase& c = GetParam();
    common::RubToolSpec s = spec;
    s.hitBy = c.hitBy;
    s.hitSquare = c.hitSquare;
    s.target = c.target;
    s.targetSize = c.targetSize;
    common::RubTools one;
    one.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    one.add(tool, s, {{dirt1, 1}});
    ASSERT_TRUE(one.began(Finger({800, 400}, TouchPhase::Began, layer, 0)));
    one.moved(Finger(c.finger, TouchPhase::Moved, layer, 0));
    EXPECT_EQ(dirt1->getOpacity(), c.rubbed ? 205 : 255);
    // The hit node follows only the tools that rub with it.
    EXPECT_EQ(hit->getPosition() == c.finger, c.hitBy == common::HitBy::HitNode);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HitTest, ::testing::ValuesIn(kHitCases));

// dirt1 brings its own step of 0.219, while dirt2 names none and uses the tool's 2.5. Opacity 0
// makes dirt1 clean by hand, so the second move goes to dirt2 and the bar reaches 2.719.
TEST_F(RubToolsTest, ASpotsOwnBarStepStandsInForTheTools) {
    common::RubTools wall;
    wall.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
    wall.add(tool, spec, {{dirt1, 1, {}, 0, 0.219}, {dirt2, 2}});
    ASSERT_TRUE(wall.began(Finger({800, 400}, TouchPhase::Began, layer, 150)));
    wall.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_NEAR(bar.percent(), 0.219f, 1e-5f);
    dirt1->setOpacity(0);
    wall.moved(Finger({305, 300}, TouchPhase::Moved, layer, 150));
    EXPECT_NEAR(bar.percent(), 0.219f + 2.5f, 1e-5f);
}

// Drops: their state is their visibility, and they glide while the tool rubs.
class WipeTest : public RubToolsTest {
protected:
    // The base SetUp() has to run first, as the layer, the tool and `spec` are used here. The tool
    // is already held when a test body starts, so the tests only move it.
    void SetUp() override {
        RubToolsTest::SetUp();
        drop1 = sprite("test_drop.png", {300, 300});
        drop2 = sprite("test_drop.png", {600, 300});
        common::RubToolSpec s = spec;
        s.hitBy = common::HitBy::ToolBox;
        s.hitSquare = 30.0f;
        s.wipes = true;
        s.barStep = 3.3333333333;
        wiper.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
        wiper.add(tool, s, {{drop1}, {drop2}});
        wiper.onDone = [this](int) { ++done; };
        ASSERT_TRUE(wiper.began(Finger({800, 400}, TouchPhase::Began, layer, 0)));
    }
    // A move that puts the tool's 30 square (from the tool's centre, 100 above the finger) on the
    // middle of `at`.
    void wipeAt(vel::Vec2 at) {
        // For a drop at (300, 300) the finger goes to (285, 185) and the tool to (285, 285), so
        // the square covers 285 to 315 both ways.
        wiper.moved(Finger(at - vel::Vec2{15, 115}, TouchPhase::Moved, layer, 0));
    }

    common::RubTools wiper;
    vel::Sprite* drop1 = nullptr;
    vel::Sprite* drop2 = nullptr;
    int done = 0;
};

// Dirt at opacity 0 would be clean, but a drop is still there as long as it is visible. Rubbing
// the hidden drop again neither moves the bar nor brings the end, which waits for the second drop.
TEST_F(WipeTest, AVisibleDropIsWipedInOneMoveWhateverItsOpacityAndNeverAgain) {
    drop1->setOpacity(0);  // between two fades of its glide: still there
    wipeAt(drop1->getPosition());
    EXPECT_FALSE(drop1->isVisible());
    EXPECT_TRUE(wiper.spotClean(1, wiper.spots(1)[0]));
    EXPECT_NEAR(bar.percent(), 3.3333333f, 1e-5f);
    wipeAt(drop1->getPosition());
    EXPECT_NEAR(bar.percent(), 3.3333333f, 1e-5f) << "a wiped drop takes no more rubs";
    EXPECT_EQ(done, 0);
    wipeAt(drop2->getPosition());
    EXPECT_FALSE(drop2->isVisible());
    EXPECT_EQ(done, 1);
}

// The glide covers 120 in 1 s, so after 0.5 s the drop is near y 240 and the square on its old
// place, 285 to 315, misses it. A spot's place is therefore read at each move, not kept from
// add().
TEST_F(WipeTest, AGlidingDropIsWipedWhereItIsNowNotWhereItWas) {
    drop1->runAction(vel::act::moveBy(1.0f, {0, -120}));
    const vel::Vec2 was = drop1->getPosition();
    seconds(0.5);
    ASSERT_LT(drop1->getPositionY(), was.y - 50);
    wipeAt(was);
    EXPECT_TRUE(drop1->isVisible()) << "the drop has glided away from there";
    wipeAt(drop1->getPosition());
    EXPECT_FALSE(drop1->isVisible());
}

// While the tool is held, retask() is refused with a log line and the two old spots stay. The same
// call is taken once the tool has been released and has flown home.
TEST_F(RubToolsTest, ARetaskedToolRubsItsNewSpotsButNotWhileItIsHeld) {
    vel::Sprite* glass = sprite("test_dirt.png", {600, 300});
    ASSERT_TRUE(down({800, 400}));
    tools.retask(1, spec, {{glass, 3}});
    EXPECT_TRUE(driver->logged("keeps its task"));
    EXPECT_EQ(tools.spots(1).size(), 2u);
    up({800, 400});
    seconds(0.55);
    tools.retask(1, spec, {{glass, 3}});
    ASSERT_EQ(tools.spots(1).size(), 1u);
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    EXPECT_EQ(dirt1->getOpacity(), 255) << "the old spots are not its task any more";
    move({605, 300});
    EXPECT_EQ(glass->getOpacity(), 205);
}

// The drag is already idle inside the callback. The two waits bracket the flight: no call after
// 0.45 s, exactly one by 0.55 s.
TEST_F(RubToolsTest, HomeAgainTheToolTellsItsLevel) {
    std::vector<int> homes;
    tools.onHome = [&](int t) {
        EXPECT_TRUE(tools.drag().idle());
        homes.push_back(t);
    };
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    up({305, 300});
    seconds(0.45);
    EXPECT_TRUE(homes.empty());
    seconds(0.1);
    EXPECT_EQ(homes, (std::vector<int>{1}));
}

}  // namespace
