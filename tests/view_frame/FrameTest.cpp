// The view frame's parts on the test level, with two parameter sets: the tool tray's entry,
// idle pulse and exit timings, the rub step's moves to clean with its gate and threshold, the
// release, the rings still blinking and turning after a long time, the sound and dust throttles,
// the tag-coded marks, the input lock, the layer scaled across, and the dustbin trip.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;

// The number of moves that clean a target from 255 with the tool's step, down to the threshold.
int movesToClean(int step, int threshold) {
    // A target at the threshold already counts as clean. With step 10 and threshold 5, 25 moves
    // bring 255 down to 5 and the loop stops, giving 25. The step must be above 0 or the loop
    // would not end, and the rule's gate is not considered.
    int n = 0;
    for (int left = 255; left > threshold; left -= step) ++n;
    return n;
}

// Opens a fresh level with the run's parameter set for each test. Rest places, dirts and sprite
// positions are level points while the finger works in window points, so the helpers convert on
// the way to the finger; mixing the two would go unnoticed on an unscaled layer and fail on the
// one scaled across.
class TrayTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        level = open(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so the helpers below can use
        // level without checking it.
        ASSERT_NE(level, nullptr);
    }
    const FrameParams& p() const { return level->params; }
    const common::RubToolSpec& spec(int t) const {
        // Tools are numbered from 1 and the table from 0; t must be at least 1, since 0 would wrap
        // round to a huge index.
        return p().tools[static_cast<std::size_t>(t - 1)].spec;
    }
    vel::Sprite* tool(int t) const { return level->tray.tool(t); }
    vel::Vec2 rest(int t) const {
        const vel::Vec2 r = p().tools[static_cast<std::size_t>(t - 1)].rest;
        return common::designPoint(r.x, r.y);
    }
    // The finger (a window point) that puts tool t's hit node on `target`.
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const {
        // The grip's offset is taken off in level points, before the conversion. On a layer at 0.8
        // across, an offset of 10 is 8 in the window, so subtracting it afterwards would miss the
        // target.
        return world(target - spec(t).grip.hitFromFinger());
    }
    // Down on tool t, then moves by one point to and fro at `finger` until `n` moves are made.
    void rubAt(vel::Vec2 finger, int n) {
        // This only moves, so the tool must already be in hand through pick(). The x shift runs 0,
        // 1, 0, 1, which makes every step a real move, and the frame after each lets it take
        // effect before the next, so n moves can give n rub steps.
        for (int i = 0; i < n; ++i) {
            move(finger + vel::Vec2{static_cast<float>(i % 2), 0});
            frames(1);
        }
    }
    void pick(int t) {
        // The touch goes to the rest place, so the tool must have come in before this is called.
        down(world(rest(t)));
        frames(1);
    }
};

