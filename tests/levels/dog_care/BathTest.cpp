// The dog's bath and its edge cases: the junk dropped short and the dustbin that leaves only when
// the thirteenth copy has landed; the soap's rings (the tail's on the tail), the foam's fill (a
// table of steps to the full mark, 84 rubs from nothing) kept when the finger lifts, the soap back
// at rest in half a second and busy until then; the rinse that counts only moves over the dog (250
// of them) and the shower taken 400 above the finger itself; the shampoo bottle that pours one
// drop at a time, never a drop already poured, and not while it pours; two dry drops met in one
// move start one pour, not two; the hand's foam; and the bath's end.
#include <gtest/gtest.h>

#include "Bath.hpp"
#include "DogCarePlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace dog_care_test {
namespace {

using B = DogCleaning;

class BathTest : public vel::testing::ViewLevelTest<DogCleaning> {
protected:
    const dog_care::BathParts& parts() const { return level->parts(); }
    vel::Vec2 at(vel::Vec2 p) const { return toWorld(level, p); }
    void pick(int t) {
        BathPlay(level).waitForTool(parts().tray, t);
        down(worldCentre(parts().tray.tool(t)));
        frames(1);
        ASSERT_TRUE(parts().tray.held()) << "tool " << t;
    }
    void moveTo(vel::Vec2 levelPoint) {
        move(at(levelPoint));
        frames(1);
    }
    int praises() const {
        int n = 0;
        for (const char* clip : common::asset::kPraise) n += playCount(clip);
        return n;
    }
};

TEST_F(BathTest, JunkDroppedShortGoesHomeAndTheBinLeavesOnlyOnceTheLastCopyHasLanded) {
    seconds(1.1);
    vel::Sprite* item = parts().junk[0];
    const vel::Vec2 home = item->getPosition();
    down(worldCentre(item));
    frames(1);
    ASSERT_TRUE(parts().bin.holding());
    EXPECT_EQ(item->getLocalZOrder(), 15);
    move(at({500, 500}));
    frames(1);
    up(at({500, 500}));
    frames(1);
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 0);

    BathPlay play(level);
    // Twelve in, then the thirteenth dropped: the bin stays until its copy has landed.
    for (int k = 1; k < dog_care::kBathJunkCount; ++k) {
        play.carryToBin(parts().bin, parts().junk[static_cast<std::size_t>(k - 1)]);
        seconds(0.1);
    }
    play.carryToBin(parts().bin, parts().junk[dog_care::kBathJunkCount - 1]);
    const vel::Vec2 binAt = parts().dustbin->getPosition();
    EXPECT_LT(parts().bin.binned(), dog_care::kBathJunkCount) << "copies still on their way";
    seconds(0.65);
    EXPECT_EQ(parts().bin.binned(), dog_care::kBathJunkCount);
    EXPECT_EQ(level->stage(), B::kBathDustbin);
    seconds(1.4);
    EXPECT_GT(parts().dustbin->getPositionX(), binAt.x) << "leaving to the right";
    seconds(1.2);
    EXPECT_EQ(level->stage(), B::kBathWashing);
    EXPECT_EQ(level->toolIndex(), B::kSoap);
}

TEST_F(BathTest, TheSoapsRingsStandOnTheDogTheTailsOnTheTail) {
    jumpTo(B::kBathWashing, B::kSoap);
    pick(B::kSoap);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->frame.rings.at(1)->getPosition(), (vel::Vec2{655, 184}));
    EXPECT_EQ(level->frame.rings.at(2)->getPosition(), (vel::Vec2{350, 286}));
    EXPECT_EQ(level->frame.rings.at(3)->getPosition(), (vel::Vec2{287, 463}));
    EXPECT_EQ(parts().plate->getPosition(),
              dog_care::restPoint(dog_care::kPlateHome) + dog_care::kPlateWaitsBy)
        << "the plate out of the way";
    up(worldCentre(parts().soap));
    frames(1);
}

