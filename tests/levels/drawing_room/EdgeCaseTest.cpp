// The drawing room's edge cases: junk that waits for the dustbin, a broken letter's outline while
// it is carried, only the current box letter onto only its own outline, a tube over another's
// silhouette and the tubes without one, the numbers in order only and back on their floor spots,
// the number box's one tap and nine sounds, a word card over the wrong shape and back in its
// slot, the floor dirt remover's finger below the floor, the three orders repeated under the same
// clock, and leaving with the spray in hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Detail.hpp"
#include "DrawingRoomPlay.hpp"
#include "Orders.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"
#include "vel/Time.hpp"

namespace drawing_room_test {
namespace {

using L = DrawingRoomView;

class DrawingRoomEdgeTest : public vel::testing::ViewLevelTest<DrawingRoomView> {
protected:
    DrawingRoomPlay play() const { return DrawingRoomPlay(level); }
};

TEST_F(DrawingRoomEdgeTest, TheJunkWaitsForTheDustbinThoughItsRingsBlink) {
    seconds(2.1);
    vel::Sprite* ring = level->frame.rings.at(1);
    EXPECT_EQ(ring->getPosition(), drawing_room::junkHome(1));
    EXPECT_GT(ring->getNumberOfRunningActions(), 0) << "the rings blink from 2 s on";
    vel::Sprite* first = level->parts().junk[0];
    down(worldCentre(first));
    frames(1);
    EXPECT_FALSE(level->parts().junkTrip.holding()) << "at 254 until the dustbin is in";
    up(worldCentre(first));
    seconds(0.5);
    down(worldCentre(first));
    frames(1);
    EXPECT_TRUE(level->parts().junkTrip.holding());
}

TEST_F(DrawingRoomEdgeTest, ABrokenLettersOutlineShowsWhileCarriedAndStaysOnceBinned) {
    jumpTo(L::kLetterTrip);
    vel::Sprite* letter = level->parts().brokenLetters[2];
    vel::Sprite* outline = level->parts().letterOutlines[2];
    const vel::Vec2 home = letter->getPosition();
    down(worldCentre(letter));
    frames(1);
    EXPECT_TRUE(outline->isVisible());
    move(toWorld(level, {500, 400}));
    frames(1);
    up(toWorld(level, {500, 400}));
    frames(1);
    EXPECT_FALSE(outline->isVisible()) << "hidden again with the letter back home";
    EXPECT_EQ(letter->getPosition(), home);
    play().carryToBin(letter, 30);
    EXPECT_TRUE(outline->isVisible());
}

TEST_F(DrawingRoomEdgeTest, OnlyTheCurrentBoxLetterGoesAndOnlyOntoItsOwnOutline) {
    for (vel::Sprite* o : level->parts().letterOutlines) o->setVisible(true);
    jumpTo(L::kLetters);
    seconds(1.0);
    vel::Sprite* first = level->parts().boxLetters[0];
    vel::Sprite* second = level->parts().boxLetters[1];
    ASSERT_TRUE(common::isTakeable(first));
    down(worldCentre(second));
    frames(1);
    EXPECT_FALSE(level->parts().letterCarry.holding()) << "letter 2 waits in the box";
    up(worldCentre(second));
    frames(1);
    // Letter 1 over outline 2, then on to outline 1 with the finger still down.
    const vel::Vec2 over2 = worldCentre(level->parts().letterOutlines[1]);
    down(worldCentre(first));
    frames(1);
    EXPECT_TRUE(level->parts().pointingHand->isVisible());
    for (int i = 1; i <= 8; ++i) moveStep(worldCentre(first), over2, i, 8);
    EXPECT_TRUE(level->parts().letterCarry.holding()) << "not placed on another letter's outline";
    const vel::Vec2 over1 = worldCentre(level->parts().letterOutlines[0]);
    for (int i = 1; i <= 8; ++i) moveStep(over2, over1, i, 8);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(level->parts().letterOutlines[0]->pictureName(), "DRoom_Alpha_Letter_1.png");
    EXPECT_FALSE(level->parts().pointingHand->isVisible());
    up(over1);
    frames(1);
    EXPECT_EQ(level->parts().currentBoxLetter, 2);
}

TEST_F(DrawingRoomEdgeTest, ATubeGoesOnlyIntoItsOwnSilhouetteAndTheSpareOnesGoBack) {
    jumpTo(L::kTubes);
    seconds(0.6);
    // Tube 3 over silhouette 1: it keeps following the finger; let go, back in its slot.
    vel::Sprite* tube = level->parts().panelTubes[3];
    const vel::Vec2 slot = tube->getPosition();
    const vel::Vec2 over1 = worldCentre(level->parts().silhouettes[1]);
    down(worldCentre(tube));
    frames(1);
    for (int i = 1; i <= 8; ++i) moveStep(worldCentre(tube), over1, i, 8);
    EXPECT_TRUE(level->parts().tubeCarry.holding());
    up(over1);
    frames(1);
    EXPECT_EQ(tube->getPosition(), slot);
    EXPECT_EQ(tube->getLocalZOrder(), 0);
    // Tube 7 has no silhouette: it goes back wherever it is let go.
    vel::Sprite* spare = level->parts().panelTubes[7];
    const vel::Vec2 spareSlot = spare->getPosition();
    play().dragWhile(worldCentre(spare), worldCentre(level->parts().silhouettes[4]),
                     [] { return true; });
    EXPECT_EQ(spare->getPosition(), spareSlot);
    EXPECT_EQ(spare->getPosition(), drawing_room::tubeSlot(level->parts().tubeSlotOrder[7]))
        << "tube i stands in slot order[i]";
}

TEST_F(DrawingRoomEdgeTest, NumbersGoBackInOrderOnlyAndAMissReturnsToItsFloorSpot) {
    jumpTo(L::kNumbers);
    seconds(0.5);  // the last junk has fallen in
    const vel::Vec2 box = toWorld(level, common::designPoint(829, 324));
    const int pops = playCount(common::asset::kToolEntrySound);
    tap(box);
    EXPECT_FALSE(level->parts().hintHand->isVisible());
    seconds(1.0);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), pops + 9) << "nine sounds for ten numbers";
    EXPECT_FALSE(common::isTakeable(level->parts().looseNumbers[0])) << "still flying";
    seconds(1.1);
    tap(box);
    EXPECT_EQ(playCount(common::asset::kToolEntrySound), pops + 9) << "the box takes one tap";
    for (int j = 0; j < L::kNumberCount; ++j) {
        EXPECT_EQ(
            level->parts().looseNumbers[static_cast<std::size_t>(j)]->getPositionX(),
            drawing_room::floorSpot(level->parts().numberSpotOrder[static_cast<std::size_t>(j)]).x);
    }
    // Number 1 is at 255 but not the current one.
    vel::Sprite* one = level->parts().looseNumbers[1];
    ASSERT_TRUE(common::isTakeable(one));
    down(worldCentre(one));
    frames(1);
    EXPECT_FALSE(level->parts().numberCarry.holding());
    up(worldCentre(one));
    frames(1);
    // Number 0 let go short of its slot: back on its own floor spot, its slot hidden again.
    vel::Sprite* zero = level->parts().looseNumbers[0];
    down(worldCentre(zero));
    frames(1);
    ASSERT_TRUE(level->parts().numberCarry.holding());
    EXPECT_TRUE(level->parts().numberSlots[0]->isVisible());
    move(toWorld(level, {500, 500}));
    frames(1);
    up(toWorld(level, {500, 500}));
    frames(1);
    EXPECT_EQ(zero->getPosition(), drawing_room::floorSpot(level->parts().numberSpotOrder[0]));
    EXPECT_FALSE(level->parts().numberSlots[0]->isVisible());
}

