// The edge cases of the bathroom that catch real faults: the popups' open flags and the shared
// play-area flag, the panel ignoring touches while a popup is up, jigsaw pieces snapping only into
// their own slots, the germs, the pump's pull, the hotspots' order, the basin's rub rules and the
// bathtub's drips.
#include <gtest/gtest.h>

#include "BathroomPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"

namespace bathroom_test {
namespace {

// Plays an opened bathroom level with simulated touches and reads the resulting state straight
// from its popups, arrows and global flags. BathroomPlay carries out the longer gestures, such as
// solving a jigsaw or using a tool, while tap, down, move and up make single touches. Nothing
// advances between touches until frames or seconds runs, so a check placed before a wait sees the
// immediate effect and one after it the settled state. The order inside a test matters: toilet
// work needs its jigsaw solved, then its germs killed, then its tools used.
class BathroomEdgeTest : public OpenBathroomTest {};

// Walks through the close-ups in turn with one shared flag, isPlayAreaPopupOpen, and each popup's
// own isOpen. The flag has to be down after each real close, or the level's hotspots would stay
// blocked for the next step.
TEST_F(BathroomEdgeTest, PopupFlagsFollowEveryCloseUp) {
    BathroomPlay play(level);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    play.solveToiletJigsaw();
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_TRUE(toiletJigsaw(level).isOpen());

    // The toilet tap swaps the jigsaw for the cleaning popup: the shared flag stays up.
    tap(toWorld(level, common::designPoint(600, 450)));
    // Checked before any frame runs and again after one: the jigsaw goes away only in the next
    // frame, and its going must not lower the flag that the cleaning popup now relies on.
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_TRUE(toiletPopup(level).isOpen());
    frames(1);
    EXPECT_FALSE(toiletJigsaw(level).isOpen());
    EXPECT_EQ(toiletJigsaw(level).layer(), nullptr);
    EXPECT_TRUE(isPlayAreaPopupOpen);

    // The germ panel is a popup inside the popup: it leaves the shared flag alone.
    seconds(0.2);
    tap(worldCentre(toiletPopup(level).parts().germs[0]));
    EXPECT_TRUE(toiletPopup(level).parts().germPanel.isOpen());
    seconds(1.6);
    tap(worldCentre(toiletPopup(level).parts().germPanel.closeButton()));
    seconds(0.5);
    EXPECT_FALSE(toiletPopup(level).parts().germPanel.isOpen());
    EXPECT_TRUE(isPlayAreaPopupOpen);

    seconds(0.3);
    tap(worldCentre(toiletPopup(level).closeButton()));
    seconds(0.5);
    EXPECT_FALSE(toiletPopup(level).isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);

    seconds(0.3);
    play.openBasin();
    EXPECT_TRUE(isPlayAreaPopupOpen);
    EXPECT_TRUE(basinPopup(level).isOpen());
    tap(worldCentre(basinPopup(level).closeButton()));
    seconds(0.5);
    EXPECT_FALSE(isPlayAreaPopupOpen);

    seconds(0.3);
    play.openBathtub();
    EXPECT_TRUE(bathtubPopup(level).isOpen());
    tap(worldCentre(bathtubPopup(level).closeButton()));
    seconds(0.5);
    EXPECT_FALSE(bathtubPopup(level).isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

// The gear's opacity serves as the marker: 255 means the tap was ignored, 254 means it was taken.
// The second half repeats the tap with no popup up, which proves that the first one failed because
// of the popup and not because it missed the gear.
TEST_F(BathroomEdgeTest, ThePanelIgnoresTouchesWhileAPopupIsUp) {
    const SettingPanel* panel = level->panel;
    BathroomPlay play(level);
    play.openBasin();
    driver->clearAudioCalls();
    tap(worldCentre(panel->gearButton()));
    EXPECT_EQ(panel->gearButton()->getOpacity(), 255) << "the gear did not open the panel";
    EXPECT_FLOAT_EQ(panel->homeButton()->getScaleX(), 0.0f);
    EXPECT_EQ(playCount(common::asset::kBubblePop), 0);

    tap(worldCentre(basinPopup(level).closeButton()));
    seconds(1.5);
    ASSERT_FALSE(isPlayAreaPopupOpen);
    tap(worldCentre(panel->gearButton()));
    EXPECT_EQ(panel->gearButton()->getOpacity(), 254) << "with no popup up the gear works";
}

TEST_F(BathroomEdgeTest, JigsawPiecesSnapOnlyIntoTheirOwnSlots) {
    BathroomPlay play(level);
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(2.2);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    // Piece 1 carried onto slot 2 does not snap; let go, it flies back to its tray picture.
    EXPECT_FALSE(play.carryPiece(j, 1, 2));
    // Read right after the release, while the piece is still flying back and the tray picture is
    // hidden; the drag is idle again only after the 0.35 s wait.
    EXPECT_EQ(j.jigsaw().drag().value(), 2);
    EXPECT_FALSE(j.piece(1).tray->isVisible());
    seconds(0.35);
    EXPECT_TRUE(j.piece(1).tray->isVisible());
    EXPECT_TRUE(j.jigsaw().drag().idle());
    EXPECT_EQ(j.piece(1).drag->getPosition(), common::kParkingPoint);
    EXPECT_FALSE(j.piece(2).slot->isVisible());
    EXPECT_EQ(j.jigsaw().placed(), 0);
    // Its own slot takes it.
    EXPECT_TRUE(play.carryPiece(j, 1));
    seconds(1.2);
    EXPECT_TRUE(j.piece(1).slot->isVisible());
    EXPECT_EQ(j.jigsaw().placed(), 1);

    tap(worldCentre(j.closeButton()));
    seconds(1.0);
    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    // The same rule on the other jigsaw, with piece 7 held over slot 1.
    EXPECT_FALSE(play.carryPiece(b, 7, 1));
    seconds(0.35);
    EXPECT_TRUE(b.piece(7).tray->isVisible());
    EXPECT_EQ(b.jigsaw().placed(), 0);
}

// The piece rides 50 above the finger, and the finger counts as no lower than y 90 in this popup.
// A finger at 20 is therefore taken as 90, and the piece stands at 90 + 50 = 140 instead of 70.
TEST_F(BathroomEdgeTest, ToiletJigsawHoldsThePieceAtY140BelowItsFloor) {
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(2.2);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    down(worldCentre(j.piece(3).tray));
    frames(1);
    ASSERT_TRUE(j.jigsaw().drag().held());
    move({300, 20});
    frames(1);
    EXPECT_FLOAT_EQ(j.piece(3).drag->getPositionY(), 140.0f);
    up({300, 20});
    frames(1);
}

// Piece 5 stops drip 2 and piece 2 stops drip 1, each at the snap itself. The fall is looked at
// only when a piece snaps, and a piece counts as in about 1.1 s later. Piece 2's own snap
// therefore still finds one missing, and it takes the snap of piece 1 to start the fade.
TEST_F(BathroomEdgeTest, BathtubPiecesStopTheDripsAndTheFallFadesAfterBoth) {
    BathroomPlay play(level);
    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    EXPECT_TRUE(play.carryPiece(b, 5));
    EXPECT_FALSE(b.parts().drip2->isVisible());
    EXPECT_TRUE(b.parts().drip1->isVisible());
    seconds(1.2);
    EXPECT_TRUE(play.carryPiece(b, 2));
    EXPECT_FALSE(b.parts().drip1->isVisible());
    seconds(1.2);
    EXPECT_EQ(b.parts().waterFall->getOpacity(), 255) << "both were in only after this snap";
    EXPECT_TRUE(play.carryPiece(b, 1));
    seconds(1.2);
    EXPECT_EQ(b.parts().waterFall->getOpacity(), 0);
}

TEST_F(BathroomEdgeTest, ATouchOnTheCloseButtonAfterTheBathtubIsMendedAbandonsIt) {
    BathroomPlay play(level);
    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    for (int k = 1; k <= 7; ++k) {
        play.carryPiece(b, k);
        seconds(1.2);
    }
    seconds(2.6);
    tap(worldCentre(b.closeButton()));  // turns the tap on and abandons
    EXPECT_EQ(b.parts().tap->pictureName(), "p3_tub_tap_on.png");
    // Longer than the 3.7 s the water runs after the tap is turned on, so a finish that wrongly
    // survived the close would have marked the bathtub done by now.
    seconds(4.5);
    EXPECT_EQ(level->parts().bathtubDone, 0);
    EXPECT_FALSE(b.isOpen());
    EXPECT_TRUE(level->parts().arrows.at(2)->isVisible());
    // The arrow has to be back over the bathtub as well as visible, since the hotspot answers only
    // while its arrow shows.
    EXPECT_EQ(level->parts().arrows.at(2)->getPosition(), common::designPoint(450, 230));
    EXPECT_NE(level->parts().bathtub->pictureName(), "p3_bg_items_2_1.png");
    // Mended again from a fresh tray, it fills and counts.
    play.bathtub();
    EXPECT_EQ(level->parts().bathtubDone, 1);
}

// Kills are counted at the tap, not when the germ has finished dying, so the same germ must refuse
// a second tap in between. A panel closed before it is cleared drops its count to 0 and leaves the
// toilet in the germ phase.
TEST_F(BathroomEdgeTest, GermsDieOnceAndAPartlyClearedPanelStartsOver) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    tap(worldCentre(t.parts().germs[1]));
    seconds(1.6);
    vel::Sprite* first = t.parts().germPanel.parts().germs[3];
    const vel::Vec2 at = worldCentre(first);
    tap(at);
    EXPECT_EQ(t.parts().kills, 1);
    seconds(0.65);  // past the kill's lock, the germ still dying
    // Guards the next check: if the dying action had already ended, the second tap would prove
    // nothing about a germ that is still dying.
    ASSERT_EQ(first->getNumberOfRunningActions(), 1u);
    tap(worldCentre(first));
    EXPECT_EQ(t.parts().kills, 1) << "a dying germ is not killed again";
    seconds(1.0);
    // A different germ still counts, so the refused tap was not caused by a lock left on the whole
    // panel.
    tap(worldCentre(t.parts().germPanel.parts().germs[0]));
    EXPECT_EQ(t.parts().kills, 2);
    seconds(0.7);

    // Closing the panel resets the kills; the next germ tap opens a fresh panel.
    tap(worldCentre(t.parts().germPanel.closeButton()));
    seconds(0.8);
    EXPECT_FALSE(t.parts().germPanel.isOpen());
    EXPECT_EQ(t.parts().kills, 0);
    EXPECT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseGerms);
    for (int k = 4; k <= 8; ++k) EXPECT_TRUE(level->parts().arrows.at(k)->isVisible());
    play.killGerms();
    EXPECT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseTools);
    for (vel::Sprite* germ : t.parts().germs) EXPECT_FLOAT_EQ(germ->getScaleX(), 0.0f);
}

// The panel must be fully up before the tap. The silent tap sound and the unchanged phase show
// that the touch never reached the toilet's own germs.
TEST_F(BathroomEdgeTest, AToiletGermCannotBeTappedWhileThePanelIsUp) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    tap(worldCentre(t.parts().germs[0]));
    seconds(1.6);
    ASSERT_TRUE(t.parts().germPanel.up());
    driver->clearAudioCalls();
    // Germ 2 on the toilet lies outside every panel germ's box at first.
    tap(worldCentre(t.parts().germs[1]));
    EXPECT_EQ(t.parts().kills, 0);
    EXPECT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseGermPanel);
    EXPECT_EQ(playCount(common::asset::kTapSound), 0);
}

