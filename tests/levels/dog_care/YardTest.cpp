// The yard's build and edge cases: what waits at creation (the house and the dog not tappable,
// the junk not pickable, the bubbles hidden, the tools and the trolley and the bin off-screen),
// its frame (the analytics, the panel at -2.1 insets under a layer 0.8 across, the black strip),
// a tool taken while it slides in, the gate and the threshold of the dust, the finger floor, the
// spray and the towel each counting all 31 bubbles (the house dirt at 7 before it is cleared),
// the spray's release that silences even a praise, a short drop of junk, and taps on the house and
// the dog before their stage or twice.
#include <gtest/gtest.h>

#include "DogCarePlay.hpp"
#include "ViewLevelTest.hpp"
#include "Yard.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "platform/AdPlugins.hpp"
#include "platform/RecordingAds.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace dog_care_test {
namespace {

using Y = DogCleanPlayArea;

// Fixture for the yard alone: each test starts on a freshly opened level. The helpers take points
// in the level's own coordinates and turn them into world points, because the touches are given in
// world coordinates.
class YardTest : public vel::testing::ViewLevelTest<DogCleanPlayArea> {
protected:
    const dog_care::YardParts& parts() const { return level->parts(); }
    // The level layer is scaled to 0.8 across, so a level point and its world point differ; a raw
    // level point given to a touch would miss its mark.
    vel::Vec2 at(vel::Vec2 p) const { return toWorld(level, p); }
    // Takes tool t and leaves the finger down, so the test must end the touch itself with up(). A
    // failed ASSERT here leaves only this helper, which is why the callers check HasFatalFailure()
    // before they go on.
    void pick(int t) {
        down(worldCentre(parts().tray.tool(t)));
        frames(1);
        ASSERT_TRUE(parts().tray.held()) << "tool " << t;
    }
    void moveTo(vel::Vec2 levelPoint) {
        move(at(levelPoint));
        frames(1);
    }
};

TEST_F(YardTest, WhatWaitsAtCreationIsParkedHiddenOrNotYetTakeable) {
    const dog_care::YardParts& p = parts();
    EXPECT_TRUE(common::isUsed(p.dogHouse));
    EXPECT_TRUE(common::isUsed(p.dog.body));
    EXPECT_TRUE(common::isTakeable(p.houseDirt));
    for (const vel::Sprite* j : p.junk) EXPECT_TRUE(common::isUsed(j));
    for (const vel::Sprite* b : p.bubbles) EXPECT_FALSE(b->isVisible());
    for (const vel::Sprite* l : p.trolleyLoads) EXPECT_FALSE(l->isVisible());
    for (const vel::Sprite* c : p.binCopies) EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(p.dustbin->getPosition(), common::designPoint(dog_care::kBinWaits));
    // Tools count from 1, not 0. Each must wait exactly 1000 to the right of its place in the
    // tray, with its height unchanged.
    for (int t = 1; t <= p.tray.count(); ++t) {
        const vel::Vec2 waits = common::designPoint(p.tray.row(t).rest) + vel::Vec2{1000, 0};
        EXPECT_EQ(p.tray.tool(t)->getPosition(), waits) << "tool " << t;
        EXPECT_EQ(p.tray.tool(t)->getLocalZOrder(), 10);
    }
    EXPECT_FLOAT_EQ(p.dog.body->getScaleX(), 0.4f);
    EXPECT_EQ(p.dog.tail->getAnchorPoint(), (vel::Vec2{0.0f, 0.2f}));
    EXPECT_EQ(p.dog.shampooDirts[0]->getAnchorPoint(), (vel::Vec2{0.0f, 0.2f}));
    // As a child of the face the eyeball has its position in the face's coordinates, not the dog's
    // or the level's.
    EXPECT_EQ(p.dog.eyeball->getParent(), p.dog.face);
    EXPECT_EQ(level->frame.rings.size(), 20);
    EXPECT_EQ(level->frame.arrow->getLocalZOrder(), 50);
    EXPECT_EQ(level->frame.hitNode->getLocalZOrder(), 20);
}

TEST_F(YardTest, ItsFrameIsTheLevelsUnderALayerEightTenthsAcross) {
    auto* analytics = dynamic_cast<plat::RecordingAnalytics*>(&plat::analytics());
    ASSERT_NE(analytics, nullptr);
    // The fixture has already opened the level once, so both counts are taken before the second
    // opening and the checks below look only at what that one adds.
    const std::size_t calls = analytics->calls().size();
    const int entries = playCount(common::asset::kPanelEntry);
    // The fixture's pointer is replaced too, since everything after this must read the new level
    // and not the one it took over from.
    level = openLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(analytics->calls().size(), calls + 2) << "the screen name and the event";
    EXPECT_EQ(analytics->calls()[calls].op, "screen");
    EXPECT_EQ(analytics->calls()[calls].name, "DogCleanView");
    EXPECT_EQ(analytics->calls()[calls + 1].op, "event");
    EXPECT_EQ(analytics->calls()[calls + 1].name, "Level14");
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
    EXPECT_EQ(level->panel->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(level->panel->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->panel->getPositionX(), static_cast<float>(-2.1 * I5_Width));
    const std::vector<vel::Node*> strips = driver->findByPicture(common::asset::kBlackStrip);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->getLocalZOrder(), 10);
    EXPECT_EQ(strips[0]->getAnchorPoint(), (vel::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the first ToolCome at once";
}

TEST_F(YardTest, AToolIsTakenWhileItSlidesIn) {
    // The stage is set on the stage counter itself and ToolCome() called by hand, so that the test
    // can catch the tool on its way in.
    level->frame.stages.jumpTo(Y::kYardTools, Y::kLiquidCleaner);
    level->ToolCome();
    vel::Sprite* tool = parts().tray.tool(Y::kLiquidCleaner);
    ASSERT_TRUE(waitFor([tool] { return worldCentre(tool).x < 1000.0f; }, 1.0));
    // Makes sure the slide is still going on: with the tool already at rest, the take below would
    // prove nothing about a moving one.
    ASSERT_GT(tool->getPosition().distance(common::designPoint(parts().tray.row(1).rest)), 1.0f);
    down(worldCentre(tool));
    frames(1);
    EXPECT_TRUE(parts().tray.held());
}

TEST_F(YardTest, ADustTakesRubsDownToItsGateAndIsClearedAtTheThreshold) {
    jumpTo(Y::kYardTools, Y::kLiquidCleaner);
    struct Case {
        int from;
        int after;  // after one rub
    };
    // The cases pin both limits. A rub takes 3, but only from 5 up: 5 is rubbed, 4 and 1 stay. A
    // result of 10 or less is then cleared to 0: 14 gives 11 and stays, while 13 gives 10 and goes
    // to 0.
    const Case cases[] = {{255, 252}, {14, 11}, {13, 0}, {11, 0}, {5, 0}, {4, 4}, {1, 1}};
    pick(Y::kLiquidCleaner);
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* dust = parts().liquidDusts[0];
    const vel::Vec2 home = dust->getPosition();
    const vel::Vec2 finger = home + vel::Vec2{0, 85};
    for (const Case c : cases) {
        // Place and opacity are set anew for each case, so that none depends on what the rub
        // before it left behind.
        dust->setPosition(home);
        dust->setOpacity(static_cast<std::uint8_t>(c.from));
        // Odd values shift the finger by 1. The cases 13, 11 and 5 follow each other at the same
        // point, so a move that changes no place must count as a rub too.
        moveTo(finger + vel::Vec2{static_cast<float>(c.from % 2), 0});
        EXPECT_EQ(dust->getOpacity(), c.after) << "from " << c.from;
    }
    up(at(finger));
    frames(1);
}

TEST_F(YardTest, AHeldToolNeverGoesBelowTheFloor) {
    jumpTo(Y::kYardTools, Y::kYardFloorTool);
    pick(Y::kYardFloorTool);
    ASSERT_FALSE(HasFatalFailure());
    // The finger's height is raised to 150 before anything is derived from it: the tool stands at
    // 150 and the hit node at 150 - 50 = 100, not at 40 - 50 = -10.
    moveTo({500, 40});
    EXPECT_EQ(parts().tray.tool(Y::kYardFloorTool)->getPositionY(), 150.0f);
    EXPECT_EQ(level->frame.hitNode->getPositionY(), 100.0f) << "50 under the finger";
    up(at({500, 40}));
    frames(1);
}

TEST_F(YardTest, TheSprayShowsAndTheTowelWipesEachBubbleOnceTheDirtAtSevenBeforeItClears) {
    jumpTo(Y::kYardTools, Y::kSpray);
    YardPlay play(level);
    pick(Y::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(effectPlaying(common::asset::kSprayLoop));
    // Over the first bubble twice: one shown.
    vel::Sprite* first = parts().bubbles[0];
    // fingerFor gives the place for the finger that brings the tool's working point over the
    // bubble; the bubble's own position would not do, as the two are apart.
    const vel::Vec2 over = play.fingerFor(parts().tray, Y::kSpray, first->getPosition());
    move(over);
    frames(1);
    move(over + vel::Vec2{1, 0});
    frames(1);
    EXPECT_TRUE(first->isVisible());
    int shown = 0;
    for (const vel::Sprite* b : parts().bubbles) shown += b->isVisible() ? 1 : 0;
    // Only a lower bound, as neighbours within the spray's reach may show along with the first
    // bubble.
    EXPECT_GE(shown, 1);
    up(over);
    frames(1);
    EXPECT_FALSE(effectPlaying(common::asset::kSprayLoop)) << "the release silences the spray";
    // A second take of the same tool finishes the job: the bubbles shown before the early release
    // stay and count towards the full set.
    play.useTool(parts().tray, Y::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    for (const vel::Sprite* b : parts().bubbles) EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(parts().houseDirt->getOpacity(), 255) << "the spray leaves the dirt";
    seconds(2.1);
    ASSERT_EQ(level->toolIndex(), Y::kTowel);
    // The towel: each bubble takes 8 off the house's dirt as it goes.
    play.waitForTool(parts().tray, Y::kTowel);
    pick(Y::kTowel);
    ASSERT_FALSE(HasFatalFailure());
    // Stops one short of the count, so 30 of the 31 bubbles go and the last is kept for a single
    // move of its own.
    for (int k = 1; k < dog_care::kBubbleCount; ++k) {
        vel::Sprite* b = parts().bubbles[static_cast<std::size_t>(k - 1)];
        rubWhile(play.fingerFor(parts().tray, Y::kTowel, b->getPosition()), 5,
                 [b] { return b->isVisible(); });
    }
    int left = 0;
    for (const vel::Sprite* b : parts().bubbles) left += b->isVisible() ? 1 : 0;
    // If a rub had also wiped the last bubble, the sum below would be off and the final step could
    // not be seen by itself.
    ASSERT_EQ(left, 1);
    // 255 - 8 * 30 = 15, and the last bubble brings it to 7.
    EXPECT_EQ(parts().houseDirt->getOpacity(), 255 - 8 * 30);
    const vel::Sprite* last = parts().bubbles[dog_care::kBubbleCount - 1];
    move(play.fingerFor(parts().tray, Y::kTowel, last->getPosition()));
    frames(1);
    EXPECT_EQ(parts().houseDirt->getOpacity(), 0) << "at 7, then cleared";
    EXPECT_TRUE(parts().tray.finished(Y::kTowel));
}

TEST_F(YardTest, TheSpraysReleaseStopsEverySoundAPraiseToo) {
    jumpTo(Y::kYardTools, Y::kSpray);
    level->Random_Vocal();
    // The id is kept before the spray is taken, so the checks follow this very sound and not a
    // later one.
    const unsigned praise = level->praise.lastId();
    ASSERT_TRUE(vel::Audio::instance().isEffectPlaying(praise));
    pick(Y::kSpray);
    ASSERT_FALSE(HasFatalFailure());
    up(worldCentre(parts().tray.tool(Y::kSpray)));
    frames(1);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(praise));
}

TEST_F(YardTest, JunkDroppedShortGoesHomeAtOnceAtZeroWithItsRingsBack) {
    jumpTo(Y::kYardDustbin);
    seconds(0.3);
    vel::Sprite* item = parts().junk[2];
    const vel::Vec2 home = item->getPosition();
    // The item's order changes with its state: 2 while it waits, 30 in the hand so that it is
    // drawn over the rest, and 0 once it is back home, not 2 again.
    EXPECT_EQ(item->getLocalZOrder(), 2);
    down(worldCentre(item));
    frames(1);
    ASSERT_TRUE(parts().bin.holding());
    EXPECT_TRUE(level->frame.arrow->isVisible());
    // Over the dustbin's mark (the arrow's pulse moves it down 30 and back).
    const vel::Vec2 mark = common::designPoint(dog_care::kBinMark);
    EXPECT_EQ(level->frame.arrow->getPositionX(), mark.x);
    // A range and not one value, since the frame may fall anywhere in the pulse.
    EXPECT_LE(level->frame.arrow->getPositionY(), mark.y);
    EXPECT_GE(level->frame.arrow->getPositionY(), mark.y - 30.0f);
    EXPECT_EQ(item->getLocalZOrder(), 30);
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible());
    move(at({600, 40}));
    frames(1);
    EXPECT_EQ(item->getPositionY(), 190.0f) << "40 above a finger raised to 150";
    up(at({600, 40}));
    frames(1);
    // Checked one frame after the release, so the item must jump home; a slide back would still be
    // under way.
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    seconds(0.3);
    EXPECT_GT(level->frame.rings.at(3)->getNumberOfRunningActions(), 0u);
}

TEST_F(YardTest, TheHouseAndTheDogAnswerOnlyInTheirStageAndOnce) {
    tap(worldCentre(parts().dogHouse));
    tap(worldCentre(parts().dog.body));
    // A tap that counts pushes its scene about 0.3 s later, so a full second is long enough for a
    // wrong push to show.
    seconds(1.0);
    EXPECT_EQ(vel::Director::instance().getSceneStack().size(), 1u);
    jumpTo(Y::kYardDogHouse);
    tap(worldCentre(parts().dog.body));
    seconds(1.0);
    EXPECT_EQ(vel::Director::instance().getSceneStack().size(), 1u) << "the dog waits";
    // The stack's size alone would miss a scene that was pushed and popped again; this counter
    // would not.
    EXPECT_EQ(parts().pushes, 0);
}

}  // namespace
}  // namespace dog_care_test
