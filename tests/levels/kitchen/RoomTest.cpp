// The kitchen's room: what waits for its turn (the litter for the dustbin, the things for their
// stage, the appliances for the close-up before), the finger floor of 150, each thing onto its own
// ghost, the rings while something is held, the tools' rub counts, the water machine's one
// puddle a move, the sponge's 24 bubbles, a tool taken while it slides in, and a visit left
// through the panel with a looping tool in hand.
#include <gtest/gtest.h>

#include "KitchenPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Marks.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace kitchen_test {
namespace {

using L = KitchenClean;

class RoomTest : public vel::testing::OpenLevelTest<KitchenClean> {
protected:
    void toTools() {
        KitchenPlay play(level);
        play.binJunk();
        play.placeItems();
        ASSERT_FALSE(HasFatalFailure());
    }
    // The tools before tool t used; tool t waiting at its rest place.
    void toTool(int t) {
        toTools();
        ASSERT_FALSE(HasFatalFailure());
        KitchenPlay play(level);
        for (int u = 1; u < t; ++u) play.useTool(u);
        play.waitForTool(t);
    }
};

TEST_F(RoomTest, TheLitterWaitsForTheDustbinAndTheThingsForTheirStage) {
    seconds(2.0);
    down(worldCentre(level->parts().junk[0]));
    frames(1);
    EXPECT_FALSE(level->parts().bin.holding()) << "the dustbin is still on its way";
    up(worldCentre(level->parts().junk[0]));
    down(worldCentre(level->parts().floorItems[0]));
    frames(1);
    EXPECT_FALSE(level->parts().items.holding()) << "stage 0";
    up(worldCentre(level->parts().floorItems[0]));
    tap(worldCentre(level->parts().upperGlass));
    EXPECT_EQ(level->stage(), L::kDustbin) << "the glass waits for the tray's end";
    seconds(0.6);
    // A finger below the floor carries as if at y 150: the litter 60 above it.
    down(worldCentre(level->parts().junk[0]));
    frames(1);
    ASSERT_TRUE(level->parts().bin.holding());
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "every ring hides while one is held";
    move(toWorld(level, {500, 40}));
    frames(1);
    EXPECT_FLOAT_EQ(level->parts().junk[0]->getPositionY(), 210.0f);
    EXPECT_EQ(level->parts().junk[0]->getLocalZOrder(), 10);
    up(toWorld(level, {500, 40}));
    frames(1);
    EXPECT_EQ(level->parts().junk[0]->getPosition(), common::designPoint(456, 205))
        << "home at once";
    EXPECT_EQ(level->parts().junk[0]->getLocalZOrder(), 0);
    EXPECT_GT(level->frame.rings.at(2)->getNumberOfRunningActions(), 0u) << "the rings are back";
}

TEST_F(RoomTest, EachThingGoesOnlyOntoItsOwnGhost) {
    KitchenPlay play(level);
    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* item = level->parts().floorItems[1];
    down(worldCentre(item));
    frames(1);
    ASSERT_TRUE(level->parts().items.holding());
    EXPECT_EQ(item->pictureName(), "KClean_KitchenMoveItm_2.png");
    EXPECT_TRUE(level->parts().setItems[1]->isVisible()) << "its ghost shows";
    // Over ghost 12 (the ghosts next to its own are too close to keep apart): not taken.
    // Below the floor: held 100 above y 150.
    move(worldCentre(level->parts().setItems[11]) - play.toWorldOffset({0, 100}));
    frames(1);
    EXPECT_TRUE(level->parts().items.holding());
    move(toWorld(level, {300, 20}));
    frames(1);
    EXPECT_FLOAT_EQ(item->getPositionY(), 250.0f);
    up(toWorld(level, {300, 20}));
    frames(1);
    EXPECT_EQ(item->pictureName(), "KClean_FloorItm_2.png");
    EXPECT_FALSE(level->parts().setItems[1]->isVisible());
    play.carryOnto(item, level->parts().setItems[1], {0, 100},
                   [this] { return level->parts().items.holding(); });
    EXPECT_FALSE(item->isVisible());
    seconds(0.8);
    EXPECT_EQ(level->parts().setItems[1]->getOpacity(), 255) << "the ghost is the thing now";
    EXPECT_EQ(level->parts().items.placed(), 1);
}

TEST_F(RoomTest, TheToolsCountTheirRubsAndTheSpraysReleaseSilencesEverything) {
    toTool(L::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    KitchenPlay play(level);
    down(worldCentre(level->parts().tray.tool(L::kSpray)));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    EXPECT_TRUE(effectPlaying(kSprayLoop));
    vel::Sprite* dirt = level->parts().sprayDirts[0];
    const int moves = rubWhile(play.fingerFor(dirt->getPosition(), {-60, 80}), 400,
                               [dirt] { return !common::isCleaned(dirt); });
    EXPECT_EQ(moves, 82) << "255 - 82 x 3 = 9, within the threshold of 10";
    level->Random_Vocal();
    up(play.fingerFor(dirt->getPosition(), {-60, 80}));
    frames(1);
    EXPECT_FALSE(effectPlaying(kSprayLoop));
    EXPECT_FALSE(praisePlaying()) << "every sound effect stops";
    EXPECT_EQ(level->parts().tray.tool(L::kSpray)->getPosition(), common::designPoint(711, 177));
    EXPECT_FALSE(level->parts().sprayEffect->isActive());
}

TEST_F(RoomTest, TheTowelPuffsDustAndTheSpiderRemoverWobblesOnlyWhileHeld) {
    toTool(L::kTowel);
    ASSERT_FALSE(HasFatalFailure());
    KitchenPlay play(level);
    down(worldCentre(level->parts().tray.tool(L::kTowel)));
    frames(1);
    vel::Sprite* dirt = level->parts().towelDirts[0];
    move(play.fingerFor(dirt->getPosition(), {0, 0}));
    frames(1);
    EXPECT_TRUE(level->frame.dust->isActive()) << "a puff at the first rub";
    EXPECT_EQ(level->frame.dust->getPosition(), dirt->getPosition());
    EXPECT_FALSE(level->parts().dustPuff.open()) << "the next one waits 1.5 s";
    rubWhile(play.fingerFor(dirt->getPosition(), {0, 0}), 100,
             [dirt] { return !common::isCleaned(dirt); });
    EXPECT_TRUE(level->parts().dustPuff.open()) << "a clean ends the dust's wait";
    up(play.fingerFor(dirt->getPosition(), {0, 0}));
    frames(1);
    KitchenPlay(level).useTool(L::kTowel);
    play.useTool(L::kSponge);
    play.waitForTool(L::kSpiderRemover);
    vel::Sprite* remover = level->parts().tray.tool(L::kSpiderRemover);
    down(worldCentre(remover));
    frames(1);
    seconds(0.25);
    EXPECT_LT(remover->getRotation(), -1.0f) << "wobbling while held";
    up(worldCentre(remover));
    frames(1);
    EXPECT_EQ(remover->getRotation(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(remover->getRotation(), 0.0f) << "no wobble at rest";
}

TEST_F(RoomTest, TheWaterMachineRubsOnePuddleAMove) {
    toTool(L::kWaterMachine);
    ASSERT_FALSE(HasFatalFailure());
    KitchenPlay play(level);
    // Puddle 2 laid over puddle 1: the hit node covers both.
    level->parts().waterDirts[1]->setPosition(level->parts().waterDirts[0]->getPosition());
    down(worldCentre(level->parts().tray.tool(L::kWaterMachine)));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    const vel::Vec2 over = play.fingerFor(level->parts().waterDirts[0]->getPosition(), {0, -50});
    move(over);
    frames(1);
    EXPECT_EQ(level->parts().waterDirts[0]->getOpacity(), 252);
    EXPECT_EQ(level->parts().waterDirts[1]->getOpacity(), 255) << "one puddle a move";
    EXPECT_EQ(level->parts().waterEffect->getTag(), 1);
    EXPECT_TRUE(level->parts().waterEffect->isActive());
    move(toWorld(level, {600, 600}));
    frames(1);
    EXPECT_EQ(level->parts().waterEffect->getTag(), 0) << "off a puddle the water stops";
    EXPECT_FALSE(level->parts().waterEffect->isActive());
    EXPECT_TRUE(effectPlaying("wacumeClenerSound.mp3"));
    up(toWorld(level, {600, 600}));
    frames(1);
    EXPECT_FALSE(effectPlaying("wacumeClenerSound.mp3"));
}

TEST_F(RoomTest, TheSpongeEndsOnlyWithAllTwentyFourBubbles) {
    toTool(L::kSponge);
    ASSERT_FALSE(HasFatalFailure());
    KitchenPlay play(level);
    down(worldCentre(level->parts().tray.tool(L::kSponge)));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    // Over every patch, but away from most bubbles: touched (254), never rubbed down.
    for (vel::Sprite* patch : level->parts().patches) {
        rubWhile(play.fingerFor(patch->getPosition() + vel::Vec2{-50, 0}, {0, 0}), 3,
                 [] { return true; });
        EXPECT_EQ(patch->getOpacity(), common::kUsed);
    }
    EXPECT_FALSE(level->parts().tray.finished(L::kSponge));
    // Each bubble touched from its left, so that the next one (9.5 or more to the right) is not
    // met yet: one more bubble a move.
    for (std::size_t i = 0; i + 1 < level->parts().bubbles.size(); ++i) {
        vel::Sprite* b = level->parts().bubbles[i];
        rubWhile(play.fingerFor(b->getPosition() - vel::Vec2{14, 0}, {0, 0}), 2,
                 [b] { return !b->isVisible(); });
    }
    EXPECT_EQ(level->parts().bubblesRaised, 23);
    EXPECT_FALSE(level->parts().tray.finished(L::kSponge));
    vel::Sprite* last = level->parts().bubbles.back();
    rubWhile(play.fingerFor(last->getPosition(), {0, 0}), 2, [last] { return !last->isVisible(); });
    EXPECT_TRUE(level->parts().tray.finished(L::kSponge));
    EXPECT_EQ(level->parts().bubblesRaised, 0);
    seconds(2.1);
    for (vel::Sprite* patch : level->parts().patches) EXPECT_EQ(patch->getOpacity(), 0);
    for (vel::Sprite* b : level->parts().bubbles) EXPECT_EQ(b->getOpacity(), 0);
}

TEST_F(RoomTest, AToolTakenWhileItSlidesInGoesToItsRestPlaceAtTheRelease) {
    toTools();
    ASSERT_FALSE(HasFatalFailure());
    seconds(0.6);  // the spray half-way in
    vel::Sprite* spray = level->parts().tray.tool(L::kSpray);
    const vel::Vec2 rest = common::designPoint(711, 177);
    ASSERT_GT(spray->getPosition().distance(rest), 1.0f);
    ASSERT_GT(spray->getPositionX(), 0.0f);
    down(worldCentre(spray));
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    up(worldCentre(spray));
    frames(1);
    EXPECT_EQ(spray->getPosition(), rest);
    seconds(1.0);
    EXPECT_EQ(spray->getPosition(), rest) << "the slide was stopped";
}

TEST_F(RoomTest, LeavingThroughThePanelStopsTheLoopAndLetsTheToolGo) {
    toTool(L::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    down(worldCentre(level->parts().tray.tool(L::kSpray)), 0);
    frames(1);
    ASSERT_TRUE(level->parts().tray.held());
    ASSERT_TRUE(effectPlaying(kSprayLoop));
    ASSERT_EQ(common::loopsOf(level), 1);
    SettingPanel* panel = level->panel;
    tap(worldCentre(panel->gearButton()), 1);
    seconds(1.3);
    tap(worldCentre(panel->homeButton()), 1);
    frames(2);
    ASSERT_EQ(runningLayer<KitchenClean>(), nullptr);
    EXPECT_FALSE(effectPlaying(kSprayLoop));
    // The finger that held the spray moves and lifts over the next screen: nothing is held.
    move(vel::Vec2{500, 500}, 0);
    frames(1);
    up(vel::Vec2{500, 500}, 0);
    frames(1);
    seconds(1.0);
    EXPECT_FALSE(effectPlaying(kSprayLoop));
}

}  // namespace
}  // namespace kitchen_test
