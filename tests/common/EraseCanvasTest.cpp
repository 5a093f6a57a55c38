// The erase canvas: where stamps go for a move, stamping clears the seed's pixels along the path
// (read back from the canvas), a stroke given in a scaled layer's points clearing where that
// layer shows them, the capture at full height under a banner, the extra reference, and the
// checkpoints' counting.
#include <gtest/gtest.h>

#include "ScaleProbe.hpp"
#include "StageFixture.hpp"
#include "common/EraseCanvas.hpp"
#include "common/Layout.hpp"
#include "vel/RenderTexture.hpp"

namespace {

using common::BrushSpec;
using common::StampCount;
using common::StampFrom;

// Checks the arithmetic of stamp placement on plain points first, then drives a real canvas: a
// fixture seeds it with a dirt sprite, strokes are started and extended, and single pixels are
// read back to see what was cleared or painted. A stroke keeps its previous point between calls,
// so startStroke has to come before strokeTo. The last tests cover the checkpoints, whose marks
// and count carry over from one touch to the next.
TEST(StampPoints, MovesOfTwoOrLessStampNothing) {
    BrushSpec brush;
    EXPECT_TRUE(common::stampPoints({100, 100}, {102, 100}, brush).empty());
    EXPECT_TRUE(common::stampPoints({100, 100}, {100, 100}, brush).empty());
    EXPECT_EQ(common::stampPoints({100, 100}, {100, 103}, brush).size(), 3u);
}

// WholeSteps rounds length over spacing down and Covering rounds it up, so 2.5 gives 2 or 3 stamps
// while an exact 3.0 gives 3 either way. StampFrom::Current lays them from the new point
// backwards: 102.5, then 101.5.
TEST(StampPoints, CountAndDirectionFollowTheBrush) {
    struct Case {
        StampCount count;
        StampFrom from;
        float length;
        std::size_t stamps;
        vel::Vec2 first;
        vel::Vec2 second;
    };
    // From (100, 100) to (100 + length, 100).
    const Case cases[] = {
        {StampCount::WholeSteps, StampFrom::Previous, 2.5f, 2, {100, 100}, {101, 100}},
        {StampCount::Covering, StampFrom::Previous, 2.5f, 3, {100, 100}, {101, 100}},
        {StampCount::WholeSteps, StampFrom::Previous, 3.0f, 3, {100, 100}, {101, 100}},
        {StampCount::Covering, StampFrom::Previous, 3.0f, 3, {100, 100}, {101, 100}},
        {StampCount::Covering, StampFrom::Current, 2.5f, 3, {102.5f, 100}, {101.5f, 100}},
    };
    for (const Case& c : cases) {
        BrushSpec brush;
        brush.count = c.count;
        brush.from = c.from;
        const auto points = common::stampPoints({100, 100}, {100 + c.length, 100}, brush);
        // This has to be an ASSERT: a shorter list would make the reads of points[0] and points[1]
        // below run past its end.
        ASSERT_EQ(points.size(), c.stamps) << c.length;
        EXPECT_NEAR(points[0].x, c.first.x, 1e-4f);
        EXPECT_NEAR(points[1].x, c.second.x, 1e-4f);
    }
}

// A move of 10 at spacing 4 is 2.5 steps. The default brush drops the half step, so the stamps
// stand at y 0 and y 4 and none at 8.
TEST(StampPoints, SpacingSpreadsTheStamps) {
    BrushSpec brush;
    brush.spacing = 4.0f;
    const auto points = common::stampPoints({0, 0}, {0, 10}, brush);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].y, 4.0f, 1e-4f);
}

// Each test starts with an unseeded canvas centred at (512, 384) and a dirt sprite covering 204 to
// 396 on both axes. The base SetUp must run first because the layer and the sprites come from it.
class EraseCanvasTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        common::EraseCanvasSpec spec;
        spec.at = {512, 384};
        ASSERT_TRUE(canvas.create(layer, spec));
        dirt = sprite("test_dirt.png", {300, 300});
        dirt->setScale(3.0f);  // 192 x 192 of the default placeholder
    }

    std::uint8_t alphaAt(int x, int y) const { return canvas.texture()->readPixel(x, y).a; }

    BrushSpec clearingBrush() const {
        BrushSpec brush;
        brush.picture = "test_dot.png";
        brush.scale = {0.25f, 0.25f};  // 16 x 16
        // The result is the canvas pixel times (1 - its own alpha), whatever the stamp's picture
        // holds: an opaque pixel goes to 0 in one stamp, one at alpha 0.5 would go to 0.25.
        brush.blend = {vel::gl::GL_ZERO, vel::gl::GL_ONE_MINUS_DST_ALPHA};
        return brush;
    }

    common::EraseCanvas canvas;
    vel::Sprite* dirt = nullptr;
};

