// Tap targets (nodes tried in order with their needs, a fixed place met by the finger's
// rectangle, armed or not) and the level end, which runs once per visit.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/LevelEnd.hpp"
#include "common/Marks.hpp"
#include "common/TapTarget.hpp"
#include "shell/Globals.hpp"
#include "vel/Particles.hpp"
#include "vel/Store.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

// The finger at (205, 200) lies between two sprites only 10 apart. The first is marked used and
// fails its needs, so the second is taken; onTap gets its number counted from 1.
TEST_F(StageFixture, ATapTakesTheFirstNodeThatPassesItsTests) {
    vel::Sprite* a = sprite("test_a.png", {200, 200});
    vel::Sprite* b = sprite("test_b.png", {210, 200});
    int tapped = 0;
    common::TapTarget target;
    target.setup({layer, {a, b}, {true, true, false}});
    target.onTap = [&](int k) { tapped = k; };
    auto tap = [&](vel::Vec2 p) { return target.began(Finger(p, TouchPhase::Began, layer, 150)); };
    common::markUsed(a);
    EXPECT_TRUE(tap({205, 200}));
    EXPECT_EQ(tapped, 2);
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);
    target.accepts = [](int k) { return k != 2; };
    tapped = 0;
    EXPECT_FALSE(tap({205, 200}));
    EXPECT_EQ(tapped, 0);
    // Cleared so that only the disarming can refuse the next tap.
    target.accepts = nullptr;
    target.arm(false);
    EXPECT_FALSE(tap({205, 200}));
}

// The finger's rectangle extends up and right from the touch point, and the place spans 577 to 727
// by 418 to 568. At x 477 the finger ends at 577 and touches; at 476 it falls one short.
TEST_F(StageFixture, APlaceIsTappedWhenTheFingersRectangleMeetsIt) {
    int tapped = 0;
    common::TapTarget tapAt;
    common::TapSetup setup;
    setup.byPlace = true;
    setup.finger = {100, 100};
    setup.place = {{577, 418}, {150, 150}};
    tapAt.setup(setup);
    tapAt.onTap = [&](int) { ++tapped; };
    auto tap = [&](vel::Vec2 p) { return tapAt.began(Finger(p, TouchPhase::Began, layer, 150)); };
    EXPECT_TRUE(tap({477, 318})) << "touching corners meet";
    EXPECT_FALSE(tap({476, 318}));
    EXPECT_TRUE(tap({727, 568}));
    EXPECT_FALSE(tap({728, 568}));
    EXPECT_EQ(tapped, 2);

    // A finger of no size: the point itself in the place, edges included.
    setup.finger = {};
    // A second setup() replaces the sizes but keeps onTap, so the count runs on from 2 to 5.
    tapAt.setup(setup);
    EXPECT_TRUE(tap({577, 418}));
    EXPECT_TRUE(tap({650, 500}));
    EXPECT_TRUE(tap({727, 568}));
    EXPECT_FALSE(tap({576, 500}));
    EXPECT_FALSE(tap({650, 569}));
    EXPECT_EQ(tapped, 5);
}

// The checks come after both run() calls, so they show that the refused one raised no counter and
// played no sound.
TEST_F(StageFixture, TheLevelEndRunsOncePerVisit) {
    vel::ParticleSystem* shower = vel::ParticleSystem::create("fallingstar.plist");
    layer->addChild(shower);
    shower->stopSystem();
    int menu = 0;
    common::LevelEnd end;
    end.setup({layer, nullptr, shower, 2, [&] { ++menu; }});
    const int before = RateUsInt;
    EXPECT_TRUE(end.run());
    EXPECT_FALSE(end.run()) << "a second end is refused";
    EXPECT_TRUE(end.done());
    EXPECT_EQ(RateUsInt, before + 1);
    EXPECT_EQ(isPlayAreaDone[2], 1);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_2"));
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 1);
    EXPECT_TRUE(driver->logged("has ended already"));
    // The callback holds the local `menu` by reference, so the wait has to happen inside the test
    // body.
    seconds(0.6);
    EXPECT_EQ(menu, 1);
}

}  // namespace