TEST_F(BathTest, AFoamFillsByThreeToItsFullMarkAndKeepsWhatItHasAtALift) {
    jumpTo(B::kBathWashing, B::kSoap);
    struct Case {
        int from;
        int after;
    };
    // A foam at 249 reaches 252 and is full; one at 251 is full already and takes no more.
    const Case cases[] = {{0, 3}, {100, 103}, {246, 249}, {247, 255}, {249, 255}, {250, 255}};
    pick(B::kSoap);
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* foam = parts().soapFoams[1];
    for (const Case c : cases) {
        foam->setOpacity(static_cast<std::uint8_t>(c.from));
        moveTo(foam->getPosition() + vel::Vec2{static_cast<float>(c.from % 2), 0});
        EXPECT_EQ(foam->getOpacity(), c.after) << "from " << c.from;
    }
    vel::Sprite* other = parts().soapFoams[2];
    other->setOpacity(0);
    const int rubs =
        rubWhile(at(other->getPosition()), 200, [other] { return other->getOpacity() != 255; });
    EXPECT_EQ(rubs, 84) << "from nothing";
    // Lifted over a half-filled foam: it keeps its foam, and the soap flies back in 0.5 s, busy.
    vel::Sprite* tail = parts().soapFoams[0];
    rubWhile(at(tail->getPosition()), 10, [] { return true; });
    const int kept = tail->getOpacity();
    EXPECT_EQ(kept, 30);
    up(at(tail->getPosition()));
    frames(1);
    EXPECT_EQ(tail->getOpacity(), kept);
    EXPECT_TRUE(common::isUsed(parts().soap));
    seconds(0.5);
    EXPECT_EQ(parts().soap->getPosition(), dog_care::restPoint(dog_care::kSoapRest));
    EXPECT_TRUE(common::isTakeable(parts().soap));
    EXPECT_EQ(parts().plate->getPosition(), dog_care::restPoint(dog_care::kPlateHome));
    pick(B::kSoap);
    EXPECT_TRUE(parts().tray.held()) << "taken again";
    up(worldCentre(parts().soap));
    frames(1);
}

TEST_F(BathTest, TheRinseCountsOnlyMovesOverTheDogTwoHundredAndFiftyOfThem) {
    jumpTo(B::kBathWashing, B::kFirstRinse);
    seconds(0.2);
    BathPlay(level).waitForTool(parts().tray, B::kFirstRinse);
    const vel::Vec2 finger{350, 400};
    down(at(finger));
    frames(1);
    // Taken anywhere on its box, it jumps 400 above the finger itself (no floor at a pick).
    const vel::Vec2 taken = worldCentre(parts().shower);
    up(taken);
    frames(1);
    down(taken);
    frames(1);
    ASSERT_TRUE(parts().tray.held());
    const vel::Vec2 above = level->convertToNodeSpace(taken) + vel::Vec2{0, 400};
    EXPECT_EQ(parts().shower->getPosition(), above);
    EXPECT_TRUE(parts().showerSpray->isActive());
    EXPECT_TRUE(effectPlaying(common::asset::kShowerSound));
    EXPECT_FALSE(parts().hintHand->isVisible());
    // Below y 226 nothing is rinsed.
    rubWhile(at({350, 200}), 20, [] { return true; });
    EXPECT_EQ(parts().dog.soapDirts[0]->getOpacity(), 255);
    const int rinses =
        rubWhile(at(finger), 400, [this] { return !parts().tray.finished(B::kFirstRinse); });
    EXPECT_EQ(rinses, 250);
    for (const vel::Sprite* s : parts().dog.soapDirts) EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_FALSE(effectPlaying(common::asset::kShowerSound));
    up(at(finger));
    frames(1);
    // Put back at its rest place at once, it goes up 500 in 0.5 s; then the shampoo comes.
    seconds(0.55);
    EXPECT_EQ(parts().shower->getPosition(),
              dog_care::restPoint(dog_care::kShowerRest) + dog_care::kShowerWaitsBy);
    EXPECT_EQ(level->toolIndex(), B::kShampoo);
}

