// Leaving the playground through the panel while a tool is held: its looped sound stops with the
// level and nothing of it comes back.
#include <gtest/gtest.h>

#include "PlaygroundPlay.hpp"
#include "ViewLevelTest.hpp"
#include "vel/Sprite.hpp"

namespace playground_test {
namespace {

using L = PlayGround;

using PlaygroundLeavingTest = vel::testing::ViewLevelTest<PlayGround>;

TEST_F(PlaygroundLeavingTest, LeavingWithTheVacuumInHandStopsItsLoop) {
    jumpTo(L::kVacuum);
    PlaygroundPlay(level).waitForTool(L::kVacuumTool);
    down(worldCentre(level->parts().tray.tool(L::kVacuumTool)));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    ASSERT_TRUE(effectPlaying("wacumeClenerSound.mp3"));
    seconds(0.5);  // the panel's own lock at creation is over
    vel::testing::expectLeavingSilences<PlayGround>(level->panel, "wacumeClenerSound.mp3");
}

TEST_F(PlaygroundLeavingTest, LeavingWithTheFloorRemoverInHandLetsItGo) {
    jumpTo(L::kFloorRemover);
    PlaygroundPlay(level).waitForTool(L::kFloorTool);
    down(worldCentre(level->parts().tray.tool(L::kFloorTool)));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    seconds(0.5);  // the panel's own lock at creation is over
    vel::testing::goHomeThroughPanel(level->panel);
    EXPECT_EQ(runningLayer<PlayGround>(), nullptr);
    move({500, 500});
    frames(1);
    up({500, 500});
    seconds(1.0);
    EXPECT_FALSE(effectPlaying("towel rub.mp3"));
}

}  // namespace
}  // namespace playground_test
