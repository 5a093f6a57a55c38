// The glass cabinet's erase canvas read back by its pixels and its checkpoints: the glue's bake
// (once, the pane kept beneath it and the glue line shown), strokes that erase from the last
// point towards the current one under the floor, the banner's offset, one checkpoint a move and
// the 90 that end the glue; the polish's own bake, its 80, the clean glasses and the closing; and
// the checkpoints laid on the crack so that only strokes over it count. The towel's exit is the
// frame's: dimmed and free at once, not dragged or parked while it flies back.
#include <gtest/gtest.h>

#include <cmath>

#include "KitchenPlay.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace kitchen_test {
namespace {

using G = kitchen::GlassClose;

class GlassTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        level = openAtCloseUp(KitchenClean::kGlass);
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        glass = level->parts().glassPopup.get();
    }
    std::uint8_t alphaAt(vel::Vec2 p) const {
        const vel::RenderTexture* t = glass->parts().canvas.canvas.texture();
        return t->readPixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)))
            .a;
    }
    // The window point of a touch point (a level point).
    vel::Vec2 at(vel::Vec2 p) const { return toWorld(level, p); }
    void pick(int t) {
        down(worldCentre(glass->parts().panel.tool(t)));
        frames(1);
        ASSERT_TRUE(glass->parts().panel.held()) << "tool " << t;
    }
    void moveTo(vel::Vec2 touchPoint) {
        move(at(touchPoint));
        frames(1);
    }
    // Draws tool t over the checkpoints, one move each, until `count` are taken.
    void takeCheckpoints(int t, int count) {
        const vel::Vec2 offset = glass->parts().panel.row(t).spec.grip.hitFromFinger();
        for (int k = 1; k <= 97 && glass->parts().canvas.touched() < count; ++k) {
            vel::Sprite* cp = glass->parts().canvas.checkpoints.at(k);
            if (!common::isTakeable(cp)) continue;
            moveTo(cp->getPosition() - offset);
        }
        ASSERT_EQ(glass->parts().canvas.touched(), count);
    }
    void towelDone() {
        KitchenPlay play(level);
        play.glassTowel();
        ASSERT_EQ(level->parts().popupToolIndex, G::kGlue);
    }

    KitchenClean* level = nullptr;
    const G* glass = nullptr;
};

TEST_F(GlassTest, TheTowelsExitIsNotDraggedOrParkedAndTheGlueWaitsForItsEnd) {
    pick(G::kTowel);
    KitchenPlay play(level);
    for (vel::Sprite* dirt : glass->parts().dirts) {
        rubWhile(play.fingerFor(dirt->getPosition(), {0, 0}), 100,
                 [dirt] { return !common::isCleaned(dirt); });
    }
    vel::Sprite* towel = glass->parts().panel.tool(G::kTowel);
    vel::Sprite* copy = glass->parts().panel.carried(G::kTowel);
    EXPECT_EQ(towel->getTag(), common::kFree) << "free at once, as the frame has it";
    EXPECT_EQ(towel->getOpacity(), common::kGhost);
    const vel::Vec2 leaving = copy->getPosition();
    moveTo({200, 600});
    EXPECT_EQ(copy->getPosition(), leaving) << "not dragged during the exit";
    up(at({200, 600}));
    frames(1);
    EXPECT_NE(copy->getPosition(), common::kParkingPoint) << "not parked by the release";
    EXPECT_FALSE(towel->isVisible());
    down(worldCentre(glass->parts().panel.tool(G::kGlue)));
    frames(1);
    EXPECT_FALSE(glass->parts().panel.held()) << "the glue comes at the exit's end";
    up(worldCentre(glass->parts().panel.tool(G::kGlue)));
    seconds(1.0);
    EXPECT_TRUE(towel->isVisible());
    EXPECT_EQ(copy->getPosition(), common::kParkingPoint);
    EXPECT_EQ(glass->parts().panel.tool(G::kGlue)->getOpacity(), 255);
}

