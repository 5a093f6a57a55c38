// The trowel and the tub: the dip (the hit node on the arrow over the tub) and the way back
// loaded, the fill of an open crack and the way back empty, an empty trowel on a crack and a
// second dip in a row doing nothing, one crack a dip even where the hit node meets both (one
// sequence, one praise), and after the second crack the tub and the trowel leaving, with the
// decoration panel 1 s later.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

int praises() {
    int n = 0;
    for (const char* clip : common::asset::kPraise) n += playCount(clip);
    return n;
}

class TrowelTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(L::kTools, L::kTrowel);
        play = std::make_unique<PoolPlay>(level);
    }
    const swimming_pool::Trowel& trowel() const { return *level->parts().trowel; }
    vel::Sprite* sprite() const { return level->parts().tools[L::kTrowel - 1]; }
    vel::Sprite* crack(int c) const {
        return level->parts().cracks[static_cast<std::size_t>(c - 1)];
    }
    vel::Vec2 rest() const { return common::designPoint(swimming_pool::toolRest(L::kTrowel)); }
    vel::Vec2 onArrow() const { return play->fingerFor(kTrowelHit, common::designPoint(769, 435)); }
    void pick() {
        down(worldCentre(sprite()));
        frames(1);
        ASSERT_TRUE(trowel().held());
    }
    // Dips, and waits until the trowel is back loaded.
    void dip() {
        pick();
        move(onArrow());
        frames(1);
        ASSERT_TRUE(trowel().loaded());
        up(onArrow());
        frames(1);
        seconds(1.05);
    }

    std::unique_ptr<PoolPlay> play;
};

TEST_F(TrowelTest, ItComesInWithTheTubAndDipsIntoIt) {
    EXPECT_EQ(sprite()->getPosition(), rest());
    EXPECT_EQ(level->parts().tub->getPosition(), common::designPoint(swimming_pool::kTubAt));
    pick();
    EXPECT_TRUE(level->frame.arrow->isVisible()) << "empty: the arrow over the tub";
    // (It pulses 30 down and back.)
    const vel::Vec2 arrowAt = level->frame.arrow->getPosition();
    EXPECT_EQ(arrowAt.x, common::designPoint(769, 435).x);
    EXPECT_NEAR(arrowAt.y, common::designPoint(769, 435).y, 30.0f);
    const int entries = playCount(common::asset::kPanelEntry);
    move(onArrow());
    frames(1);
    EXPECT_TRUE(trowel().loaded());
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_TRUE(common::isUsed(sprite()));
    EXPECT_EQ(sprite()->getTag(), common::kFree) << "out of the hand";
    // Over the tub, scooping to the left (a frame of it run).
    EXPECT_LT(sprite()->getPosition().distance(common::designPoint(861, 393)), 2.0f);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1);
    move(play->world({400, 400}));
    frames(1);
    EXPECT_LT(sprite()->getPosition().distance(common::designPoint(861, 393)), 4.0f)
        << "the finger has let go";
    up(play->world({400, 400}));
    frames(1);
    seconds(0.5);
    EXPECT_EQ(sprite()->pictureName(), "Swimming_Lelu_2.png");
    tap(worldCentre(sprite()));
    EXPECT_FALSE(trowel().held()) << "busy on its way back";
    seconds(0.55);
    EXPECT_EQ(sprite()->getPosition(), rest());
    EXPECT_TRUE(common::isTakeable(sprite()));
    EXPECT_GT(sprite()->getNumberOfRunningActions(), 0u) << "pulsing";
}

TEST_F(TrowelTest, AnEmptyTrowelOnACrackDoesNothing) {
    pick();
    move(play->fingerFor(kTrowelHit, crack(1)->getPosition()));
    frames(1);
    EXPECT_TRUE(trowel().held());
    EXPECT_TRUE(common::isTakeable(crack(1)));
    EXPECT_EQ(trowel().fills(), 0);
    up(play->world({400, 400}));
    frames(1);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_EQ(sprite()->getPosition(), rest());
}

TEST_F(TrowelTest, ALoadedTrowelShowsTheCracksAndCannotDipAgain) {
    dip();
    pick();
    EXPECT_FALSE(level->frame.arrow->isVisible());
    seconds(0.65);
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible());
    EXPECT_TRUE(level->frame.rings.at(2)->isVisible());
    EXPECT_EQ(level->frame.rings.at(2)->getPosition(), crack(2)->getPosition());
    move(onArrow());
    frames(1);
    EXPECT_EQ(trowel().dips(), 1);
    EXPECT_TRUE(trowel().held());
    up(onArrow());
    frames(1);
}