TEST_F(EraseCanvasTest, StampsClearTheSeedAlongThePath) {
    canvas.seedNodes(std::vector<vel::Node*>{dirt});
    // Without an opaque seed here, the zeros expected after the stroke would prove nothing.
    ASSERT_EQ(alphaAt(300, 300), 255);
    ASSERT_EQ(alphaAt(600, 600), 0);

    canvas.startStroke({240, 300});
    EXPECT_GT(canvas.strokeTo({360, 300}, clearingBrush()), 100);
    // Stamps are 16 wide and the last one lies just short of x 360, so the cleared band ends near
    // 367. That is why 355 is already clear and 380 is untouched.
    for (int x = 240; x <= 355; x += 5) EXPECT_EQ(alphaAt(x, 300), 0) << x;
    EXPECT_EQ(alphaAt(300, 330), 255);  // beside the stroke the dirt stays
    EXPECT_EQ(alphaAt(380, 300), 255);  // the current point comes with the next stroke

    // The brush's offset moves the stamps off the finger's path.
    BrushSpec shifted = clearingBrush();
    // The finger's path at y 360 is stamped at y 260. Both heights lie on the dirt and outside the
    // first stroke's band, so each reading tells only about this stroke.
    shifted.offset = {0, -100};
    canvas.startStroke({240, 360});
    canvas.strokeTo({360, 360}, shifted);
    EXPECT_EQ(alphaAt(300, 360), 255);
    EXPECT_EQ(alphaAt(300, 260), 0);

    // The pixel read next was not reached by either stroke, so only the clear can have emptied it.
    canvas.clear();
    EXPECT_EQ(alphaAt(300, 330), 0);
}

TEST_F(EraseCanvasTest, AStrokeInAScaledLayersPointsClearsWhereThatLayerShowsThem) {
    // A close-up at 0.8 across about the window's middle: its point (247, y) shows at x 300, in
    // the middle of the dirt (x 204 to 396).
    vel::Layer* popup = vel::Layer::create();
    // The scale works about x 512: 247 is 265 to the left of it, 265 * 0.8 = 212, and 512 - 212 =
    // 300.
    popup->setScaleX(0.8f);
    layer->addChild(popup);
    canvas.seedNodes(std::vector<vel::Node*>{dirt});
    BrushSpec brush = clearingBrush();
    brush.offset = {0, -30};  // on the screen, from the finger's path
    // startStroke takes no layer, so this point is kept as given, in the popup's points. The
    // strokeTo that follows must name the same layer, or start and end would be in different
    // coordinates.
    canvas.startStroke({247, 360});
    // The length is the popup's (100 points), whatever the scale across.
    EXPECT_EQ(canvas.strokeTo({247, 260}, brush, popup), 100);
    // The remembered point stays in the popup's own points, without conversion or brush offset,
    // ready for the next move.
    EXPECT_EQ(canvas.previousPoint(), (vel::Vec2{247, 260}));
    // With the offset of -30 the stamps run from y 330 down to about 230, so this range lies
    // within the stroke.
    for (int y = 240; y <= 325; y += 5) EXPECT_EQ(alphaAt(300, y), 0) << y;
    EXPECT_EQ(alphaAt(325, 300), 255) << "beside the path the dirt stays";
    // x 247 is on the dirt too, 53 left of the real path; a stroke that skipped the conversion
    // would clear it.
    EXPECT_EQ(alphaAt(247, 300), 255) << "nothing at the popup's own coordinates";
    // canvasPoint converts only: y stays 260 because the brush's offset is no part of it. With a
    // null layer the point comes back unchanged.
    const vel::Vec2 at = canvas.canvasPoint({247, 260}, popup);
    EXPECT_NEAR(at.x, 300.0f, 1e-3f);
    EXPECT_NEAR(at.y, 260.0f, 1e-3f);
    EXPECT_EQ(canvas.canvasPoint({247, 260}, nullptr), (vel::Vec2{247, 260}));
}

