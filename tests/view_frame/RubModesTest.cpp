// The rub tools' other modes on a tray tool: filling its targets to a full mark (the dog bath's
// soap, +3 up to 250; the office's spray, +1 up to 251), showing its hidden targets (the dog
// yard's spray, the car's soap), and a row that rubs with its own box instead of the hit node
// (the car's towel and sponge, the dog bath's hand).
#include <gtest/gtest.h>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

// Every test here runs the same course: change the first tool row, build a level from it with
// openWith, prepare the targets, then pick and rub. The helpers read the level that is open at the
// moment of the call, so none of them may run before openWith.
class RubModesTest : public FrameTest {
protected:
    // The level with tool 1 as `row` gives it, brought in.
    void openWith(const view::ToolRow& row) {
        FrameParams p = livingRoomParams();
        p.tools[0] = row;
        level = open(p);
        // A failed assertion in this void helper returns from the helper alone, so callers check
        // HasFatalFailure before they touch the level.
        ASSERT_NE(level, nullptr);
        seconds(p.frame.firstToolCome);
        bringTool(1);
    }
    // Targets count from 1, as the rings and the tool numbers do, while the vector counts from 0;
    // k is not range-checked.
    vel::Sprite* target(int k) const { return level->dirts[0][static_cast<std::size_t>(k - 1)]; }
    const view::ToolRow& row() const { return level->params.tools[0]; }
    // The finger that puts tool 1's hit node on target k.
    vel::Vec2 fingerOn(int k) const {
        return world(target(k)->getPosition() - row().spec.grip.hitFromFinger());
    }
    void pick() {
        down(world(common::designPoint(row().rest)));
        frames(1);
    }
    // `n` moves by one point to and fro at `finger`.
    void rubAt(vel::Vec2 finger, int n) {
        for (int i = 0; i < n; ++i) {
            // The offsets run 0, 1, 0, 1 and start at 0 again on each call, so a call with n = 1
            // lands exactly on the finger point.
            move(finger + vel::Vec2{static_cast<float>(i % 2), 0});
            frames(1);
        }
    }
};

struct FillCase {
    const char* name;
    common::FillRule fill;
    // The smallest count whose steps reach the full mark: 83 moves of 3 give 249, short of 250,
    // and the 84th gives 252; steps of 1 need 251 moves for 251.
    int moves;  // from empty to full
};

TEST_F(RubModesTest, AFillingToolFillsItsTargetsUpToTheirFullMarkAndBurstsThere) {
    const FillCase cases[] = {
        {"dog bath soap", {.step = 3, .gate = 250, .full = 250}, 84},
        {"office spray", {.step = 1, .gate = 254, .full = 251}, 251},
    };
    for (const FillCase& c : cases) {
        view::ToolRow soap = livingRoomParams().tools[0];
        soap.spec.fill = c.fill;
        openWith(soap);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        // Both targets are emptied, so the second still keeps the tool unfinished once the first
        // is full.
        for (int k = 1; k <= 2; ++k) target(k)->setOpacity(0);
        const vel::Vec2 place = target(1)->getPosition();
        // A baseline, so that the checks count only the bursts of this pass.
        const int bursts = playCount(common::asset::kBurstSound);
        pick();
        rubAt(fingerOn(1), c.moves - 1);
        // One move short of full: 3 * 83 = 249 for the soap, 1 * 250 = 250 for the spray.
        EXPECT_EQ(target(1)->getOpacity(), c.fill.step * (c.moves - 1)) << c.name;
        EXPECT_EQ(playCount(common::asset::kBurstSound), bursts) << c.name;
        // The soap's 83 moves ended at offset 0 and this one starts there too, so a move that
        // repeats the same point is expected to fill as well.
        rubAt(fingerOn(1), 1);
        EXPECT_EQ(target(1)->getOpacity(), 255) << c.name << ": full";
        EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1) << c.name;
        EXPECT_EQ(level->frame.burst->getPosition(), place) << c.name << ": the burst on it";
        EXPECT_EQ(target(1)->getPosition(), place) << c.name << ": it stays where it is";
        rubAt(fingerOn(1), 20);
        EXPECT_EQ(target(1)->getOpacity(), 255) << c.name << ": a full target takes no more";
        EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1) << c.name;
        EXPECT_FALSE(level->tray.finished(1)) << c.name;
        up(fingerOn(1));
        frames(1);

        // Picked again, the rings stand over what is not full yet.
        pick();
        seconds(row().ringDelay + 0.5);
        EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << c.name;
        EXPECT_TRUE(level->frame.rings.at(2)->isVisible()) << c.name;
        // One step below the mark, 247 for the soap and 250 for the spray, so a single move must
        // complete the target and the tool.
        target(2)->setOpacity(static_cast<std::uint8_t>(c.fill.full - c.fill.step));
        rubAt(fingerOn(2), 1);
        EXPECT_EQ(target(2)->getOpacity(), 255) << c.name;
        EXPECT_TRUE(level->tray.finished(1)) << c.name << ": done when every target is full";
        up(fingerOn(2));
        frames(1);
    }
}

