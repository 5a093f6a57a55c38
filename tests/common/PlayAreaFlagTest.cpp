// The popup flag raised for a level: lowered by the level, or by its scene going.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/PlayAreaFlag.hpp"
#include "shell/Globals.hpp"

namespace {

TEST_F(StageFixture, RaisedFlagIsLoweredByTheLevel) {
    common::raisePlayAreaFlag(layer);
    // Raising sets the global flag and also leaves a keeper among the layer's children; the child
    // counts below watch that keeper.
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_TRUE(common::holdsPlayAreaFlag(layer));
    common::lowerPlayAreaFlag(layer);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(common::holdsPlayAreaFlag(layer));
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "nothing of it is left in the level";
    // Raised twice, held by one keeper.
    common::raisePlayAreaFlag(layer);
    common::raisePlayAreaFlag(layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    // Raises are not counted: one lowering undoes both and takes the keeper away.
    common::lowerPlayAreaFlag(layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(StageFixture, ReplacingTheSceneLowersTheFlagItsLevelHeld) {
    common::raisePlayAreaFlag(layer);
    vel::Director::instance().replaceScene(vel::Scene::create());
    // The level never lowers the flag here. The switch takes effect in this frame, and the old
    // scene's going lowers it.
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

TEST_F(StageFixture, ASceneGoneAfterItsLevelLoweredTheFlagLeavesAnotherOnesFlag) {
    common::raisePlayAreaFlag(layer);
    common::lowerPlayAreaFlag(layer);
    // Set directly, so no keeper stands for it. Lowering removed the level's keeper, and the old
    // scene therefore has nothing left that could clear this flag.
    isPlayAreaPopupOpen = true;  // some other screen's popup
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_TRUE(isPlayAreaPopupOpen);
}

TEST_F(StageFixture, EndingEverySceneLowersTheFlag) {
    common::raisePlayAreaFlag(layer);
    vel::Director::instance().reset();
    // Checked without running a frame, since reset ends the scenes at once.
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

}  // namespace