TEST_P(TrayTest, EntryPulseAndExitKeepTheirTimes) {
    // Waiting off-screen, pulsing.
    EXPECT_EQ(tool(1)->getPosition(), rest(1) + p().tray.waitOffset);
    EXPECT_GT(tool(1)->getNumberOfRunningActions(), 0);
    level->frame.stages.jumpTo(1);
    // Counted after jumpTo, so the one entry sound more belongs to ToolCome alone.
    const int entries = playCount(common::asset::kPanelEntry);
    level->frame.stages.ToolCome();
    EXPECT_EQ(playCount(common::asset::kPanelEntry), entries + 1) << "the switch sounds every call";
    seconds(p().tray.entry.seconds * 0.5);
    EXPECT_GT(tool(1)->getPosition().distance(rest(1)), 1.0f) << "still on its way";
    seconds(p().tray.entry.seconds * 0.5 + 1.0 / 60);
    EXPECT_LT(tool(1)->getPosition().distance(rest(1)), 0.01f);

    // A pick ends the pulse at scale 1; the release starts it again from there.
    pick(1);
    EXPECT_FLOAT_EQ(tool(1)->getScaleX(), 1.0f);
    up(world(rest(1)));
    frames(1);
    EXPECT_EQ(tool(1)->getPosition(), rest(1));
    // One frame of the new pulse has already run since the release, so one frame less reaches its
    // low turn; a further pulseSeconds brings the scale back to 1.
    seconds(p().tray.pulseSeconds - 1.0 / 60);
    EXPECT_NEAR(tool(1)->getScaleX(), p().tray.pulseLow, 1e-3f);
    seconds(p().tray.pulseSeconds);
    EXPECT_NEAR(tool(1)->getScaleX(), 1.0f, 1e-3f);

    // Both targets dirty only for one rub: the move that cleans the second ends the tool.
    for (vel::Sprite* d : level->dirts[0]) d->setOpacity(12);
    pick(1);
    const vel::Vec2 a = fingerFor(1, TestLevel::dirtAt(1, 1));
    const vel::Vec2 b = fingerFor(1, TestLevel::dirtAt(1, 2));
    rubAt(a, 1);
    // One clean target of two is not enough: the tool ends only with its last one.
    EXPECT_FALSE(level->tray.finished(1));
    const view::ToolRow& row = p().tools[0];
    const int exitSounds = row.exit.sound ? playCount(row.exit.sound) : 0;
    rubAt(b, 1);
    EXPECT_TRUE(level->tray.finished(1)) << "finished in the move that cleaned its last target";
    EXPECT_FALSE(level->tray.ready(1));
    // Where the marks are coded by tag only the tag is checked; the other set must also show the
    // used opacity.
    if (p().tray.marks.byTag) {
        EXPECT_EQ(tool(1)->getTag(), common::kFree);
    } else {
        EXPECT_EQ(tool(1)->getOpacity(), common::kUsed);
        EXPECT_EQ(tool(1)->getTag(), common::kFree);
    }
    // The exit starts from where the tool was when it finished, so this point serves both for the
    // stillness check and for working out where the exit ends.
    const vel::Vec2 doneAt = tool(1)->getPosition();
    up(b);  // the release does not bring it back: its exit runs
    frames(1);
    EXPECT_EQ(tool(1)->getPosition(), doneAt);
    // Two frames have run since the move that finished it.
    seconds(row.exit.delay - 3.0 / 60);
    // One frame is left of the delay here. With a delay of 1 s, 2 + 57 = 59 frames have passed and
    // the sound must still be out; the 60th starts it. A row may have no sound, hence the test for
    // null.
    if (row.exit.sound) {
        EXPECT_EQ(playCount(row.exit.sound), exitSounds);
    }
    EXPECT_TRUE(level->exits.empty());
    frames(1);
    if (row.exit.sound) {
        EXPECT_EQ(playCount(row.exit.sound), exitSounds + 1);
    }
    seconds(row.exit.seconds);
    // exitToX is an absolute x and keeps the height at which the tool finished; without it exitBy
    // is added to the finishing point.
    const vel::Vec2 to = row.exitToX ? vel::Vec2{*row.exitToX, doneAt.y} : doneAt + row.exitBy;
    EXPECT_LT(tool(1)->getPosition().distance(to), 0.01f);
    ASSERT_EQ(level->exits, (std::vector<int>{1}));
    EXPECT_EQ(level->frame.stages.toolIndex(), 2) << "the next tool comes at once";
    // A waiting tool already runs its pulse, so more than one action means that its entry has
    // started too.
    EXPECT_GT(tool(2)->getNumberOfRunningActions(), 1);
}

TEST_P(TrayTest, RubStepsCleanInTheMovesTheStepGives) {
    bringTool(1);
    const int step = spec(1).rub.step;
    const int n = movesToClean(step, spec(1).rub.threshold);
    vel::Sprite* dirt = level->dirts[0][0];
    const vel::Vec2 at = dirt->getPosition();
    pick(1);
    seconds(0.2 + 0.5);  // the delay, then the blink's hidden half
    EXPECT_TRUE(level->frame.rings.at(1)->isVisible()) << "rings over the dirty targets";
    // One move short of clean: with step 10 and threshold 5, n is 25 and 24 moves leave 255 - 240
    // = 15. The next move has to finish it.
    rubAt(fingerFor(1, at), n - 1);
    EXPECT_EQ(dirt->getOpacity(), 255 - step * (n - 1));
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible()) << "its ring went at its first rub";
    EXPECT_TRUE(level->frame.rings.at(2)->isVisible());
    EXPECT_EQ(level->dirts[0][1]->getOpacity(), 255) << "the other target is not under it";
    const int bursts = playCount(common::asset::kBurstSound);
    rubAt(fingerFor(1, at), 1);
    EXPECT_EQ(dirt->getOpacity(), common::kCleaned);
    EXPECT_EQ(dirt->getPosition(), common::kParkingPoint);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1);
    // The target is parked by now, so the burst is compared with the copy of its place taken
    // before the rubbing.
    EXPECT_EQ(level->frame.burst->getPosition(), at);
    up(fingerFor(1, at));
    frames(1);
}

