/*
 * Plays the kitchen level the way a player would: a finger is pressed, moved and lifted at window
 * points while the clock is stepped, and the level's own state is checked along the way. Targets
 * known as level points are turned into window points by fingerFor, and lifts by toWorldOffset.
 * The stage methods have to run in order, because each starts by asserting the stage that the one
 * before it leaves. A failed ASSERT returns only from the method it stands in, which is why
 * callers ask HasFatalFailure before they build on a step.
 */
#include "KitchenPlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace kitchen_test {

using L = KitchenClean;

namespace {

// The praise voice-over's clips, as the game names them.
constexpr const char* kPraiseClips[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                                        "Well_Done.mp3"};

}  // namespace

// A running total over the five clips, so a test takes it before and after a step and compares the
// difference.
int praises() {
    int n = 0;
    for (const char* clip : kPraiseClips) n += playCount(clip);
    return n;
}

bool praisePlaying() {
    for (const char* clip : kPraiseClips) {
        if (effectPlaying(clip)) return true;
    }
    return false;
}

// The hit node sits at the touch plus hitOffset, so the offset is taken off the target while both
// are still in level units. For a target at (400, 300) and an offset of (0, 60) the finger goes to
// level point (400, 240), and only then is that converted to the window.
vel::Vec2 KitchenPlay::fingerFor(vel::Vec2 target, vel::Vec2 hitOffset) const {
    return toWorld(l_, target - hitOffset);
}

// Converting the offset and the origin and subtracting cancels the layer's position and leaves
// only its scale: 100 across in the level becomes 80 in the window at a scale of 0.8.
vel::Vec2 KitchenPlay::toWorldOffset(vel::Vec2 offset) const {
    return toWorld(l_, offset) - toWorld(l_, {0, 0});
}

void KitchenPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kDustbin);
    seconds(2.6);  // the first ToolCome at 1.5 s, the dustbin's entry 1 s
    // k counts from 1 so that it equals the number binned after each drop; the array index is k -
    // 1.
    for (int k = 1; k <= 4; ++k) {
        // The junk rides 60 above the finger, so carryOnto aims the finger 60 below the arrow to
        // bring the junk itself onto it.
        carryOnto(l_->parts().junk[static_cast<std::size_t>(k - 1)], l_->frame.arrow, {0, 60},
                  [this] { return l_->parts().bin.holding(); });
        seconds(0.7);
        EXPECT_EQ(l_->parts().bin.binned(), k);
    }
    EXPECT_EQ(l_->stage(), L::kItems);
    seconds(1.1);
}

void KitchenPlay::placeItems() {
    ASSERT_EQ(l_->stage(), L::kItems);
    // Floor item i belongs to set item i, so the two arrays must keep the same order. The stage is
    // checked straight after the twelfth drop, so the level has to reach kTools without further
    // waiting.
    for (int k = 1; k <= 12; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        carryOnto(l_->parts().floorItems[i], l_->parts().setItems[i], {0, 100},
                  [this] { return l_->parts().items.holding(); });
    }
    EXPECT_EQ(l_->stage(), L::kTools);
    seconds(1.0);
}

// Steps the clock until tool t has come to its row's resting point, since a press aimed at a
// moving tool could miss it.
void KitchenPlay::waitForTool(int t) {
    const view::ToolRow& row = l_->parts().tray.row(t);
    const vel::Vec2 rest = common::designPoint(row.rest);
    // At most 180 frames, which is 3 s at 1/60 s each; the loop ends early once the tool is within
    // 0.01 of its rest. The check after it tells an arrival from a timeout.
    for (int f = 0; f < 180 && l_->parts().tray.tool(t)->getPosition().distance(rest) > 0.01f;
         ++f) {
        frames(1);
    }
    ASSERT_LT(l_->parts().tray.tool(t)->getPosition().distance(rest), 0.01f) << "tool " << t;
}

