// Bad input in the bathroom: taps that miss every hotspot and touches during an input lock change
// nothing; a close-up closed half done and opened again starts over and can still be finished; a
// second finger on a close button lets the held piece or tool go with the popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "BathroomPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/RenderTexture.hpp"

namespace bathroom_test {
namespace {

class BathroomBadInputTest : public OpenBathroomTest {
protected:
    int nodesShowing(const std::string& picture) const {
        return static_cast<int>(driver->findByPicture(picture).size());
    }
};

// The basin's two tools in turn, until its tap is armed.
void bothTools(BathroomPlay& play) {
    play.useBasinTool(0);
    seconds(1.9);
    play.useBasinTool(1);
    seconds(2.3);
}

// Then the tap, and the water's run to the basin's end.
void bothToolsAndTheTap(BathroomPlay& play) {
    bothTools(play);
    tap(play.basinWorld(common::designPoint(500, 522)));
    seconds(2.6);
}

TEST_F(BathroomBadInputTest, TapsOutsideTheHotspotsChangeNothing) {
    driver->clearAudioCalls();
    // Off every hotspot: the hotspots cover the toilet and the bathtub as drawn, so the misses
    // lie on the wall and the floor around them (above the bathtub, between it and the basin,
    // below it, in the corners).
    const vel::Vec2 misses[] = {{5, 5},     {250, 460}, {650, 470}, {700, 600},
                                {1019, 10}, {300, 60},  {980, 400}, {512, 740}};
    for (const vel::Vec2 p : misses) {
        tap(p);
        EXPECT_FALSE(isPlayAreaPopupOpen) << p.x << ", " << p.y;
    }
    EXPECT_EQ(playCount(common::asset::kTapSound), 0);
    EXPECT_EQ(level->parts().background->getNumberOfRunningActions(), 0u) << "no lock started";
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(level->parts().arrows.at(k)->isVisible());
    EXPECT_FALSE(toiletJigsaw(level).isOpen());
    EXPECT_FALSE(bathtubPopup(level).isOpen());
    EXPECT_FALSE(basinPopup(level).isOpen());
}

TEST_F(BathroomBadInputTest, TouchesDuringALockChangeNothing) {
    BathroomPlay play(level);
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(0.5);
    // The close button is there, but the opening lock holds.
    tap(worldCentre(toiletJigsaw(level).closeButton()));
    seconds(1.0);
    EXPECT_TRUE(toiletJigsaw(level).isOpen());
    seconds(1.0);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    for (int k = 1; k <= 4; ++k) {
        play.carryPiece(j, k);
        seconds(1.2);
    }
    ASSERT_EQ(j.jigsaw().placed(), 4);
    seconds(1.0);
    ASSERT_TRUE(level->parts().toiletReady) << "ready at 0.8 s";
    // Within the 2.5 s completion lock a tap on the toilet does nothing.
    tap(toWorld(level, common::designPoint(600, 450)));
    EXPECT_TRUE(level->parts().toiletReady);
    EXPECT_FALSE(toiletPopup(level).isOpen());
    seconds(1.6);
    tap(toWorld(level, common::designPoint(600, 450)));
    EXPECT_TRUE(toiletPopup(level).isOpen());
}

TEST_F(BathroomBadInputTest, TheToiletTapNeedsItsRectangleToMeetTheBowl) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    // The finger's 150 x 100 rectangle meets the box at (568, 409) for x 418 to 718 and y 309
    // to 559.
    for (const vel::Vec2 p :
         {vel::Vec2{417, 450}, vel::Vec2{719, 450}, vel::Vec2{600, 308}, vel::Vec2{600, 560}}) {
        tap(toWorld(level, common::designPoint(p)));
        EXPECT_FALSE(toiletPopup(level).isOpen()) << p.x << ", " << p.y;
    }
    tap(toWorld(level, common::designPoint(418, 309)));
    EXPECT_TRUE(toiletPopup(level).isOpen());
}

TEST_F(BathroomBadInputTest, AToiletJigsawClosedHalfDoneStartsOverWhenReopened) {
    BathroomPlay play(level);
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(2.2);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    play.carryPiece(j, 1);
    seconds(1.2);
    play.carryPiece(j, 2);
    seconds(1.2);
    ASSERT_EQ(j.jigsaw().placed(), 2);
    tap(worldCentre(j.closeButton()));
    seconds(0.4);
    EXPECT_FALSE(j.isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    seconds(0.5);

    play.solveToiletJigsaw();  // all four again, from a fresh tray
    EXPECT_EQ(j.jigsaw().placed(), 4);
}

TEST_F(BathroomBadInputTest, AToiletPopupClosedMidCleanGoesBackToTheJigsaw) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    play.killGerms();
    play.useToiletTool(1, 6);
    seconds(1.0);
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    ASSERT_EQ(level->parts().background->getOpacity(), 254);
    tap(worldCentre(t.closeButton()));
    seconds(0.6);
    EXPECT_FALSE(t.isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(level->parts().background->getOpacity(), 255);
    EXPECT_EQ(level->parts().canvas.texture()->readPixel(512, 400).a, 0) << "the canvas is cleared";
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 0.0f);
    EXPECT_FLOAT_EQ(level->parts().bar.back()->getPositionX(), common::designPoint(-443, 0).x);
    EXPECT_TRUE(t.parts().toolSet.drag().idle());
    EXPECT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseGerms);
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    for (int k = 4; k <= 8; ++k) EXPECT_FALSE(level->parts().arrows.at(k)->isVisible());
    // The tools wait off the screen, none left in the room.
    for (vel::Sprite* tool : t.parts().tools) EXPECT_GT(tool->getPositionX(), 1024.0f);