TEST_P(TrayTest, TheGateAndTheThresholdHoldAtTheirEdges) {
    bringTool(1);
    vel::Sprite* first = level->dirts[0][0];
    vel::Sprite* second = level->dirts[0][1];
    const common::RubRule& rule = spec(1).rub;
    // One step leaves this target just under the threshold: with threshold 5 and step 10 it starts
    // at 14 and would be left at 4, yet it must read 0. A parameter set must keep this start at or
    // above the gate, or the rub would not be taken.
    first->setOpacity(static_cast<std::uint8_t>(rule.threshold + rule.step - 1));
    second->setOpacity(static_cast<std::uint8_t>(rule.gate - 1));
    pick(1);
    rubAt(fingerFor(1, first->getPosition()), 1);
    EXPECT_EQ(first->getOpacity(), 0) << "stepped within the threshold: clean in the same move";
    rubAt(fingerFor(1, second->getPosition()), 5);
    EXPECT_EQ(second->getOpacity(), rule.gate - 1) << "below the gate: never stepped";
    up(fingerFor(1, second->getPosition()));
    frames(1);
}

TEST_P(TrayTest, AFingerBelowTheFloorDragsAsIfAtTheFloor) {
    bringTool(2);
    const common::ToolGrip& grip = spec(2).grip;
    pick(2);
    // The height of 100 has to lie under the row's fingerFloor, otherwise the finger would be
    // taken where it is and the floor not tested.
    const vel::Vec2 low = world({500, 100});
    move(low);
    frames(1);
    const vel::Vec2 atFloor{500, spec(2).fingerFloor};
    // The floor applies to the finger alone and the grip's offsets are added afterwards: with a
    // floor of 150 and a tool offset of 40 up, the tool stands at 190.
    EXPECT_EQ(level->frame.hitNode->getPosition(), atFloor + grip.toolOffset + grip.hitOffset);
    EXPECT_EQ(tool(2)->getPosition(), atFloor + grip.toolOffset);
    up(low);
    frames(1);
    EXPECT_EQ(tool(2)->getPosition(), rest(2)) << "back at its rest place at once";
    EXPECT_EQ(level->frame.hitNode->getPosition(), common::kParkingPoint);
}

TEST_P(TrayTest, TheReleaseHidesTheRingsAndKeepsOtherSounds) {
    bringTool(1);
    pick(1);
    seconds(0.7);
    ASSERT_TRUE(level->frame.rings.at(1)->isVisible());
    // The praise is started just before the release, so that a release which stopped all effects
    // instead of the tool's own would be noticed.
    level->frame.Random_Vocal();
    up(world(rest(1)));
    frames(1);
    for (int i = 1; i <= level->frame.rings.size(); ++i) {
        EXPECT_FALSE(level->frame.rings.at(i)->isVisible());
        // The blink has to be stopped as well as the ring hidden, since a blink left running would
        // show the ring again.
        EXPECT_EQ(level->frame.rings.at(i)->getNumberOfRunningActions(), 0);
    }
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()))
        << "a plain tool's release leaves the praise playing";
    const int t = p().tray.marks.byTag ? common::kToolReady : common::kFree;
    EXPECT_EQ(tool(1)->getTag(), t);
}

TEST_P(TrayTest, RingsStillBlinkAndTurnAfterALongTime) {
    view::Rings& rings = level->frame.rings;
    rings.showAt(1, {300, 300}, 0.2f);
    rings.showAt(2, {400, 300}, 0.2f);
    EXPECT_FALSE(rings.at(1)->isVisible()) << "shown only after its delay";
    seconds(0.2 + 0.25 + 1.0 / 60);  // its delay, and the blink's hidden quarter second
    EXPECT_TRUE(rings.at(1)->isVisible());
    // Twenty minutes of play, about 72000 frames, would bring out an action that runs out, piles
    // up or drifts.
    seconds(20 * 60.0);
    for (int i = 1; i <= 2; ++i) {
        vel::Sprite* ring = rings.at(i);
        ASSERT_EQ(ring->getNumberOfRunningActions(), 1) << i;
        bool hidden = false;
        bool shown = false;
        const float from = ring->getRotation();
        float turned = 0;
        for (int f = 0; f < 270; ++f) {  // one 4.5 s turn
            const float before = ring->getRotation();
            frames(1);
            // The turn is summed frame by frame because the two ends of a full turn look alike;
            // the sum also tells the direction, forward for odd rings and backward for even ones.
            turned += ring->getRotation() - before;
            (ring->isVisible() ? shown : hidden) = true;
        }
        EXPECT_TRUE(hidden && shown) << "ring " << i << " blinks once a turn";
        EXPECT_NEAR(turned, i % 2 == 1 ? 360.0f : -360.0f, 0.5f) << i;
        EXPECT_NEAR(std::fmod(ring->getRotation() - from, 360.0f), 0.0f, 0.5f);
    }
    rings.hideAll();
    EXPECT_FALSE(rings.at(1)->isVisible());
    EXPECT_EQ(rings.at(1)->getNumberOfRunningActions(), 0);
}