// Picks tool t, works through all its targets in one hold and lifts the finger. The level must
// already have t as its current tool, so the tools can't be used out of order.
void KitchenPlay::useTool(int t) {
    waitForTool(t);
    ASSERT_EQ(l_->toolIndex(), t);
    down(worldCentre(l_->parts().tray.tool(t)));
    frames(1);
    ASSERT_TRUE(l_->parts().tray.held()) << "tool " << t << " not picked";
    // Follows the point of the latest rub, so that the finger is lifted where it was working and
    // not back at the tray.
    vel::Vec2 last = worldCentre(l_->parts().tray.tool(t));
    // The sponge is done by bubbles, not by cleaned targets: the finger itself is aimed at each
    // bubble, with no grip offset, until the bubble is hidden.
    if (t == L::kSponge) {
        for (vel::Sprite* bubble : l_->parts().bubbles) {
            last = fingerFor(bubble->getPosition(), {0, 0});
            rubWhile(last, 3, [bubble] { return !bubble->isVisible(); });
        }
    } else {
        // The tool cleans at a point away from the finger; fingerFor takes this offset off so that
        // the working point lands on the target.
        const vel::Vec2 offset = l_->parts().tray.row(t).spec.grip.hitFromFinger();
        for (vel::Sprite* target : l_->parts().tray.targets(t)) {
            last = fingerFor(target->getPosition(), offset);
            rubWhile(last, 400, [target] { return !common::isCleaned(target); });
            EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
        }
    }
    // Asked before the finger is lifted: the last target has to finish the tool while it is still
    // held.
    EXPECT_TRUE(l_->parts().tray.finished(t)) << "tool " << t;
    up(last);
    frames(1);
    seconds(1.0);  // its exit
}

