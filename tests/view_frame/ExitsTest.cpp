// How a used tool leaves: a tray tool's exit eased back-in (the living room) or a plain move (the
// car's shower, the pool's rub tools), by its offset from where it stands or from its rest place
// (the pool); a panel tool back to its place at 150 (the kitchen) or away at 254 (the robot's, and
// the car's plate tools from their place).
#include <gtest/gtest.h>

#include <memory>

#include "TestPopup.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

struct ExitCase {
    const char* name;
    view::Leave exit;
    vel::Vec2 exitBy;
    bool fromRest;
    std::optional<float> toX;
};

TEST_F(FrameTest, ATrayToolLeavesEasedOrPlainFromWhereItStandsOrFromItsRest) {
    const ExitCase cases[] = {
        {"living room", {}, {-1000, 0}, false, -500.0f},
        {"car shower", {1.0f, common::asset::kPanelEntry, 0.5f, false}, {1500, 0}, false, {}},
        {"pool brush", {1.0f, nullptr, 0.5f, false}, {800, 0}, true, {}},
    };
    for (const ExitCase& c : cases) {
        FrameParams p = livingRoomParams();
        view::ToolRow& row = p.tools[0];
        row.exit = c.exit;
        row.exitBy = c.exitBy;
        row.exitByFromRest = c.fromRest;
        row.exitToX = c.toX;
        level = open(p);
        ASSERT_NE(level, nullptr) << c.name;
        seconds(p.frame.firstToolCome);  // the first call (the dustbin's) made
        bringTool(1);
        // Both dirts one rub from clean; the finger ends the task away from the rest place.
        for (vel::Sprite* d : level->dirts[0]) d->setOpacity(12);
        const vel::Vec2 rest = common::designPoint(row.rest);
        down(world(rest));
        frames(1);
        for (int k = 1; k <= 2; ++k) {
            move(world(TestLevel::dirtAt(1, k)));
            frames(1);
        }
        ASSERT_TRUE(level->tray.finished(1)) << c.name;
        vel::Sprite* tool = level->tray.tool(1);
        const vel::Vec2 from = tool->getPosition();
        ASSERT_NE(from, rest) << c.name;
        const vel::Vec2 to =
            c.toX ? vel::Vec2{*c.toX, from.y} : (c.fromRest ? rest : from) + c.exitBy;
        const int sounds = c.exit.sound ? playCount(c.exit.sound) : 0;
        seconds(c.exit.delay - 2.0 / 60);
        EXPECT_EQ(tool->getPosition(), from) << c.name << ": still during the delay";
        EXPECT_EQ(c.exit.sound ? playCount(c.exit.sound) : 0, sounds) << c.name;
        seconds(c.exit.seconds / 2 + 2.0 / 60);
        EXPECT_EQ(c.exit.sound ? playCount(c.exit.sound) : 0, sounds + (c.exit.sound ? 1 : 0))
            << c.name;
        const float half = c.exit.eased ? vel::ease::backIn(0.5f) : 0.5f;
        const vel::Vec2 want = from + (to - from) * half;
        // A frame's time either way.
        EXPECT_LT(tool->getPosition().distance(want), 0.05f * (to - from).length()) << c.name;
        seconds(c.exit.seconds / 2 + 2.0 / 60);
        EXPECT_LT(tool->getPosition().distance(to), 0.01f) << c.name;
        EXPECT_EQ(level->exits.back(), 1) << c.name;
        up(world(TestLevel::dirtAt(1, 2)));
        frames(1);
    }
}

class PanelExitTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(livingRoomParams());
        ASSERT_NE(level, nullptr);
        seconds(1.1);
    }
    // The close-up with its towel's row as `towel` gives it, grown in.
    TestPopup& build(const view::PanelRow& towel) {
        popup = std::make_unique<TestPopup>(*level);
        popup->rows[0] = towel;
        level->touches.routes.first({popup.get()});
        popup->build();
        seconds(1.6);
        return *popup;
    }
    vel::Vec2 at(vel::Vec2 popupPoint) const { return toWorld(popup->layer(), popupPoint); }
    // The towel taken and both dirts wiped; the finger stays down over the second.
    void wipeBoth() {
        down(at(TestPopup::kPlaces[0]));
        frames(1);
        ASSERT_TRUE(popup->panel.held());
        for (const vel::Vec2 d : TestPopup::kDirts) {
            for (int i = 0; i < 6; ++i) {
                move(at(d + vel::Vec2{static_cast<float>(i % 2), 0}));
                frames(1);
            }
        }
    }

    std::unique_ptr<TestPopup> popup;
};

