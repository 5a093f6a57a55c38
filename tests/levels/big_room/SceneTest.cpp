// The big room's creation and its first seconds: the analytics call, the panel, what waits off
// the screen, the clutter sliding in, the junk popping in one by one, the arrows over it, and the
// start lock.
#include <gtest/gtest.h>

#include "BigRoomPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"

namespace big_room_test {
namespace {

// Each test opens the level afresh and reads the state the level leaves in its public parts, room
// and panel. The first checks everything before any time has been stepped, while the other two
// advance a simulated clock with seconds() and frames(). Those steps add up within a test, so each
// expectation depends on all the steps before it, and changing one step moves every later check.
TEST_F(BigRoomTest, CreationSendsTheLevelsAnalyticsAndBuildsWhatWaits) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    // Cleared before the level opens, so the list read below holds just what creation sends, in
    // order.
    analytics->clearCalls();
    Phase_6* level = openLevel();
    ASSERT_NE(level, nullptr);
    const auto calls = analytics->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "BigRoomCleanView"}));
    EXPECT_EQ(calls[1], (plat::AnalyticsCall{
                            .op = "event",
                            .name = "Level5",
                            .params = {{"item_id", "Lid.5"}, {"item_name", "BigRoomCleanView"}}}));
    EXPECT_EQ(level->panel->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    EXPECT_FLOAT_EQ(level->panel->getScaleX(), 0.8f);
    for (vel::Sprite* tool : level->parts().tools) {
        // 1024 to the right of (512, 384), the place where a tool stands once its turn has come.
        EXPECT_EQ(tool->getPosition(), (vel::Vec2{1536, 384}));
        EXPECT_EQ(tool->getLocalZOrder(), 20);
    }
    // The towel is shrunk to 0.7 both ways and a further 0.8 across, so 0.56 by 0.7.
    EXPECT_FLOAT_EQ(level->parts().tools[Phase_6::kTowel - 1]->getScaleX(), 0.8f * 0.7f);
    EXPECT_FLOAT_EQ(level->parts().tools[Phase_6::kTowel - 1]->getScaleY(), 0.7f);
    EXPECT_EQ(level->room().hitNode->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->room().hitNode->getLocalZOrder(), -30);
    // 500 to the right of 970, where the bar stops after sliding in.
    EXPECT_EQ(level->room().bar.back()->getPosition(), (vel::Vec2{1470, 445}));
    EXPECT_EQ(level->room().bar.percent(), 0.0f);
    EXPECT_FLOAT_EQ(level->parts().sofaDusts[10]->getRotation(), -40.0f);
    EXPECT_FLOAT_EQ(level->parts().sofaDusts[4]->getScaleX(), 0.7f);
    EXPECT_EQ(level->parts().sofaDusts[4]->pictureName(), "ph6_sofa_dust_1.png");
    EXPECT_EQ(level->parts().wallDusts[2]->pictureName(), "ph6_wall_dust_1.png");
    for (vel::ParticleSystem* p :
         {level->room().burst, level->room().spray, level->room().shower, level->room().star}) {
        EXPECT_FALSE(p->isActive());
    }
    // Pieces count from 1 but the array from 0; the rising order draws later pieces over earlier
    // ones.
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(level->parts().junk[static_cast<std::size_t>(i - 1)]->getLocalZOrder(), i);
    }
}

TEST_F(BigRoomTest, TheClutterSlidesInAndTheJunkPopsInOneByOneUnderTheStartLock) {
    Phase_6* level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    seconds(0.95);
    EXPECT_EQ(level->parts().clutterLayer->getPositionX(), 1024.0f);
    seconds(0.6);
    EXPECT_EQ(level->parts().clutterLayer->getPosition(), (vel::Vec2{0, 0}));
    EXPECT_EQ(playCount("Tool Entry & Exit 1.mp3"), 1);
    // Piece i shows 1.5 + 0.08 i s after the start.
    for (int i = 1; i <= 11; ++i) {
        // The clock stands at 1.55 s and piece 1 is due at 1.58 s, so the comparison below expects
        // every piece hidden.
        const double at = 1.5 + 0.08 * i;
        EXPECT_EQ(level->parts().junk[static_cast<std::size_t>(i - 1)]->isVisible(),
                  at <= 1.55 + 1e-9)
            << "piece " << i;
    }
    seconds(0.5);  // 2.05 s
    // Piece 6 was due at 1.98 s; piece 11, checked next, is due at 2.38 s.
    EXPECT_TRUE(level->parts().junk[5]->isVisible());
    EXPECT_FALSE(level->parts().junk[10]->isVisible());
    EXPECT_FALSE(level->room().arrows.at(1)->isVisible());
    // The lock holds until 2.4 s.
    seconds(0.25);
    // This piece has been visible since 1.66 s, so only the lock can keep the drag idle.
    tap(worldCentre(level->parts().junk[1]));
    EXPECT_TRUE(level->parts().junkCarry.drag().idle());
    seconds(0.1);  // 2.45 s
    for (vel::Sprite* piece : level->parts().junk) EXPECT_TRUE(piece->isVisible());
    // One play for the clutter's slide and one for each of the 11 pieces.
    EXPECT_EQ(playCount("Tool Entry & Exit 1.mp3"), 12);
    for (int k = 1; k <= 11; ++k) {
        EXPECT_TRUE(level->room().arrows.at(k)->isVisible());
        const vel::Vec2 over =
            level->parts().junk[static_cast<std::size_t>(k - 1)]->getPosition() + vel::Vec2{0, 20};
        EXPECT_EQ(level->room().arrows.at(k)->getPosition(), over);
    }
    EXPECT_EQ(level->room().arrows.at(Phase_6::kBinArrow)->getPosition(), common::kParkingPoint);
    // The same piece that ignored the tap under the lock; the finger stays down so the drag
    // remains held.
    down(worldCentre(level->parts().junk[1]));
    frames(1);
    EXPECT_TRUE(level->parts().junkCarry.drag().held());
}

TEST_F(BigRoomTest, TheBackKeyDoesNothing) {
    Phase_6* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Past the start lock's 2.4 s, so the lock can't be what makes the key do nothing.
    seconds(2.5);
    driver->back();
    frames(2);
    // Comparing pointers also rules out a new layer of the same type.
    EXPECT_EQ(runningLayer<Phase_6>(), level);
}

}  // namespace
}  // namespace big_room_test