TEST_F(EraseCanvasTest, TheEraseBlendAlsoClearsOpaqueDirt) {
    canvas.seedNodes(std::vector<vel::Node*>{dirt});
    BrushSpec brush = clearingBrush();
    brush.blend = vel::BlendFunc::erase();
    canvas.startStroke({250, 250});
    canvas.strokeTo({250, 350}, brush);
    // The limit is 20 and not 0, so a faint remainder is accepted with this blend.
    EXPECT_LT(alphaAt(250, 300), 20);
    EXPECT_EQ(alphaAt(330, 300), 255);
}

// The canvas is left unseeded, so each pixel read holds only what its stroke painted. The plain
// stroke is the reference: the pink one must equal it channel by channel times colour / 255,
// whatever colours the picture has.
TEST_F(EraseCanvasTest, APaintBrushLaysItsPictureTintedByItsColour) {
    BrushSpec plain = clearingBrush();
    plain.blend = vel::BlendFunc::alphaPremultiplied();
    BrushSpec pink = plain;
    pink.colour = {244, 73, 163};
    canvas.startStroke({200, 200});
    canvas.strokeTo({200, 260}, plain);
    canvas.startStroke({400, 200});
    canvas.strokeTo({400, 260}, pink);
    const vel::Color4B a = canvas.texture()->readPixel(200, 230);
    const vel::Color4B b = canvas.texture()->readPixel(400, 230);
    // The colours are premultiplied, so they can be compared only where both strokes have the same
    // alpha.
    ASSERT_EQ(a.a, 255);
    EXPECT_EQ(b.a, 255);
    EXPECT_NEAR(b.r, a.r * 244 / 255, 1);
    EXPECT_NEAR(b.g, a.g * 73 / 255, 1);
    EXPECT_NEAR(b.b, a.b * 163 / 255, 1);
    EXPECT_EQ(canvas.texture()->readPixel(300, 230).a, 0) << "between the strokes: nothing";
}

// Each move is 1.5 long and stamps nothing, yet the previous point advances. Short moves therefore
// don't add up: the two together cover 3, which would stamp if measured from the first point.
TEST_F(EraseCanvasTest, ASlowStrokeLeavesNoTraceButMovesOn) {
    canvas.seedNodes(std::vector<vel::Node*>{dirt});
    canvas.startStroke({300, 300});
    EXPECT_EQ(canvas.strokeTo({301.5f, 300}, clearingBrush()), 0);
    EXPECT_EQ(canvas.previousPoint(), (vel::Vec2{301.5f, 300}));
    EXPECT_EQ(canvas.strokeTo({303, 300}, clearingBrush()), 0);
    EXPECT_EQ(alphaAt(300, 300), 255);
}

using vel::testing::ScaleProbe;

TEST_F(EraseCanvasTest, CapturesAtFullHeightAndReturnsToTheBannerScale) {
    auto* probe = vel::make<ScaleProbe>();
    layer->addChild(probe);
    vel::Store::instance().setFloat("AdScale", 0.9f);
    scene->setScaleY(0.9f);
    canvas.seedNodes(std::vector<vel::Node*>{probe, dirt});
    // The probe saw scale 1 during the capture although the scene stood at 0.9 before it and
    // stands there again after it.
    EXPECT_FLOAT_EQ(probe->seen, 1.0f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    // The top edge is at 300 + 96 = 396, so this pixel is 6 inside it.
    EXPECT_EQ(alphaAt(300, 390), 255);  // the dirt's top edge where it stands at full height

    canvas.startStroke({240, 300});
    canvas.strokeTo({360, 300}, clearingBrush());
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
}

TEST_F(EraseCanvasTest, WithoutABannerTheSceneStaysAtFullHeight) {
    // 1.0 is no banner; a key never written reads 0, which must not squeeze the scene to nothing.
    for (const bool written : {true, false}) {
        if (written) vel::Store::instance().setFloat("AdScale", 1.0f);
        scene->setScaleY(1.0f);
        common::atFullHeight([] {});
        EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f) << written;
        // Emptying the store here is what makes the second pass run with the key unwritten.
        vel::Store::instance().clear();
    }
}

