// The playground's behaviour at its edges: the first second's lock, the rub counts of the room's
// tools, the ride hammer (one ride at a time, and not taken again at its end), the dustbin's
// landings, a close-up taking every touch, each close-up's order of tools, and the grease remover
// that cannot be taken while it works.
#include <gtest/gtest.h>

#include "Detail.hpp"
#include "PlaygroundPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace playground_test {
namespace {

using L = PlayGround;

class PlaygroundEdgeTest : public vel::testing::ViewLevelTest<PlayGround> {
protected:
    const playground::Parts& parts() const { return level->parts(); }
    const view::StepPopup& popup() const { return parts().popup; }

    // Tray tool t picked at its rest place.
    void pickTool(int t) {
        down(worldCentre(parts().tray.tool(t)));
        frames(1);
        ASSERT_TRUE(parts().tray.held()) << "tool " << t;
    }
    // Ride n's close-up opened straight, run up to `step`, its tools grown in.
    void openAt(int n, int step) {
        jumpTo(L::kBench + n - 1);
        level->OfficePopupOpen(n);
        seconds(0.4);
        for (int s = 2; s <= step; ++s) level->PopupTooEffect(n, s);
        seconds(2.5);
    }
    // Ride c hammered: the hammer picked and moved until its hit node meets ring c.
    void hammer(int c) {
        PlaygroundPlay play(level);
        play.waitForTool(L::kHammerTool);
        const vel::Vec2 from = worldCentre(parts().tray.tool(L::kHammerTool));
        pickTool(L::kHammerTool);
        vel::Vec2 to = play.fingerFor(L::kHammerTool, level->frame.rings.at(c)->getPosition());
        to.x = std::max(to.x, 1.0f);
        moveWhile(from, to, 8, [this] { return !level->touches.locked(); });
        up(to);
        frames(1);
    }
};

TEST_F(PlaygroundEdgeTest, TheFirstSecondIsLockedAndThenTheDustbinComes) {
    PlayGround* fresh = openLevel();
    seconds(0.5);
    EXPECT_TRUE(fresh->touches.locked());
    seconds(0.6);
    EXPECT_FALSE(fresh->touches.locked());
    EXPECT_EQ(fresh->frame.stages.calls(), 0);
    seconds(1.5);
    EXPECT_EQ(fresh->frame.stages.calls(), 1);
    EXPECT_EQ(fresh->parts().dustbin->getPosition(), common::designPoint(playground::kDustbinRest));
    for (const vel::Sprite* j : fresh->parts().junk) EXPECT_EQ(j->getTag(), playground::kPickable);
}

// How many moves over a dirt at 255 clean it, tool by tool.
struct RubCount {
    int stage;
    int tool;
    int moves;
};

TEST_F(PlaygroundEdgeTest, EachRoomToolCleansADirtOnItsOwnMove) {
    const RubCount cases[] = {{.stage = L::kVacuum, .tool = L::kVacuumTool, .moves = 246},
                              {.stage = L::kTowel, .tool = L::kTowelTool, .moves = 245},
                              {.stage = L::kFloorRemover, .tool = L::kFloorTool, .moves = 245}};
    for (const RubCount& c : cases) {
        SCOPED_TRACE(c.tool);
        jumpTo(c.stage);
        PlaygroundPlay play(level);
        play.waitForTool(c.tool);
        pickTool(c.tool);
        vel::Sprite* dirt = parts().tray.targets(c.tool)[0];
        const vel::Vec2 at = play.fingerFor(c.tool, dirt->getPosition());
        EXPECT_EQ(rubWhile(at, c.moves - 1, [] { return true; }), c.moves - 1);
        EXPECT_FALSE(common::isCleaned(dirt)) << "one move short";
        rubWhile(at, 1, [] { return true; });
        EXPECT_TRUE(common::isCleaned(dirt));
        up(at);
        seconds(1.0);
    }
}

TEST_F(PlaygroundEdgeTest, ADroppedPieceOfJunkCannotBeTakenAgain) {
    seconds(2.6);
    PlaygroundPlay(level).carryJunk(1);
    vel::Sprite* first = parts().junk[0];
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getTag(), common::kFree);
    seconds(0.7);
    EXPECT_EQ(parts().bin.binned(), 1);
}

TEST_F(PlaygroundEdgeTest, AJunkPieceTakenDuringACopysJumpStaysInHandAtTheLanding) {
    seconds(2.6);
    PlaygroundPlay(level).carryJunk(1);
    down(worldCentre(parts().junk[1]));
    frames(1);
    ASSERT_TRUE(parts().bin.holding());
    seconds(0.7);  // the first copy lands
    EXPECT_EQ(parts().bin.binned(), 1);
    EXPECT_TRUE(parts().bin.holding()) << "the landing let the second piece go";
    up(worldCentre(parts().junk[1]));
    frames(1);
}

