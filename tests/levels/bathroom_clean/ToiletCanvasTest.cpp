// The toilet's erase canvas, played through the real touch path: the snapshot at a tool's first
// pick, the stamps clearing the captured dirt along the finger (read back from the canvas), the
// checkpoints' progress rule that ends each tool's task, the capture at full height under a
// banner, and a released tool picked again.
#include <gtest/gtest.h>

#include "BathroomPlay.hpp"
#include "ScaleProbe.hpp"
#include "common/Layout.hpp"
#include "vel/RenderTexture.hpp"

namespace bathroom_test {
namespace {

using vel::testing::ScaleProbe;

class ToiletCanvasTest : public BathroomTest {
protected:
    void SetUp() override {
        BathroomTest::SetUp();
        level = openBathroom();
        ASSERT_NE(level, nullptr);
        BathroomPlay play(level);
        play.solveToiletJigsaw();
        play.openToiletPopup();
        play.killGerms();
    }

    std::uint8_t alphaAt(vel::Vec2 canvasPoint) const {
        return level->canvas.texture()
            ->readPixel(static_cast<int>(canvasPoint.x), static_cast<int>(canvasPoint.y))
            .a;
    }
    // The popup's point under a finger at a world point.
    vel::Vec2 popupPoint(vel::Vec2 world) const {
        return level->toiletPopup.popup.layer->convertToNodeSpace(world);
    }

