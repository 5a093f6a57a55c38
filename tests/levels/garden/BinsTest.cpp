// The two dustbins: each comes in 0.5 s to its place, eased back-out, with its junk taken at
// once and ringed; a piece rides 40 above the finger (at y 190 under the floor) at the dustbin's z
// and drops onto the arrow over it, which squashes the bin while its copy jumps in; a miss goes
// home at z 0 and the rings come back; a second piece may go in while the first copy still jumps,
// each landing counted once; the bin leaves a second after the last landing, by its own way, and
// the next stage comes a second after it is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Detail.hpp"
#include "GardenPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace garden_test {
namespace {

using L = GardenView;

// The first dustbin's values and the second's.
struct BinCase {
    const char* name;
    int stage;
    int count;
    int heldZ;
    vel::Vec2 arrow;  // where the arrow stands over it
    float leavesBy;   // how far right of its place it leaves
    int nextStage;    // the stage, and the tool, that come after it
    int nextTool;
};

void PrintTo(const BinCase& c, std::ostream* os) {
    *os << c.name;
}

const BinCase kBins[] = {
    {"First", L::kFirstBin, garden::kFirstBinCount, 10, {661, 227}, 1000, L::kSecondBin, L::kMower},
    {"Second",
     L::kSecondBin,
     garden::kSecondBinCount,
     30,
     {687, 195},
     2000,
     L::kTools,
     L::kSpiderRemover},
};

class BinTest : public GardenTest, public ::testing::WithParamInterface<BinCase> {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        level->unscheduleAllCallbacks();
        level->frame.stages.jumpTo(GetParam().stage, L::kMower);
        level->ToolCome();
    }
    bool first() const { return GetParam().stage == L::kFirstBin; }
    const view::BinTrip& trip() const {
        return first() ? level->parts().firstTrip : level->parts().secondTrip;
    }
    vel::Sprite* bin() const {
        return first() ? level->parts().firstBin : level->parts().secondBin;
    }
    vel::Sprite* item(int k) const {
        const auto i = static_cast<std::size_t>(k - 1);
        return first() ? level->parts().firstBinJunk[i] : level->parts().secondBinJunk[i];
    }
    vel::Sprite* copy(int k) const {
        const auto i = static_cast<std::size_t>(k - 1);
        return first() ? level->parts().firstBinCopies[i] : level->parts().secondBinCopies[i];
    }
};

TEST_P(BinTest, ItComesInHalfASecondWithItsJunkTakenAtOnce) {
    const vel::Vec2 rest = common::designPoint(garden::kBinRest);
    for (int k = 1; k <= GetParam().count; ++k) {
        EXPECT_TRUE(common::isTakeable(item(k))) << k;
    }
    for (int k = 1; k <= GetParam().count; ++k) {
        EXPECT_EQ(level->frame.rings.at(k)->getPosition(), item(k)->getPosition()) << k;
    }
    // From the right, eased back-out: past its place before it settles there at 0.5 s.
    float leftmost = bin()->getPositionX();
    for (int f = 0; f < 29; ++f) {
        frames(1);
        leftmost = std::min(leftmost, bin()->getPositionX());
    }
    EXPECT_LT(leftmost, rest.x - 1.0f) << "it overshoots";
    frames(1);
    EXPECT_LT(bin()->getPosition().distance(rest), 0.01f);
    seconds(0.3);  // the rings' delay and their first blink
    for (int k = 1; k <= GetParam().count; ++k) {
        EXPECT_TRUE(level->frame.rings.at(k)->isVisible()) << "ring " << k;
    }
    EXPECT_EQ(bin()->getLocalZOrder(), first() ? 0 : 30);
}