TEST_F(BathTest, TheBottlePoursOneDropAtATimeNeverTwiceAndNotWhileItPours) {
    jumpTo(B::kBathWashing, B::kShampoo);
    pick(B::kShampoo);
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* drop = parts().drops[0];
    moveTo(drop->getPosition());
    EXPECT_EQ(parts().pours, 1);
    EXPECT_TRUE(common::isUsed(parts().bottle));
    const vel::Vec2 pourAt = drop->getPosition() + vel::Vec2{130, 120};
    EXPECT_EQ(parts().bottle->getPosition(), pourAt);
    // The finger drags on: the bottle stays where it pours.
    moveTo({600, 600});
    EXPECT_EQ(parts().bottle->getPosition(), pourAt);
    up(at({600, 600}));
    frames(1);
    down(worldCentre(parts().bottle));
    frames(1);
    EXPECT_FALSE(parts().tray.held()) << "busy while it pours";
    up(worldCentre(parts().bottle));
    seconds(2.1);
    EXPECT_EQ(drop->getOpacity(), 255);
    EXPECT_EQ(parts().bottle->getPosition(), dog_care::restPoint(dog_care::kBottleRest));
    EXPECT_TRUE(common::isTakeable(parts().bottle));
    // Over the poured drop again: nothing.
    pick(B::kShampoo);
    moveTo(drop->getPosition());
    EXPECT_EQ(parts().pours, 1);
    up(at(drop->getPosition()));
    frames(1);
}

TEST_F(BathTest, TwoDryDropsMetInOneMoveStartOnePour) {
    jumpTo(B::kBathWashing, B::kShampoo);
    // Drop 2 laid over drop 1: one move meets both.
    vel::Sprite* first = parts().drops[0];
    vel::Sprite* second = parts().drops[1];
    const vel::Vec2 secondHome = second->getPosition();
    second->setPosition(first->getPosition() + vel::Vec2{10, 0});
    pick(B::kShampoo);
    ASSERT_FALSE(HasFatalFailure());
    const int drops = playCount("drop2.mp3");
    moveTo(first->getPosition());
    EXPECT_EQ(parts().pours, 1);
    up(at(first->getPosition()));
    frames(1);
    seconds(2.1);
    EXPECT_EQ(playCount("drop2.mp3"), drops + 1);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 0) << "still to be poured";
    EXPECT_TRUE(common::isTakeable(parts().bottle)) << "back once, ready once";
    second->setPosition(secondHome);
}

TEST_F(BathTest, TheFifthDropEndsTheShampooOnceTheBottleIsBack) {
    jumpTo(B::kBathWashing, B::kShampoo);
    for (std::size_t j = 0; j + 1 < parts().drops.size(); ++j) parts().drops[j]->setOpacity(255);
    pick(B::kShampoo);
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* last = parts().drops[dog_care::kShampooDropCount - 1];
    const int before = praises();
    moveTo(last->getPosition());
    up(at(last->getPosition()));
    frames(1);
    seconds(1.9);
    EXPECT_EQ(praises(), before) << "not before it is back";
    seconds(0.2);
    EXPECT_EQ(praises(), before + 1);
    EXPECT_TRUE(parts().tray.finished(B::kShampoo));
    seconds(1.05);
    EXPECT_EQ(level->toolIndex(), B::kRubbing);
}

TEST_F(BathTest, TheHandFillsTheShampooFoamsUnderItsOwnBoxAndLeavesTheDropsHidden) {
    jumpTo(B::kBathWashing, B::kRubbing);
    BathPlay(level).useTool(parts().tray, B::kRubbing);
    ASSERT_FALSE(HasFatalFailure());
    for (const vel::Sprite* foam : parts().shampooFoams) EXPECT_EQ(foam->getOpacity(), 255);
    for (const vel::Sprite* drop : parts().drops) EXPECT_FALSE(drop->isVisible());
    seconds(0.75);
    EXPECT_EQ(level->toolIndex(), B::kSecondRinse);
}

TEST_F(BathTest, TheBathEndsWithTheCheerAndItsPopASecondLater) {
    jumpTo(B::kBathWashing, B::kSecondRinse);
    BathPlay play(level);
    const int cheers = playCount("cheer.mp3");
    play.rinse(B::kSecondRinse);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(playCount("cheer.mp3"), cheers + 1);
    EXPECT_TRUE(level->frame.shower->isActive());
    EXPECT_FALSE(driver->logged("only one scene left"));
    seconds(1.0);
    // Here the bath is the only scene, so the engine refuses its pop.
    EXPECT_TRUE(driver->logged("only one scene left"));
    EXPECT_EQ(runningLayer<DogCleaning>(), level);
}

}  // namespace
}  // namespace dog_care_test
