// The scoop trip with the garden's values (the scoop, a load shown on it, back at its rest place
// as each load lands in the trolley) and the pool's (the tongs at 253 with a picture of their
// load, dropped by their own box, the burst at the drop, back on their own 1 s later): the pick
// with rings or the arrow, one load a pass, the release that keeps it, the drop that leaves the
// tool busy while the copy jumps in, and the last load that sends the tool and the cart away.
#include <gtest/gtest.h>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

int praises() {
    int n = 0;
    for (const char* clip : common::asset::kPraise) n += playCount(clip);
    return n;
}

class ScoopTripTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(GetParam());
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(GetParam().scoop.has_value());
        // Past the first call (the dustbin's), then the scoop's stage: the scoop and the cart in.
        seconds(GetParam().frame.firstToolCome);
        level->frame.stages.jumpTo(TestLevel::kScoopStage);
        level->frame.stages.ToolCome();
        seconds(1.1);
    }
    const ScoopParams& sp() const { return *level->params.scoop; }
    const view::ScoopSpec& trip() const { return level->scoopTrip.spec(); }
    vel::Sprite* scoop() const { return level->scoopTray.tool(1); }
    vel::Sprite* arrow() const { return level->frame.arrow; }
    vel::Vec2 rest() const { return common::designPoint(sp().scoop.rest); }
    // The finger that puts the scoop's hit node on `p`.
    vel::Vec2 hitOn(vel::Vec2 p) const { return world(p - sp().scoop.spec.grip.hitFromFinger()); }
    // The finger that drops the load on the arrow: its hit node or its own box there.
    vel::Vec2 dropFinger() const {
        const vel::Vec2 a = arrow()->getPosition();
        if (trip().dropBy == common::HitBy::HitNode) return hitOn(a);
        return world(a - sp().scoop.spec.grip.toolOffset);
    }
    // Whether the scoop shows a load (target k's, for a picture of its load).
    bool showsLoad(int k) const {
        if (level->scoopLoad) return level->scoopLoad->isVisible();
        return scoop()->getOpacity() == common::kMarked &&
               scoop()->pictureName() == "test_tongs_" + std::to_string(k) + ".png";
    }
    void pick() {
        down(world(rest()));
        frames(1);
    }
    void moveTo(vel::Vec2 finger) {
        move(finger);
        frames(1);
    }
    // Pile k scooped and dropped, the finger lifted.
    void trip(int k) {
        pick();
        ASSERT_TRUE(level->scoopTray.held()) << k;
        moveTo(hitOn(TestLevel::pileAt(k)));
        ASSERT_EQ(level->scoopTrip.loaded(), k);
        moveTo(dropFinger());
        up(dropFinger());
        frames(1);
    }
    // Until the scoop is takeable at its rest place again.
    void waitBack() {
        ASSERT_TRUE(waitFor([&] { return level->scoopTray.ready(1); }, 2.0));
        EXPECT_EQ(scoop()->getPosition(), rest());
    }
};

TEST_P(ScoopTripTest, AnEmptyPickRingsWhatIsLeftAndAPassTakesOnlyTheFirstPile) {
    level->piles[2]->setVisible(false);  // pile 3 taken already
    level->piles[1]->setPosition(TestLevel::pileAt(1));
    pick();
    ASSERT_TRUE(level->scoopTray.held());
    seconds(trip().ringDelay + 0.5);
    view::Rings& rings = level->frame.rings;
    EXPECT_TRUE(rings.at(1)->isVisible() && rings.at(2)->isVisible());
    EXPECT_FALSE(rings.at(3)->isVisible()) << "not over what is gone";
    EXPECT_FALSE(arrow()->isVisible());

    // Two piles under the hit node: the first is taken, the second left.
    const int loads = playCount("put sound.mp3");
    moveTo(hitOn(TestLevel::pileAt(1)));
    EXPECT_EQ(playCount("put sound.mp3"), loads + 1);
    EXPECT_FALSE(level->piles[0]->isVisible());
    EXPECT_TRUE(level->piles[1]->isVisible());
    EXPECT_TRUE(showsLoad(1));
    EXPECT_TRUE(arrow()->isVisible());
    // Placed there, bobbing by its pulse.
    const vel::Vec2 arrowAt = common::designPoint(*trip().arrowAt);
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), arrowAt.x);
    EXPECT_NEAR(arrow()->getPositionY(), arrowAt.y, 30.0f);
    EXPECT_FALSE(rings.at(2)->isVisible()) << "the rings out";
    moveTo(hitOn(TestLevel::pileAt(1)) + vel::Vec2{1, 0});
    EXPECT_TRUE(level->piles[1]->isVisible()) << "a loaded scoop takes no more";
    EXPECT_EQ(playCount("put sound.mp3"), loads + 1);

    // Released, it keeps its load; picked again it shows the arrow and no rings.
    up(world({600, 600}));
    frames(1);
    EXPECT_FALSE(arrow()->isVisible());
    EXPECT_EQ(scoop()->getPosition(), rest());
    EXPECT_TRUE(showsLoad(1));
    EXPECT_EQ(level->scoopTrip.loaded(), 1);
    pick();
    ASSERT_TRUE(level->scoopTray.held()) << "a loaded scoop is taken again";
    EXPECT_TRUE(arrow()->isVisible());
    seconds(trip().ringDelay + 0.5);
    EXPECT_FALSE(rings.at(2)->isVisible());
    up(world(rest()));
    frames(1);
}

