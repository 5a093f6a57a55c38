// The dog house's wall and decorations, and its water machine: the wall dirt baked at the wall
// brush's first pick only (with its rings), erased under the finger by pixels with and without a
// banner, each checkpoint counted once and the 40th ending the wall with the canvas cleared; the
// decorations' one variant counter cycling across the icons, decoration 8 moving with it, the
// praise on even variants, Done only once all eight are up, and Done latched (a second Done and
// icons during the exit do nothing, the cheer and the pop once); the water machine rubbing one
// spot a move with its water only over dirt; the floor tool working with the wall brush's hit node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DogHouseClean.hpp"
#include "House.hpp"
#include "ViewLevelTest.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace dog_care_test {
namespace {

using namespace vel::testing::play;
using vel::testing::worldCentre;
using H = DogHouseClean;

class HouseTest : public vel::testing::ViewLevelTest<DogHouseClean> {
protected:
    const dog_care::HouseParts& parts() const { return level->parts(); }
    // A layer point as the window shows it.
    vel::Vec2 at(vel::Vec2 p) const { return toWorld(level, p); }
    // The wall canvas's alpha under layer point `p`.
    std::uint8_t wallAlpha(vel::Vec2 p) const {
        const vel::RenderTexture* canvas = parts().wall.canvas.texture();
        const vel::Vec2 px = canvas->getSprite()->convertToNodeSpace(at(p));
        return canvas->readPixel(static_cast<int>(px.x), static_cast<int>(px.y)).a;
    }
    void pickBrush() {
        down(worldCentre(parts().tray.tool(H::kWallBrush)));
        frames(1);
        ASSERT_TRUE(parts().tray.held());
    }
    void moveTo(vel::Vec2 p) {
        move(at(p));
        frames(1);
    }
    int played(const char* sound) const { return playCount(sound); }
};

TEST_F(HouseTest, TheWallIsBakedAtTheBrushsFirstPickOnlyWithItsRings) {
    jumpTo(H::kHouseTools, H::kWallBrush);
    EXPECT_TRUE(parts().wallDirts[0]->isVisible());
    EXPECT_EQ(wallAlpha({191, 461}), 0) << "empty until the bake";
    pickBrush();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(parts().wallDirts[0]->isVisible());
    EXPECT_FALSE(parts().wallDirts[1]->isVisible());
    // The dirts are translucent: what they put in the canvas is more than nothing.
    const std::uint8_t left = wallAlpha({191, 461});
    EXPECT_GT(left, 0);
    EXPECT_GT(wallAlpha({826, 461}), 0);
    EXPECT_EQ(wallAlpha({512, 461}), 0) << "between the two dirts";
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 3.0f);
    EXPECT_GT(level->frame.rings.at(1)->getNumberOfRunningActions(), 0u) << "its loop";
    EXPECT_EQ(level->frame.rings.at(1)->getPosition(), parts().wallDirts[0]->getPosition());
    EXPECT_EQ(level->frame.rings.at(2)->getPosition(), parts().wallDirts[1]->getPosition());
    // Erase a strip of the right dirt, let go and take the brush again: no rings, no new bake.
    moveTo({760, 470});
    moveTo({900, 470});
    EXPECT_EQ(wallAlpha({830, 470}), 0);
    up(at({900, 470}));
    frames(1);
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible());
    pickBrush();
    seconds(0.3);
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "rings at the first pick only";
    EXPECT_EQ(level->frame.rings.at(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(wallAlpha({830, 470}), 0) << "what was erased stays erased";
    EXPECT_EQ(wallAlpha({191, 461}), left) << "no new bake";
}

TEST_F(HouseTest, TheStampsLandUnderTheFingerWithAndWithoutABanner) {
    for (const float banner : {1.0f, 0.9f}) {
        SCOPED_TRACE(banner);
        level = openLevel();
        ASSERT_NE(level, nullptr);
        vel::Store::instance().setFloat("AdScale", banner);
        vel::Scene* scene = vel::Director::instance().getRunningScene();
        scene->setScaleY(banner);
        jumpTo(H::kHouseTools, H::kWallBrush);
        pickBrush();
        ASSERT_FALSE(HasFatalFailure());
        // A finger across the left dirt at y 400: the 80-point stamps, soft at their rims, clear
        // the track and most of the dirt 30 above it, and leave it as baked 80 and more away.
        const float xs[] = {130.0f, 190.0f, 250.0f};
        std::uint8_t above[3] = {};
        for (int i = 0; i < 3; ++i) above[i] = wallAlpha({xs[i], 430});
        const std::uint8_t farAbove = wallAlpha({190, 500}), farBelow = wallAlpha({130, 320});
        moveTo({120, 400});
        moveTo({260, 400});
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(wallAlpha({xs[i], 400}), 0) << "under the finger at x " << xs[i];
            EXPECT_LT(wallAlpha({xs[i], 430}), above[i] / 2) << "30 above it at x " << xs[i];
        }
        EXPECT_GT(farAbove, 0);
        EXPECT_EQ(wallAlpha({190, 500}), farAbove) << "100 above the finger's track";
        EXPECT_GT(farBelow, 0);
        EXPECT_EQ(wallAlpha({130, 320}), farBelow) << "80 below it";
        EXPECT_FLOAT_EQ(scene->getScaleY(), banner) << "the scene's scale as it was";
        up(at({260, 400}));
        frames(1);
    }
}