TEST_F(DrawingRoomEdgeTest, AWordCardOverAnotherShapeStaysInHandAndGoesBackToItsSlot) {
    jumpTo(L::kKid);
    level->setWordSlotOrder({2, 0, 3, 1});
    level->create_KidsPopup();
    seconds(2.1);
    drawing_room::WordCards& p = *level->parts().wordCards;
    EXPECT_EQ(p.slotOf(0), common::designPoint(940, 280));
    EXPECT_EQ(p.slotOf(1), common::designPoint(940, 560));
    EXPECT_EQ(p.slotOf(2), common::designPoint(940, 140));
    EXPECT_EQ(p.slotOf(3), common::designPoint(940, 420));
    vel::Sprite* card = p.parts().cards[1];
    EXPECT_EQ(card->getPosition(), p.slotOf(1));
    const vel::Vec2 over2 = worldCentre(p.parts().shapes[2]);
    down(worldCentre(card));
    frames(1);
    for (int i = 1; i <= 8; ++i) moveStep(worldCentre(card), over2, i, 8);
    EXPECT_TRUE(p.parts().carry.holding()) << "card 1 does not fit shape 2";
    up(over2);
    frames(1);
    EXPECT_EQ(card->getPosition(), p.slotOf(1));
    EXPECT_EQ(p.placed(), 0);
    // Below the floor the card stays at y 150 (in the close-up, standing at the identity).
    down(worldCentre(card));
    frames(1);
    move(toWorld(p.layer(), {600, 60}));
    frames(1);
    EXPECT_FLOAT_EQ(card->getPositionY(), 150.0f);
    up(toWorld(p.layer(), {600, 60}));
    frames(1);
}