TEST_P(TrayTest, ThrottlesGateTheRubSoundAndTheDust) {
    // The background's delay at creation keeps the first second quiet.
    EXPECT_EQ(level->frame.background->getNumberOfRunningActions(), 1);
    bringTool(1);
    EXPECT_EQ(level->frame.background->getNumberOfRunningActions(), 0);
    pick(1);
    const vel::Vec2 at = fingerFor(1, level->dirts[0][0]->getPosition());
    const char* sound = spec(1).rubSound;
    const int before = playCount(sound);
    rubAt(at, 1);
    EXPECT_EQ(playCount(sound), before + 1);
    const vel::Vec2 firstPuff = level->frame.dust->getPosition();
    EXPECT_EQ(firstPuff, level->frame.hitNode->getPosition());
    // The number of moves that still fall within the delay: at 0.5 s it is 30 - 1 = 29. The two
    // moves after them carry it past the end, for exactly one more sound.
    const int gap = static_cast<int>(std::ceil(p().rubSeconds * 60)) - 1;
    // Rubbing 3 points higher moves the hit node off the first puff, so a puff made too early
    // would show as a changed position.
    rubAt(at + vel::Vec2{0, 3}, gap);
    EXPECT_EQ(playCount(sound), before + 1) << "within the throttle's delay";
    rubAt(at, 2);
    EXPECT_EQ(playCount(sound), before + 2) << "after it";
    EXPECT_EQ(level->frame.dust->getPosition(), firstPuff) << "the dust's own delay is longer";
    seconds(p().dustSeconds);
    rubAt(at + vel::Vec2{0, 5}, 1);
    EXPECT_NE(level->frame.dust->getPosition(), firstPuff);
    EXPECT_TRUE(level->frame.dust->isActive());
    up(at);
    frames(1);
}

TEST_P(TrayTest, TheToolIsTakenWhereTheWindowShowsIt) {
    bringTool(1);
    // On a layer scaled across the tool's level point is not its window point: only the window
    // point takes it.
    const vel::Vec2 shown = vel::testing::worldCentre(tool(1));
    EXPECT_EQ(shown, world(rest(1)));
    down(shown + vel::Vec2{20, 0});
    frames(1);
    EXPECT_TRUE(level->tray.held());
    up(shown);
    frames(1);
    // Only one of the two is fitted to the screen: either the layer is scaled and the panel stays
    // at 1, or the panel takes CustomScaleX. The 0.8 is written out, so a set with another wide
    // scale needs this line changed.
    if (p().frame.wideLayerScaleX != 1.0f) {
        EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(level->panel->getScaleX(), 1.0f) << "the panel is left as it is";
    } else {
        EXPECT_FLOAT_EQ(level->panel->getScaleX(), CustomScaleX);
    }
}

TEST_P(TrayTest, TheInputLockCoversWhatTheLevelSays) {
    bringTool(1);
    pick(1);
    ASSERT_TRUE(level->tray.held());
    // A running action on the background is what locks the input, so a plain delay of 1 s serves
    // as the lock.
    level->frame.background->runAction(vel::act::delay(1.0f));
    const vel::Vec2 at = world({500, 500});
    move(at);
    frames(1);
    const bool every = p().frame.lock == view::FrameSpec::Lock::Every;
    // Both sides are truth values: under Lock::Every the tool must still be at its rest place,
    // under the other lock it must have left it.
    EXPECT_EQ(tool(1)->getPosition() == rest(1), every) << "a move under the lock";
    up(at);
    frames(1);
    EXPECT_EQ(level->tray.held(), every) << "the release under the lock";
    seconds(1.1);
    // A lifted finger the lock swallowed leaves the tool in hand: the next touch drags it on.
    down(at);
    frames(1);
    move(at + vel::Vec2{10, 0});
    frames(1);
    if (every) {
        // The second touch lands away from the tool and still drags it, because it was in hand all
        // along. The tool is expected right at the finger, so this holds for a tool without an
        // offset from it.
        EXPECT_EQ(world(tool(1)->getPosition()), (at + vel::Vec2{10, 0}));
    }
    up(at);
    frames(1);
    EXPECT_FALSE(level->tray.held());
}