// A pull counts when the finger is more than 80 below the grab point and also at y 585 or lower.
// The moves break one condition at a time: 70 down is too short, y 600 is too high, and 90 down
// meets both.
TEST_F(BathroomEdgeTest, APullCountsOnlyLowEnoughAndFarEnough) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    play.killGerms();
    for (int k = 1; k <= 3; ++k) {
        play.useToiletTool(k);
        seconds(1.9);
    }
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    down(worldCentre(t.parts().tools[3]));
    frames(1);
    // The finger is worked out backwards from the wanted place of the tool's hit node, here arrow
    // 4, because the node does not sit under the finger.
    const vel::Vec2 finger =
        play.toiletFingerFor(toWorld(level, level->parts().arrows.at(4)->getPosition()));
    move(finger);
    frames(1);
    up(finger);
    frames(1);
    ASSERT_TRUE(t.parts().pumpPlaced);
    EXPECT_TRUE(t.parts().hand.sprite()->isVisible());

    const vel::Vec2 grab = worldCentre(t.parts().pump);
    down(grab);
    frames(1);
    EXPECT_EQ(t.parts().grabState, 1);
    EXPECT_FALSE(t.parts().hand.sprite()->isVisible());
    move(grab - vel::Vec2{0, 70});  // not far enough
    frames(1);
    EXPECT_EQ(t.parts().pullCount, 0);
    up(grab - vel::Vec2{0, 70});  // lifted early: the handle is let go without a count
    frames(1);
    EXPECT_EQ(t.parts().grabState, 0);
    down(grab);
    frames(1);
    move({grab.x, 600});  // far enough, but above y 585
    frames(1);
    EXPECT_EQ(t.parts().pullCount, 0);
    // The handle is still held from the failed move, so one grab can miss and then count without a
    // new touch.
    move(grab - vel::Vec2{0, 90});
    frames(1);
    EXPECT_EQ(t.parts().pullCount, 1);
    EXPECT_EQ(playCount("iron.mp3"), 1);
    up(grab - vel::Vec2{0, 90});
    frames(1);
}