    Phase_3* level = nullptr;
};

TEST_F(ToiletCanvasTest, StampsClearTheCapturedDirtAlongTheFinger) {
    Phase_3::ToiletPopup& t = level->toiletPopup;
    EXPECT_EQ(alphaAt({512, 400}), 0) << "the canvas waits transparent";
    down(worldCentre(t.tools[0]));
    frames(1);
    ASSERT_EQ(level->holdState, Phase_3::kHeld);
    // The snapshot: the popup with its dirt, over the popup now shown without it.
    EXPECT_EQ(level->room->getOpacity(), 254);
    EXPECT_FALSE(t.dirtLayer->isVisible());
    const vel::Vec2 from{420, 420};
    const vel::Vec2 to{600, 420};
    // Tool 1's stamps stand 30 below the finger's path, in the popup's coordinates.
    const vel::Vec2 stampFrom = popupPoint(from) + vel::Vec2{0, -30};
    const vel::Vec2 stampTo = popupPoint(to) + vel::Vec2{0, -30};
    const vel::Vec2 middle = (stampFrom + stampTo) * 0.5f;
    ASSERT_EQ(alphaAt(middle), 255);
    ASSERT_EQ(alphaAt(middle + vel::Vec2{0, 120}), 255);

    move(from);
    frames(1);
    move(to);
    frames(1);
    for (float f = 0.0f; f < 1.0f; f += 0.1f) {
        EXPECT_EQ(alphaAt(stampFrom + (stampTo - stampFrom) * f), 0) << f;
    }
    EXPECT_EQ(alphaAt(middle + vel::Vec2{0, 120}), 255) << "dirt away from the path stays";
    EXPECT_EQ(alphaAt({150, 650}), 255) << "the frame's corner stays captured";
    up(to);
    frames(1);
}

TEST_F(ToiletCanvasTest, TwentyDifferentCheckpointsEndEachToolsTask) {
    Phase_3::ToiletPopup& t = level->toiletPopup;
    BathroomPlay play(level);
    down(worldCentre(t.tools[0]));
    frames(1);
    // The same checkpoint rubbed again counts once.
    const vel::Vec2 first = play.toiletFingerFor(t.checkpoints.at(1)->getPosition());
    for (int i = 0; i < 4; ++i) {
        move(first + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    EXPECT_EQ(t.checkpoints.touched(), 1);
    EXPECT_FLOAT_EQ(level->bar.percent(), 5.0f);
    // A move that meets checkpoints 20 and 13 at once touches only the first in list order.
    const vel::Vec2 between =
        (t.checkpoints.at(13)->getPosition() + t.checkpoints.at(20)->getPosition()) * 0.5f;
    move(play.toiletFingerFor(between));
    frames(1);
    EXPECT_EQ(t.checkpoints.touched(), 2);
    EXPECT_EQ(t.checkpoints.at(13)->getOpacity(), 0);
    EXPECT_EQ(t.checkpoints.at(20)->getOpacity(), 255);
    up(first);
    frames(1);
    seconds(1.0);  // flown home, and the brush's frames have run

    play.useToiletTool(1);
    // Done: the count and the mark reset, the canvas cleared, the tool on its way out, the next
    // one on its way in.
    EXPECT_EQ(t.checkpoints.touched(), 0);
    EXPECT_EQ(level->room->getOpacity(), 255);
    EXPECT_EQ(alphaAt({512, 400}), 0);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(t.checkpoints.at(k)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(level->bar.percent(), 100.0f);
    EXPECT_EQ(playCount("progress_bar.mp3"), 1);
    seconds(1.9);
    EXPECT_FLOAT_EQ(level->bar.percent(), 0.0f);
    EXPECT_GT(t.tools[0]->getPositionX(), 1024.0f);
    EXPECT_FLOAT_EQ(t.tools[1]->getPositionX(), common::designPoint(855, 0).x);

    // Tool 2 pours the liquid over checkpoint set 2.
    play.useToiletTool(2);
    EXPECT_TRUE(t.liquid->isVisible());
    EXPECT_EQ(t.checkpoints.at(1)->getPosition(), common::designPoint(342, 514));
    seconds(1.9);
    play.useToiletTool(3);
    EXPECT_FALSE(t.liquid->isVisible());
    EXPECT_FALSE(t.yellowDirt->isVisible());
    seconds(1.9);
    // The bar has left with tool 3; the pump has come in.
    EXPECT_FLOAT_EQ(level->bar.back()->getPositionX(), common::designPoint(-443, 0).x);
    EXPECT_FLOAT_EQ(t.tools[3]->getPositionX(), common::designPoint(907, 0).x);
}

TEST_F(ToiletCanvasTest, OnlyTheToolThatSlidInCanBePicked) {
    Phase_3::ToiletPopup& t = level->toiletPopup;
    // Tool 2 waits off the screen; its rest place holds nothing to pick.
    tap(toWorld(level, common::designPoint(855, 465)));
    EXPECT_EQ(level->holdState, Phase_3::kIdle);
    down(worldCentre(t.tools[0]));
    frames(1);
    EXPECT_EQ(t.currentTool, 1);
    up(worldCentre(t.tools[0]));
    frames(1);
}

TEST_F(ToiletCanvasTest, AReleasedToolKeepsItsProgressAndIsNotCapturedAgain) {
    Phase_3::ToiletPopup& t = level->toiletPopup;
    BathroomPlay play(level);
    play.useToiletTool(1, 5);
    EXPECT_EQ(t.checkpoints.touched(), 5);
    seconds(0.6);  // flown home
    ASSERT_EQ(level->holdState, Phase_3::kIdle);
    const vel::Vec2 erased = t.stampPoint + vel::Vec2{0, -30};
    ASSERT_EQ(alphaAt(erased), 0);

    // A fresh capture would bring the dirt back under the stamps; none is taken.
    t.dirtLayer->setVisible(true);
    down(worldCentre(t.tools[0]));
    frames(1);
    EXPECT_EQ(alphaAt(erased), 0);
    EXPECT_EQ(level->room->getOpacity(), 254);
    up(worldCentre(t.tools[0]));
    frames(1);
    t.dirtLayer->setVisible(false);
    seconds(0.6);
    play.useToiletTool(1);
    EXPECT_EQ(t.checkpoints.touched(), 0) << "fifteen more finish it";
}

TEST_F(ToiletCanvasTest, WithABannerTheCaptureIsTakenAtFullHeight) {
    Phase_3::ToiletPopup& t = level->toiletPopup;
    auto* probe = vel::make<ScaleProbe>();
    t.popup.layer->addChild(probe);
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    vel::Store::instance().setFloat("AdScale", 0.9f);
    scene->setScaleY(0.9f);
    frames(1);

    down(worldCentre(t.tools[0]));
    frames(1);
    ASSERT_EQ(level->holdState, Phase_3::kHeld);
    EXPECT_FLOAT_EQ(probe->seen, 1.0f) << "drawn with the scene at full height";
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f) << "squeezed again right after";
    // The capture matches the popup at full height: the frame reaches y 684 and no further.
    EXPECT_EQ(alphaAt({300, 680}), 255);
    EXPECT_EQ(alphaAt({300, 690}), 0);
    EXPECT_EQ(alphaAt({300, 88}), 255);
    EXPECT_EQ(alphaAt({300, 80}), 0);

    // Every stroke too.
    probe->seen = -1.0f;
    const vel::Vec2 at = worldCentre(t.tools[0]);
    move(at + vel::Vec2{-200, 50});
    frames(1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    up(at + vel::Vec2{-200, 50});
    frames(1);
}

}  // namespace
}  // namespace bathroom_test
