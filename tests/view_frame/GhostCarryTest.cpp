// Things carried onto their own ghosts, on the test level (the layer at 1 and at 0.8 across):
// the pick shows the thing's ghost and its moving picture, another thing's ghost does not take
// it, a release short of its own puts it back home as it was, and its own ghost places it for
// good.
#include <gtest/gtest.h>

#include <array>

#include "TestLevel.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/GhostCarry.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

// Fixture with two thing and ghost pairs in the level that the test parameter names. Touches reach
// `carry` through the level's routes, so the tests drive it with finger moves and then read the
// sprites' state and what `onPlaced` reported.
class GhostCarryTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(GetParam());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a null
        // level.
        ASSERT_NE(level, nullptr);
        seconds(1.1);
        for (std::size_t k = 0; k < 2; ++k) {
            // Pair k shares one column: x 300 for k = 0 and 600 for k = 1, with the ghost 200
            // above its thing.
            const float x = 300.0f + 300.0f * static_cast<float>(k);
            layout::addNode({&things[k],
                             level,
                             "test_thing.png",
                             {x, 400},
                             layout::byUniform(),
                             0,
                             layout::withOpacity(common::kTakeable)});
            layout::addNode({&ghosts[k],
                             level,
                             "test_ghost.png",
                             {x, 600},
                             layout::byUniform(),
                             0,
                             {common::kGhost, true, 0.0f}});
        }
        view::GhostCarrySpec spec;
        spec.things.assign(things.begin(), things.end());
        spec.ghosts.assign(ghosts.begin(), ghosts.end());
        // The thing rides 50 above the finger, so a finger at y 550 holds it at 600, the ghosts'
        // height.
        spec.lift = {0, 50};
        spec.fingerFloor = 150;
        spec.heldZ = 3;
        spec.heldPicture = "test_moving_%d.png";
        carry.setup(spec);
        // The reported number counts from 1: `things[0]` arrives as 1, which leaves 0 in
        // `placedLast` to mean nothing placed yet.
        carry.onPlaced = [this](int k) { placedLast = k; };
        level->touches.routes.first({&carry});
    }
    view::GhostCarry carry;
    std::array<vel::Sprite*, 2> things{};
    std::array<vel::Sprite*, 2> ghosts{};
    int placedLast = 0;
};

TEST_P(GhostCarryTest, AThingGoesOnlyOntoItsOwnGhost) {
    down(world({300, 400}));
    frames(1);
    ASSERT_TRUE(carry.holding());
    EXPECT_EQ(things[0]->getTag(), common::kInHand);
    EXPECT_TRUE(ghosts[0]->isVisible());
    EXPECT_FALSE(ghosts[1]->isVisible());
    EXPECT_EQ(things[0]->pictureName(), "test_moving_1.png");
    EXPECT_EQ(things[0]->getLocalZOrder(), 3);
    // Over the other thing's ghost, then below the floor: still in hand, 50 above y 150.
    move(world({600, 550}));
    frames(1);
    EXPECT_TRUE(carry.holding());
    // The finger's y of 20 counts as the floor's 150, and the lift of 50 gives the 200 expected
    // below.
    move(world({450, 20}));
    frames(1);
    EXPECT_FLOAT_EQ(things[0]->getPositionY(), 200.0f);
    up(world({450, 20}));
    frames(1);
    EXPECT_EQ(things[0]->getPosition(), common::designPoint(300, 400)) << "home at once";
    EXPECT_EQ(things[0]->pictureName(), "test_thing.png");
    EXPECT_EQ(things[0]->getLocalZOrder(), 0);
    EXPECT_EQ(things[0]->getTag(), common::kFree);
    EXPECT_FALSE(ghosts[0]->isVisible());
    EXPECT_EQ(carry.placed(), 0);

    // The same thing is picked a second time, which also shows that being put back leaves it
    // takeable.
    down(world({300, 400}));
    frames(1);
    // Finger 550 plus lift 50 lands on the thing's own ghost at (300, 600). The placing happens
    // during this move, before any release.
    move(world({300, 550}));
    frames(1);
    EXPECT_FALSE(carry.holding()) << "placed on its own ghost, the hand free";
    EXPECT_EQ(placedLast, 1);
    EXPECT_EQ(carry.placed(), 1);
    EXPECT_EQ(things[0]->getTag(), common::kFree);
    up(world({300, 550}));
    frames(1);
    // Pressed where the thing now stands, so a refusal can't come from missing it.
    down(world(things[0]->getPosition()));
    frames(1);
    EXPECT_FALSE(carry.holding()) << "never taken again";
}

TEST_P(GhostCarryTest, AThingPutBackTakesTheLevelsHomeZ) {
    // A height unlike `homeZ` tells the two apart: with 0 here, restoring the old height would
    // pass as well.
    for (vel::Sprite* thing : things) thing->setLocalZOrder(5);
    view::GhostCarrySpec spec;
    spec.things.assign(things.begin(), things.end());
    spec.ghosts.assign(ghosts.begin(), ghosts.end());
    spec.heldZ = 10;
    spec.homeZ = 0;
    // The same `carry` is set up again, so its entry in the routes still serves.
    carry.setup(spec);
    down(world({600, 400}));
    frames(1);
    ASSERT_TRUE(carry.holding());
    EXPECT_EQ(things[1]->getLocalZOrder(), 10);
    // Between the two columns and well below the ghosts, so the release counts as a miss.
    move(world({450, 300}));
    frames(1);
    up(world({450, 300}));
    frames(1);
    EXPECT_EQ(things[1]->getLocalZOrder(), 0) << "not the 5 it had";
    EXPECT_EQ(things[0]->getLocalZOrder(), 5) << "the thing left alone keeps its own";
}

// Each test runs once per level; gtest needs the names returned here to be unique.
INSTANTIATE_TEST_SUITE_P(Levels, GhostCarryTest, ::testing::Values(livingRoomParams(), carParams()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace view_test
