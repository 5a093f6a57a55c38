// The garden as it is built: what shows and waits right after the creation, the first second's
// quiet rub, the praise that stops the one before, the (stage, tool) course with its calls 1 s
// after each task, and a second play after a reset, which writes the record again.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Detail.hpp"
#include "GardenPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace garden_test {
namespace {

using L = GardenView;

TEST_F(GardenTest, RightAfterTheCreationOnlyTheHeapsSmellAndTheRingsWaitOverThemHidden) {
    const garden::Parts& p = level->parts();
    EXPECT_EQ(level->stage(), L::kTools);
    EXPECT_EQ(level->toolIndex(), L::kScoop);
    for (int i = 1; i <= level->frame.rings.size(); ++i) {
        EXPECT_FALSE(level->frame.rings.at(i)->isVisible()) << "ring " << i;
    }
    // Rings count from 1 and the heaps from 0, so ring k belongs to poops[k - 1].
    for (int k = 1; k <= garden::kPoopCount; ++k) {
        EXPECT_EQ(level->frame.rings.at(k)->getPosition(),
                  p.poops[static_cast<std::size_t>(k - 1)]->getPosition());
    }
    // The rings are one pool shared by the stages: the dustbin stages put the same at(k) over
    // their junk. That is why the pool is checked by its size, while only the first kPoopCount
    // rings have their places checked above.
    EXPECT_EQ(level->frame.rings.size(), 15);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    EXPECT_FALSE(level->frame.burst->isActive());
    EXPECT_FALSE(level->frame.shower->isActive());
    EXPECT_FALSE(level->frame.dust->isActive());
    for (vel::Sprite* poop : p.poops) {
        // Asserted, since front() on an empty list is undefined; the unchecked cast below also
        // relies on this only child being the particle system.
        ASSERT_EQ(poop->getChildren().size(), 1u);
        EXPECT_TRUE(static_cast<vel::ParticleSystem*>(poop->getChildren().front())->isActive());
    }
    for (vel::ParticleSystem* smell : p.trolleySmells) EXPECT_FALSE(smell->isActive());
    EXPECT_FALSE(p.scoopLoad->isVisible());
    EXPECT_FALSE(p.loadSmell->isActive());
    seconds(0.25);
    EXPECT_TRUE(p.loadSmell->isActive()) << "restarted 0.2 s in, unseen in the hidden load";
    // Everything that waits for its stage.
    for (vel::Sprite* j : p.firstBinJunk) EXPECT_EQ(j->getOpacity(), common::kUsed);
    for (vel::Sprite* j : p.secondBinJunk) EXPECT_EQ(j->getOpacity(), common::kUsed);
    // The tools wait to the right of their rest places and leave to the left, where a finished one
    // ends at x -500, so the sign of this distance matters.
    for (int t = 1; t <= garden::kToolCount; ++t) {
        const vel::Vec2 rest = common::designPoint(p.tray.row(t).rest);
        EXPECT_GT(p.tray.tool(t)->getPositionX(), rest.x + 900) << "tool " << t << " off-screen";
    }
    EXPECT_EQ(p.firstBin->getLocalZOrder(), 0);
    EXPECT_EQ(p.secondBin->getLocalZOrder(), 30);
    // Unlike the tools, the trolley waits on the left, 800 short of its place.
    EXPECT_EQ(p.trolley->getPosition(), (common::designPoint(183, 180) - vel::Vec2{800, 0}));
}

TEST_F(GardenTest, NoRubSoundsInTheFirstSecond) {
    // The spider remover brought in at once and taken while it slides in.
    level->unscheduleAllCallbacks();
    // The creation's own stage call is due at 1 s, inside the time this test runs, so it is
    // cancelled above before the stage is set by hand.
    level->frame.stages.jumpTo(L::kTools, L::kSpiderRemover);
    level->ToolCome();
    seconds(0.3);
    GardenPlay play(level);
    const garden::Parts& p = level->parts();
    // Touched directly and not through pickTool, which would wait for the tool to come to rest and
    // use up the quiet second.
    down(worldCentre(p.tray.tool(L::kSpiderRemover)));
    frames(1);
    ASSERT_TRUE(p.tray.held());
    const vel::Vec2 at = play.fingerFor(L::kSpiderRemover, p.cobwebs[0]->getPosition());
    // The condition stays true, so the rub runs its full count: 18 frames of sliding, 1 for the
    // pick and 40 here make 59, one short of a second.
    rubWhile(at, 40, [] { return true; });  // to 0.98 s
    EXPECT_EQ(playCount(common::asset::kWebClean), 0);
    EXPECT_LT(p.cobwebs[0]->getOpacity(), 255) << "rubbed all the same";
    // Three more frames make 62, about 1.03 s, so the sound may now come, and it comes once.
    rubWhile(at, 3, [] { return true; });
    EXPECT_EQ(playCount(common::asset::kWebClean), 1);
    up(at);
    frames(1);
}

TEST_F(GardenTest, ASecondPraiseStopsTheFirst) {
    level->Random_Vocal();
    // The id has to be kept before the second call, after which lastId() names the new clip.
    const unsigned first = level->praise.lastId();
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(first));
    level->Random_Vocal();
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()));
}

