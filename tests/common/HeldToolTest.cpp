// What runs while a tool is held (endless frames, a following spray), and the repeating
// completion check that outlives the stopping of its node's actions.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Throttle.hpp"
#include "vel/Particles.hpp"

namespace {

TEST_F(StageFixture, ToolFramesRunUntilStoppedAndTheRestPictureComesBack) {
    vel::Sprite* tool = sprite("tool_rest.png", {300, 300});
    common::startToolFrames(tool, {"tool_a.png", "tool_b.png"}, 0.25f);
    frames(1);
    EXPECT_EQ(tool->pictureName(), "tool_a.png");
    seconds(0.25);
    EXPECT_EQ(tool->pictureName(), "tool_b.png");
    seconds(10.0);  // still going
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    common::stopToolFrames(tool, "tool_rest.png");
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tool->pictureName(), "tool_rest.png");
}

TEST_F(StageFixture, SprayStartsWhereItIsPutAndParksWhenStopped) {
    vel::ParticleSystem* spray = vel::ParticleSystem::create("spraying.plist");
    layer->addChild(spray);
    spray->stopSystem();
    common::startSpray(spray, {200, 300}, 20.0f);
    EXPECT_TRUE(spray->isActive());
    EXPECT_EQ(spray->getPosition(), (vel::Vec2{200, 300}));
    EXPECT_FLOAT_EQ(spray->getRotation(), 20.0f);
    common::stopSpray(spray);
    EXPECT_FALSE(spray->isActive());
    EXPECT_EQ(spray->getPosition(), common::kParkingPoint);
}

}  // namespace
