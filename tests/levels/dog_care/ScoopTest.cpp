// The scoop trips of the yard and of the dog house, with the same cases for both: the trolley's
// entry, an empty pick with rings over what is left, a pass over a pile out of order, a release
// that keeps the load and a pick that shows the arrow again, the drop that leaves the scoop busy
// at its drop place while the load's copy jumps in, its way back as the copy lands, and the last
// load that sends the scoop and the trolley away and brings the dustbin a second later.
#include <gtest/gtest.h>

#include "House.hpp"
#include "ViewLevelTest.hpp"
#include "Yard.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"

namespace dog_care_test {
namespace {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// What differs between the two scenes' trips.
struct YardScoop {
    using Level = DogCleanPlayArea;
    static constexpr int kTool = DogCleanPlayArea::kScoop;
    static constexpr int kDustbinStage = DogCleanPlayArea::kYardDustbin;
    static constexpr vel::Vec2 kTrolleyAt = dog_care::kTrolleyAt;
    static constexpr vel::Vec2 kDropAt = dog_care::kScoopDropAt;
    static constexpr vel::Vec2 kBinWaits = dog_care::kBinWaits;
};
struct HouseScoop {
    using Level = DogHouseClean;
    static constexpr int kTool = DogHouseClean::kHouseScoop;
    static constexpr int kDustbinStage = DogHouseClean::kHouseDustbin;
    static constexpr vel::Vec2 kTrolleyAt = dog_care::kHouseTrolleyAt;
    static constexpr vel::Vec2 kDropAt = dog_care::kHouseScoopDropAt;
    static constexpr vel::Vec2 kBinWaits = dog_care::kHouseBinWaits;
};

template <class S>
class ScoopTest : public vel::testing::ViewLevelTest<typename S::Level> {
protected:
    const auto& parts() const { return this->level->parts(); }
    const view::ToolTray& tray() const { return parts().tray; }
    const view::ScoopTrip& trip() const { return parts().scoopTrip; }
    vel::Sprite* scoop() const { return tray().tool(S::kTool); }
    vel::Sprite* arrow() const { return this->level->frame.arrow; }
    // The window point that puts the scoop's hit node on `p`, a point of the layer.
    vel::Vec2 hitOn(vel::Vec2 p) const {
        return toWorld(this->level, p - tray().row(S::kTool).spec.grip.hitFromFinger());
    }
    void waitBack() {
        const vel::Vec2 rest = common::designPoint(tray().row(S::kTool).rest);
        ASSERT_TRUE(
            waitFor([&] { return tray().ready(S::kTool) && scoop()->getPosition() == rest; }, 2.0));
    }
    void pick() {
        down(worldCentre(scoop()));
        frames(1);
        ASSERT_TRUE(tray().held());
    }
    void moveTo(vel::Vec2 finger) {
        move(finger);
        frames(1);
    }
    // Pile k scooped and dropped on the arrow, the finger lifted there.
    void carry(int k) {
        pick();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        moveTo(hitOn(this->level->frame.levelPoint(trip().spec().targets[k - 1])));
        ASSERT_EQ(trip().loaded(), k);
        const vel::Vec2 onArrow = hitOn(arrow()->getPosition());
        moveTo(onArrow);
        up(onArrow);
        frames(1);
    }
};

using Scenes = ::testing::Types<YardScoop, HouseScoop>;
TYPED_TEST_SUITE(ScoopTest, Scenes);

TYPED_TEST(ScoopTest, EachPileRidesTheScoopIntoTheTrolleyAndTheLastSendsBothAway) {
    using S = TypeParam;
    this->waitBack();
    EXPECT_EQ(this->parts().trolley->getPosition(), common::designPoint(S::kTrolleyAt));
    const int piles = this->trip().count();
    ASSERT_EQ(piles, 5);

    // An empty pick: a ring over each pile, 0.2 s later (seen past its first blink).
    this->pick();
    seconds(0.75);
    for (int k = 1; k <= piles; ++k) EXPECT_TRUE(this->level->frame.rings.at(k)->isVisible()) << k;
    // Over pile 3 first: it is taken, the rings go, the load shows and the arrow over the trolley.
    vel::Sprite* pile3 = this->trip().spec().targets[2];
    this->moveTo(this->hitOn(this->level->frame.levelPoint(pile3)));
    EXPECT_EQ(this->trip().loaded(), 3);
    EXPECT_FALSE(pile3->isVisible());
    EXPECT_TRUE(this->parts().scoopLoad->isVisible());
    EXPECT_TRUE(this->arrow()->isVisible());
    for (int k = 1; k <= piles; ++k) EXPECT_FALSE(this->level->frame.rings.at(k)->isVisible()) << k;
    // Let go short of the arrow: the load stays in the scoop, which goes home.
    up(toWorld(this->level, {512, 500}));
    frames(1);
    EXPECT_FALSE(this->arrow()->isVisible());
    EXPECT_EQ(this->trip().loaded(), 3);
    EXPECT_TRUE(this->parts().scoopLoad->isVisible());
    this->waitBack();
    // Picked loaded: the arrow again, no rings.
    this->pick();
    EXPECT_TRUE(this->arrow()->isVisible());
    EXPECT_FALSE(this->level->frame.rings.at(1)->isVisible());
    // The drop: the scoop waits at its drop place, busy, while the first copy jumps in.
    const vel::Vec2 onArrow = this->hitOn(this->arrow()->getPosition());
    this->moveTo(onArrow);
    EXPECT_EQ(this->trip().dropped(), 1);
    EXPECT_EQ(this->trip().landed(), 0);
    EXPECT_EQ(this->scoop()->getPosition(), common::designPoint(S::kDropAt));
    EXPECT_FALSE(this->tray().ready(S::kTool));
    EXPECT_FALSE(this->parts().scoopLoad->isVisible());
    // Later moves of the finger do nothing to it.
    this->moveTo(toWorld(this->level, {600, 500}));
    EXPECT_EQ(this->scoop()->getPosition(), common::designPoint(S::kDropAt));
    up(toWorld(this->level, {600, 500}));
    frames(1);
    this->waitBack();
    EXPECT_EQ(this->trip().landed(), 1);
    EXPECT_TRUE(this->parts().trolleyLoads[0]->isVisible());

    // The other four, in order; the last sends the scoop and the trolley off, the dustbin after.
    for (int k : {1, 2, 4, 5}) {
        this->carry(k);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (k != 5) this->waitBack();
    }
    seconds(0.7);
    EXPECT_EQ(this->trip().landed(), piles);
    for (const vel::Sprite* load : this->parts().trolleyLoads) EXPECT_TRUE(load->isVisible());
    EXPECT_TRUE(this->tray().finished(S::kTool));
    EXPECT_EQ(this->parts().dustbin->getPosition(), common::designPoint(S::kBinWaits));
    seconds(1.0);
    EXPECT_EQ(this->level->stage(), S::kDustbinStage);
    EXPECT_NE(this->parts().dustbin->getPosition(), common::designPoint(S::kBinWaits))
        << "the dustbin comes in a second after the last load";
    seconds(1.0);
    EXPECT_LT(this->parts().trolley->getPositionX(), 0.0f) << "the trolley has left";
    EXPECT_LT(this->scoop()->getPositionX(), 0.0f) << "the scoop has left";
}

}  // namespace
}  // namespace dog_care_test
