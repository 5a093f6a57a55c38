// The drag state's transitions, the rub step's gate and threshold, and the dirt target shapes.
#include <gtest/gtest.h>

#include <ostream>

#include "StageFixture.hpp"
#include "common/DragState.hpp"
#include "common/Rub.hpp"

namespace {

TEST(DragStateTest, OnlyTheRuleTransitionsHappen) {
    common::DragState d;
    EXPECT_FALSE(d.letGo());  // nothing held: a release does nothing
    EXPECT_EQ(d.value(), 0);
    EXPECT_TRUE(d.take());
    EXPECT_FALSE(d.take());  // a second pick while held is refused
    EXPECT_EQ(d.value(), 1);
    EXPECT_TRUE(d.letGo());
    EXPECT_FALSE(d.take());  // dropping: no pick until the callback settles
    EXPECT_FALSE(d.letGo());
    EXPECT_EQ(d.value(), 2);
    d.settle();
    EXPECT_TRUE(d.idle());
}

struct RubCase {
    int step;
    int start;
    int rubs;
    int opacityLeft;
};

void PrintTo(const RubCase& c, std::ostream* os) {
    *os << "step " << c.step << ", from " << c.start << ", " << c.rubs
        << (c.rubs == 1 ? " rub" : " rubs") << ", left " << c.opacityLeft;
}

class RubTable : public StageFixture, public ::testing::WithParamInterface<RubCase> {};

TEST_P(RubTable, OpacityLeftAfterRubs) {
    const RubCase c = GetParam();
    vel::Sprite* dirt = sprite("test_dirt.png", {500, 400});
    dirt->setOpacity(static_cast<std::uint8_t>(c.start));
    const common::RubRule rule{c.step, 100, 100};
    for (int i = 0; i < c.rubs; ++i) common::rubOnce(dirt, rule);
    EXPECT_EQ(dirt->getOpacity(), c.opacityLeft);
}

INSTANTIATE_TEST_SUITE_P(
    DusterAndMop, RubTable,
    ::testing::Values(
        // Duster: 4 a rub; 39 rubs take a cobweb from 255 past 100, and it is set to 0.
        RubCase{4, 255, 1, 251}, RubCase{4, 255, 38, 103}, RubCase{4, 255, 39, 0},
        RubCase{4, 255, 60, 0},
        // 100 to 104 is clean on the next rub; below the gate nothing changes.
        RubCase{4, 104, 1, 0}, RubCase{4, 100, 1, 0}, RubCase{4, 105, 1, 101},
        RubCase{4, 99, 5, 99},
        // Mop: 1 a rub; 155 rubs clean the floor dust.
        RubCase{1, 255, 154, 101}, RubCase{1, 255, 155, 0}, RubCase{1, 101, 1, 0}));

TEST_F(StageFixture, RubReportsSkippedRubbedAndCleaned) {
    vel::Sprite* dirt = sprite("test_dirt.png", {500, 400});
    const common::RubRule rule{4, 100, 100};
    dirt->setOpacity(200);
    EXPECT_EQ(common::rubOnce(dirt, rule), common::RubResult::Rubbed);
    dirt->setOpacity(102);
    EXPECT_EQ(common::rubOnce(dirt, rule), common::RubResult::Cleaned);
    EXPECT_EQ(common::rubOnce(dirt, rule), common::RubResult::Skipped);
}

TEST_F(StageFixture, FirstDirtUnderTakesTheLowestNumberThatPassesTheGate) {
    // Two webs at the same place: only the first takes the rub; once it is below the gate the
    // second one does.
    vel::Sprite* a = sprite("test_web.png", {300, 300});
    vel::Sprite* b = sprite("test_web.png", {300, 300});
    vel::Node* const webs[2] = {a, b};
    const common::RubRule rule{4, 100, 100};
    const vel::Rect hit{{305, 305}, {10, 10}};
    EXPECT_EQ(common::firstDirtUnder(hit, webs, common::DirtTarget::CentreSquare, rule), 0);
    a->setOpacity(0);
    EXPECT_EQ(common::firstDirtUnder(hit, webs, common::DirtTarget::CentreSquare, rule), 1);
    b->setOpacity(99);
    EXPECT_EQ(common::firstDirtUnder(hit, webs, common::DirtTarget::CentreSquare, rule), -1);
}

TEST_F(StageFixture, CentreSquareStartsAtTheBoxCentre) {
    // A 64 by 64 web at (300, 300): its centre square covers (300..330, 300..330), so a hit box
    // just below-left of the centre misses it although it lies inside the web's box.
    vel::Sprite* web = sprite("test_web.png", {300, 300});
    EXPECT_EQ(common::centreSquare(web), (vel::Rect{{300, 300}, {30, 30}}));
    vel::Node* const webs[1] = {web};
    const common::RubRule rule{4, 100, 100};
    const vel::Rect belowLeft{{280, 280}, {10, 10}};
    EXPECT_EQ(common::firstDirtUnder(belowLeft, webs, common::DirtTarget::CentreSquare, rule), -1);
    EXPECT_EQ(common::firstDirtUnder(belowLeft, webs, common::DirtTarget::WholeBox, rule), 0);
    const vel::Rect touchingCorner{{330, 330}, {10, 10}};  // edges touching count
    EXPECT_EQ(common::firstDirtUnder(touchingCorner, webs, common::DirtTarget::CentreSquare, rule),
              0);
}

}  // namespace
