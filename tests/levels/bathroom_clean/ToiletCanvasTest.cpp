// The toilet's erase canvas, played through the real touch path: the snapshot at a tool's first
// pick, the stamps clearing the captured dirt under the finger (read back from the canvas), the
// hit node meeting the checkpoints where the screen shows them, the checkpoints' progress rule
// that ends each tool's task, the capture at full height under a banner, and a released tool
// picked again.
#include <gtest/gtest.h>

#include "BathroomPlay.hpp"
#include "ScaleProbe.hpp"
#include "common/AssetNames.hpp"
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
        return level->parts()
            .canvas.texture()
            ->readPixel(static_cast<int>(canvasPoint.x), static_cast<int>(canvasPoint.y))
            .a;
    }
    // The popup's point under a finger at a world point.
    vel::Vec2 popupPoint(vel::Vec2 world) const {
        return toiletPopup(level).layer()->convertToNodeSpace(world);
    }
    // The canvas's point under a finger at a world point.
    vel::Vec2 canvasPoint(vel::Vec2 world) const {
        return level->parts().canvas.texture()->getSprite()->convertToNodeSpace(world);
    }
    // The popup's picture `name`, as the popup drew it.
    const vel::Node* popupPicture(const std::string& name) const {
        for (const vel::Node* n : toiletPopup(level).layer()->getChildren()) {
            if (n->pictureName() == name) return n;
        }
        return nullptr;
    }

    Phase_3* level = nullptr;
};

// This test once pinned the stamps at the popup's point of the finger used as a canvas point,
// which put the scratch up to a hundred points beside the finger on the popup scaled across; it
// now pins the stamps under the finger, and that the old place stays captured.
TEST_F(ToiletCanvasTest, StampsClearTheCapturedDirtUnderTheFinger) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    EXPECT_EQ(alphaAt({512, 400}), 0) << "the canvas waits transparent";
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    ASSERT_TRUE(t.parts().toolSet.drag().held());
    // The snapshot: the popup with its dirt, over the popup now shown without it.
    EXPECT_EQ(level->parts().background->getOpacity(), 254);
    EXPECT_FALSE(t.parts().dirtLayer->isVisible());
    // A stroke down the popup's left, where its points lie far from the screen's: the finger at
    // x 200 stands over the popup's x 122.
    const vel::Vec2 from{200, 450};
    const vel::Vec2 to{200, 300};
    const vel::Vec2 oldPlace = popupPoint({200, 345});
    ASSERT_GT(200.0f - oldPlace.x, 60.0f);
    // Tool 1's stamps (60 across) stand 30 below the finger's path on the screen.
    const vel::Vec2 stampFrom = canvasPoint(from) + vel::Vec2{0, -30};
    const vel::Vec2 stampTo = canvasPoint(to) + vel::Vec2{0, -30};
    const vel::Vec2 middle = (stampFrom + stampTo) * 0.5f;
    ASSERT_EQ(alphaAt(middle), 255);
    ASSERT_EQ(alphaAt(oldPlace), 255);

    move(from);
    frames(1);
    move(to);
    frames(1);
    for (float f = 0.0f; f < 1.0f; f += 0.1f) {
        EXPECT_EQ(alphaAt(stampFrom + (stampTo - stampFrom) * f), 0) << f;
    }
    EXPECT_EQ(alphaAt(stampTo + vel::Vec2{0, -40}), 255) << "nothing beyond the finger";
    EXPECT_EQ(alphaAt(oldPlace), 255) << "nothing at the popup's point of the finger";
    EXPECT_EQ(alphaAt(middle + vel::Vec2{70, 0}), 255) << "dirt beside the path stays";
    EXPECT_EQ(alphaAt({150, 650}), 255) << "the frame's corner stays captured";
    up(to);
    frames(1);
}

TEST_F(ToiletCanvasTest, AStrokeAnywhereClearsTheCanvasUnderTheFinger) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    // Across the popup's width, where the popup's points and the screen's drift apart by up to
    // a fifth of the distance from the middle.
    for (const float x : {180.0f, 330.0f, 512.0f, 700.0f, 860.0f}) {
        const vel::Vec2 finger{x, 500};
        move(finger + vel::Vec2{-6, 0});
        frames(1);
        move(finger + vel::Vec2{6, 0});
        frames(1);
        const vel::Vec2 under = canvasPoint(finger) + vel::Vec2{0, -30};
        EXPECT_EQ(alphaAt(under), 0) << x;
        EXPECT_EQ(alphaAt(under + vel::Vec2{0, 60}), 255) << x << ": only under the finger";
    }
    up({860, 500});
    frames(1);
}

