// The tool phase: the rubs each tool needs, one spot per move in the tool's order, the finger
// floors, the family flags, the release path and a re-pick that goes on where the release left,
// the sounds and their throttles, and the arming of the tap.
#include <gtest/gtest.h>

#include <ostream>

#include "RepairPlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"

namespace repair_test {
namespace {

// Plays the tool phase on a level whose litter has already been binned, so each test starts with
// the icons takeable and the spots dirty. A test picks a tool, moves the finger through RepairPlay
// and then reads opacities, flags, arrows and sounds from the level's parts. Time passes only when
// frames or seconds step the clock, so waits are chosen against the 0.5 s flight home, the 0.7 s
// input lock and the completion poll. A tool leaves the hand either when its families are clean or
// when the finger lifts, and a new pick has to wait until the drag is idle again.
class ToolsTest : public RepairTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because opening the level relies on what it sets up.
        RepairTest::SetUp();
        level = openAtTools();
        // A fatal failure here keeps googletest from running the test body, so the tests can use
        // level without checking it again.
        ASSERT_NE(level, nullptr);
    }
    // Borrowed from the running scene: the fixture does not delete it, and it must not be used
    // once the scene has been replaced.
    Phase_2* level = nullptr;
};

// ---- the rub table ------------------------------------------------------------------------

struct RubCase {
    // From 1 to 4; the level's arrays of tools start at 0, so tool 4 is tools[3].
    int tool;
    int moves;  // from opacity 255 to clean
};

// googletest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of RubCase; without it a failing case would be shown as raw bytes.
void PrintTo(const RubCase& c, std::ostream* os) {
    *os << "tool " << c.tool << ", " << c.moves << " moves";
}

// Joins the opened level to a RubCase parameter, so each row of the table runs on a fresh level.
class RubTableTest : public ToolsTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(RubTableTest, MovesNeededToCleanASpotFrom255) {
    const RubCase c = GetParam();
    RepairPlay play(level);
    play.pickTool(c.tool);
    // The front spot comes first in the tool's order, so a later spot that overlaps it cannot take
    // its rubs.
    const common::DirtSpot& first = level->parts().toolSet.spots(c.tool).front();
    ASSERT_EQ(first.sprite->getOpacity(), 255);
    EXPECT_TRUE(level->parts().arrows.at(first.arrow)->isVisible());
    // The default limit of 80 lies above both expected counts, so a spot that stops fading ends
    // the loop and fails the comparison instead of hanging.
    const int moves = play.rubUntilClean(c.tool, first.sprite);
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(first.sprite->getOpacity(), 0);
    EXPECT_FALSE(level->parts().arrows.at(first.arrow)->isVisible());
    EXPECT_TRUE(level->parts().burst->isActive());
    // No other spot took a rub.
    for (const common::DirtSpot& other : level->parts().toolSet.spots(c.tool)) {
        if (other.sprite != first.sprite) {
            EXPECT_EQ(other.sprite->getOpacity(), 255);
        }
    }
}

// The steps are not even: tool 1 takes off 3 a move at first, which alone would need 85 moves for
// 255, yet the spot is clean after 52.
INSTANTIATE_TEST_SUITE_P(Tools, RubTableTest,
                         ::testing::Values(RubCase{1, 52}, RubCase{2, 52}, RubCase{3, 52},
                                           RubCase{4, 39}));