TEST_P(ScoopTripTest, TheDropLeavesTheToolBusyWhileTheCopyJumpsInAndThenItComesBack) {
    pick();
    moveTo(hitOn(TestLevel::pileAt(2)));
    const int drops = playCount("put in dust bin.mp3");
    const int bursts = playCount(common::asset::kBurstSound);
    moveTo(dropFinger());
    EXPECT_EQ(playCount("put in dust bin.mp3"), drops + 1);
    EXPECT_FALSE(arrow()->isVisible());
    const vel::Vec2 dropAt = common::designPoint(trip().dropAt);
    EXPECT_EQ(scoop()->getPosition(), dropAt);
    EXPECT_EQ(scoop()->getOpacity(), common::kUsed);
    EXPECT_EQ(scoop()->getTag(), common::kFree);
    EXPECT_FALSE(showsLoad(2));
    if (trip().emptyPicture) {
        EXPECT_EQ(scoop()->pictureName(), trip().emptyPicture);
    }
    // The copy of the first load, or of pile 2.
    const int copy = trip().copyByTarget ? 2 : 1;
    vel::Sprite* jumping = level->cartCopies[static_cast<std::size_t>(copy - 1)];
    EXPECT_TRUE(jumping->isVisible());
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + (trip().burstsAtDrop ? 1 : 0));
    moveTo(world({600, 600}));
    EXPECT_EQ(scoop()->getPosition(), dropAt) << "the finger has let it go";
    up(world({600, 600}));
    frames(1);
    down(world(dropAt));
    frames(1);
    EXPECT_FALSE(level->scoopTray.held()) << "busy: not taken";
    up(world(dropAt));
    frames(1);

    seconds(0.6);
    EXPECT_EQ(level->scoopTrip.landed(), 1);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1) << "one burst a load";
    EXPECT_EQ(level->frame.burst->getPosition(), level->cart->getPosition());
    EXPECT_TRUE(level->cartEffects[static_cast<std::size_t>(copy - 1)]->isActive());
    if (trip().backOnItsOwn) {
        EXPECT_EQ(scoop()->getPosition(), dropAt) << "it waits for its own way back";
        seconds(trip().backDelay - 0.6 + trip().backSeconds / 2);
        EXPECT_NE(scoop()->getPosition(), dropAt);
        EXPECT_FALSE(level->scoopTray.ready(1)) << "still on its way";
    }
    waitBack();
    EXPECT_EQ(scoop()->getOpacity(), common::kTakeable);
    EXPECT_GT(scoop()->getNumberOfRunningActions(), 0) << "pulsing";
}

TEST_P(ScoopTripTest, TheLastLoadSendsTheToolAwayAndTheCartAfterIt) {
    int allIn = 0;
    int away = 0;
    level->scoopTrip.onAllIn = [&] { ++allIn; };
    level->scoopTrip.onCartAway = [&] { ++away; };
    for (int k = 1; k <= 2; ++k) {
        trip(k);
        ASSERT_FALSE(HasFatalFailure());
        waitBack();
    }
    const int praise = praises();
    const int exits = playCount(common::asset::kPanelExit);
    trip(3);
    ASSERT_FALSE(HasFatalFailure());
    const vel::Vec2 dropAt = common::designPoint(trip().dropAt);
    seconds(0.6);
    ASSERT_EQ(level->scoopTrip.landed(), 3);
    EXPECT_EQ(allIn, 1);
    EXPECT_EQ(praises(), praise + 1);
    EXPECT_TRUE(level->scoopTray.finished(1));
    EXPECT_EQ(scoop()->getOpacity(), common::kUsed);
    const view::ToolRow& row = sp().scoop;
    seconds(row.exit.delay + row.exit.seconds + 2.0 / 60);
    const vel::Vec2 to = row.exitToX ? vel::Vec2{*row.exitToX, dropAt.y} : dropAt + row.exitBy;
    EXPECT_LT(scoop()->getPosition().distance(to), 0.01f) << "away from where it waited";
    const vel::Vec2 cartAt = common::designPoint(trip().cartRest);
    EXPECT_EQ(away, 0);
    seconds(trip().cartLeave.delay + trip().cartLeave.seconds - row.exit.seconds);
    EXPECT_LT(level->cart->getPosition().distance(cartAt + trip().cartAwayBy), 0.01f);
    EXPECT_EQ(away, 1);
    EXPECT_EQ(playCount(common::asset::kPanelExit), exits + (row.exit.sound ? 1 : 0) + 1)
        << "the tool's exit sound, if any, and the cart's";
    EXPECT_EQ(allIn, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScoopTripTest,
                         ::testing::Values(gardenScoopParams(), poolScoopParams()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace view_test