TEST_F(RubModesTest, AShowingToolShowsEachHiddenTargetOnceAndEndsWithTheLast) {
    struct ShowCase {
        const char* name;
        common::ToolGrip grip;
    };
    // One grip holds the hit node away from the finger, the other keeps the defaults; fingerOn
    // works from the row's grip, so the same steps serve both.
    const ShowCase cases[] = {
        {"dog yard spray", {.hitOffset = {-80, 90}}},
        {"car soap", {}},
    };
    for (const ShowCase& c : cases) {
        view::ToolRow spray = livingRoomParams().tools[0];
        spray.spec.shows = true;
        spray.spec.grip = c.grip;
        openWith(spray);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        int rubs = 0;
        // Set after openWith, because each pass builds a new level with its own handler, which
        // this counter replaces.
        level->tray.onRub = [&](int, vel::Sprite*) { ++rubs; };
        for (int k = 1; k <= 2; ++k) target(k)->setVisible(false);
        const vel::Vec2 place = target(1)->getPosition();
        const int bursts = playCount(common::asset::kBurstSound);
        pick();
        rubAt(fingerOn(1), 5);
        EXPECT_TRUE(target(1)->isVisible()) << c.name;
        EXPECT_EQ(rubs, 1) << c.name << ": shown once";
        // The four moves that follow the showing must not rub the target down.
        EXPECT_EQ(target(1)->getOpacity(), 255) << c.name;
        EXPECT_EQ(target(1)->getPosition(), place) << c.name;
        EXPECT_FALSE(level->tray.finished(1)) << c.name;
        rubAt(fingerOn(2), 1);
        EXPECT_TRUE(target(2)->isVisible()) << c.name;
        EXPECT_EQ(rubs, 2) << c.name;
        EXPECT_TRUE(level->tray.finished(1)) << c.name << ": the last shown ends it";
        EXPECT_EQ(playCount(common::asset::kBurstSound), bursts) << c.name << ": no bursts";
        up(fingerOn(2));
        frames(1);
    }
}

TEST_F(RubModesTest, ARowThatRubsWithItsOwnBoxRubsWhereTheToolIsNotWhereTheHitNodeIs) {
    struct OwnBoxCase {
        const char* name;
        common::HitBy hitBy;
        bool wipes;
        std::optional<common::FillRule> fill;
        int from;
        int after;  // the target's opacity after a move (-1: wiped away, hidden)
    };
    // The first row is the control: with the hit node far off, the same move must change nothing.
    // The sponge takes 3 from 255 and leaves 252, while the hand adds 3 to 0.
    const OwnBoxCase cases[] = {
        {"the hit node, away from the tool", common::HitBy::HitNode, false, {}, 255, 255},
        {"car towel", common::HitBy::ToolBox, true, {}, 255, -1},
        {"car sponge", common::HitBy::ToolBox, false, {}, 255, 252},
        {"dog bath hand", common::HitBy::ToolBox, false, common::FillRule{3, 250, 250}, 0, 3},
    };
    for (const OwnBoxCase& c : cases) {
        view::ToolRow towel = livingRoomParams().tools[0];
        towel.spec.rub = view::rubRule(3);
        towel.spec.hitBy = c.hitBy;
        towel.spec.wipes = c.wipes;
        towel.spec.fill = c.fill;
        towel.spec.grip = {.hitOffset = {0, 300}};  // the hit node far above the tool
        openWith(towel);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        level->tray.row(1).dust = &level->dust;
        // With the level's own handler out of the way, the puff's place checked below comes from
        // the row's dust.
        level->tray.onRub = nullptr;
        target(1)->setOpacity(static_cast<std::uint8_t>(c.from));
        const vel::Vec2 place = target(1)->getPosition();
        pick();
        // The finger itself goes to the target; fingerOn would bring the hit node there and the
        // cases would no longer differ.
        move(world(place));
        frames(1);
        if (c.after < 0) {
            EXPECT_FALSE(target(1)->isVisible()) << c.name;
            EXPECT_EQ(target(1)->getPosition(), place) << c.name << ": not parked";
        } else {
            EXPECT_EQ(target(1)->getOpacity(), c.after) << c.name;
        }
        // The control row rubs nothing, so there is no puff to look for.
        if (c.hitBy == common::HitBy::ToolBox) {
            EXPECT_EQ(level->frame.dust->getPosition(), place) << c.name << ": the puff at it";
        }
        up(world(place));
        frames(1);
    }
}

}  // namespace
}  // namespace view_test