// Both boxes now hold the tapped point, and the toilet's is tested first. The bathtub's arrow
// stays visible, so the tap did not use up its hotspot either.
TEST_F(BathroomEdgeTest, ATapInTwoHotspotBoxesOpensOnlyTheFirst) {
    level->parts().bathtubHotspot->setPosition(level->parts().toiletHotspot->getPosition());
    tap(worldCentre(level->parts().toiletHotspot));
    EXPECT_TRUE(toiletJigsaw(level).isOpen());
    EXPECT_FALSE(bathtubPopup(level).isOpen());
    EXPECT_TRUE(level->parts().arrows.at(2)->isVisible());
}

// Finishing the basin hides arrow 3. Showing the dirt again rules out its own visibility as the
// reason the tap is ignored, leaving the arrow as the gate.
TEST_F(BathroomEdgeTest, AHotspotWhoseArrowIsHiddenDoesNothing) {
    BathroomPlay play(level);
    play.basin();
    ASSERT_FALSE(level->parts().arrows.at(3)->isVisible());
    seconds(0.5);
    level->parts().basinDirt->setVisible(true);  // its box stays where it was anyway
    tap(worldCentre(level->parts().basinDirt));
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(basinPopup(level).isOpen());
}

TEST_F(BathroomEdgeTest, BasinRubsSkipCleanDirtAndItsArrowsStayHidden) {
    BathroomPlay play(level);
    play.openBasin();
    const bathroom_clean::WashBasin& w = basinPopup(level);
    w.parts().greenDirts[0]->setOpacity(99);  // clean enough: skipped by the rub test
    down(worldCentre(w.parts().tools[0]));
    frames(1);
    EXPECT_EQ(level->parts().arrows.at(4)->getPosition(), common::kParkingPoint)
        << "no arrow over a clean patch";
    EXPECT_TRUE(level->parts().arrows.at(5)->isVisible());
    // With tool 1 the hit node stands at the finger's popup point plus (-45, 134), so taking that
    // offset away puts the node right on the patch.
    const vel::Vec2 p =
        play.basinWorld(w.parts().greenDirts[0]->getPosition() - vel::Vec2{-45, 134});
    move(p);
    frames(1);
    EXPECT_EQ(w.parts().greenDirts[0]->getOpacity(), 99);
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 0.0f);
    const vel::Vec2 q =
        play.basinWorld(w.parts().greenDirts[1]->getPosition() - vel::Vec2{-45, 134});
    move(q);
    frames(1);
    // One frame of rubbing leaves this patch at 252 and the bar at 0.36, while the clean patch
    // before it changed neither.
    EXPECT_EQ(w.parts().greenDirts[1]->getOpacity(), 252);
    EXPECT_FALSE(level->parts().arrows.at(5)->isVisible()) << "its arrow hides at the first rub";
    EXPECT_NEAR(level->parts().bar.percent(), 0.36f, 1e-4f);
    up(q);
    frames(1);
    EXPECT_TRUE(basinFliesHome(level, 1));
    EXPECT_EQ(playCount("spray.mp3"), 1);
    seconds(0.55);
    EXPECT_TRUE(basinWaits(level, 1));
}

