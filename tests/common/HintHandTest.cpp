// The hint hand: the drag hint's endless path, the stroke, the swing,
// the tap hint's click pictures, parking, a picture of a level's own, and shrinking while an item
// is held.
#include <gtest/gtest.h>

#include <string>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/HintHand.hpp"
#include "common/Layout.hpp"

namespace {

// Drives one hand sprite through its hints and samples its position, picture, scale and running
// actions at chosen times. A hand is created first, then given a path, stroke, swing or tap that
// runs as an action on the sprite, so time has to pass before a result can be read. Stopping or
// parking ends that action, while shrinking leaves it running.
TEST_F(StageFixture, HintHandIsTheCommonHandAtItsScale) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, common::kParkingPoint, common::layoutScale(0.6f), 50);
    EXPECT_EQ(s->pictureName(), common::asset::kHand);
    EXPECT_EQ(s->getParent(), layer);
    EXPECT_EQ(s->getLocalZOrder(), 50);
    // layoutScale narrows only the width: 0.6 * 0.8 = 0.48 across, 0.6 in height.
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.48f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.6f);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(StageFixture, DragHintWalksFromStartToEndAgainAndAgain) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, common::kParkingPoint, common::layoutScale(0.6f), 50);
    hand.path({772, 337}, {373, 223});
    frames(1);
    EXPECT_TRUE(s->isVisible());
    EXPECT_NEAR(s->getPositionX(), 772.0f, 10.0f);
    seconds(0.7);
    EXPECT_NEAR(s->getPositionX(), (772.0f + 373.0f) / 2.0f, 10.0f);
    seconds(0.7);
    // The hand covers 399 points in about a second and a half, so a tenth of a second is some 27
    // points. The tolerances near the turn are wide for that reason.
    EXPECT_NEAR(s->getPositionX(), 373.0f, 30.0f);
    // The walk starts again from the start.
    seconds(0.2);
    EXPECT_TRUE(s->isVisible());
    EXPECT_NEAR(s->getPositionX(), 772.0f, 50.0f);
    seconds(30.0);
    EXPECT_GT(s->getNumberOfRunningActions(), 0u);
}

// The second path begins at its own start, not where the hand happened to be. One running action
// at the end shows the first walk was stopped; two would both be setting the position.
TEST_F(StageFixture, NewPathReplacesTheOldOne) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, common::kParkingPoint, common::layoutScale(0.6f), 50);
    hand.path({772, 337}, {373, 223});
    seconds(0.5);
    hand.path({796, 382}, {377, 243});
    seconds(1.45);
    EXPECT_NEAR(s->getPositionX(), 377.0f, 20.0f);
    EXPECT_NEAR(s->getPositionY(), 243.0f, 10.0f);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
}

// Shrinking sets the scale to 0 instead of stopping or hiding the hand, so the walk goes on and
// grow needs no new path. The caller passes grow the scale to return to.
TEST_F(StageFixture, ShrunkHandKeepsWalkingUnseenAndGrowsToTheUniformScale) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, common::kParkingPoint, common::layoutScale(0.6f), 50);
    hand.path({785, 308}, {381, 231});
    hand.shrink();
    EXPECT_EQ(s->getScaleX(), 0.0f);
    EXPECT_TRUE(s->getBoundingBox().isEmpty());
    seconds(1.0);
    EXPECT_GT(s->getNumberOfRunningActions(), 0u);
    hand.grow(0.6f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.6f);  // uniform now, unlike the layout scale it was built at
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.6f);
    hand.stop();
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(StageFixture, StrokeHintMovesByItsDistanceAndSnapsBack) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, {514, 570}, {0.7f, 0.7f}, 0);
    // The distance is relative to where the hand was created: 570 - 150 = 420 after 2 seconds, and
    // 495 halfway.
    hand.stroke({0, -150}, 2.0f);
    seconds(1.0);
    EXPECT_NEAR(s->getPositionY(), 495.0f, 3.0f);
    seconds(1.0);
    // One more frame carries the hand past the end of the stroke, where it jumps back.
    frames(1);
    EXPECT_NEAR(s->getPositionY(), 570.0f, 3.0f);
    // Several more strokes run here; if the jump back were not exact, the error would add up and
    // leave the range below.
    seconds(10.0);
    EXPECT_NEAR(s->getPositionX(), 514.0f, 0.01f);
    EXPECT_GE(s->getPositionY(), 420.0f - 0.01f);
    EXPECT_LE(s->getPositionY(), 570.0f + 0.01f);
}