    // The next tap on the toilet opens the jigsaw again, and the whole chain still ends.
    seconds(0.5);
    play.toilet();
    EXPECT_EQ(level->parts().toiletDone, 1);
    EXPECT_EQ(nodesShowing("ph3_mini2_use_tool_2.png"), 1) << "one set of tools per visit";
}

TEST_F(BathroomBadInputTest, ABasinClosedAfterItsFirstToolStartsOverWhenReopened) {
    BathroomPlay play(level);
    play.openBasin();
    play.useBasinTool(0);
    seconds(2.0);
    ASSERT_TRUE(basinWaits(level, 2));
    tap(worldCentre(basinPopup(level).closeButton()));
    seconds(0.6);
    EXPECT_FALSE(basinPopup(level).isOpen());
    EXPECT_TRUE(level->parts().arrows.at(3)->isVisible());
    EXPECT_EQ(level->parts().arrows.at(3)->getPosition(), common::designPoint(825, 430));
    seconds(0.5);

    play.openBasin();
    const bathroom_clean::WashBasin& w = basinPopup(level);
    for (vel::Sprite* dirt : w.parts().greenDirts) EXPECT_EQ(dirt->getOpacity(), 255);
    EXPECT_TRUE(basinWaits(level, 1));
    EXPECT_FLOAT_EQ(w.parts().tools[0]->getPositionX(), common::designPoint(880, 0).x);
    EXPECT_GT(w.parts().tools[1]->getPositionX(), 1024.0f);
    bothToolsAndTheTap(play);
    EXPECT_EQ(level->parts().basinDone, 1);
}

