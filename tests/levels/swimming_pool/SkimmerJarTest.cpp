// The skimmer jar: the first pick puts the jar in use in the hand, the picture hidden; from then
// on it is taken where it is shown (at the rest place it goes back to, not where the first pick
// left the hidden picture); several dusts in one move, each copy sliding into the jar; the
// skimming sound's 1.7 s throttle; and the last dust sending the jar off from the finger, with
// the brush 1 s after its exit.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

constexpr const char* kSkimSound = "NetWaterSound.mp3";

class JarTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(L::kTools, L::kJar);
        play = std::make_unique<PoolPlay>(level);
    }
    const swimming_pool::SkimmerJar& jar() const { return *level->parts().jar; }
    vel::Sprite* picture() const { return level->parts().tools[L::kJar - 1]; }
    vel::Sprite* inUse() const { return level->parts().jarInUse; }
    vel::Vec2 rest() const { return common::designPoint(swimming_pool::toolRest(L::kJar)); }
    // A point of the level `dx` right of the jar's rest place, in the window.
    vel::Vec2 besideRest(float dx) const { return play->world(rest() + vel::Vec2{dx, 0}); }

    std::unique_ptr<PoolPlay> play;
};

TEST_F(JarTest, ItIsTakenWhereItIsShownAfterTheFirstPick) {
    ASSERT_EQ(picture()->getPosition(), rest());
    // The first pick near the picture's left edge: the jar in use comes to the finger.
    const float halfPicture = picture()->getBoundingBox().size.width / 2;
    const float firstPick = -halfPicture + 5;
    down(besideRest(firstPick));
    frames(1);
    ASSERT_TRUE(jar().held());
    EXPECT_TRUE(jar().inUse());
    EXPECT_FALSE(picture()->isVisible());
    EXPECT_LT(inUse()->getPosition().distance(rest() + vel::Vec2{firstPick, 0}), 0.01f);
    EXPECT_EQ(inUse()->getTag(), common::kInHand);
    up(besideRest(firstPick));
    frames(1);
    EXPECT_FALSE(jar().held());
    EXPECT_EQ(inUse()->getPosition(), rest());
    EXPECT_EQ(inUse()->getTag(), common::kFree);
    EXPECT_GT(inUse()->getNumberOfRunningActions(), 0u) << "pulsing";

    // Where a picked tool's place (30 left of the first pick) would have put the hidden picture's
    // box, but off the jar in use: nothing.
    const float halfJar = inUse()->getBoundingBox().size.width / 2;
    const float oldBoxLeft = firstPick - 30 - halfPicture;
    ASSERT_LT(oldBoxLeft + 3, -halfJar);
    tap(besideRest(oldBoxLeft + 3));
    EXPECT_FALSE(jar().held());
    // The right side of the jar in use, where it is shown: taken.
    down(besideRest(halfJar - 4));
    frames(1);
    EXPECT_TRUE(jar().held());
    up(besideRest(halfJar - 4));
    frames(1);
}

TEST_F(JarTest, OneMoveSkimsEveryDustUnderTheHitNodeAndEachSlidesIntoTheJar) {
    const swimming_pool::Parts& p = level->parts();
    p.poolDusts[1]->setPosition(p.poolDusts[0]->getPosition());
    down(worldCentre(picture()));
    frames(1);
    move(play->fingerFor(kJarHit, p.poolDusts[0]->getPosition()));
    frames(1);
    EXPECT_FALSE(p.poolDusts[0]->isVisible());
    EXPECT_FALSE(p.poolDusts[1]->isVisible());
    EXPECT_TRUE(p.poolDusts[2]->isVisible());
    EXPECT_EQ(jar().skimmed(), 2);
    EXPECT_EQ(playCount(kSkimSound), 1) << "one sound for both";
    const vel::Vec2 place = common::designPoint(52, 78);
    EXPECT_TRUE(p.jarDusts[0]->isVisible());
    EXPECT_LT(p.jarDusts[0]->getPositionX(), place.x - 40);
    seconds(0.55);
    EXPECT_EQ(p.jarDusts[0]->getPosition(), place);
    EXPECT_FALSE(p.jarDusts[2]->isVisible());
    up(play->world({500, 400}));
    frames(1);
}

TEST_F(JarTest, TheSkimmingSoundWaitsOutItsThrottle) {
    const swimming_pool::Parts& p = level->parts();
    const auto skim = [&](int d) {
        move(play->fingerFor(kJarHit, p.poolDusts[static_cast<std::size_t>(d - 1)]->getPosition()));
        frames(1);
    };
    const auto frameNow = [] { return vel::Director::instance().getFrameCount(); };
    down(worldCentre(picture()));
    frames(1);
    skim(1);
    const std::uint64_t sounded = frameNow();
    EXPECT_EQ(playCount(kSkimSound), 1);
    for (int d = 2; d <= 6; ++d) {
        skim(d);
        frames(10);
    }
    while (frameNow() < sounded + 98) frames(1);
    skim(7);
    EXPECT_EQ(jar().skimmed(), 7);
    EXPECT_EQ(playCount(kSkimSound), 1) << "within 1.7 s: silent";
    while (frameNow() < sounded + 106) frames(1);
    skim(8);
    EXPECT_EQ(playCount(kSkimSound), 2);
    up(play->world({500, 400}));
    frames(1);
}

TEST_F(JarTest, TheLastDustSendsTheJarOffFromTheFinger) {
    const swimming_pool::Parts& p = level->parts();
    down(worldCentre(picture()));
    frames(1);
    for (std::size_t d = 0; d + 1 < p.poolDusts.size(); ++d) {
        move(play->fingerFor(kJarHit, p.poolDusts[d]->getPosition()));
        frames(1);
    }
    ASSERT_EQ(jar().skimmed(), swimming_pool::kDustCount - 1);
    const vel::Vec2 last = play->fingerFor(kJarHit, p.poolDusts.back()->getPosition());
    move(last);
    frames(1);
    EXPECT_TRUE(jar().done());
    EXPECT_FALSE(jar().held());
    const vel::Vec2 at = inUse()->getPosition();
    EXPECT_TRUE(common::isUsed(picture()));
    EXPECT_EQ(picture()->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->frame.burst->getPosition(), common::designPoint(430, 219));
    // The finger's later moves and release leave it where it is.
    move(play->world({300, 300}));
    frames(1);
    up(play->world({300, 300}));
    frames(1);
    EXPECT_EQ(inUse()->getPosition(), at);
    tap(worldCentre(inUse()));
    EXPECT_FALSE(jar().held()) << "done: not taken again";
    const int calls = level->frame.stages.calls();
    seconds(1.5);
    EXPECT_EQ(inUse()->getPosition(), at + vel::Vec2(1200, 0));
    EXPECT_EQ(playCount(common::asset::kPanelExit), 1);
    EXPECT_EQ(level->frame.stages.calls(), calls);
    seconds(1.0);
    EXPECT_EQ(level->frame.stages.calls(), calls + 1);
    EXPECT_EQ(level->toolIndex(), L::kBrush);
}

}  // namespace
}  // namespace swimming_pool_test
