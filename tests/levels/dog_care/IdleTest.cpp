// The dog's idle loops, the yard's and the bath's: the blink's 3 s open and 0.1 s closed, a wag
// every 3 s that turns the tail's overlays with it, the eyes that always come back to their place,
// the face drawn every 4.8 s whatever its variant (the bath's still turn a double pulse that ends
// at scale 1), and the first `EyeRotat` and `FaceRotate` 3 s and 5 s after the scene starts.
#include <gtest/gtest.h>

#include <cmath>

#include "DogCleaning.hpp"
#include "DogIdle.hpp"
#include "LevelTest.hpp"
#include "dog_care/DogCleanPlayArea.hpp"
#include "vel/Random.hpp"
#include "vel/Sprite.hpp"

namespace dog_care_test {
namespace {

using namespace vel::testing::play;

// One step at 60 frames a second. The tests use it to stop a few frames short of a deadline or
// just past it, so that rounding in the summed time cannot flip a check.
constexpr double kFrame = 1.0 / 60;

// The dog of either scene, opened as its own running scene.
template <class L>
class IdleTest : public vel::testing::OpenLevelTest<L> {
protected:
    // `this->` is needed here: `level` belongs to a base that depends on `L`, and a bare name
    // would not be looked up there.
    const dog_care::DogNodes& dog() const { return this->level->parts().dog; }
    const dog_care::DogIdle& idle() const { return *this->level->parts().idle; }
};

using YardIdleTest = IdleTest<DogCleanPlayArea>;
using BathIdleTest = IdleTest<DogCleaning>;

TEST_F(YardIdleTest, TheEyeBlinksForATenthOfASecondEveryThreePointOne) {
    frames(1);
    vel::Sprite* lid = dog().eyelid;
    EXPECT_FALSE(lid->isVisible()) << "open from the start";
    // Together with the first frame this stops about two frames before 3 s; the next four frames
    // carry the clock about two past it, to some 3.03 s.
    seconds(3.0 - 3 * kFrame);
    EXPECT_FALSE(lid->isVisible());
    seconds(4 * kFrame);
    EXPECT_TRUE(lid->isVisible()) << "closed at 3 s";
    seconds(0.1);
    EXPECT_FALSE(lid->isVisible()) << "open again at 3.1 s";
    seconds(3.0);
    EXPECT_TRUE(lid->isVisible()) << "closed again at 6.1 s";
    seconds(0.1);
    EXPECT_FALSE(lid->isVisible());
}

TEST_F(YardIdleTest, AWagEveryThreeSecondsTurnsTheTailAndItsDirtTogether) {
    frames(1);
    EXPECT_EQ(idle().wags(), 1) << "the first wag at once";
    seconds(0.1);
    const float tail = dog().tail->getRotation();
    EXPECT_GT(tail, 0.0f) << "clockwise first";
    // Index 0 of the overlay arrays goes with the tail, 1 with the body and 2 with the face.
    EXPECT_FLOAT_EQ(dog().shampooDirts[0]->getRotation(), tail);
    EXPECT_FLOAT_EQ(dog().soapDirts[0]->getRotation(), tail);
    EXPECT_FLOAT_EQ(dog().face->getRotation(), 0.0f) << "the face turns on its own";
    seconds(1.3);
    EXPECT_NEAR(dog().tail->getRotation(), 0.0f, 1e-3f) << "a wag lasts 1.2 s at the most";
    // The 1.4 s already run since the first wag are taken off, and 0.05 s puts the check just past
    // the second.
    seconds(3.0 - 1.4 + 0.05);
    EXPECT_EQ(idle().wags(), 2);
    seconds(30.0);
    // About 33.05 s in: the wag at 0 s and eleven more, at 3, 6 and so on up to 33 s.
    EXPECT_EQ(idle().wags(), 12);
}

TEST_F(YardIdleTest, TheEyesMoveFirstAfterThreeSecondsAndAlwaysComeBack) {
    // Read before any time passes, since the later distances are measured from this resting place.
    const vel::Vec2 home = dog().eyeball->getPosition();
    seconds(3.0 - 2 * kFrame);
    EXPECT_EQ(idle().eyeMoves(), 0);
    seconds(3 * kFrame);
    EXPECT_EQ(idle().eyeMoves(), 1);
    seconds(0.5);
    const vel::Vec2 away = dog().eyeball->getPosition() - home;
    EXPECT_GE(std::abs(away.x), 5.0f);
    EXPECT_LE(std::abs(away.x), 8.0f);
    EXPECT_FLOAT_EQ(std::abs(away.x), std::abs(away.y)) << "a corner";
    // Each cycle is 2 s and a wait of 3 to 5 s; every cycle ends where it began.
    int cycles = idle().eyeMoves();
    for (int i = 0; i < 60 * 60; ++i) {
        // A step in the count marks the frame a new cycle starts, so the previous one must have
        // brought the eyeball home by then.
        frames(1);
        if (idle().eyeMoves() != cycles) {
            cycles = idle().eyeMoves();
            EXPECT_NEAR(dog().eyeball->getPosition().distance(home), 0.0f, 1e-3f);
        }
    }
    // Cycles last 5 to 7 s. The divisions are whole: at least 1 + 8 = 9 moves, the first included,
    // and at most 1 + 12 + 1 = 14, the last 1 being slack.
    EXPECT_GE(cycles, 1 + 60 / 7);
    EXPECT_LE(cycles, 1 + 60 / 5 + 1);
}

TEST_F(YardIdleTest, TheFaceIsDrawnEveryFourPointEightSecondsWhateverItsVariant) {
    seconds(5.0 - 2 * kFrame);
    EXPECT_EQ(idle().faceMoves(), 0);
    seconds(3 * kFrame);
    EXPECT_EQ(idle().faceMoves(), 1) << "the first after 5 s";
    bool sawStill = false;
    // Each pass takes 0.2 + 0.7 + 3.9 = 4.8 s, one full period, so it starts just after draw n - 1
    // and ends just after draw n. The variant is read first because the next draw replaces it.
    for (int n = 2; n <= 40; ++n) {
        const int variant = idle().lastFaceVariant();
        seconds(0.2);
        if (variant == 3) {
            sawStill = true;
            EXPECT_FLOAT_EQ(dog().face->getRotation(), 0.0f) << "the yard's face keeps still";
            EXPECT_FLOAT_EQ(dog().face->getScaleX(), 0.4f);
        } else {
            EXPECT_NE(dog().face->getRotation(), 0.0f);
            EXPECT_FLOAT_EQ(dog().shampooDirts[2]->getRotation(), dog().face->getRotation());
            EXPECT_FLOAT_EQ(dog().soapDirts[2]->getRotation(), dog().face->getRotation());
            EXPECT_FLOAT_EQ(dog().shampooDirts[1]->getRotation(), 0.0f) << "the body never moves";
        }
        seconds(0.7);
        EXPECT_NEAR(dog().face->getRotation(), 0.0f, 1e-3f) << "back where it began";
        seconds(4.8 - 0.9);
        EXPECT_EQ(idle().faceMoves(), n);
    }
    EXPECT_TRUE(sawStill) << "39 draws without a third variant";
}

TEST_F(BathIdleTest, TheBathsWagAndFaceTurnTheFoamsTooAndItsStillTurnPulses) {
    frames(1);
    seconds(0.1);
    const dog_care::BathParts& p = level->parts();
    EXPECT_FLOAT_EQ(p.shampooFoams[0]->getRotation(), dog().tail->getRotation());
    EXPECT_FLOAT_EQ(p.soapFoams[0]->getRotation(), dog().tail->getRotation());
    // This lands about 0.1 s after the first face draw at 5 s, so each pass below samples its turn
    // about 0.2 s in, and again near 1 s, when it is over.
    seconds(5.0);
    bool sawPulse = false;
    for (int n = 0; n < 40; ++n) {
        const int variant = idle().lastFaceVariant();
        seconds(0.1);
        if (variant == 3) {
            sawPulse = true;
            const float s = dog().face->getScaleX();
            // Both bounds are strict: the sample must fall inside a pulse, as a face at rest has
            // scale exactly 1.
            EXPECT_GT(s, 1.0f);
            EXPECT_LT(s, 1.03f);
            EXPECT_FLOAT_EQ(p.soapFoams[2]->getScaleX(), s);
            EXPECT_FLOAT_EQ(dog().shampooDirts[2]->getScaleX(), s);
            EXPECT_FLOAT_EQ(dog().face->getRotation(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(p.shampooFoams[2]->getRotation(), dog().face->getRotation());
        }
        seconds(0.8);
        EXPECT_FLOAT_EQ(dog().face->getScaleX(), 1.0f) << "every pulse ends at 1";
        EXPECT_FLOAT_EQ(p.soapFoams[2]->getScaleX(), 1.0f);
        seconds(4.8 - 0.9);
    }
    EXPECT_TRUE(sawPulse);
    // Checked after all 40 draws, so a turn that leaked into the body and stayed there would show.
    EXPECT_FLOAT_EQ(dog().body->getRotation(), 0.0f);
}

}  // namespace
}  // namespace dog_care_test