// Leaving the tree drops the parent's reference, and the frames drain any pending autorelease. The
// pixels can still be read only because the canvas object holds a reference of its own.
TEST_F(EraseCanvasTest, TheCanvasOutlivesItsPlaceInTheTree) {
    canvas.seedNodes(std::vector<vel::Node*>{dirt});
    canvas.texture()->removeFromParent();
    frames(2);  // the autorelease pool is drained
    EXPECT_EQ(alphaAt(300, 300), 255);
    canvas.clear();
    EXPECT_EQ(alphaAt(300, 300), 0);
}

// Checkpoints 1 and 2 are 10 apart so that one box can meet both; the third is far off and needs a
// box of its own.
class CheckpointsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        const vel::Vec2 points[3] = {{100, 100}, {110, 100}, {400, 400}};
        common::Checkpoints::Marks marks;
        // The 3 is the length of the points array and must be kept in step with it.
        checkpoints.create(layer, "test_checkpoint.png", {0.5f, 0.5f}, -5, points, 3, marks);
    }

    common::Checkpoints checkpoints;
};

// touchFirst returns the 1-based number of the checkpoint it marked, or 0 when no untouched one
// meets the box. A box over two checkpoints therefore needs two calls to take both.
TEST_F(CheckpointsTest, OneUntouchedCheckpointPerMoveInListOrder) {
    const vel::Rect both{{95, 95}, {20, 10}};
    EXPECT_EQ(checkpoints.touchFirst(both), 1);
    EXPECT_EQ(checkpoints.at(1)->getOpacity(), 0);
    EXPECT_EQ(checkpoints.at(2)->getOpacity(), 255);
    EXPECT_EQ(checkpoints.touchFirst(both), 2);
    EXPECT_EQ(checkpoints.touchFirst(both), 0) << "touched ones count once";
    EXPECT_EQ(checkpoints.touched(), 2);
    EXPECT_FALSE(checkpoints.done());
    EXPECT_TRUE(checkpoints.anyMeets(both)) << "touched or not";
    EXPECT_FALSE(checkpoints.anyMeets({{600, 600}, {10, 10}}));

    EXPECT_EQ(checkpoints.touchFirst({{400, 400}, {1, 1}}), 3);
    EXPECT_TRUE(checkpoints.done());

    // Starting over means restoring the marks and setting the count. Checkpoint 3 can then be
    // touched again, and it is the one returned although 1 and 2 are untouched too, since the box
    // meets only it.
    checkpoints.untouchAll();
    checkpoints.setTouched(0);
    EXPECT_EQ(checkpoints.at(3)->getOpacity(), 255);
    EXPECT_EQ(checkpoints.touchFirst({{400, 400}, {1, 1}}), 3);
}

// placeAt changes positions only: checkpoint 1 stays touched, with opacity 0, at its new place.
TEST_F(CheckpointsTest, MovingKeepsMarksAndParkingMarksPark) {
    checkpoints.touchFirst({{100, 100}, {1, 1}});
    const vel::Vec2 moved[3] = {{700, 100}, {710, 100}, {800, 400}};
    checkpoints.placeAt(moved);
    EXPECT_EQ(checkpoints.at(1)->getPosition(), (vel::Vec2{700, 100}));
    EXPECT_EQ(checkpoints.at(1)->getOpacity(), 0);

    common::Checkpoints parked;
    const vel::Vec2 one[1] = {{200, 200}};
    // These marks are 255 for untouched, 254 for touched, and true to send a touched checkpoint to
    // the parking point. It stays almost opaque, so the move is what takes it off its place.
    parked.create(layer, "test_checkpoint.png", {1, 1}, 0, one, 1, {255, 254, true});
    EXPECT_EQ(parked.touchFirst({{200, 200}, {1, 1}}), 1);
    EXPECT_EQ(parked.at(1)->getOpacity(), 254);
    EXPECT_EQ(parked.at(1)->getPosition(), common::kParkingPoint);
}

}  // namespace