TEST_F(PlaygroundEdgeTest, OneHammerWorksOneRideAtATime) {
    jumpTo(L::kRideHammer);
    PlaygroundPlay play(level);
    play.waitForTool(L::kHammerTool);
    const vel::Vec2 from = worldCentre(parts().tray.tool(L::kHammerTool));
    pickTool(L::kHammerTool);
    seconds(0.6);
    // Rings 6 and 7 over one place: one move meets both.
    const vel::Vec2 ring6 = level->frame.rings.at(6)->getPosition();
    level->frame.rings.at(7)->setPosition(ring6);
    const vel::Vec2 to = play.fingerFor(L::kHammerTool, ring6);
    moveWhile(from, to, 8, [this] { return !level->touches.locked(); });
    EXPECT_EQ(parts().hitTarget, 6);
    up(to);
    seconds(2.5);
    EXPECT_EQ(parts().rides[5]->pictureName(), "PlayGroundRitem_6_5.png");
    EXPECT_EQ(parts().rides[6]->pictureName(), "PlayGroundRitem_7_1.png");
    EXPECT_NE(parts().rides[6]->getTag(), playground::kMended);
    EXPECT_EQ(parts().ridesMended, 1);
    EXPECT_EQ(parts().hitCount, 0);
}

TEST_F(PlaygroundEdgeTest, AMendedRideCannotBeHammeredAgain) {
    jumpTo(L::kRideHammer);
    hammer(6);
    seconds(3.0);
    PlaygroundPlay play(level);
    play.waitForTool(L::kHammerTool);
    const vel::Vec2 from = worldCentre(parts().tray.tool(L::kHammerTool));
    pickTool(L::kHammerTool);
    EXPECT_FALSE(level->frame.rings.at(6)->isVisible() &&
                 level->frame.rings.at(6)->getNumberOfRunningActions() > 0)
        << "no ring over a mended ride";
    moveWhile(from,
              play.fingerFor(L::kHammerTool, common::designPoint(playground::kHammerPoints[0])), 8,
              [] { return true; });
    EXPECT_FALSE(level->touches.locked());
    EXPECT_EQ(parts().ridesMended, 1);
    up(from);
    frames(1);
}

TEST_F(PlaygroundEdgeTest, TheHammerCannotBeTakenOnItsWayOutAndTheFloorRemoverComes) {
    jumpTo(L::kRideHammer);
    for (int c = 6; c <= 8; ++c) {
        hammer(c);
        seconds(3.0);
    }
    hammer(9);
    seconds(3.02);  // the lock is over, the hammer leaves
    EXPECT_FALSE(level->touches.locked());
    vel::Sprite* tool = parts().tray.tool(L::kHammerTool);
    EXPECT_EQ(tool->getTag(), common::kFree);
    // A touch on it on its way out neither takes it nor stops it.
    const vel::Vec2 at = worldCentre(tool);
    down(at);
    frames(1);
    move(at + vel::Vec2{200, 200});
    frames(1);
    up(at + vel::Vec2{200, 200});
    seconds(1.0);
    EXPECT_EQ(tool->getPositionX(), -500.0f) << "the hammer did not leave";
    EXPECT_EQ(level->stage(), L::kFloorRemover);
}

TEST_F(PlaygroundEdgeTest, AnOpenCloseUpTakesEveryTouch) {
    jumpTo(L::kBench);
    level->OfficePopupOpen(L::kBenchRide);
    seconds(0.5);
    EXPECT_TRUE(isPlayAreaPopupOpen);
    // Ride 1 is still tappable under the close-up: the close-up takes the touch.
    ASSERT_EQ(parts().rides[0]->getTag(), playground::kPickable);
    tap(worldCentre(parts().rides[0]));
    seconds(0.5);
    EXPECT_EQ(parts().tappedRide, 0);
    EXPECT_EQ(parts().rides[0]->getTag(), playground::kPickable);
    EXPECT_EQ(popup().type(), L::kBenchRide);
}