// Closed with both tools done and its tap armed: reopened, the tap waits for both tools again.
TEST_F(BathroomBadInputTest, ABasinClosedWithItsTapArmedStartsOverWhenReopened) {
    BathroomPlay play(level);
    play.openBasin();
    const bathroom_clean::WashBasin& w = basinPopup(level);
    bothTools(play);
    ASSERT_TRUE(w.parts().tapArmed);
    ASSERT_TRUE(level->parts().arrows.at(5)->isVisible());
    tap(worldCentre(w.closeButton()));
    seconds(0.6);
    ASSERT_FALSE(w.isOpen());
    seconds(0.5);

    play.openBasin();
    EXPECT_FALSE(w.parts().tapArmed);
    EXPECT_FALSE(level->parts().arrows.at(5)->isVisible());
    EXPECT_TRUE(basinWaits(level, 1));
    const int showers = playCount("11shower_spa.mp3");
    tap(play.basinWorld(common::designPoint(500, 522)));
    seconds(2.6);
    EXPECT_EQ(playCount("11shower_spa.mp3"), showers) << "the tap ran before the tools";
    EXPECT_EQ(level->parts().basinDone, 0);
    EXPECT_TRUE(w.isOpen());

    bothToolsAndTheTap(play);
    EXPECT_EQ(level->parts().basinDone, 1);
}

TEST_F(BathroomBadInputTest, ABathtubClosedHalfMendedStartsOverWhenReopened) {
    BathroomPlay play(level);
    play.openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    for (int k : {2, 5, 1}) {
        play.carryPiece(b, k);
        seconds(1.2);
    }
    ASSERT_EQ(b.jigsaw().placed(), 3);
    tap(worldCentre(b.closeButton()));
    seconds(0.6);
    EXPECT_FALSE(b.isOpen());
    EXPECT_EQ(level->parts().arrows.at(2)->getPosition(), common::designPoint(450, 230));
    seconds(0.5);

    play.openBathtub();
    EXPECT_EQ(b.jigsaw().placed(), 0);
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(b.piece(k).tray->isVisible());
    EXPECT_TRUE(b.parts().drip1->isVisible());
    EXPECT_TRUE(b.parts().drip2->isVisible());
    tap(worldCentre(b.closeButton()));
    seconds(1.2);
    play.bathtub();
    EXPECT_EQ(level->parts().bathtubDone, 1);
}

TEST_F(BathroomBadInputTest, ASecondFingerOnTheBasinCloseButtonLetsTheHeldToolGo) {
    BathroomPlay play(level);
    play.openBasin();
    const bathroom_clean::WashBasin& w = basinPopup(level);
    const vel::Vec2 held = worldCentre(w.parts().tools[0]);
    down(held, 0);
    frames(1);
    ASSERT_TRUE(basinHolds(level, 1));
    const auto playing = [] {
        const auto effects = vel::Audio::instance().playingEffects();
        return std::count(effects.begin(), effects.end(), "spray.mp3");
    };
    EXPECT_EQ(playing(), 1);
    tap(worldCentre(w.closeButton()), 1);
    seconds(0.6);
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(playing(), 0) << "the looped spray stops with the popup";
    for (int k = 4; k <= 8; ++k) EXPECT_FALSE(level->parts().arrows.at(k)->isVisible());
    EXPECT_EQ(level->parts().hitNode->getPosition(), common::kParkingPoint);
    // The first finger's moves and release reach nothing.
    move(held + vel::Vec2{-100, 0}, 0);
    frames(1);
    up(held + vel::Vec2{-100, 0}, 0);
    frames(1);
    EXPECT_TRUE(basinWaits(level, 1));
    seconds(0.5);
    play.basin();
}

TEST_F(BathroomBadInputTest, ASecondFingerOnTheJigsawCloseButtonLetsThePieceGo) {
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(2.2);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    const vel::Vec2 tray = worldCentre(j.piece(1).tray);
    down(tray, 0);
    frames(1);
    ASSERT_TRUE(j.jigsaw().drag().held());
    tap(worldCentre(j.closeButton()), 1);
    seconds(0.5);
    EXPECT_FALSE(j.isOpen());
    EXPECT_TRUE(j.jigsaw().drag().idle());
    move(tray + vel::Vec2{200, 100}, 0);
    frames(1);
    up(tray + vel::Vec2{200, 100}, 0);
    frames(1);
    EXPECT_TRUE(j.jigsaw().drag().idle());
    seconds(0.5);
    BathroomPlay(level).solveToiletJigsaw();
}

}  // namespace
}  // namespace bathroom_test