TEST_F(GlassTest, TheGlueBakesThePaneOnceAndItsStrokesShowTheGlueBeneath) {
    towelDone();
    ASSERT_FALSE(HasFatalFailure());
    const vel::Vec2 onCrack{433, 300};
    EXPECT_EQ(alphaAt(onCrack), 0) << "transparent until the first pick";
    pick(G::kGlue);
    EXPECT_EQ(alphaAt(onCrack), 255) << "the frame, the pane and the crack baked";
    EXPECT_TRUE(glass->parts().crackGlue->isVisible()) << "the glue line waits under the canvas";
    EXPECT_TRUE(glass->parts().crack->isVisible());
    EXPECT_TRUE(glass->parts().glass->isVisible());
    EXPECT_TRUE(glass->parts().canvas.seeded());

    // The stroke starts where the glue was taken: round the top to the crack first.
    moveTo({936, 720});
    moveTo({450, 720});
    moveTo({450, 300});
    // From the last point towards the current one, 50 left of and 5 above the touch point.
    moveTo({520, 300});
    for (float x = 401; x <= 468; x += 3) EXPECT_EQ(alphaAt({x, 305}), 0) << x;
    EXPECT_EQ(alphaAt({485, 305}), 255) << "the current point comes with the next stroke";
    EXPECT_EQ(alphaAt({440, 330}), 255) << "beside the stroke the pane stays";
    // A move of 2 points stamps nothing; the last point follows all the same, and a move of
    // 2.5 then stamps from there (the soft stamps, 20 across, reach (562, 255) from x 552 on).
    moveTo({450, 250});
    moveTo({600, 250});
    EXPECT_EQ(alphaAt({562, 255}), 255);
    moveTo({602, 250});
    EXPECT_EQ(alphaAt({562, 255}), 255);
    moveTo({604.5f, 250});
    EXPECT_LT(alphaAt({562, 255}), 255);

    up(at({604.5f, 250}));
    frames(1);
    pick(G::kGlue);
    EXPECT_EQ(alphaAt({430, 305}), 0) << "picked again: nothing baked twice";
}

TEST_F(GlassTest, NoStampLiesBelowTheFloorAndABannerLowersThem) {
    towelDone();
    ASSERT_FALSE(HasFatalFailure());
    pick(G::kGlue);
    moveTo({400, 40});
    moveTo({470, 40});
    EXPECT_EQ(alphaAt({380, 155}), 0) << "the touch point raised to 150, the stamps 5 above";
    EXPECT_EQ(alphaAt({380, 140}), 255) << "none lower";

    // A banner: the offset (-50, -5), the scene at full height again after each move.
    vel::Store::instance().setFloat("AdScale", 0.9f);
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    scene->setScaleY(0.9f);
    moveTo({450, 400});
    moveTo({520, 400});
    EXPECT_EQ(alphaAt({430, 395}), 0);
    EXPECT_EQ(alphaAt({430, 410}), 255);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f) << "the banner's scale back after the stroke";
}