TEST_F(PlaygroundEdgeTest, ABenchToolOutOfTurnOrDuringALockIsNotTaken) {
    openAt(L::kBenchRide, 1);
    const view::PanelTools& panel = popup().panel;
    // The brush is in, at scale 1, but not armed.
    tap(worldCentre(panel.tool(2)));
    EXPECT_FALSE(panel.held());
    // The towel taken and let go: its lock turns the next touch away.
    const vel::Vec2 towel = worldCentre(panel.tool(1));
    down(towel);
    frames(1);
    ASSERT_TRUE(panel.held());
    up(towel);
    frames(1);
    seconds(0.35);  // home, the lock still on
    down(towel);
    frames(1);
    EXPECT_FALSE(panel.held());
    up(towel);
    seconds(0.3);
    down(towel);
    frames(1);
    EXPECT_TRUE(panel.held());
    up(towel);
    frames(1);
}

TEST_F(PlaygroundEdgeTest, ABenchPartOnAnotherPartsPlaceIsNotPlaced) {
    openAt(L::kBenchRide, 3);
    const view::PanelTools& panel = popup().panel;
    const std::vector<vel::Sprite*>& ghosts = parts().ride.ghosts;
    const vel::Vec2 from = worldCentre(panel.tool(3));
    down(from);
    frames(1);
    ASSERT_TRUE(panel.held());
    EXPECT_TRUE(ghosts[0]->isVisible());
    // Round part 1's own place, onto part 2's.
    const vel::Vec2 wrong = worldCentre(ghosts[1]);
    const vel::Vec2 above{from.x, 720.0f};
    const vel::Vec2 over{wrong.x, 720.0f};
    for (int i = 1; i <= 4; ++i) moveStep(from, above, i, 4);
    for (int i = 1; i <= 8; ++i) moveStep(above, over, i, 8);
    for (int i = 1; i <= 4; ++i) moveStep(over, wrong, i, 4);
    EXPECT_TRUE(panel.held()) << "part 1 went onto part 2's place";
    EXPECT_EQ(panel.tool(3)->getTag(), playground::kPickable);
    up(wrong);
    frames(1);
    seconds(0.6);
    EXPECT_FALSE(ghosts[0]->isVisible());
    EXPECT_TRUE(panel.tool(3)->isVisible());
    EXPECT_EQ(panel.carried(3)->getPosition(), common::kParkingPoint);
}

TEST_F(PlaygroundEdgeTest, TheGreaseRemoverCannotBeTakenWhileItWorks) {
    openAt(L::kHandleRide, 5);
    PlaygroundPlay play(level);
    const view::PanelTools& panel = popup().panel;
    const vel::Vec2 rest = worldCentre(panel.tool(5));
    play.strike(5, parts().ride.dirts[11]);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(panel.tool(5)->getTag(), common::kFree);
    // After the 1 s lock, before its work ends at 1.1 s.
    seconds(1.03);
    EXPECT_FALSE(level->touches.locked());
    down(rest);
    frames(1);
    move(rest + vel::Vec2{-200, 0});
    frames(1);
    up(rest + vel::Vec2{-200, 0});
    seconds(0.6);
    EXPECT_FALSE(panel.held()) << "the remover was taken in the middle of its work";
    EXPECT_EQ(worldCentre(panel.tool(5)), rest) << "the remover did not come home";
    EXPECT_EQ(parts().taskProgress, 1);
    EXPECT_EQ(parts().ride.dirts[11]->getPosition(), common::kParkingPoint);
    EXPECT_EQ(panel.tool(5)->getTag(), playground::kPickable) << "ready for the next spot";
    for (int i = 1; i < 4; ++i) {
        play.strike(5, parts().ride.dirts[static_cast<std::size_t>(11 + i)]);
        seconds(1.4);
    }
    seconds(0.6);
    EXPECT_EQ(panel.tool(6)->getTag(), playground::kPickable) << "step 6 came";
}

TEST_F(PlaygroundEdgeTest, TheHandleHammerRingsTheFrontHandleFirst) {
    openAt(L::kHandleRide, 6);
    seconds(1.0);
    const view::PanelTools& panel = popup().panel;
    const vel::Vec2 rest = worldCentre(panel.tool(6));
    down(rest);
    frames(1);
    ASSERT_TRUE(panel.held());
    seconds(0.6);
    const vel::Sprite* ring = level->frame.rings.at(6);
    EXPECT_GT(ring->getNumberOfRunningActions(), 0u) << "no ring";
    EXPECT_EQ(ring->getPosition(), level->frame.levelPoint(parts().ride.frontHandle));
    up(rest);
    seconds(0.6);
    PlaygroundPlay(level).strike(6, parts().ride.frontHandle);
    seconds(3.1);
    down(rest);
    frames(1);
    seconds(0.6);
    EXPECT_EQ(ring->getPosition(), level->frame.levelPoint(parts().ride.backHandle));
    up(rest);
    frames(1);
}

}  // namespace
}  // namespace playground_test
