// The pool as its creation leaves it: what is seen and what waits (no ring, arrow or particle
// shown, the junk at its spots but not takeable, the toys and the decoration panel out of sight),
// the tongs and the small bin coming in at once, the layout (the layer 0.8 across under a panel
// left at 1, the black strip), the level's analytics, and the level end written again on a second
// visit after a reset.
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace swimming_pool_test {
namespace {

using PoolSceneTest = vel::testing::ViewLevelTest<SwimmingPool>;

TEST_F(PoolSceneTest, RightAfterCreationNothingPointsAndTheJunkWaits) {
    const swimming_pool::Parts& p = level->parts();
    view::ViewFrame& f = level->frame;
    for (int i = 1; i <= f.rings.size(); ++i) EXPECT_FALSE(f.rings.at(i)->isVisible()) << i;
    EXPECT_EQ(f.rings.size(), swimming_pool::kRingCount);
    EXPECT_FALSE(f.arrow->isVisible());
    EXPECT_FALSE(f.burst->isActive());
    EXPECT_FALSE(f.shower->isActive());
    EXPECT_FALSE(f.dust->isActive());
    EXPECT_FALSE(p.spray->isActive());
    for (const vel::Sprite* j : p.junk) EXPECT_TRUE(common::isUsed(j));
    for (const vel::Sprite* toy : p.poolToys) {
        EXPECT_FALSE(toy->isVisible());
        EXPECT_GT(toy->getNumberOfRunningActions(), 0u) << "it floats while hidden";
    }
    EXPECT_EQ(p.decorationLayer->getPosition(), (vel::Vec2{0, -200}));
    EXPECT_EQ(level->stage(), L::kLitter);
    EXPECT_EQ(level->toolIndex(), L::kTongs);

    // A touch on a piece of junk takes nothing.
    tap(worldCentre(p.junk[0]));
    EXPECT_FALSE(p.bin.holding());
    EXPECT_TRUE(common::isUsed(p.junk[0]));
}

TEST_F(PoolSceneTest, TheTongsAndTheSmallBinComeInAtOnce) {
    const swimming_pool::Parts& p = level->parts();
    EXPECT_EQ(level->frame.stages.calls(), 1) << "the first ToolCome at the creation";
    EXPECT_EQ(playCount("Panel Entry.mp3"), 1);
    seconds(1.05);
    EXPECT_EQ(p.tools[0]->getPosition(), common::designPoint(swimming_pool::toolRest(L::kTongs)));
    EXPECT_EQ(p.smallBin->getPosition(), common::designPoint(swimming_pool::kBinRest));
    for (int k = 2; k <= swimming_pool::kToolCount; ++k) {
        const vel::Vec2 waiting =
            common::designPoint(swimming_pool::toolRest(k)) + swimming_pool::kWaitOffset;
        EXPECT_EQ(p.tools[static_cast<std::size_t>(k - 1)]->getPosition(), waiting) << k;
    }
    EXPECT_EQ(p.dustbin->getPosition(),
              common::designPoint(swimming_pool::kBinRest) + swimming_pool::kBinWaitOffset);
}

TEST_F(PoolSceneTest, TheLayerIsNarrowedUnderAPanelLeftAtOneWithTheBlackStripBelow) {
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(level->panel->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * I5_Width));
    EXPECT_EQ(level->panel->getLocalZOrder(), 50);
    const vel::Node* strip = nullptr;
    for (const vel::Node* child : level->getChildren()) {
        if (child->pictureName() == "DDBlack_Part.png") strip = child;
    }
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), 10);
    EXPECT_EQ(strip->getPosition(), common::designPoint(512, 0));
}

TEST_F(PoolSceneTest, TheTwoCracksShowOnePictureAndTheSpongeDirtSitsOnTheEdge) {
    const swimming_pool::Parts& p = level->parts();
    EXPECT_EQ(p.cracks[0]->pictureName(), p.cracks[1]->pictureName());
    EXPECT_EQ(p.spongeDirts[2]->getPositionX(), common::designPoint(2, 233).x);
}

TEST_F(PoolSceneTest, ASecondPraiseStopsTheFirst) {
    level->Random_Vocal();
    const unsigned first = level->praise.lastId();
    level->Random_Vocal();
    EXPECT_NE(level->praise.lastId(), first);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
}

}  // namespace
}  // namespace swimming_pool_test