TEST_F(HouseTest, EachCheckpointCountsOnceAndTheFortiethEndsTheWallAtOnce) {
    jumpTo(H::kHouseTools, H::kWallBrush);
    pickBrush();
    ASSERT_FALSE(HasFatalFailure());
    const view::EraseTask& wall = parts().wall;
    vel::Sprite* first = wall.checkpoints.at(1);
    moveTo(first->getPosition());
    const int afterFirst = wall.touched();
    EXPECT_GE(afterFirst, 1);
    EXPECT_EQ(first->getOpacity(), common::kMarked);
    moveTo(first->getPosition() + vel::Vec2{1, 0});
    EXPECT_EQ(wall.touched(), afterFirst) << "a taken checkpoint is skipped";
    // Every checkpoint in turn until the wall ends: at once at the 40th.
    const int praises = played("amzing.mp3") + played("GOOD_JOB.mp3") + played("owsome.mp3") +
                        played("perfect.mp3") + played("Well_Done.mp3");
    for (int k = 2; k <= wall.checkpoints.size() && !wall.done(); ++k) {
        vel::Sprite* cp = wall.checkpoints.at(k);
        if (cp->getOpacity() != common::kTakeable) continue;
        moveTo(cp->getPosition());
    }
    ASSERT_TRUE(wall.done());
    EXPECT_GE(wall.touched(), dog_care::kWallDoneCount);
    EXPECT_LT(wall.touched(), dog_care::kWallDoneCount + 8) << "no move after the 40th counts";
    EXPECT_TRUE(parts().tray.finished(H::kWallBrush));
    EXPECT_EQ(wallAlpha({191, 461}), 0) << "cleared, dirt left or not";
    EXPECT_EQ(wallAlpha({826, 461}), 0);
    EXPECT_EQ(level->frame.hitNode->getPosition(), common::kParkingPoint);
    EXPECT_EQ(played("amzing.mp3") + played("GOOD_JOB.mp3") + played("owsome.mp3") +
                  played("perfect.mp3") + played("Well_Done.mp3"),
              praises + 1);
    EXPECT_EQ(parts().tray.tool(H::kWallBrush)->getOpacity(), common::kUsed);
    up(at({500, 400}));
    frames(1);
    // The brush leaves 1500 to the right; the floor tool comes at once, the hit node still at 3.
    seconds(1.1);
    EXPECT_EQ(level->toolIndex(), H::kHouseFloorTool);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 3.0f);
}