TEST_P(TrayTest, TheDustbinTripCarriesEveryPieceIn) {
    view::BinTrip& bin = level->bin;
    const vel::Vec2 junk1 = world(TestLevel::junkAt(1));
    // The stage has been called but the dustbin is still on its way, half a second into its entry.
    seconds(p().frame.firstToolCome + 0.5);
    tap(junk1);
    EXPECT_FALSE(bin.holding()) << "the junk waits until the dustbin has come";
    seconds(0.6);
    EXPECT_TRUE(common::isTakeable(level->junk[0]));
    seconds(0.5);
    view::Rings& rings = level->frame.rings;
    rings.showAt(1, TestLevel::junkAt(1), 0.0f);
    rings.showAt(2, TestLevel::junkAt(2), 0.0f);
    frames(1);

    // A miss: home at once, the rings back.
    down(junk1);
    frames(1);
    EXPECT_TRUE(level->frame.arrow->isVisible());
    EXPECT_FALSE(rings.at(1)->isVisible());
    EXPECT_EQ(level->junk[0]->getTag(), common::kInHand);
    // The release at this point is off the arrow, so it counts as a miss.
    move(world({700, 400}));
    frames(1);
    up(world({700, 400}));
    frames(1);
    EXPECT_EQ(level->junk[0]->getPosition(), TestLevel::junkAt(1));
    EXPECT_FALSE(level->frame.arrow->isVisible());
    seconds(0.2 + 0.5);
    EXPECT_TRUE(rings.at(1)->isVisible() && rings.at(2)->isVisible());

    // A drop on the arrow, the item held 40 above the finger.
    const vel::Vec2 arrow = level->frame.arrow->getPosition();
    // The 40 is taken off in level points and then converted, so the held piece meets the arrow on
    // a scaled layer too.
    const vel::Vec2 above = world(arrow - vel::Vec2{0, 40});
    drag(junk1, above, 6);
    EXPECT_FALSE(level->junk[0]->isVisible());
    EXPECT_EQ(level->junk[0]->getPosition(), common::kParkingPoint);
    EXPECT_EQ(playCount("put in dust bin.mp3"), 1);
    EXPECT_TRUE(level->copies[0]->isVisible()) << "its copy jumps in";
    const int bursts = playCount(common::asset::kBurstSound);
    seconds(0.55);
    // A piece counts when its copy lands, not when it is dropped: at 0.55 s the jump is still
    // running, 0.1 s later it is over.
    EXPECT_EQ(bin.binned(), 0);
    seconds(0.1);
    EXPECT_EQ(bin.binned(), 1);
    EXPECT_EQ(playCount(common::asset::kBurstSound), bursts + 1);
    EXPECT_EQ(level->frame.burst->getPosition(), level->dustbin->getPosition());
    EXPECT_TRUE(rings.at(2)->isVisible()) << "back over what is left without a release";
    EXPECT_FALSE(rings.at(1)->isVisible()) << "not over the piece in the bin";

    drag(world(TestLevel::junkAt(2)), above, 6);
    seconds(0.7);
    EXPECT_EQ(bin.binned(), 2);
    EXPECT_EQ(level->frame.stages.stage(), 1);
    seconds(1.0);
    // The first call brought the dustbin, so a count of 2 means that the trip's end made just one.
    EXPECT_EQ(level->frame.stages.calls(), 2) << "the next stage once after 1 s";
    // With the waits before it this makes about 1.7 s since the last landing, past the second's
    // pause and the half second's move that take the bin 500 to the left.
    seconds(0.6);
    EXPECT_LT(
        level->dustbin->getPosition().distance(common::designPoint(116, 132) + vel::Vec2{-500, 0}),
        0.01f);
    EXPECT_FALSE(level->copies[0]->isVisible());
}

// Each TEST_P runs once per parameter set. The set's name becomes part of the test's name, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Params, TrayTest, ::testing::Values(livingRoomParams(), carParams()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace view_test