TEST_F(ToolsTest, OneMoveRubsOneSpotTheFirstInTheToolsOrder) {
    // Green spots 3 and 4 overlap; a hit node on both rubs only spot 3.
    vel::Sprite* three = level->parts().greenDirt[2];
    vel::Sprite* four = level->parts().greenDirt[3];
    // A strip 10 wide from the bottom of spot 4 to the top of spot 3. Its height is positive only
    // if the two boxes really overlap vertically, which the assertion below makes sure of before
    // the rubs mean anything.
    const vel::Rect overlap{{three->getBoundingBox().minX(), four->getBoundingBox().minY()},
                            {10, three->getBoundingBox().maxY() - four->getBoundingBox().minY()}};
    ASSERT_GT(overlap.size.height, 0.0f);
    RepairPlay play(level);
    play.pickTool(1);
    // Subtracting fingerToHit from this point gives the finger position that brings the hit node
    // here.
    const vel::Vec2 hit{three->getPositionX(), overlap.midY()};
    for (int i = 0; i < 5; ++i) {
        move(hit - reachOf(1).fingerToHit + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    // Proves that spot 4 was within reach too, so its untouched opacity comes from the order and
    // not from a miss.
    ASSERT_TRUE(level->parts().hitNode->getBoundingBox().intersectsRect(four->getBoundingBox()));
    EXPECT_EQ(three->getOpacity(), 255 - 5 * 3);
    EXPECT_EQ(four->getOpacity(), 255);
}

TEST_F(ToolsTest, FingerFloorsOfTheMopAndOfToolOne) {
    RepairPlay play(level);
    play.pickTool(4);
    move({500, 200});
    frames(1);
    // The finger at 200 counts as 350, the mop's floor: 350 - 85 = 265 for the tool, and 265 - 150
    // = 115 for the hit node.
    EXPECT_FLOAT_EQ(level->parts().tools[3]->getPositionY(), 265.0f);
    EXPECT_FLOAT_EQ(level->parts().hitNode->getPositionY(), 115.0f);
    up({500, 200});
    // Longer than the flight home, so the drag is idle when the next tool is picked.
    seconds(0.6);
    play.pickTool(1);
    move({500, 40});
    frames(1);
    // The finger at 40 counts as 90: 90 + 60 = 150 for the tool, and 150 + 74 = 224 for the hit
    // node and the spray.
    EXPECT_FLOAT_EQ(level->parts().tools[0]->getPositionY(), 150.0f);
    EXPECT_FLOAT_EQ(level->parts().hitNode->getPositionY(), 224.0f);
    EXPECT_FLOAT_EQ(level->parts().spray->getPositionY(), 224.0f);
}

TEST_F(ToolsTest, PickShowsArrowsOverTheToolsDirtyAtTheirOffsets) {
    RepairPlay play(level);
    play.pickTool(1);
    EXPECT_EQ(level->parts().arrows.at(1)->getPosition(),
              level->parts().greenDirt[0]->getPosition() + vel::Vec2(-10, 100));
    EXPECT_EQ(level->parts().arrows.at(4)->getPosition(),
              level->parts().greenDirt[3]->getPosition() + vel::Vec2(-10, 30));
    EXPECT_FALSE(level->parts().sidePanel.layer()->isVisible());
    EXPECT_FALSE(level->parts().sidePanel.icon(1)->isVisible());
    EXPECT_FALSE(level->panel->gearButton()->isVisible());
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    EXPECT_TRUE(level->parts().spray->isActive());
    // A quarter of a second, enough for the tool's animation to move on from its first frame.
    frames(15);
    EXPECT_EQ(level->parts().tools[0]->pictureName(), "ph2_tool_use_1.png");  // the second frame
    up({500, 400});
    seconds(0.6);
    play.pickTool(2);
    EXPECT_EQ(level->parts().arrows.at(1)->getPosition(),
              level->parts().wallDirt[0]->getPosition());
    // Arrow numbers run on across the families of a tool: the six wall spots take arrows 1 to 6,
    // and the first normal spot takes arrow 7.
    EXPECT_EQ(level->parts().arrows.at(7)->getPosition(),
              level->parts().normalDirt[0]->getPosition() + vel::Vec2(0, 30));
    EXPECT_FLOAT_EQ(level->parts().spray->getRotation(), 20.0f);
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(level->parts().arrows.at(k)->isVisible()) << k;
}

// ---- families and the tap -----------------------------------------------------------------

TEST_F(ToolsTest, ToolTwoStaysInHandUntilItsSecondFamilyIsClean) {
    RepairPlay play(level);
    play.pickTool(2);
    for (vel::Sprite* spot : level->parts().wallDirt) play.rubUntilClean(2, spot);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kWall], 1);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kNormal], 0);
    EXPECT_EQ(level->parts().spotCount, 6);
    // One finished family is not enough: the tool stays in hand while the normal dirt is still
    // there.
    EXPECT_TRUE(level->drag().held());
    // The last normal spot is left out here, so that the checks around it show that this very spot
    // ends the hold.
    for (int k = 0; k < 4; ++k) play.rubUntilClean(2, level->parts().normalDirt[k]);
    EXPECT_TRUE(level->drag().held());
    play.rubUntilClean(2, level->parts().normalDirt[4]);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kNormal], 1);
    EXPECT_FALSE(level->drag().held());  // finished: the tool goes home with the finger still down
    EXPECT_TRUE(common::isInputLocked(level->parts().background));
    // Past the 0.5 s flight and the icon's dimming, so the icon shows again at opacity 150 rather
    // than 255.
    seconds(0.55);
    EXPECT_EQ(level->parts().sidePanel.icon(2)->getOpacity(), 150);
    EXPECT_TRUE(level->parts().sidePanel.icon(2)->isVisible());
    EXPECT_EQ(level->parts().tools[1]->getPosition(), common::kParkingPoint);
}