TEST_F(HouseTest, TheFloorToolWorksWithTheEnlargedHitNode) {
    jumpTo(H::kHouseTools, H::kHouseFloorTool);
    level->frame.hitNode->setScale(3.0f);  // as the wall brush left it
    down(worldCentre(parts().tray.tool(H::kHouseFloorTool)));
    frames(1);
    ASSERT_TRUE(parts().tray.held());
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 3.0f);
    vel::Sprite* dirt = parts().floorDirts[0];
    // 49 rubs of 5 clear a dirt (255 - 49 x 5 = 10); the finger 50 above it, nudged 25 aside:
    // only the enlarged box still meets it there.
    const vel::Vec2 finger = dirt->getPosition() + vel::Vec2{0, 50} + vel::Vec2{25 + 30, 0};
    const int rubs = rubWhile(at(finger), 100, [dirt] { return !common::isCleaned(dirt); });
    EXPECT_EQ(rubs, 49);
}

TEST_F(HouseTest, TheWaterMachineRubsOneSpotAMoveAndRunsItsWaterOnlyOverDirt) {
    jumpTo(H::kHouseTools, H::kWaterMachine);
    down(worldCentre(parts().tray.tool(H::kWaterMachine)));
    frames(1);
    ASSERT_TRUE(parts().tray.held());
    EXPECT_TRUE(effectPlaying("wacumeClenerSound.mp3"));
    vel::ParticleSystem* water = parts().waterSpray;
    moveTo({512, 600});
    EXPECT_EQ(water->getTag(), 0) << "over clean floor";
    vel::Sprite* spot = parts().vacuumSpots[0];
    moveTo(spot->getPosition() + vel::Vec2{0, 50});
    EXPECT_EQ(water->getTag(), 1);
    EXPECT_TRUE(water->isActive());
    EXPECT_EQ(spot->getOpacity(), 250);
    moveTo({512, 600});
    EXPECT_EQ(water->getTag(), 0);
    EXPECT_FALSE(water->isActive());
    // Two spots under it at once (spot 2 moved onto spot 1): only the first takes the rub.
    vel::Sprite* other = parts().vacuumSpots[1];
    const vel::Vec2 otherHome = other->getPosition();
    other->setPosition(spot->getPosition());
    moveTo(spot->getPosition() + vel::Vec2{0, 50});
    EXPECT_EQ(spot->getOpacity(), 245);
    EXPECT_EQ(other->getOpacity(), 255);
    other->setPosition(otherHome);
    up(at({512, 600}));
    frames(1);
    EXPECT_FALSE(effectPlaying("wacumeClenerSound.mp3")) << "the release silences it";
    EXPECT_EQ(water->getTag(), 0);
}

TEST_F(HouseTest, TheSpiderRemoverIsDrawnAtTheFingerMovedAside) {
    jumpTo(H::kHouseTools, H::kSpiderRemover);
    down(worldCentre(parts().tray.tool(H::kSpiderRemover)));
    frames(1);
    moveTo({500, 400});
    EXPECT_EQ(parts().tray.tool(H::kSpiderRemover)->getPosition(), (vel::Vec2{470, 450}));
    EXPECT_EQ(level->frame.hitNode->getPosition(), (vel::Vec2{470, 450}));
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        widest = std::max(widest, std::abs(parts().tray.tool(H::kSpiderRemover)->getRotation()));
    }
    EXPECT_NEAR(widest, 5.0f, 0.2f) << "a wobble of 5 degrees each way";
    up(at({500, 400}));
    frames(1);
}

// ---- the decorations -----------------------------------------------------------------------

class DecorationTest : public HouseTest {
protected:
    void SetUp() override {
        HouseTest::SetUp();
        jumpTo(H::kHouseDecorations);
    }
    vel::Vec2 icon(int b) const {
        return worldCentre(parts().icons[static_cast<std::size_t>(b - 1)]);
    }
    void tapIcon(int b) {
        tap(icon(b));
        seconds(0.35);  // past the tap's lock
    }
    int praises() const {
        int n = 0;
        for (const char* clip : common::asset::kPraise) n += playCount(clip);
        return n;
    }
};