// The hit node (in the level layer) and the checkpoints (in the popup, scaled across) are
// compared where the screen shows them: a checkpoint on the bowl's outer edge counts when the
// hit node's box meets it on the screen, and not when it stands just beside it.
TEST_F(ToiletCanvasTest, TheHitNodeMeetsACheckpointWhereTheScreenShowsIt) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    BathroomPlay play(level);
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    const vel::Rect hit = worldBox(level->parts().hitNode);
    // Checkpoint 6 on the bowl's left edge and 14 on its right.
    for (const int k : {6, 14}) {
        const vel::Rect box = worldBox(t.parts().checkpoints.at(k));
        const float side = k == 6 ? -1.0f : 1.0f;
        // The hit node's centre beside the checkpoint, 2 points clear of its box, then 2 in.
        const float clear = (box.size.width + hit.size.width) * 0.5f + 2.0f;
        const vel::Vec2 beside = box.center() + vel::Vec2{side * clear, 0};
        const int before = t.parts().checkpoints.touched();
        move(play.toiletFingerFor(beside));
        frames(1);
        EXPECT_EQ(t.parts().checkpoints.at(k)->getOpacity(), 255) << "checkpoint " << k;
        move(play.toiletFingerFor(beside - vel::Vec2{side * 4.0f, 0}));
        frames(1);
        EXPECT_EQ(t.parts().checkpoints.at(k)->getOpacity(), 0) << "checkpoint " << k;
        EXPECT_EQ(t.parts().checkpoints.touched(), before + 1);
    }
    up({512, 400});
    frames(1);
}

// Rubbing the bowl as the popup draws it reaches all twenty checkpoints of each tool: the hit
// node's centre is swept over the bowl's picture and never leaves it.
TEST_F(ToiletCanvasTest, RubbingTheDrawnBowlEndsEveryToolsTask) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    BathroomPlay play(level);
    const vel::Node* bowl = popupPicture("ph3_mini2_toilet_2.png");
    ASSERT_NE(bowl, nullptr);
    const vel::Rect drawn = worldBox(bowl);
    for (int k = 1; k <= 3; ++k) {
        down(worldCentre(t.parts().tools[k - 1]));
        frames(1);
        ASSERT_TRUE(t.parts().toolSet.drag().held()) << "tool " << k;
        // The finger's offset from the hit node, read once for the tool.
        const vel::Vec2 offset = drawn.center() - play.toiletFingerFor(drawn.center());
        const int columns = 16;
        const int rows = 25;
        for (int r = 0; r <= rows && t.parts().toolSet.drag().held(); ++r) {
            for (int c = 0; c <= columns && t.parts().toolSet.drag().held(); ++c) {
                // A back-and-forth sweep, row by row.
                const float fx = static_cast<float>(r % 2 == 0 ? c : columns - c) / columns;
                const vel::Vec2 at{drawn.minX() + drawn.size.width * fx,
                                   drawn.minY() + drawn.size.height * r / rows};
                move(at - offset);
                frames(1);
            }
        }
        EXPECT_FALSE(t.parts().toolSet.drag().held())
            << "tool " << k << " not done: " << t.parts().checkpoints.touched() << " touched";
        EXPECT_EQ(t.parts().checkpoints.touched(), 0);
        up({512, 400});
        frames(1);
        seconds(1.9);
    }
    EXPECT_FLOAT_EQ(t.parts().tools[3]->getPositionX(), common::designPoint(907, 0).x);
}

TEST_F(ToiletCanvasTest, TwentyDifferentCheckpointsEndEachToolsTask) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    BathroomPlay play(level);
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    // The same checkpoint rubbed again counts once.
    const vel::Vec2 first = play.toiletFingerFor(play.toiletCheckpointWorld(1));
    for (int i = 0; i < 4; ++i) {
        move(first + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    EXPECT_EQ(t.parts().checkpoints.touched(), 1);
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 5.0f);
    // A move that meets checkpoints 20 and 13 at once touches only the first in list order.
    const vel::Vec2 between =
        (play.toiletCheckpointWorld(13) + play.toiletCheckpointWorld(20)) * 0.5f;
    move(play.toiletFingerFor(between));
    frames(1);
    EXPECT_EQ(t.parts().checkpoints.touched(), 2);
    EXPECT_EQ(t.parts().checkpoints.at(13)->getOpacity(), 0);
    EXPECT_EQ(t.parts().checkpoints.at(20)->getOpacity(), 255);
    up(first);
    frames(1);
    seconds(1.0);  // flown home, and the brush's frames have run

    play.useToiletTool(1);
    // Done: the count and the mark reset, the canvas cleared, the tool on its way out, the next
    // one on its way in.
    EXPECT_EQ(t.parts().checkpoints.touched(), 0);
    EXPECT_EQ(level->parts().background->getOpacity(), 255);
    EXPECT_EQ(alphaAt({512, 400}), 0);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(t.parts().checkpoints.at(k)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 100.0f);
    EXPECT_EQ(playCount(common::asset::kToolDoneSound), 1);
    seconds(1.9);
    EXPECT_FLOAT_EQ(level->parts().bar.percent(), 0.0f);
    EXPECT_GT(t.parts().tools[0]->getPositionX(), 1024.0f);
    EXPECT_FLOAT_EQ(t.parts().tools[1]->getPositionX(), common::designPoint(855, 0).x);

    // Tool 2 pours the liquid over checkpoint set 2.
    play.useToiletTool(2);
    EXPECT_TRUE(t.parts().liquid->isVisible());
    EXPECT_EQ(t.parts().checkpoints.at(1)->getPosition(), common::designPoint(342, 514));
    seconds(1.9);
    play.useToiletTool(3);
    EXPECT_FALSE(t.parts().liquid->isVisible());
    EXPECT_FALSE(t.parts().yellowDirt->isVisible());
    seconds(1.9);
    // The bar has left with tool 3; the pump has come in.
    EXPECT_FLOAT_EQ(level->parts().bar.back()->getPositionX(), common::designPoint(-443, 0).x);
    EXPECT_FLOAT_EQ(t.parts().tools[3]->getPositionX(), common::designPoint(907, 0).x);
}