TEST_P(BinTest, APieceRidesAboveTheFingerAtTheBinsZAndGoesInWithTheSquash) {
    seconds(0.6);
    GardenPlay play(level);
    down(worldCentre(item(2)));
    frames(1);
    ASSERT_TRUE(trip().holding());
    EXPECT_TRUE(level->frame.arrow->isVisible());
    EXPECT_EQ(level->frame.arrow->getPosition().x, common::designPoint(GetParam().arrow).x);
    EXPECT_EQ(item(2)->getLocalZOrder(), GetParam().heldZ);
    EXPECT_EQ(item(2)->getTag(), common::kInHand);
    EXPECT_EQ(playCount(common::asset::kTapSound), 1);
    // Below the floor it rides at y 190.
    move(toWorld(level, {500, 90}));
    frames(1);
    EXPECT_EQ(item(2)->getPosition(), (vel::Vec2{500, 190}));
    // Away from the arrow: home at z 0, the rings back.
    up(toWorld(level, {500, 90}));
    frames(1);
    EXPECT_EQ(item(2)->getPosition(), level->frame.rings.at(2)->getPosition());
    EXPECT_EQ(item(2)->getLocalZOrder(), 0);
    EXPECT_EQ(item(2)->getTag(), common::kFree);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    seconds(0.8);
    EXPECT_TRUE(level->frame.rings.at(2)->isVisible());
    EXPECT_TRUE(level->frame.rings.at(5)->isVisible());

    // Onto the arrow: in, with the squash of the bin.
    play.carryToArrow(item(2), trip());
    EXPECT_FALSE(item(2)->isVisible());
    EXPECT_EQ(playCount(common::asset::kDustbinDrop), 1);
    EXPECT_TRUE(copy(2)->isVisible());
    // The squash: to (1.05, 0.98), to (0.98, 1.05), back to 1, 0.15 s each.
    float wideX = 1.0f, narrowX = 1.0f, tallY = 1.0f;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        wideX = std::max(wideX, bin()->getScaleX());
        narrowX = std::min(narrowX, bin()->getScaleX());
        tallY = std::max(tallY, bin()->getScaleY());
    }
    EXPECT_FLOAT_EQ(wideX, 1.05f);
    EXPECT_FLOAT_EQ(narrowX, 0.98f);
    EXPECT_FLOAT_EQ(tallY, 1.05f);
    EXPECT_FLOAT_EQ(bin()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bin()->getScaleY(), 1.0f);
    seconds(0.3);
    EXPECT_EQ(trip().binned(), 1);
    EXPECT_EQ(level->frame.burst->getPosition(), bin()->getPosition());
    EXPECT_FALSE(level->frame.rings.at(2)->isVisible());
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible()) << "back over the rest";
}

TEST_P(BinTest, ASecondPieceGoesInWhileTheFirstCopyStillJumpsEachCountedOnce) {
    seconds(0.6);
    GardenPlay play(level);
    play.carryToArrow(item(1), trip());
    frames(3);
    ASSERT_EQ(trip().binned(), 0);
    play.carryToArrow(item(3), trip());
    EXPECT_FALSE(item(3)->isVisible());
    seconds(1.0);
    EXPECT_EQ(trip().binned(), 2);
    EXPECT_EQ(playCount(common::asset::kBurstSound), 2);
}

TEST_P(BinTest, ItLeavesASecondAfterTheLastLandingAndTheNextStageComesASecondAfterItIsOut) {
    seconds(0.6);
    GardenPlay play(level);
    const int praisesBefore = praises();
    for (int k = 1; k <= GetParam().count; ++k) {
        play.carryToArrow(item(k), trip());
        if (k < GetParam().count) seconds(0.1);
    }
    ASSERT_TRUE(waitFor([this] { return trip().binned() == GetParam().count; }, 1.0));
    EXPECT_EQ(praises(), praisesBefore + 1);
    const int calls = level->frame.stages.calls();
    const vel::Vec2 rest = common::designPoint(garden::kBinRest);
    seconds(1.0);
    EXPECT_LT(bin()->getPosition().distance(rest), 0.01f) << "it waits 1 s";
    seconds(0.5 + 1.0 / 60);
    EXPECT_LT(bin()->getPosition().distance(rest + vel::Vec2{GetParam().leavesBy, 0}), 0.01f);
    EXPECT_EQ(level->stage(), GetParam().nextStage);
    EXPECT_EQ(level->toolIndex(), GetParam().nextTool);
    seconds(1.0 - 2.0 / 60);
    EXPECT_EQ(level->frame.stages.calls(), calls);
    seconds(2.0 / 60);
    EXPECT_EQ(level->frame.stages.calls(), calls + 1);
}

INSTANTIATE_TEST_SUITE_P(Bins, BinTest, ::testing::ValuesIn(kBins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garden_test