TEST_F(ToolsTest, NormalDirtFirstThenTheWallFinishesToolTwo) {
    // Same tool with its families cleaned in the opposite order: whichever family comes last has
    // to be the one that finishes it.
    RepairPlay play(level);
    play.pickTool(2);
    for (vel::Sprite* spot : level->parts().normalDirt) play.rubUntilClean(2, spot);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kNormal], 1);
    EXPECT_TRUE(level->drag().held());
    for (vel::Sprite* spot : level->parts().wallDirt) play.rubUntilClean(2, spot);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kWall], 1);
    EXPECT_FALSE(level->drag().held());
}

TEST_F(ToolsTest, AFinishedToolLocksInputAndIsNeverTakenAgain) {
    RepairPlay play(level);
    play.pickTool(3);
    for (vel::Sprite* web : level->parts().cobwebs) play.rubUntilClean(3, web);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kCobweb], 1);
    ASSERT_FALSE(level->drag().held());
    up({500, 500});
    frames(1);
    seconds(0.55);  // home, but still within the 0.7 s lock
    tap(worldCentre(level->parts().sidePanel.icon(1)));
    EXPECT_TRUE(level->drag().idle());
    // Brings the wait to more than 0.7 s, so the lock is over and the next tap is refused because
    // tool 3 is finished.
    seconds(0.2);
    tap(worldCentre(level->parts().sidePanel.icon(3)));
    EXPECT_TRUE(level->drag().idle());
    // Taking tool 1 now shows that input works again, which rules out the lock as the cause of the
    // refusal just before.
    down(worldCentre(level->parts().sidePanel.icon(1)));
    frames(1);
    EXPECT_TRUE(level->drag().held());
    EXPECT_EQ(level->parts().current, 1);
}

TEST_F(ToolsTest, TheTapIsArmedWithinTwoSecondsOfTheLastFamilyAndTakesOneTap) {
    RepairPlay play(level);
    // Leaves the floor water as the one family still dirty, so the poll runs without arming the
    // tap.
    for (int t : {1, 2, 3}) play.useTool(t);
    // Not yet: a tap on the tap does nothing.
    seconds(2.1);
    EXPECT_FALSE(level->parts().tapTest.armed());
    tap({600, 450});
    // The touch at (600, 450) lies inside the tap's area, so the dry tap is due to its not being
    // armed and not to a miss.
    EXPECT_EQ(level->parts().water->getOpacity(), 0);
    EXPECT_EQ(level->parts().tap->pictureName(), "p2_tap_1.png");

    play.pickTool(4);
    for (vel::Sprite* puddle : level->parts().floorWater) play.rubUntilClean(4, puddle);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kFloorWater], 1);
    int framesToArm = 0;
    // Steps single frames to measure the delay; the cap of 200 ends the loop if the tap is never
    // armed.
    while (!level->parts().tapTest.armed() && framesToArm < 200) {
        frames(1);
        ++framesToArm;
    }
    // Two seconds are 120 frames, with one more allowed for rounding.
    EXPECT_LE(framesToArm, 121);
    // The flag moves on from 1 to the armed value and the poll is unscheduled, so the arming
    // happens once.
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kFloorWater],
              bathroom_repair::kTapArmedFlag);
    EXPECT_FALSE(level->isScheduled("View_Complete"));
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    EXPECT_EQ(level->parts().arrows.at(1)->getPosition(), common::designPoint(568, 424));
    up({500, 500});
    // The poll may arm the tap right after the last rub, so this waits out the 0.7 s lock before
    // touching it.
    seconds(0.8);

    // The tap's area: a 100 by 100 square from the touch meets (577, 418) to (727, 568).
    tap({470, 310});
    EXPECT_TRUE(level->parts().tapTest.armed());
    // The square extends right and up from the touch. At 470 it ended at 570, short of 577; now it
    // reaches 578 and 419, just past 577 and 418.
    tap({478, 319});
    EXPECT_FALSE(level->parts().tapTest.armed());
    EXPECT_EQ(level->parts().tap->pictureName(), "p2_tap_2.png");
    EXPECT_FALSE(level->parts().arrows.at(1)->isVisible());
    tap({600, 450});
    // The second touch also lay inside the area, so a count of 1 shows that the tap reacts once.
    EXPECT_EQ(playCount("11shower_spa.mp3"), 1);
}