TEST_F(TrowelTest, AFillSmoothsTheCrackAndBringsTheTrowelBackEmpty) {
    dip();
    pick();
    const int before = praises();
    move(play->fingerFor(kTrowelHit, crack(1)->getPosition()));
    frames(1);
    EXPECT_TRUE(common::isUsed(crack(1)));
    EXPECT_TRUE(common::isUsed(sprite()));
    // Beside the crack, turning down onto it (a frame of it run).
    EXPECT_LT(sprite()->getPosition().distance(crack(1)->getPosition() + vel::Vec2{50, 30}), 4.0f);
    up(play->world({400, 400}));
    frames(1);
    EXPECT_EQ(crack(1)->pictureName(), "Swimming_FloorCrack.png");
    seconds(1.05);
    EXPECT_EQ(crack(1)->pictureName(), "Swimming_FloorCrack_2.png");
    EXPECT_EQ(crack(2)->pictureName(), "Swimming_FloorCrack.png") << "each swapped on its own";
    EXPECT_EQ(sprite()->pictureName(), "Swimming_Lelu_1.png");
    EXPECT_EQ(level->frame.burst->getPosition(), crack(1)->getPosition());
    EXPECT_EQ(praises(), before + 1);
    seconds(0.5);
    EXPECT_EQ(sprite()->getPosition(), rest());
    EXPECT_FLOAT_EQ(sprite()->getRotation(), 0.0f);
    EXPECT_FALSE(trowel().loaded());
    EXPECT_TRUE(common::isTakeable(sprite()));
    EXPECT_EQ(level->stage(), L::kTools);
}

// Where the hit node meets both cracks, one dip fills one crack: one sequence, one praise, and
// the trowel back for its next dip (the level goes on, not twice to its end).
TEST_F(TrowelTest, OneDipFillsOneCrackEvenWhereTheHitNodeMeetsBoth) {
    dip();
    pick();
    vel::Sprite* hit = level->frame.hitNode;
    hit->setScale(12.0f);  // a hit box over both cracks
    const vel::Vec2 between = (crack(1)->getPosition() + crack(2)->getPosition()) * 0.5f;
    hit->setPosition(between);
    ASSERT_TRUE(hit->getBoundingBox().intersectsRect(crack(1)->getBoundingBox()));
    ASSERT_TRUE(hit->getBoundingBox().intersectsRect(crack(2)->getBoundingBox()));
    move(play->fingerFor(kTrowelHit, between));
    frames(1);
    EXPECT_EQ(trowel().fills(), 1);
    EXPECT_TRUE(common::isUsed(crack(1)));
    EXPECT_TRUE(common::isTakeable(crack(2)));
    const int before = praises();
    const int entries = playCount(common::asset::kPanelEntry);
    up(play->world({400, 400}));
    frames(1);
    seconds(2.0);
    EXPECT_EQ(praises(), before + 1);
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "no leaving";
    EXPECT_EQ(sprite()->getPosition(), rest());
    EXPECT_TRUE(common::isTakeable(sprite()));
    EXPECT_EQ(level->stage(), L::kTools);
    hit->setScale(1.0f);
}

TEST_F(TrowelTest, TheSecondCrackSendsTheTubAndTheTrowelAway) {
    play->dipAndFill(1);
    ASSERT_FALSE(HasFatalFailure());
    dip();
    pick();
    move(play->fingerFor(kTrowelHit, crack(2)->getPosition()));
    frames(1);
    up(play->world({400, 400}));
    frames(1);
    const vel::Vec2 tubAt = level->parts().tub->getPosition();
    const int entries = playCount(common::asset::kPanelEntry);
    const int calls = level->frame.stages.calls();
    seconds(1.5);  // the fill's sequence
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 2) << "its smoothing, the leaving";
    EXPECT_EQ(level->stage(), L::kDecorations);
    seconds(0.55);
    EXPECT_EQ(level->parts().tub->getPosition(), tubAt + vel::Vec2(1000, 0));
    EXPECT_EQ(sprite()->getPosition(), rest() + vel::Vec2(1000, 0));
    EXPECT_TRUE(common::isUsed(sprite()));
    EXPECT_EQ(level->frame.stages.calls(), calls);
    seconds(0.5);
    EXPECT_EQ(level->frame.stages.calls(), calls + 1) << "the panel 1 s after";
    seconds(1.05);
    EXPECT_EQ(level->parts().decorationLayer->getPosition(), (vel::Vec2{0, 0}));
}

}  // namespace
}  // namespace swimming_pool_test