TEST_F(PanelExitTest, ARobotToolLeavesAwayAt254AndIsNotShownAgain) {
    // The robot's towel, dragged itself: 0.3 s, "Panel Exit.mp3", 1500 right of where it stands
    // in 0.5 s eased back-in.
    view::PanelRow towel = TestPopup::kitchenRows()[0];
    towel.copy = nullptr;
    towel.tool.spec = view::toolSpec(towel.tool.spec);
    towel.tool.exit = {0.3f, common::asset::kPanelExit, 0.5f};
    towel.tool.exitBy = {1500, 0};
    towel.tool.exitsAway = true;
    TestPopup& p = build(towel);
    wipeBoth();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(p.panel.finished(1));
    vel::Sprite* tool = p.panel.tool(1);
    EXPECT_EQ(tool->getOpacity(), common::kUsed);
    EXPECT_EQ(tool->getTag(), common::kFree);
    const vel::Vec2 from = tool->getPosition();
    const int sounds = playCount(common::asset::kPanelExit);
    up(at(TestPopup::kDirts[1]));
    frames(1);
    seconds(0.3);
    EXPECT_EQ(playCount(common::asset::kPanelExit), sounds + 1);
    seconds(0.5 + 2.0 / 60);
    EXPECT_LT(tool->getPosition().distance(from + vel::Vec2{1500, 0}), 0.01f);
    EXPECT_EQ(tool->getOpacity(), common::kUsed);
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(p.index, 2) << "the next tool comes at the exit's end";
}

TEST_F(PanelExitTest, ARobotToolCarriedByItsCopyTakesItsPanelPictureAway) {
    view::PanelRow towel = TestPopup::kitchenRows()[0];
    towel.tool.exit = {0.3f, common::asset::kPanelExit, 0.5f};
    towel.tool.exitBy = {1500, 0};
    towel.tool.exitsAway = true;
    TestPopup& p = build(towel);
    wipeBoth();
    ASSERT_FALSE(HasFatalFailure());
    up(at(TestPopup::kDirts[1]));
    frames(1);
    seconds(1.0);
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(p.panel.carried(1)->getPosition(), common::kParkingPoint);
    EXPECT_FALSE(p.panel.tool(1)->isVisible()) << "gone with its copy";
}

TEST_F(PanelExitTest, APlateToolBackAtItsEndLeavesItselfFromItsPlace) {
    // The car's plate tool: carried by its copy, at its end the copy parked and the tool shown at
    // its place at once; after 1 s it moves 800 to the right in 0.5 s, plainly, with no sound.
    view::PanelRow towel = TestPopup::kitchenRows()[0];
    towel.tool.exit = {1.0f, nullptr, 0.5f, false};
    towel.tool.exitBy = {800, 0};
    towel.tool.exitsAway = true;
    towel.backAtEnd = true;
    TestPopup& p = build(towel);
    wipeBoth();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(p.panel.finished(1));
    vel::Sprite* tool = p.panel.tool(1);
    const vel::Vec2 place = common::designPoint(TestPopup::kPlaces[0]);
    EXPECT_EQ(p.panel.carried(1)->getPosition(), common::kParkingPoint) << "the copy at once";
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->getPosition(), place);
    EXPECT_EQ(tool->getOpacity(), common::kUsed);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1) << "its pulse stopped: only its exit runs";
    up(at(TestPopup::kDirts[1]));
    frames(1);
    seconds(1.0 - 3.0 / 60);
    EXPECT_EQ(tool->getPosition(), place) << "still during the delay";
    seconds(0.25);
    EXPECT_NEAR(tool->getPositionX(), place.x + 400, 800 / 30.0f) << "half way: a plain move";
    seconds(0.25 + 2.0 / 60);
    EXPECT_LT(tool->getPosition().distance(place + vel::Vec2{800, 0}), 0.01f);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(p.exits, 1);
}

}  // namespace
}  // namespace view_test
