// The window's creation and first seconds: the analytics call, the panel, the arrows over the
// cobwebs from the start, the duster coming in, the drops gliding while hidden, and the lock.
#include <gtest/gtest.h>

#include "WindowPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"

namespace window_test {
namespace {

TEST_F(WindowTest, CreationSendsTheLevelsAnalyticsAndBuildsWhatWaits) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    // Empties the recorder before the level opens, so that the two calls checked below can only
    // come from this opening. The order counts as well: the screen call first, then the event.
    analytics->clearCalls();
    Phase_7* level = openLevel();
    ASSERT_NE(level, nullptr);
    const auto calls = analytics->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "WindowCleanView"}));
    EXPECT_EQ(calls[1], (plat::AnalyticsCall{
                            .op = "event",
                            .name = "Level6",
                            .params = {{"item_id", "Lid.6"}, {"item_name", "WindowCleanView"}}}));
    EXPECT_EQ(level->panel->getLocalZOrder(), 50);
    // The product is worked out in double and then narrowed, giving about -92.4: the panel starts
    // left of the screen's edge.
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * 44));
    EXPECT_FLOAT_EQ(level->parts().windowDirt->getScaleX(), 1.05f);
    EXPECT_FLOAT_EQ(level->parts().windowDirt->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(level->room().spray->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->parts().curtainDusts[5]->getRotation(), 40.0f);
    EXPECT_EQ(level->parts().curtainDusts[8]->pictureName(), "ph7_curtain_dust_5.png");
    EXPECT_EQ(level->room().hitNode->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->room().bar.back()->getPosition(), (vel::Vec2{1470, 445}));
    // Tools 2 and 3 wait one screen width of 1024 left of the rest place, at x 105 - 1024 = -919,
    // so each can slide in along its own height when its turn comes.
    for (int t = 2; t <= 3; ++t) {
        EXPECT_EQ(level->parts().tools[static_cast<std::size_t>(t - 1)]->getPosition(),
                  (vel::Vec2{105 - 1024, 410}));
    }
    // Every arrow is shown; those over the cobwebs stand 30 above them.
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(level->room().arrows.at(k)->isVisible()) << k;
    for (int k = 1; k <= 3; ++k) {
        const vel::Vec2 over =
            level->parts().cobwebs[static_cast<std::size_t>(k - 1)]->getPosition() +
            vel::Vec2{0, 30};
        EXPECT_EQ(level->room().arrows.at(k)->getPosition(), over);
    }
    // Visible does not mean on the screen here: there are nine arrows for three cobwebs, so from
    // the fourth on an arrow is shown but has nothing to point at, and the parking point keeps it
    // out of the way.
    EXPECT_EQ(level->room().arrows.at(4)->getPosition(), common::kParkingPoint);
    for (vel::Sprite* drop : level->parts().drops) EXPECT_FALSE(drop->isVisible());
}

TEST_F(WindowTest, TheDusterComesInAfterASecondAndPulsesWhileTheDropsGlideUnseen) {
    Phase_7* level = openLevel();
    ASSERT_NE(level, nullptr);
    vel::Sprite* duster = level->parts().tools[Phase_7::kDuster - 1];
    // This tap falls within the start lock. The checks after it show that it neither ends the lock
    // nor brings the duster in early.
    tap(worldCentre(level->parts().cobwebs[0]));
    seconds(0.9);
    EXPECT_TRUE(common::isInputLocked(level->room().background));
    EXPECT_EQ(duster->getPosition(), (vel::Vec2{105 - 1024, 410}));
    // The clock reaches 1.5 s: one second of waiting and half a second of sliding.
    seconds(0.6);
    EXPECT_EQ(duster->getPosition(), (vel::Vec2{105, 410}));
    EXPECT_EQ(playCount("Tool Entry & Exit 1.mp3"), 1);
    EXPECT_FALSE(common::isInputLocked(level->room().background));
    seconds(0.35);
    EXPECT_GT(duster->getScaleX(), 0.8f) << "growing in its pulse";
    // The slide and the pulse count as a single running action, which matters because a tool with
    // a second action beside them cannot be taken.
    EXPECT_EQ(duster->getNumberOfRunningActions(), 1u);
    // Drop 1 waited 0.1 s after its fade-in and glides down 60 in 5 s from its point.
    const vel::Sprite* drop = level->parts().drops[0];
    // About 1.85 s have passed, well inside the first 5 s glide, so the drop is below its point.
    // The glide runs although the drop is hidden.
    EXPECT_LT(drop->getPositionY(), level->parts().dropPoints[0].y);
    EXPECT_EQ(drop->getPositionX(), level->parts().dropPoints[0].x);
    // Five more seconds carry the clock past the end of that first glide.
    seconds(5.0);
    EXPECT_GT(drop->getPositionY(), level->parts().dropPoints[0].y)
        << "back up 30 above, gliding again";
    EXPECT_FALSE(drop->isVisible());
}

}  // namespace
}  // namespace window_test