TEST_F(DrawingRoomEdgeTest, AFingerBelowTheFloorDragsTheFloorRemoverAtTheFloor) {
    jumpTo(L::kTools, L::kFloorRemover);
    play().waitForTool(L::kFloorRemover);
    vel::Sprite* remover = level->parts().tray.tool(L::kFloorRemover);
    down(worldCentre(remover));
    frames(1);
    move(toWorld(level, {500, 100}));
    frames(1);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(remover->getPositionY(), 150.0f);
    up(toWorld(level, {500, 100}));
    frames(1);
}

TEST_F(DrawingRoomEdgeTest, TheOrdersArePermutationsThatRepeatUnderTheSameClock) {
    const auto isPermutation = [](auto order) {
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] != static_cast<int>(i)) return false;
        }
        return true;
    };
    EXPECT_TRUE(isPermutation(level->parts().tubeSlotOrder));
    EXPECT_TRUE(isPermutation(level->parts().wordSlotOrder));
    EXPECT_TRUE(isPermutation(level->parts().numberSpotOrder));
    // The same clock, the same orders; one microsecond on, other ones.
    vel::WallClock& clock = vel::WallClock::instance();
    std::set<std::array<int, 9>> seen;
    for (int run = 0; run < 2; ++run) {
        clock.setSimulated(1'767'225'600);
        L* again = openLevel();
        ASSERT_NE(again, nullptr);
        seen.insert(again->parts().tubeSlotOrder);
    }
    EXPECT_EQ(seen.size(), 1u);
    // The seed: the clock's low 32 bits modulo 2147483647, 0 turned into 1.
    EXPECT_EQ(drawing_room::seedFromMicroseconds(0), 1u);
    EXPECT_EQ(drawing_room::seedFromMicroseconds(2147483647), 1u);
    EXPECT_EQ(drawing_room::seedFromMicroseconds(0x1'0000'0005LL), 5u);
    EXPECT_EQ(drawing_room::seedFromMicroseconds(0xFFFF'FFFFLL), 1u);
    // Different seeds give different orders, and every draw stays in range.
    std::set<std::array<int, 10>> orders;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        drawing_room::OrderShuffler s(seed);
        orders.insert(s.order<10>());
        for (int n = 1; n <= 9; ++n) {
            const int j = s.below(n);
            EXPECT_TRUE(j >= 0 && j < n);
        }
    }
    EXPECT_GT(orders.size(), 45u);
}

TEST_F(DrawingRoomEdgeTest, LeavingWithTheSprayInHandStopsItsLoopAndLetsItGo) {
    jumpTo(L::kTools, L::kSpray);
    play().waitForTool(L::kSpray);
    vel::Sprite* spray = level->parts().tray.tool(L::kSpray);
    down(worldCentre(spray));
    frames(1);
    ASSERT_TRUE(effectPlaying("HV_spray.mp3"));
    seconds(0.5);  // the panel's own lock at creation is over
    vel::testing::expectLeavingSilences<L>(level->panel, "HV_spray.mp3");
}

}  // namespace
}  // namespace drawing_room_test