TEST_F(StageFixture, HintHandMayBeAPictureOfTheLevelsOwn) {
    common::HintHand hand;
    vel::Sprite* s =
        hand.create(layer, common::kParkingPoint, {1.0f, 1.0f}, 5, common::asset::kHandClick1);
    EXPECT_EQ(s->pictureName(), common::asset::kHandClick1);
}

// The hand waits hidden at its first point until a frame has run. Each leg then takes the given 1
// second: from 900 to 400, on to 600, and back to 400.
TEST_F(StageFixture, SwingGoesToAAndToBAgainAndAgain) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, common::kParkingPoint, {1.0f, 1.0f}, 50);
    hand.swing({900, 400}, {400, 300}, {600, 300}, 1.0f);
    EXPECT_EQ(s->getPosition(), vel::Vec2(900, 400));
    EXPECT_FALSE(s->isVisible());
    frames(1);
    EXPECT_TRUE(s->isVisible());
    seconds(1.0);
    EXPECT_NEAR(s->getPositionX(), 400.0f, 10.0f);
    seconds(1.0);
    EXPECT_NEAR(s->getPositionX(), 600.0f, 10.0f);
    seconds(1.0);
    EXPECT_NEAR(s->getPositionX(), 400.0f, 10.0f);
    EXPECT_NEAR(s->getPositionY(), 300.0f, 1.0f);
}

TEST_F(StageFixture, TapHintShowsAfterItsDelayAndClicks) {
    struct Case {
        bool seenAtOnce;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        common::HintHand hand;
        vel::Sprite* s = hand.create(layer, common::kParkingPoint, {1.0f, 1.0f}, 50);
        // The opposite visibility is set first, so the check after tap shows that the call itself
        // sets it.
        s->setVisible(!c.seenAtOnce);
        hand.tap({500, 300}, 1.0f, c.seenAtOnce, 0.5f);
        EXPECT_EQ(s->getPosition(), vel::Vec2(500, 300));
        EXPECT_EQ(s->isVisible(), c.seenAtOnce);
        // Just past the 1 second delay, so the hand must show in both cases.
        seconds(1.1);
        EXPECT_TRUE(s->isVisible());
        const std::string first = s->pictureName();
        seconds(0.5);
        EXPECT_NE(s->pictureName(), first) << "the click pictures take turns";
        EXPECT_TRUE(s->pictureName() == common::asset::kHandClick1 ||
                    s->pictureName() == common::asset::kHandClick2);
        hand.stop();
        s->removeFromParent();
    }
}

// The walk has to end as well as the position change, or its next step would pull the hand back
// from the parking point.
TEST_F(StageFixture, ParkedHandStopsAndWaitsAtTheParkingPoint) {
    common::HintHand hand;
    vel::Sprite* s = hand.create(layer, {100, 100}, {1.0f, 1.0f}, 50);
    hand.path({100, 100}, {300, 100});
    seconds(0.5);
    hand.park();
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getPosition(), common::kParkingPoint);
}

// With no sprite yet, each of these calls must return without touching it, so a level may call
// them before its hand exists.
TEST(HintHandWithoutSprite, CallsBeforeCreateDoNothing) {
    const common::HintHand hand;
    hand.path({0, 0}, {1, 1});
    hand.swing({0, 0}, {1, 1}, {2, 2});
    hand.tap({0, 0}, 1.0f, true);
    hand.park();
    hand.stroke({0, 1}, 1.0f);
    hand.shrink();
    hand.grow(0.6f);
    hand.stop();
    EXPECT_EQ(hand.sprite(), nullptr);
}

}  // namespace