TEST_F(ToolsTest, TheWaterRunsItsCourseAndTheShowerSoundStops) {
    RepairPlay play(level);
    for (int t : {1, 2, 3, 4}) play.useTool(t);
    play.turnOnTap();
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->parts().showerSoundId));
    seconds(1.05);
    EXPECT_EQ(level->parts().water->getOpacity(), 255);
    EXPECT_EQ(level->parts().water->pictureName(), "ph2_water_2.png");
    seconds(0.4);
    EXPECT_EQ(level->parts().water->pictureName(), "ph2_water_4.png");
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(level->parts().showerSoundId));
    EXPECT_FALSE(level->parts().pour->isActive());
    // Taken as a baseline, so bursts heard while the spots were being cleaned do not affect the
    // check.
    const int bursts = playCount("particle 1.mp3");
    seconds(0.3);
    EXPECT_EQ(playCount("particle 1.mp3"), bursts + 1);
    EXPECT_EQ(level->parts().burst->getPosition(), common::designPoint(393, 337));
    seconds(0.5);  // after_tap: the side panel leaves
    seconds(0.85);
    // The strip rests at x 0 when shown, so about 1024 puts it one screen width to the right, out
    // of sight.
    EXPECT_GE(level->parts().sidePanel.layer()->getPositionX(), 1023.0f);
}

// ---- release and re-pick ------------------------------------------------------------------

