// What the rooms (the big room and the window) add to a rub tool: the end of a tool's task and
// the release there.
#include <gtest/gtest.h>

#include "RubToolsFixture.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Particles.hpp"

namespace {

TEST_F(RubToolsTest, AnEndedTaskLetsGoLocksPlaysTheStarAndSendsTheBarOutLater) {
    vel::ParticleSystem* star = common::addStoppedSystem(layer, "star.plist", {970, 555}, 20);
    vel::Node* guard = sprite("test_guard.png", {512, 384});
    bar.back()->setPosition({970, 445});
    ASSERT_TRUE(down({800, 400}));
    move({305, 300});
    phase::endTask({&tools, star, &bar, guard}, 1.2f, 500.0f);
    EXPECT_TRUE(tools.drag().dropping());
    EXPECT_TRUE(star->isActive());
    EXPECT_EQ(playCount(common::asset::kToolDoneSound), 1);
    EXPECT_TRUE(common::isInputLocked(guard));
    seconds(0.5);
    EXPECT_EQ(tool->getPosition(), (vel::Vec2{800, 400})) << "home";
    EXPECT_EQ(bar.back()->getPositionX(), 970.0f);
    seconds(0.3);
    EXPECT_EQ(bar.back()->getPositionX(), 1470.0f);
    seconds(0.45);
    EXPECT_FALSE(common::isInputLocked(guard));
}

TEST_F(RubToolsTest, AReleaseInTheRoomsEndsTheLayersThrottlesAndHidesEveryArrow) {
    common::Throttle onLayer;
    onLayer.on(layer, 0.55f);
    tools.onRelease = [this](int) { phase::releaseInRoom(layer, arrows); };
    ASSERT_TRUE(down({800, 400}));
    ASSERT_TRUE(onLayer.play("tool4_tissue_rub.mp3"));
    arrows.show(3, {100, 100});  // an arrow of no spot of the tool
    up({800, 400});
    EXPECT_TRUE(onLayer.open());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(arrows.at(k)->isVisible()) << k;
}

}  // namespace