TEST_F(ToiletCanvasTest, OnlyTheToolThatSlidInCanBePicked) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    // Tool 2 waits off the screen; its rest place holds nothing to pick.
    tap(toWorld(level, common::designPoint(855, 465)));
    EXPECT_TRUE(t.parts().toolSet.drag().idle());
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    EXPECT_EQ(t.parts().toolSet.current(), 1);
    up(worldCentre(t.parts().tools[0]));
    frames(1);
}

TEST_F(ToiletCanvasTest, AReleasedToolKeepsItsProgressAndIsNotCapturedAgain) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    BathroomPlay play(level);
    play.useToiletTool(1, 5);
    EXPECT_EQ(t.parts().checkpoints.touched(), 5);
    seconds(0.6);  // flown home
    ASSERT_TRUE(t.parts().toolSet.drag().idle());
    const vel::Vec2 erased =
        level->parts().canvas.canvasPoint(t.parts().stampPoint, t.layer()) + vel::Vec2{0, -30};
    ASSERT_EQ(alphaAt(erased), 0);

    // A fresh capture would bring the dirt back under the stamps; none is taken.
    t.parts().dirtLayer->setVisible(true);
    down(worldCentre(t.parts().tools[0]));
    frames(1);
    EXPECT_EQ(alphaAt(erased), 0);
    EXPECT_EQ(level->parts().background->getOpacity(), 254);
    up(worldCentre(t.parts().tools[0]));
    frames(1);
    t.parts().dirtLayer->setVisible(false);
    seconds(0.6);
    play.useToiletTool(1);
    EXPECT_EQ(t.parts().checkpoints.touched(), 0) << "fifteen more finish it";
}

TEST_F(ToiletCanvasTest, WithABannerTheCaptureIsTakenAtFullHeight) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    auto* probe = vel::make<ScaleProbe>();
    t.layer()->addChild(probe);
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    vel::Store::instance().setFloat("AdScale", 0.9f);
    scene->setScaleY(0.9f);
    frames(1);

    down(worldCentre(t.parts().tools[0]));
    frames(1);
    ASSERT_TRUE(t.parts().toolSet.drag().held());
    EXPECT_FLOAT_EQ(probe->seen, 1.0f) << "drawn with the scene at full height";
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f) << "squeezed again right after";
    // The capture matches the popup at full height: the frame reaches y 704 and no further.
    EXPECT_EQ(alphaAt({300, 700}), 255);
    EXPECT_EQ(alphaAt({300, 710}), 0);
    EXPECT_EQ(alphaAt({300, 68}), 255);
    EXPECT_EQ(alphaAt({300, 60}), 0);

    // The strokes stamp the canvas without capturing the popup again (the probe is not drawn),
    // the scene stays squeezed, and the stamps land under the finger on the squeezed screen.
    probe->seen = -1.0f;
    const vel::Vec2 at = worldCentre(t.parts().tools[0]);
    move(at + vel::Vec2{-200, 50});
    frames(1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    const vel::Vec2 from{250, 500};
    const vel::Vec2 to{250, 380};
    move(from);
    frames(1);
    move(to);
    frames(1);
    const vel::Vec2 under = canvasPoint((from + to) * 0.5f) + vel::Vec2{0, -30};
    EXPECT_EQ(alphaAt(under), 0);
    EXPECT_EQ(alphaAt(under + vel::Vec2{-60, 0}), 255);
    EXPECT_EQ(probe->seen, -1.0f) << "a stroke captured the popup again";
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    up(to);
    frames(1);
}

}  // namespace
}  // namespace bathroom_test