void KitchenPlay::useTools() {
    ASSERT_EQ(l_->stage(), L::kTools);
    // Stops at the first tool that fails, since the next one becomes current only after it. The
    // takeable upper glass and the visible hint hand afterwards are what the glass stage starts
    // from.
    for (int t = 1; t <= 6; ++t) {
        useTool(t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(common::isTakeable(l_->parts().upperGlass));
    EXPECT_TRUE(l_->parts().hintHand->isVisible());
}

// The close-up's counterpart of useTool. It waits neither for the tool to arrive nor for it to
// leave, so callers must let that time pass before and after.
void KitchenPlay::rubPanel(const view::PanelTools& panel, int t) {
    down(worldCentre(panel.tool(t)));
    frames(1);
    ASSERT_TRUE(panel.held()) << "panel tool " << t << " not picked";
    vel::Vec2 last = worldCentre(panel.tool(t));
    const vel::Vec2 offset = panel.row(t).spec.grip.hitFromFinger();
    for (vel::Sprite* target : panel.targets(t)) {
        // The target belongs to the close-up, so its place is first turned into a level point,
        // which is what fingerFor expects.
        last = fingerFor(l_->frame.levelPoint(target), offset);
        rubWhile(last, 400, [target] { return !common::isCleaned(target); });
        EXPECT_TRUE(common::isCleaned(target)) << target->pictureName();
    }
    EXPECT_TRUE(panel.finished(t)) << "panel tool " << t;
    up(last);
    frames(1);
}

// ---- the glass cabinet -------------------------------------------------------------------------

void KitchenPlay::openGlass() {
    // The stage is still kTools here: it moves on with the tap on the upper glass, not with the
    // end of the tools.
    ASSERT_EQ(l_->stage(), L::kTools);
    tap(worldCentre(l_->parts().upperGlass));
    ASSERT_EQ(l_->stage(), L::kGlass);
    ASSERT_TRUE(l_->parts().glassPopup->isOpen());
    seconds(1.6);  // panel tool 1 at 255 after 0.5 s, grown in at 1.5 s
}

void KitchenPlay::glassTowel() {
    rubPanel(l_->parts().glassPopup->parts().panel, kitchen::GlassClose::kTowel);
    // drawCrack presses the glue at once, without a wait of its own, so the change of tools has to
    // be over by the end of this second.
    seconds(1.0);
}

void KitchenPlay::drawCrack(int t) {
    const kitchen::GlassClose& g = *l_->parts().glassPopup;
    const int doneAt = t == kitchen::GlassClose::kGlue ? kGlueCheckpoints : kPolishCheckpoints;
    ASSERT_EQ(l_->parts().popupToolIndex, t);
    down(worldCentre(g.parts().panel.tool(t)));
    frames(1);
    ASSERT_TRUE(g.parts().panel.held());
    const vel::Vec2 offset = g.parts().panel.row(t).spec.grip.hitFromFinger();
    vel::Vec2 last = worldCentre(g.parts().panel.tool(t));
    // Checkpoints are counted from 1 up to and including size(). The loop ends as soon as the tool
    // reports itself finished, so the remaining checkpoints may stay untouched.
    for (int k = 1; k <= g.parts().canvas.checkpoints.size() && !g.parts().panel.finished(t); ++k) {
        vel::Sprite* cp = g.parts().canvas.checkpoints.at(k);
        // A stroke can take neighbouring checkpoints on its way; those are no longer takeable and
        // are passed over.
        if (!common::isTakeable(cp)) continue;
        last = fingerFor(cp->getPosition(), offset);
        rubWhile(last, 3, [cp] { return common::isTakeable(cp); });
    }
    EXPECT_TRUE(g.parts().panel.finished(t));
    // At least, not exactly: one stroke may touch several checkpoints and carry the count past the
    // limit.
    EXPECT_GE(g.parts().canvas.touched(), doneAt);
    up(last);
    frames(1);
    seconds(1.0);  // its exit
}

void KitchenPlay::glass() {
    openGlass();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    glassTowel();
    drawCrack(kitchen::GlassClose::kGlue);
    drawCrack(kitchen::GlassClose::kPolish);
    seconds(2.1);  // the closing: step B, the toaster tappable
    EXPECT_FALSE(l_->parts().glassPopup->isOpen());
    EXPECT_TRUE(common::isTakeable(l_->parts().toaster));
}

// ---- the toaster -------------------------------------------------------------------------------

void KitchenPlay::openToaster() {
    // Closing the glass cabinet leaves the stage at kGlass. Only the tap on the toaster moves it
    // on, and openOven and openFridge rely on the same rule.
    ASSERT_EQ(l_->stage(), L::kGlass);
    tap(worldCentre(l_->parts().toaster));
    ASSERT_EQ(l_->stage(), L::kToaster);
    ASSERT_TRUE(l_->parts().toasterPopup->isOpen());
    seconds(1.6);
}

// Plays the toaster up to the final swipe: towel, broken switch into the bin, new switch, dirty
// slice into the bin, new slice. The dirty slice can't be taken until the new switch has been
// fitted and pressed, which is why it is handled inside the loop.
void KitchenPlay::toasterToSwipe() {
    const kitchen::ToasterClose& p = *l_->parts().toasterPopup;
    auto junkHeld = [&p] { return p.parts().junk.holding(); };
    rubPanel(p.parts().panel, kitchen::ToasterClose::kTowel);
    seconds(1.6);  // the towel's exit, the dustbin's arrival
    carryOnto(p.parts().brokenSwitch, l_->frame.arrow, {0, 35}, junkHeld);
    seconds(0.7);
    for (int t : {kitchen::ToasterClose::kSwitch, kitchen::ToasterClose::kBread}) {
        if (t == kitchen::ToasterClose::kBread) {
            tap(worldCentre(
                p.parts().switchGhost));  // the fitted switch down: the dirty slice jumps up
            seconds(1.6);
            carryOnto(p.parts().dirtyBread, l_->frame.arrow, {0, 35}, junkHeld);
            seconds(0.7);
        }
        vel::Sprite* ghost =
            t == kitchen::ToasterClose::kSwitch ? p.parts().switchGhost : p.parts().breadGhost;
        down(worldCentre(p.parts().panel.tool(t)));
        frames(1);
        ASSERT_TRUE(p.parts().panel.held()) << "part " << t;
        // The part is held 30 above the finger, so the finger stops 30 below the ghost. The fit is
        // checked before the finger is lifted: reaching the ghost is enough.
        const vel::Vec2 to = fingerFor(l_->frame.levelPoint(ghost), {0, 30});
        move(to);
        frames(1);
        EXPECT_TRUE(p.parts().panel.finished(t)) << "part " << t << " not fitted";
        up(to);
        frames(1);
        seconds(1.1);  // the ghost's tint, then it is the part
    }
}

void KitchenPlay::toaster() {
    openToaster();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    toasterToSwipe();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const vel::Vec2 from = worldCentre(l_->parts().toasterPopup->parts().breadGhost);
    // A swipe 90 window points downwards from the fitted slice; y grows upwards, hence the
    // subtraction.
    drag(from, from - vel::Vec2{0, 90}, 3);
    frames(1);
    seconds(3.1);  // the slice goes down, the switch up, the final step and the closing
    EXPECT_FALSE(l_->parts().toasterPopup->isOpen());
    EXPECT_TRUE(common::isTakeable(l_->parts().oven));
}

// ---- the oven ----------------------------------------------------------------------------------

void KitchenPlay::openOven() {
    ASSERT_EQ(l_->stage(), L::kToaster);
    tap(worldCentre(l_->parts().oven));
    ASSERT_EQ(l_->stage(), L::kOven);
    ASSERT_TRUE(l_->parts().ovenPopup->isOpen());
    seconds(1.6);
}

// Stops with both new knobs fitted and the door still shut, so that a test can look at the door
// before it is opened.
void KitchenPlay::ovenToDoor() {
    const kitchen::OvenClose& p = *l_->parts().ovenPopup;
    rubPanel(p.parts().panel, kitchen::OvenClose::kTowel);
    seconds(2.1);  // the towel's exit, the dustbin's entry
    for (vel::Sprite* knob : p.parts().brokenKnobs) {
        carryOnto(knob, l_->frame.arrow, {0, 50}, [&p] { return p.parts().knobs.holding(); });
        seconds(0.7);
    }
    seconds(0.6);
    for (int t : {kitchen::OvenClose::kKnob1, kitchen::OvenClose::kKnob2}) {
        // kKnob1 gives index 0; the next ghost is found only as long as kKnob2 directly follows
        // kKnob1.
        vel::Sprite* ghost =
            p.parts().knobGhosts[static_cast<std::size_t>(t - kitchen::OvenClose::kKnob1)];
        down(worldCentre(p.parts().panel.tool(t)));
        frames(1);
        ASSERT_TRUE(p.parts().panel.held()) << "knob " << t;
        const vel::Vec2 to = fingerFor(l_->frame.levelPoint(ghost), {0, 50});
        move(to);
        frames(1);
        EXPECT_TRUE(p.parts().panel.finished(t)) << "knob " << t << " not fitted";
        up(to);
        frames(1);
        seconds(0.6);
    }
}

void KitchenPlay::oven() {
    openOven();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ovenToDoor();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const kitchen::OvenClose& p = *l_->parts().ovenPopup;
    // The door answers in the hint hand's box, so the hand is tapped and not the door. The spray
    // becomes the current tool with that tap, and the wait after it lets the spray grow in.
    tap(worldCentre(l_->parts().hintHand));
    EXPECT_EQ(l_->parts().popupToolIndex, kitchen::OvenClose::kSpray) << "the door opened";
    seconds(0.6);
    rubPanel(p.parts().panel, kitchen::OvenClose::kSpray);
    seconds(1.6);
    rubPanel(p.parts().panel, kitchen::OvenClose::kSponge);
    seconds(3.1);  // the sponge's exit and the closing
    EXPECT_FALSE(p.isOpen());
    EXPECT_TRUE(l_->parts().fridgeTap.armed());
}

// ---- the fridge --------------------------------------------------------------------------------

void KitchenPlay::openFridge() {
    ASSERT_EQ(l_->stage(), L::kOven);
    // The middle of the fridge's touch rectangle, which starts at (802, 453) and is 80 by 50: 802
    // + 40 = 842 and 453 + 25 = 478.
    tap(toWorld(l_, common::designPoint(842, 478)));
    ASSERT_EQ(l_->stage(), L::kFridge);
    ASSERT_TRUE(l_->parts().fridgePopup->isOpen());
    seconds(2.1);  // the door answers 2 s after the building
}

// Opens the door, bins the fruits and then uses towel, spray and sponge. It ends with the first
// group of things ready to be taken.
void KitchenPlay::fridgeToThings() {
    const kitchen::FridgeClose& p = *l_->parts().fridgePopup;
    tap(toWorld(l_, common::designPoint(521, 378)));
    seconds(1.1);  // the door open, the dustbin's entry
    for (vel::Sprite* fruit : p.parts().fruits) {
        carryOnto(fruit, l_->frame.arrow, {0, 40}, [&p] { return p.parts().waste.holding(); });
        seconds(0.7);
    }
    seconds(0.6);
    rubPanel(p.parts().panel, kitchen::FridgeClose::kTowel);
    seconds(1.1);
    rubPanel(p.parts().panel, kitchen::FridgeClose::kSpray);
    seconds(1.6);
    rubPanel(p.parts().panel, kitchen::FridgeClose::kSponge);
    seconds(2.0);  // the sponge's exit; the first seven things pop in
}

void KitchenPlay::fridge() {
    openFridge();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    fridgeToThings();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const kitchen::FridgeClose& p = *l_->parts().fridgePopup;
    for (std::size_t k = 0; k < p.parts().things.size(); ++k) {
        carryOnto(p.parts().things[k], p.parts().ghosts[k], {0, 0},
                  [&p] { return p.parts().carry.holding(); });
        // After the last thing of the first group the second group needs time to grow in before it
        // can be picked: with groups of seven, that is at k = 6.
        if (k + 1 == kitchen::FridgeClose::kGroup) seconds(1.1);
    }
    EXPECT_TRUE(p.parts().closeTap.armed());
    tap(toWorld(l_, common::designPoint(780, 511)));
    seconds(3.6);  // the closing, the frost, the level's end
}

// Doesn't stop between stages. After a failure the later stages fail on their own stage checks, so
// the caller should look at HasFatalFailure and read the first message.
void KitchenPlay::all() {
    binJunk();
    placeItems();
    useTools();
    glass();
    toaster();
    oven();
    fridge();
}

// Returns null only if the level didn't open. A failure while opening the close-up still returns
// the level, so callers must check HasFatalFailure as well.
KitchenClean* KitchenTest::openAtCloseUp(int stage) {
    KitchenClean* l = openLevel();
    if (!l) return nullptr;
    seconds(0.1);
    // The open methods assert the stage before their own, so the jump goes to stage - 1; for kOven
    // that is kToaster. The jump plays nothing, so the appliance is armed by hand below.
    l->frame.stages.jumpTo(stage - 1);
    KitchenPlay play(l);
    switch (stage) {
        case L::kGlass:
            common::markTakeable(l->parts().upperGlass);
            play.openGlass();
            break;
        case L::kToaster:
            common::markTakeable(l->parts().toaster);
            play.openToaster();
            break;
        case L::kOven:
            common::markTakeable(l->parts().oven);
            play.openOven();
            break;
        // Takes kFridge and any other value. The fridge is armed through its touch rectangle, not
        // by marking a sprite.
        default:
            l->armFridgeTap();
            play.openFridge();
            break;
    }
    return l;
}

}  // namespace kitchen_test