TEST_F(DecorationTest, TheVariantsCycleAcrossTheIconsAndDecorationEightMovesWithThem) {
    EXPECT_EQ(parts().decorating.layer()->getPosition(), (vel::Vec2{0, 0})) << "risen";
    struct Tap {
        int icon;
        int variant;
    };
    const Tap taps[] = {{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 1}, {3, 2}, {1, 3}};
    for (const Tap t : taps) {
        const int before = praises();
        tapIcon(t.icon);
        SCOPED_TRACE(t.variant);
        EXPECT_EQ(parts().variant, t.variant);
        vel::Sprite* d = parts().decorations[static_cast<std::size_t>(t.icon - 1)];
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->pictureName(),
                  layout::numbered("DogHouse_Decoration_%d_%d.png", t.icon, t.variant));
        EXPECT_EQ(parts().highlight->getPosition(),
                  parts().icons[static_cast<std::size_t>(t.icon - 1)]->getPosition());
        EXPECT_EQ(praises(), before + (t.variant % 2 == 0 ? 1 : 0)) << "praise on 2 and 4";
        if (t.icon == 8) {
            EXPECT_EQ(d->getPosition(),
                      common::designPoint(dog_care::eighthDecorationAt(t.variant)));
        }
    }
    EXPECT_EQ(dog_care::eighthDecorationAt(1), (vel::Vec2{209, 188}));
    EXPECT_EQ(dog_care::eighthDecorationAt(2), (vel::Vec2{209, 188}));
    EXPECT_EQ(dog_care::eighthDecorationAt(3), (vel::Vec2{834, 546}));
    EXPECT_EQ(dog_care::eighthDecorationAt(4), (vel::Vec2{144, 545}));
    EXPECT_EQ(dog_care::eighthDecorationAt(5), (vel::Vec2{834, 546}));
}

TEST_F(DecorationTest, TapsWithinTheLockAndBetweenIconsDoNothing) {
    tap(icon(1));
    tap(icon(2));
    EXPECT_EQ(parts().variant, 1) << "within 0.3 s";
    seconds(0.35);
    tap((icon(1) + icon(2)) * 0.5f + vel::Vec2{0, 60});
    EXPECT_EQ(parts().variant, 1);
    tapIcon(2);
    EXPECT_EQ(parts().variant, 2);
}

TEST_F(DecorationTest, DoneShowsOnceAllEightAreUpAndLatchesAtItsFirstTap) {
    for (int b = 1; b <= dog_care::kDecorationCount; ++b) {
        EXPECT_FALSE(parts().doneButton->isVisible()) << "before decoration " << b;
        tapIcon(b);
    }
    ASSERT_TRUE(parts().doneButton->isVisible());
    const int cheers = playCount("cheer.mp3");
    const int taps = playCount(common::asset::kTapSound);
    const vel::Vec2 done = worldCentre(parts().doneButton);
    tap(done);
    EXPECT_FALSE(parts().doneButton->isVisible());
    EXPECT_EQ(playCount(common::asset::kTapSound), taps + 1);
    // While the panel waits and goes down: icons take no tap and Done does not come back.
    seconds(0.2);
    const int variant = parts().variant;
    tap(icon(4));
    seconds(0.4);
    tap(icon(5));
    EXPECT_EQ(parts().variant, variant);
    EXPECT_FALSE(parts().doneButton->isVisible());
    tap(done);
    EXPECT_EQ(playCount(common::asset::kTapSound), taps + 1);
    // Down after 1.5 s: the cheer and the stars, once; the pop 1 s later (here the house is the
    // only scene, so the engine refuses it).
    seconds(1.0);
    EXPECT_EQ(playCount("cheer.mp3"), cheers + 1);
    EXPECT_TRUE(level->frame.shower->isActive());
    seconds(1.2);
    EXPECT_TRUE(driver->logged("only one scene left"));
    seconds(5.0);
    EXPECT_EQ(playCount("cheer.mp3"), cheers + 1);
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_14"));
}

}  // namespace
}  // namespace dog_care_test