TEST_F(GlassTest, OneCheckpointAMoveAndTheGlueEndsAtNinety) {
    towelDone();
    ASSERT_FALSE(HasFatalFailure());
    pick(G::kGlue);
    vel::Sprite* first = glass->parts().canvas.checkpoints.at(1);
    const vel::Vec2 over =
        first->getPosition() - glass->parts().panel.row(G::kGlue).spec.grip.hitFromFinger();
    moveTo(over);
    EXPECT_EQ(glass->parts().canvas.touched(), 1);
    // Held there: its neighbour 14 away is under the hit node too, and is taken by the next
    // move; nothing else is in reach.
    for (int i = 1; i < 6; ++i) moveTo(over + vel::Vec2{static_cast<float>(i % 2), 0});
    EXPECT_EQ(glass->parts().canvas.touched(), 2);
    EXPECT_EQ(first->getOpacity(), common::kUsed);
    EXPECT_EQ(first->getPosition(), common::designPoint(732, 491)) << "it stays in place";

    takeCheckpoints(G::kGlue, kGlueCheckpoints - 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(glass->parts().panel.finished(G::kGlue));
    const int praisesBefore = praises();
    takeCheckpoints(G::kGlue, kGlueCheckpoints);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(glass->parts().panel.finished(G::kGlue));
    for (vel::Vec2 p : {vel::Vec2{433, 300}, vel::Vec2{200, 470}, vel::Vec2{700, 480}}) {
        EXPECT_EQ(alphaAt(p), 0) << "cleared, where the strokes went and where they did not";
    }
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_EQ(glass->parts().panel.tool(G::kGlue)->getOpacity(), common::kGhost);
    up(at({400, 400}));
    frames(1);
    seconds(1.0);
    EXPECT_EQ(level->parts().popupToolIndex, G::kPolish);
    EXPECT_EQ(glass->parts().canvas.touched(), 0);
    for (int k = 1; k <= 97; ++k) {
        ASSERT_EQ(glass->parts().canvas.checkpoints.at(k)->getOpacity(), common::kTakeable) << k;
    }
    EXPECT_FALSE(glass->parts().canvas.seeded()) << "the polish bakes again";
}

TEST_F(GlassTest, ThePolishBakesTheGluedCrackAndItsEightyCloseTheCloseUp) {
    towelDone();
    ASSERT_FALSE(HasFatalFailure());
    KitchenPlay(level).drawCrack(G::kGlue);
    ASSERT_FALSE(HasFatalFailure());
    pick(G::kPolish);
    EXPECT_FALSE(glass->parts().crack->isVisible());
    EXPECT_FALSE(glass->parts().crackGlue->isVisible());
    EXPECT_GT(alphaAt({433, 348}), 0) << "the crack and the glue (dirt) are in the canvas now";
    EXPECT_EQ(alphaAt({900, 348}), 0) << "beyond the crack nothing was baked";
    takeCheckpoints(G::kPolish, kPolishCheckpoints - 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(glass->parts().panel.finished(G::kPolish));
    takeCheckpoints(G::kPolish, kPolishCheckpoints);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(glass->parts().panel.finished(G::kPolish));
    EXPECT_EQ(alphaAt({433, 348}), 0);
    up(at({400, 400}));
    frames(1);
    seconds(1.0);  // the exit's end step: the clean glasses, the closing begins
    EXPECT_EQ(level->parts().upperGlass->pictureName(), "KClean_KitchenUpperGlass_2.png");
    EXPECT_EQ(level->parts().lowerGlass->pictureName(), "KClean_KitchenLowerGlass_2.png");
    EXPECT_EQ(level->parts().popupToolIndex, G::kTowel);
    EXPECT_TRUE(glass->closing());
    EXPECT_FALSE(common::isTakeable(level->parts().toaster));

    // Taps during the closing, the layer shrunk to nothing and the flag still set, reach nothing.
    seconds(1.55);
    ASSERT_TRUE(glass->isOpen());
    ASSERT_EQ(glass->layer()->getScaleX(), 0.0f);
    const int calls = level->frame.stages.calls();
    for (int t = 1; t <= 3; ++t) tap(toWorld(level, glass->parts().panel.tool(t)->getPosition()));
    const vel::Vec2 polish = toWorld(level, glass->parts().panel.tool(G::kPolish)->getPosition());
    drag(polish, polish + vel::Vec2{-200, -100}, 3);
    tap(worldCentre(level->parts().upperGlass));
    tap(worldCentre(level->parts().toaster));
    ASSERT_TRUE(glass->isOpen()) << "still within the closing";
    EXPECT_FALSE(glass->parts().panel.held());
    EXPECT_EQ(level->stage(), KitchenClean::kGlass);
    EXPECT_EQ(level->frame.stages.calls(), calls) << "nothing reopened or advanced";
    seconds(0.5);
    EXPECT_FALSE(glass->isOpen());
    EXPECT_TRUE(common::isTakeable(level->parts().toaster));
    EXPECT_TRUE(level->parts().hintHand->isVisible());
}

TEST_F(GlassTest, TheCheckpointsLieOnTheCrackAndOnlyStrokesOverItTakeThem) {
    const vel::Rect crack = glass->parts().crack->getBoundingBox();
    const auto points = G::checkpoints();
    ASSERT_EQ(points.size(), 97u);
    int near = 0;
    for (int k = 1; k <= 97; ++k) {
        const vel::Rect box = glass->parts().canvas.checkpoints.at(k)->getBoundingBox();
        EXPECT_TRUE(crack.containsPoint({box.minX(), box.minY()}) &&
                    crack.containsPoint({box.maxX(), box.maxY()}))
            << "checkpoint " << k << " leaves the crack";
        if (k > 1) {
            const float d = points[static_cast<std::size_t>(k - 1)].distance(
                points[static_cast<std::size_t>(k - 2)]);
            if (d >= 11.0f && d <= 20.0f) ++near;
        }
    }
    EXPECT_GE(near, 85) << "mostly 12 to 20 apart along their lines";
    // A hit box anywhere off the crack takes none: sweep the close-up around it.
    vel::Sprite* hit = level->frame.hitNode;
    const vel::Vec2 saved = hit->getPosition();
    hit->setScale(1.0f);
    for (float x = 40; x <= 830; x += 10) {
        for (float y = 40; y <= 650; y += 10) {
            hit->setPosition({x, y});
            const vel::Rect box = hit->getBoundingBox();
            if (box.intersectsRect(crack)) continue;
            ASSERT_FALSE(glass->parts().canvas.checkpoints.anyMeets(box)) << x << ", " << y;
        }
    }
    hit->setPosition(saved);
}

}  // namespace
}  // namespace kitchen_test