TEST_F(GardenTest, TheStagesComeInTheirOrderOfStageAndTool) {
    GardenPlay play(level);
    const view::StageSwitch& s = level->frame.stages;
    std::vector<std::pair<int, int>> course;
    // The (stage, tool) of call n, once it has come.
    auto noteCall = [&](int n) {
        // The count must equal n exactly, so an extra call fails here too. The assertion leaves
        // only the lambda: the test runs on, and the missing pair shows again when the courses are
        // compared.
        ASSERT_TRUE(waitFor([&] { return s.calls() == n; }, 4.0)) << "call " << n;
        course.emplace_back(s.stage(), s.toolIndex());
    };
    // 59 frames without a call, then the 60th brings it.
    seconds(1.0 - 1.0 / 60);
    EXPECT_EQ(s.calls(), 0);
    frames(1);
    EXPECT_EQ(s.calls(), 1) << "the first call 1 s after the creation";
    noteCall(1);
    play.scoopPoops();
    noteCall(2);
    play.mowTufts();
    noteCall(3);
    play.binFirst();
    noteCall(4);
    play.binSecond();
    noteCall(5);
    // Tool 3 is followed by call 6 and tool 4 by call 7, hence t + 3; the towel comes last and has
    // no call after it.
    for (int t = L::kSpiderRemover; t <= L::kTowel; ++t) {
        play.rubWith(t);
        if (t < L::kTowel) noteCall(t + 3);
    }
    // The tool stays 2 through both dustbin stages and moves on to 3 only with the return to stage
    // 1.
    EXPECT_EQ(course, (std::vector<std::pair<int, int>>{
                          {1, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {1, 4}, {1, 5}}));
    seconds(2.0);
    EXPECT_EQ(s.calls(), 7) << "the level end calls nothing";
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_15"));
}

TEST_F(GardenTest, ARubToolsCallComesASecondAfterItsExit) {
    jumpTo(L::kTools, L::kSpiderRemover);
    const garden::Parts& p = level->parts();
    // So little opacity is left that a single frame of contact finishes each web, which puts the
    // end of the rub at a known frame.
    for (vel::Sprite* web : p.cobwebs) web->setOpacity(12);
    GardenPlay play(level);
    play.pickTool(L::kSpiderRemover);
    vel::Vec2 at;
    for (vel::Sprite* web : p.cobwebs) {
        at = play.fingerFor(L::kSpiderRemover, web->getPosition());
        // The finger goes from web to web without lifting; at keeps the last point for the lift
        // below.
        move(at);
        frames(1);
    }
    ASSERT_TRUE(p.tray.finished(L::kSpiderRemover));
    up(at);
    frames(1);
    const int calls = level->frame.stages.calls();
    // Counted before the wait, so that only this tool's exit sound makes the difference.
    const int exits = playCount(common::asset::kPanelExit);
    seconds(0.5);
    EXPECT_EQ(playCount(common::asset::kPanelExit), exits + 1) << "after its 0.5 s wait";
    // The exit takes 0.5 s and the call follows 1 s later. Stopping 3 frames early and then
    // running those 3 pins the call to a window of 0.05 s.
    seconds(0.5 + 1.0 - 3.0 / 60);
    EXPECT_EQ(level->frame.stages.calls(), calls);
    seconds(3.0 / 60);
    EXPECT_EQ(level->frame.stages.calls(), calls + 1);
    EXPECT_EQ(level->toolIndex(), L::kFloorTool);
    EXPECT_EQ(p.tray.tool(L::kSpiderRemover)->getPositionX(), -500.0f);
}

TEST_F(GardenTest, FinishedTwiceInOneRunTheRecordIsWrittenEachTime) {
    // The counter is a global that outlives a level, so only its growth is compared.
    const int completions = RateUsInt;
    GardenPlay(level).all();
    // An assertion failing inside all() returns from all() alone; this check is what ends the
    // test.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(RateUsInt, completions + 1);
    // Reset from level select, and played again.
    vel::Store::instance().setBool("LevelComplate_15", false);
    level = openLevel();
    ASSERT_NE(level, nullptr);
    // A GardenPlay keeps the level pointer it was built with, so the newly opened level needs a
    // new one.
    GardenPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(RateUsInt, completions + 2);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_15"));
    EXPECT_EQ(isPlayAreaDone[15], 1);
}

}  // namespace
}  // namespace garden_test
