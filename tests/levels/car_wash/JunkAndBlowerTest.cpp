// The car wash's first two stages (and the back key, which does nothing anywhere): the junk,
// takeable from the first frame while the dustbin slides in; a piece dropped short, home at once
// with the rings back; the sixteenth copy's landing, the dustbin's exit and the blower's entry in
// their times. The blower: a dust bit's two contacts (a nudge, then the blow), nothing while it
// moves, a bit once blown off never counted again, the count kept over a release with every ring
// back at the next pick, the finger's floor, the blower's end, and its loop silenced when the
// level goes.
#include <gtest/gtest.h>

#include "CarWashFixture.hpp"
#include "Reach.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Particles.hpp"

namespace car_wash_test {
namespace {

// Sums over all the praise clips, so that a test can compare the total before and after without
// knowing which clip was played.
int praises() {
    int n = 0;
    for (const char* clip : common::asset::kPraise) n += playCount(clip);
    return n;
}

class JunkTest : public CarWashEdgeTest {};

// Runs no time before the first checks, so that they see the level as it opens, with the dustbin
// still more than 10 from its place.
TEST_F(JunkTest, TheJunkIsTakeableFromTheFirstFrameWhileTheDustbinSlidesIn) {
    for (vel::Sprite* j : parts().junk) EXPECT_EQ(j->getOpacity(), common::kTakeable);
    const vel::Vec2 rest = common::designPoint(car_wash::kDustbinRest);
    EXPECT_GT(parts().dustbin->getPosition().distance(rest), 10.0f) << "still on its way";
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "the rings come 0.1 s in";
    down(worldCentre(parts().junk[4]));
    frames(1);
    EXPECT_TRUE(parts().bin.holding());
    EXPECT_TRUE(level->frame.arrow->isVisible());
    EXPECT_EQ(parts().junk[4]->getLocalZOrder(), 15);
    EXPECT_EQ(parts().junk[4]->getTag(), common::kInHand);
    up(worldCentre(parts().junk[4]));
    frames(1);
    seconds(0.5);
    EXPECT_LT(parts().dustbin->getPosition().distance(rest), 0.01f) << "in by 0.5 s";
    EXPECT_EQ(parts().dustbin->getLocalZOrder(), car_wash::kDustbinZ);
}

TEST_F(JunkTest, APieceDroppedShortGoesHomeAtOnceAndTheRingsComeBack) {
    seconds(0.6);
    vel::Sprite* item = parts().junk[2];
    const vel::Vec2 home = item->getPosition();
    down(worldCentre(item));
    frames(1);
    // Junk and rings are numbered alike but stored differently: ring i belongs to junk[i - 1], so
    // the piece in junk[2] has ring 3.
    for (int i = 1; i <= 16; ++i) EXPECT_FALSE(level->frame.rings.at(i)->isVisible()) << i;
    move({700, 600});
    frames(1);
    up({700, 600});
    frames(1);
    // One frame after the release the piece is exactly home, which leaves no time for a flight
    // back.
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_EQ(item->getTag(), common::kFree);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    seconds(0.2 + 0.55);  // the delay, then the blink's hidden half
    for (int i = 1; i <= 16; ++i) EXPECT_TRUE(level->frame.rings.at(i)->isVisible()) << i;
    EXPECT_EQ(level->frame.rings.at(3)->getPosition(), home);
}

TEST_F(JunkTest, TheLastCopyPraisesThenTheDustbinLeavesAndTheBlowerComes) {
    seconds(0.6);
    for (int k = 1; k < car_wash::kJunkCount; ++k) {
        play->carryJunk(k);
        seconds(0.7);
    }
    // Taken after the first fifteen pieces, so that only the last landing can raise it.
    const int before = praises();
    play->carryJunk(car_wash::kJunkCount);
    EXPECT_EQ(parts().bin.binned(), car_wash::kJunkCount - 1) << "its copy is jumping in";
    EXPECT_EQ(praises(), before) << "not before the copy lands";
    ASSERT_TRUE(waitFor([this] { return parts().bin.binned() == car_wash::kJunkCount; }, 1.0));
    EXPECT_EQ(praises(), before + 1) << "as it lands";
    // From the landing: the dustbin waits 1 s, leaves in 0.5 s, and the blower comes 1 s later.
    const int exits = playCount(common::asset::kPanelExit);
    const int entries = playCount(common::asset::kPanelEntry);
    // Each sound is caught between two checks a few frames apart. Counted in frames from the
    // landing: no exit sound at 58, exit sound by 61, dustbin gone at 91, no entry sound at 148,
    // entry sound by 150. That last one is 1 + 0.5 + 1 s at 60 frames a second.
    seconds(1.0 - 2.0 / 60);
    EXPECT_EQ(playCount(common::asset::kPanelExit), exits);
    seconds(3.0 / 60);
    EXPECT_EQ(playCount(common::asset::kPanelExit), exits + 1);
    seconds(0.5);
    EXPECT_EQ(parts().dustbin->getPosition(),
              common::designPoint(car_wash::kDustbinRest + car_wash::kDustbinAway));
    seconds(1.0 - 3.0 / 60);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries);
    seconds(2.0 / 60);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "1 s after it has gone";
    EXPECT_EQ(level->stage(), L::kBlowing);
    seconds(0.6);
    const vel::Sprite* blower = tool(L::kBlower);
    EXPECT_EQ(blower->getPosition(), common::designPoint(car_wash::kToolRest[0]));
    EXPECT_TRUE(common::isTakeable(blower));
}

// Tries the key in the first stage, with a piece in hand, and in the last. The level must stay the
// running layer and keep its state both times.
TEST_F(JunkTest, TheBackKeyDoesNothingAnywhereInTheLevel) {
    seconds(0.6);
    vel::Sprite* item = parts().junk[0];
    down(worldCentre(item));
    frames(1);
    driver->back();
    frames(1);
    EXPECT_EQ(runningLayer<CarCleanView>(), level) << "still the car wash";
    EXPECT_TRUE(parts().bin.holding()) << "the piece still in hand";
    // Lets go of the piece before the jump, so that the tyre stage does not start with a finger
    // still down.
    up(worldCentre(item));
    frames(1);
    jumpTo(L::kTyres);
    driver->back();
    frames(1);
    EXPECT_EQ(runningLayer<CarCleanView>(), level);
    EXPECT_EQ(level->stage(), L::kTyres);
    EXPECT_TRUE(parts().hintHand->isVisible());
}

// Each test starts in the blowing stage with the blower already in hand and the finger still down.
// A test that picks the tool itself has to lift first.
class BlowerTest : public CarWashEdgeTest {
protected:
    void SetUp() override {
        CarWashEdgeTest::SetUp();
        jumpTo(L::kBlowing);
        play->pickTool(L::kBlower);
    }
    vel::Sprite* bit(int n) const { return parts().dustBits[static_cast<std::size_t>(n - 1)]; }
    // The finger onto bit n where it stands now, a move and a frame.
    void contact(int n) {
        move(play->fingerFor(L::kBlower, bit(n)->getPosition()));
        frames(1);
    }
    // Waits for the bit to come to rest, since a contact during its movement is ignored. A timeout
    // is not reported here and shows only in the checks that follow.
    void settle(int n) {
        waitFor([this, n] { return bit(n)->getNumberOfRunningActions() == 0; }, 1.0);
    }
};

// The nudge moves the bit by (-50, 50). The final place is (-600, 550) from the start, so the blow
// itself adds (-550, 500).
TEST_F(BlowerTest, ABitNeedsTwoContactsAndAContactWhileItMovesDoesNothing) {
    const vel::Vec2 at = bit(1)->getPosition();
    contact(1);
    EXPECT_EQ(bit(1)->getOpacity(), common::kUsed) << "nudged";
    EXPECT_EQ(parts().blownOff, 0);
    contact(1);
    contact(1);
    EXPECT_EQ(bit(1)->getOpacity(), common::kUsed) << "still moving: nothing";
    settle(1);
    EXPECT_EQ(bit(1)->getPosition(), (at + vel::Vec2{-50, 50}));
    EXPECT_NEAR(bit(1)->getRotation(), -360.0f, 0.01f);
    contact(1);
    // Counted at the contact, while the bit has yet to fly; its final place is checked only after
    // it settles.
    EXPECT_EQ(parts().blownOff, 1) << "the second contact blows it off";
    settle(1);
    EXPECT_EQ(bit(1)->getPosition(), (at + vel::Vec2{-600, 550}));
}

TEST_F(BlowerTest, ABitOnceBlownOffNeverCountsAgain) {
    // Bit 14 lands where the hit node still reaches it (x 23, y 906).
    contact(14);
    settle(14);
    contact(14);
    settle(14);
    ASSERT_EQ(parts().blownOff, 1);
    ASSERT_EQ(bit(14)->getPosition(), (vel::Vec2{23, 906}));
    const vel::Vec2 finger = play->fingerFor(L::kBlower, bit(14)->getPosition());
    // Without this the test could pass for the wrong reason, with the finger unable to bring the
    // blower to the bit at all.
    ASSERT_TRUE(kScreen.containsPoint(finger));
    for (int i = 0; i < 3; ++i) {
        contact(14);
        // Settling after each contact rules out movement as the reason why the bit is ignored.
        settle(14);
    }
    EXPECT_EQ(parts().blownOff, 1);
    EXPECT_EQ(bit(14)->getPosition(), (vel::Vec2{23, 906}));
    EXPECT_EQ(bit(14)->getOpacity(), common::kMarked);
}

TEST_F(BlowerTest, AReleaseKeepsTheCountAndTheNextPickRingsEveryBit) {
    // Leaves one bit in each state before the release: bit 1 blown off, bit 2 only nudged.
    contact(1);
    settle(1);
    contact(1);
    contact(2);
    settle(2);
    ASSERT_EQ(parts().blownOff, 1);
    EXPECT_TRUE(effectPlaying(common::asset::kVacuumSound));
    play->lift();
    vel::Sprite* blower = tool(L::kBlower);
    EXPECT_EQ(blower->getPosition(), common::designPoint(car_wash::kToolRest[0]));
    EXPECT_EQ(blower->getTag(), common::kFree);
    EXPECT_EQ(blower->pictureName(), car_wash::kBlowerRestPicture);
    EXPECT_FALSE(effectPlaying(common::asset::kVacuumSound));
    EXPECT_FALSE(parts().blowerSpray->isActive());
    EXPECT_EQ(level->frame.hitNode->getPosition(), common::kParkingPoint);
    for (int i = 1; i <= 20; ++i) EXPECT_FALSE(level->frame.rings.at(i)->isVisible()) << i;
    // lift() has already run one frame, so this brings the time since the release to 0.5 s, when
    // the pulse stands at 1.01.
    seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(blower->getScaleX(), 1.01f, 1e-4f) << "its pulse again";

    play->pickTool(L::kBlower);
    EXPECT_TRUE(parts().blowerSpray->isActive()) << "restarted at the pick";
    EXPECT_TRUE(effectPlaying(common::asset::kVacuumSound));
    EXPECT_EQ(tool(L::kBlower)->getTag(), common::kInHand);
    seconds(0.1 + 0.55);
    // Goes over all the bits, bit 1 included: a bit already blown off gets its ring too, at the
    // place where it landed.
    for (int n = 1; n <= car_wash::kDustBitCount; ++n) {
        EXPECT_TRUE(level->frame.rings.at(n)->isVisible()) << "ring " << n;
        EXPECT_EQ(level->frame.rings.at(n)->getPosition(), bit(n)->getPosition());
    }
    EXPECT_EQ(parts().blownOff, 1);
    contact(2);
    EXPECT_EQ(parts().blownOff, 2) << "nudged before the release: one contact blows it";
    EXPECT_FALSE(level->frame.rings.at(2)->isVisible());
}

// Only the height is held at 100; x follows the finger through the layer's scale. The hit node
// therefore stands at y 275 (100 + 175) and the tool at y -500 (100 - 600).
TEST_F(BlowerTest, AFingerAtTheBottomEdgeHoldsItAsIfAtY100) {
    move({400, 0});
    frames(1);
    const vel::Vec2 finger{level->convertToNodeSpace({400, 0}).x, 100};
    EXPECT_EQ(tool(L::kBlower)->getPosition(), (finger + vel::Vec2{500, -600}));
    EXPECT_EQ(level->frame.hitNode->getPosition(), (finger + vel::Vec2{-200, 175}));
}

TEST_F(BlowerTest, ItsEndBurstsBringsThePlateAtOnceAndLeavesPlainly) {
    // SetUp left the blower in hand, and blowDust picks it up itself, so it must first be back at
    // its rest.
    play->lift();
    const int entries = playCount(common::asset::kPanelEntry);
    play->blowDust();
    // A failed ASSERT inside blowDust returns only from there, so the test has to stop itself.
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* blower = tool(L::kBlower);
    EXPECT_EQ(blower->getOpacity(), common::kUsed);
    EXPECT_EQ(blower->getTag(), common::kFree);
    EXPECT_FALSE(parts().blowerSpray->isActive());
    EXPECT_FALSE(effectPlaying(common::asset::kVacuumSound));
    EXPECT_EQ(level->frame.burst->getPosition(), common::designPoint(488, 451));
    EXPECT_EQ(level->stage(), L::kPlate);
    EXPECT_EQ(level->toolIndex(), L::kBrush);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the plate comes at once";
    // Touched again on its way out: it is not taken.
    const vel::Vec2 finger = level->convertToNodeSpace(play->lastFinger());
    // Where the blower was held when it finished, worked out from the last finger point. It leaves
    // from there and not from its rest: a finger at (300, 400) puts it at (800, -200), and its
    // exit ends at (2300, -200).
    const vel::Vec2 doneAt = finger + vel::Vec2{500, -600};
    down(shownCentre(blower));
    frames(1);
    EXPECT_FALSE(parts().tray.held());
    up(shownCentre(blower));
    frames(1);
    seconds(0.5);
    EXPECT_EQ(blower->getPosition(), (doneAt + vel::Vec2{1500, 0}));
}

// The finger stays down to the end, because a release would stop the sound by itself and prove
// nothing about leaving the level.
TEST_F(BlowerTest, LeavingTheLevelWhileItIsHeldSilencesItsLoop) {
    contact(3);
    seconds(1.0);  // past the panel's own lock at its creation
    ASSERT_TRUE(effectPlaying(common::asset::kVacuumSound));
    vel::testing::expectLeavingSilences<CarCleanView>(level->panel, common::asset::kVacuumSound);
}

}  // namespace
}  // namespace car_wash_test