TEST_F(ToolsTest, ReleaseSendsTheToolHomeAndStopsTheSprayAndItsSound) {
    RepairPlay play(level);
    play.pickTool(1);
    // Read before the release, to tell a tool still in flight from one that has landed on its
    // icon.
    const vel::Vec2 home = level->parts().sidePanel.icon(1)->getPosition();
    play.rubUntilClean(1, level->parts().greenDirt[0], 10);
    ASSERT_TRUE(effectPlaying("spray.mp3"));
    level->play_vocal();  // a praise that plays: lifting the finger stops it too
    up({700, 500});
    frames(1);
    EXPECT_TRUE(level->drag().dropping());
    EXPECT_FALSE(effectPlaying("spray.mp3"));
    // Stricter than the spray check above: the praise started just before must have stopped as
    // well.
    EXPECT_TRUE(vel::Audio::instance().playingEffects().empty());
    EXPECT_FALSE(level->parts().spray->isActive());
    EXPECT_EQ(level->parts().spray->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->parts().hitNode->getPosition(), common::kParkingPoint);
    for (int k = 1; k <= 15; ++k) EXPECT_FALSE(level->parts().arrows.at(k)->isVisible()) << k;
    EXPECT_EQ(level->parts().tools[0]->pictureName(), "ph2_tool_use_1.png");
    EXPECT_TRUE(level->parts().sidePanel.layer()->isVisible());
    // The strip returns at once, but the icon stays hidden until its tool has landed.
    EXPECT_FALSE(level->parts().sidePanel.icon(1)->isVisible());
    EXPECT_TRUE(level->panel->gearButton()->isVisible());
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    // The completion poll is a timer, not an action: the release leaves it running.
    EXPECT_TRUE(level->isScheduled("View_Complete"));
    seconds(0.3);
    EXPECT_TRUE(level->drag().dropping());
    EXPECT_NE(level->parts().tools[0]->getPosition(), home);
    seconds(0.25);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(level->parts().tools[0]->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(level->parts().sidePanel.icon(1)->isVisible());
    // Full brightness marks an unfinished tool that can be taken again; a finished one would show
    // 150.
    EXPECT_EQ(level->parts().sidePanel.icon(1)->getOpacity(), 255);
}

TEST_F(ToolsTest, ARePickGoesOnWhereTheReleaseLeft) {
    RepairPlay play(level);
    play.pickTool(1);
    vel::Sprite* one = level->parts().greenDirt[0];
    vel::Sprite* two = level->parts().greenDirt[1];
    EXPECT_EQ(play.rubUntilClean(1, one), 52);
    EXPECT_EQ(play.rubUntilClean(1, two, 20), 20);
    up({700, 500});
    seconds(0.6);
    // 20 moves of 3 leave 195, and the flight home does not change it.
    EXPECT_EQ(two->getOpacity(), 255 - 20 * 3);

    play.pickTool(1);
    EXPECT_FALSE(level->parts().arrows.at(1)->isVisible());  // clean: no arrow
    EXPECT_TRUE(level->parts().arrows.at(2)->isVisible());   // half rubbed: still marked
    EXPECT_TRUE(effectPlaying("spray.mp3"));
    // 20 moves before the release and 32 after make 52, the same as without a break, so neither
    // the opacity nor the pace starts over.
    EXPECT_EQ(play.rubUntilClean(1, two), 32);
    EXPECT_EQ(two->getOpacity(), 0);
    // The rest of the family, and the tool finishes as if it had never been released.
    for (int k = 3; k <= 9; ++k) play.rubUntilClean(1, level->parts().greenDirt[k - 1]);
    EXPECT_EQ(level->parts().familyDone[bathroom_repair::kGreen], 1);
    EXPECT_FALSE(level->drag().held());
}

TEST_F(ToolsTest, TheReleaseLetsAMopFrameRunGoOn) {
    RepairPlay play(level);
    play.pickTool(4);
    play.rubUntilClean(4, level->parts().floorWater[0], 3);
    up({500, 500});
    frames(1);
    EXPECT_GT(level->parts().tools[3]->getNumberOfRunningActions(), 0u);
    seconds(1.2);
    // The eighth picture ends the run; had the release cut it short, an earlier one would still be
    // showing.
    EXPECT_EQ(level->parts().tools[3]->pictureName(), "ph2_tool_use_4_8.png");
}

// ---- sounds -------------------------------------------------------------------------------

TEST_F(ToolsTest, RubSoundsAreThrottled) {
    RepairPlay play(level);
    play.pickTool(3);
    play.rubUntilClean(3, level->parts().cobwebs[0], 30);  // half a second of rubs
    // A third play would be due at about 0.84 s, after the 30 moves have ended.
    EXPECT_EQ(playCount("Web_Clean.mp3"), 2);              // at 0 and 0.42 s
    up({500, 500});
    seconds(0.6);
    play.pickTool(4);
    int rubs = 0;
    for (vel::Sprite* puddle : level->parts().floorWater) rubs += play.rubUntilClean(4, puddle);
    // Fixes the length of the rubbing at 273 frames, on which the sound count below depends; a
    // third play would come only after about 6.7 s.
    ASSERT_EQ(rubs, 7 * 39);                    // 4.55 s of rubs
    EXPECT_EQ(playCount("WaterClean.mp3"), 2);  // at 0 and 3.37 s
    EXPECT_EQ(playCount("spray.mp3"), 0);
}

TEST_F(ToolsTest, LeavingTheLevelWithASprayInHandStopsItsLoop) {
    RepairPlay play(level);
    play.pickTool(2);
    ASSERT_TRUE(effectPlaying("spray.mp3"));
    // The finger is never lifted, so the loop has to be stopped by the level going away and not by
    // the release path.
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(2);
    EXPECT_FALSE(effectPlaying("spray.mp3"));
}

}  // namespace
}  // namespace repair_test
