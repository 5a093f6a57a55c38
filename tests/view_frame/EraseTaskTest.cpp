// The erase task read back by pixels: the seed baked once, stamps that clear the canvas under the
// finger (plus the brush's offset) on a layer at scale 1, on one scaled 0.8 across and in a scene
// squeezed by a banner, the stamp count of a move, the checkpoints counted one per move or all
// per move, and the clear.
#include <gtest/gtest.h>

#include <memory>

#include "LevelTest.hpp"
#include "common/Layout.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Layer.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Scene.hpp"
#include "view_frame/EraseTask.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

constexpr vel::Vec2 kPoints[4] = {{300, 300}, {320, 300}, {600, 300}, {300, 500}};

view::EraseTaskSpec spec(view::PerMove perMove) {
    view::EraseTaskSpec s;
    s.brush.picture = "test_brush.png";  // 64 by 64
    s.brush.scale = {0.25f, 0.25f};      // a 16-point stamp
    s.brush.offset = {0.0f, 40.0f};
    s.brush.count = common::StampCount::Covering;
    s.brush.from = common::StampFrom::Current;
    s.checkpointScale = {1.0f, 1.0f};  // "Dummy.png", 20 by 20
    s.points = kPoints;
    s.doneCount = 3;
    s.perMove = perMove;
    return s;
}

class EraseTaskTest : public vel::testing::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        scene = vel::Scene::create();
        level = vel::Layer::create();
        scene->addChild(level);
        vel::Director::instance().replaceScene(scene);
        frames(1);
    }

    // A task with a seed picture of 800 by 200 at (400, 400) of the level layer.
    void make(view::PerMove perMove = view::PerMove::First) {
        owned = std::make_unique<view::EraseTask>();
        seed = layout::addNode({nullptr, level, "test_seed.png", {400, 400}});
        seed->setScale(800.0f / 64.0f, 200.0f / 64.0f);
        task().setup(spec(perMove));
        task().addCheckpoints(level);
        ASSERT_TRUE(task().createCanvas(level));
        vel::Node* const seeds[] = {seed};
        ASSERT_TRUE(task().seedOnce(seeds));
    }
    // The canvas pixel where the window shows the window point `w`.
    std::uint8_t alphaUnder(vel::Vec2 w) const {
        const vel::Vec2 px = task().canvas.texture()->getSprite()->convertToNodeSpace(w);
        return task().canvas.texture()->readPixel(static_cast<int>(px.x), static_cast<int>(px.y)).a;
    }
    // A stroke of the finger through window points, read as the level reads it.
    void stroke(vel::Vec2 from, vel::Vec2 to) {
        task().startStroke(level->convertToNodeSpace(from));
        task().strokeTo(level->convertToNodeSpace(to), level);
    }

    vel::Scene* scene = nullptr;
    vel::Layer* level = nullptr;
    vel::Sprite* seed = nullptr;
    view::EraseTask& task() const { return *owned; }
    std::unique_ptr<view::EraseTask> owned = std::make_unique<view::EraseTask>();
};

TEST_F(EraseTaskTest, TheSeedIsBakedOnceAndTheClearTakesAll) {
    make();
    EXPECT_FALSE(seed->isVisible()) << "the canvas holds it now";
    EXPECT_EQ(alphaUnder({400, 400}), 255);
    EXPECT_EQ(alphaUnder({450, 450}), 255);
    EXPECT_EQ(alphaUnder({820, 400}), 0) << "beyond the seed";
    stroke({350, 360}, {450, 360});  // stamps 40 above: y 400
    EXPECT_EQ(alphaUnder({400, 400}), 0);
    seed->setVisible(true);
    vel::Node* const seeds[] = {seed};
    EXPECT_FALSE(task().seedOnce(seeds)) << "the second pick bakes nothing";
    EXPECT_EQ(alphaUnder({400, 400}), 0) << "what was erased stays erased";
    task().clear();
    EXPECT_EQ(alphaUnder({450, 450}), 0);
}

TEST_F(EraseTaskTest, StampsClearUnderTheFingerOnALayerScaledAcrossAndUnderABanner) {
    struct Case {
        const char* name;
        float layerX;
        float sceneY;
    };
    for (const Case c : {Case{"plain", 1.0f, 1.0f}, Case{"0.8 across", 0.8f, 1.0f},
                         Case{"0.8 across, banner", 0.8f, 0.9f}}) {
        SCOPED_TRACE(c.name);
        level->removeAllChildren();
        level->setScaleX(c.layerX);
        scene->setScaleY(c.sceneY);
        make();
        // A finger from x 100 to 200 of the level at y 330; the stamps 40 above it.
        stroke(level->convertToWorldSpace({100, 330}), level->convertToWorldSpace({200, 330}));
        for (const float x : {100.0f, 150.0f, 196.0f}) {
            EXPECT_EQ(alphaUnder(level->convertToWorldSpace({x, 370})), 0) << "under the finger";
        }
        EXPECT_EQ(alphaUnder(level->convertToWorldSpace({150, 420})), 255) << "beside the track";
        // The window's x 300 shows the level's x 247 on the layer scaled across: untouched
        // there (a canvas that took window points for its own pixels would have cleared it).
        EXPECT_EQ(alphaUnder({300, level->convertToWorldSpace({0, 370}).y}), 255);
        EXPECT_EQ(alphaUnder(level->convertToWorldSpace({230, 370})), 255);
    }
}

TEST_F(EraseTaskTest, AMoveOfTwoPointsStampsNothingAndOfTwoAndAHalfThrice) {
    make();
    task().startStroke({400, 350});
    EXPECT_EQ(task().strokeTo({402, 350}, level), 0);
    EXPECT_EQ(task().strokeTo({404.5f, 350}, level), 3);
    EXPECT_EQ(task().strokeTo({407.5f, 350}, level), 3);
}

TEST_F(EraseTaskTest, CheckpointsCountOnePerMoveOrAllAMoveMeets) {
    const vel::Rect both{{290, 290}, {40, 20}};  // checkpoints 1 and 2
    make(view::PerMove::First);
    EXPECT_EQ(task().touch(both), 1);
    EXPECT_EQ(task().touch(both), 1);
    EXPECT_EQ(task().touch(both), 0) << "each counts once";
    EXPECT_EQ(task().touched(), 2);
    EXPECT_FALSE(task().done());
    EXPECT_EQ(task().checkpoints.at(1)->getPosition(), common::kParkingPoint);

    level->removeAllChildren();
    make(view::PerMove::All);
    EXPECT_EQ(task().touch(both), 2);
    EXPECT_EQ(task().touch({{590, 290}, {20, 20}}), 1);
    EXPECT_TRUE(task().done());
    EXPECT_EQ(task().touch({{290, 490}, {20, 20}}), 1) << "past the done count it still counts";
    EXPECT_EQ(task().touched(), 4);
}

}  // namespace
}  // namespace view_test
