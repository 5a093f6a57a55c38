// A close tapped while a close-up is finishing: it either abandons or lets the finish stand, never
// both. A close during the bathtub's water abandons the repair and the level ends once, when the
// bathtub is mended again; a last piece that lands during the close's bounce leaves no arrow of the
// abandoned jigsaw over the room.
#include <gtest/gtest.h>

#include "BathroomPlay.hpp"
#include "common/AssetNames.hpp"
#include "shell/Globals.hpp"

namespace bathroom_test {
namespace {

class CloseRaceTest : public OpenBathroomTest {};

TEST_F(CloseRaceTest, ACloseDuringTheBathtubsWaterAbandonsItAndTheLevelEndsOnce) {
    BathroomPlay play(level);
    play.toilet();
    play.basin();
    const int completionsBefore = RateUsInt;

    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    for (int k = 1; k <= 7; ++k) {
        ASSERT_TRUE(play.carryPiece(b, k));
        seconds(1.2);
    }
    seconds(2.6);
    tap(toWorld(level, common::designPoint(600, 300)));  // the water
    // The water's end comes 3.7 s after the tap; the close is tapped so that its bounce ends
    // while the popup flies away after it.
    seconds(3.45);
    tap(worldCentre(b.closeButton()));
    seconds(1.0);
    EXPECT_FALSE(b.isOpen());
    EXPECT_EQ(level->parts().bathtubDone, 0) << "the abandon stands: the bathtub is not done";
    EXPECT_TRUE(level->parts().arrows.at(2)->isVisible()) << "its hotspot is armed again";
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 0) << "the level has not ended";
    EXPECT_EQ(RateUsInt, completionsBefore);

    play.bathtub();
    EXPECT_EQ(level->parts().bathtubDone, 1);
    seconds(1.0);
    EXPECT_EQ(RateUsInt, completionsBefore + 1) << "one completion record";
    EXPECT_EQ(playCount(common::asset::kLevelEndSound), 1) << "one level-end shower";
    EXPECT_TRUE(level->end.done());
}

TEST_F(CloseRaceTest, ALastToiletPieceLandingDuringTheCloseLeavesNoArrowBehind) {
    BathroomPlay play(level);
    tap(worldCentre(level->parts().toiletHotspot));
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    ASSERT_TRUE(j.up());
    seconds(2.2);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(play.carryPiece(j, k));
        seconds(1.2);
    }
    ASSERT_TRUE(play.carryPiece(j, 4));  // its placing comes 1.1 s after the snap
    seconds(0.85);
    tap(worldCentre(j.closeButton()));  // the bounce lasts until after the placing
    seconds(0.25);
    ASSERT_EQ(j.jigsaw().placed(), 4) << "the last piece is in before the close's bounce ends";
    seconds(0.35);
    EXPECT_FALSE(j.isOpen());
    EXPECT_FALSE(level->parts().arrows.at(5)->isVisible()) << "the jigsaw's arrow over the toilet";
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    seconds(1.0);
    EXPECT_FALSE(level->parts().toiletReady);
}

TEST_F(CloseRaceTest, ALastBathtubPieceLandingDuringTheCloseLeavesNoArrowBehind) {
    BathroomPlay play(level);
    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(play.carryPiece(b, k));
        seconds(1.2);
    }
    ASSERT_TRUE(play.carryPiece(b, 7));
    seconds(0.85);
    tap(worldCentre(b.closeButton()));
    seconds(0.25);
    ASSERT_EQ(b.jigsaw().placed(), 7) << "the last piece is in before the close's bounce ends";
    seconds(0.35);
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(level->parts().arrows.at(6)->isVisible()) << "the bathtub's arrow over its tap";
    EXPECT_TRUE(level->parts().arrows.at(2)->isVisible());
    EXPECT_EQ(level->parts().bathtubDone, 0);
}

}  // namespace
}  // namespace bathroom_test