// The tap's centre is at (500, 522), and a touch meets it up to 100 away on each axis. At x 399
// the distance is 101, a miss; (400, 622) is exactly 100 away on both, and touching edges count.
TEST_F(BathroomEdgeTest, TheBasinTapTakesTouchesWhoseSquareMeetsIt) {
    BathroomPlay play(level);
    play.openBasin();
    play.useBasinTool(0);
    seconds(1.9);
    play.useBasinTool(1);
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 0.0f) << "tool 2's completion empties the bar";
    seconds(2.3);
    ASSERT_TRUE(basinPopup(level).parts().tapArmed);
    tap(play.basinWorld(common::designPoint(399, 522)));  // its square ends 1 short of the tap's
    EXPECT_TRUE(basinPopup(level).parts().tapArmed);
    tap(play.basinWorld(common::designPoint(400, 622)));  // corners touch
    EXPECT_FALSE(basinPopup(level).parts().tapArmed);
    // The close button is hidden as soon as the tap is taken, while the basin is marked done only
    // after the wait that follows.
    EXPECT_EQ(basinPopup(level).closeButton()->getOpacity(), 0);
    seconds(2.6);
    EXPECT_EQ(level->parts().basinDone, 1);
}

TEST_F(BathroomEdgeTest, PraiseStopsThePreviousClipAndTheDripsKeepTheirRhythm) {
    level->play_vocal();
    const unsigned first = level->praise.lastId();
    level->play_vocal();
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()));

    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(level->parts().dripDelays[k], bathroom_clean::kDripRanges[k][0]);
        EXPECT_LE(level->parts().dripDelays[k], bathroom_clean::kDripRanges[k][1]);
    }
    // Drip A starts again once per cycle of its two delays, the same cycle every time.
    const double cycle = level->parts().dripDelays[0] + level->parts().dripDelays[1];
    std::vector<int> starts;
    // Starting from the present state keeps a drip that is already active from being counted as a
    // start.
    bool was = level->parts().dripA->isActive();
    for (int f = 0; f < static_cast<int>(cycle * 60 * 4); ++f) {
        frames(1);
        const bool now = level->parts().dripA->isActive();
        if (now && !was) starts.push_back(f);
        was = now;
    }
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // Frames are whole steps and the cycle need not be: 1.51 s is 90.6 frames, so gaps of 90
        // or 91 are both right.
        EXPECT_NEAR(starts[i] - starts[i - 1], cycle * 60, 1.5) << i;
    }
}

}  // namespace
}  // namespace bathroom_test
