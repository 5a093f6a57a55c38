/*
 * Plays the playground's stages with a simulated finger and fails the running test when the level
 * does not follow. Stage methods check the stage they start from, directly or through openRide,
 * let the helpers pick, rub, carry or strike, wait out the level's animations and expect the next
 * stage. Targets and tool places are read from the level's live nodes through l_, so the finger
 * follows the layout. A fatal assertion returns only from the method it stands in, so a caller
 * that must stop has to test HasFatalFailure itself.
 */
#include "PlaygroundPlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace playground_test {

using L = PlayGround;

const view::StepPopup& PlaygroundPlay::popup() const {
    return l_->parts().popup;
}

// Junk is numbered from 1 and the array from 0, so k = 1 takes junk[0]. The dustbin must already
// have come in and the input be unlocked; this method does not wait for either.
void PlaygroundPlay::carryJunk(int k) {
    vel::Sprite* item = l_->parts().junk[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(l_->parts().bin.holding()) << "junk " << k << " not picked";
    // The item rides 40 above the finger: its centre onto the arrow.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, 40};
    // The bin lets the item go when it meets the arrow, with the finger still down, so the drop is
    // checked before the lift.
    moveWhile(from, to, 8, [this] { return l_->parts().bin.holding(); });
    EXPECT_FALSE(l_->parts().bin.holding()) << "junk " << k << " not dropped";
    up(to);
    frames(1);
}

void PlaygroundPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kJunk);
    seconds(2.6);  // the first ToolCome at 1.5 s, the dustbin's entry 1 s
    for (int k = 1; k <= playground::kJunkCount; ++k) {
        carryJunk(k);
        // A piece is counted when its copy lands, not when it is dropped, so the count is read
        // only after the jump.
        seconds(0.7);
        EXPECT_EQ(l_->parts().bin.binned(), k);
    }
    seconds(1.4);
    EXPECT_EQ(l_->stage(), L::kVacuum);
}

// The hit node stands at the finger plus the grip's offset, so the offset is taken off the target.
// With an offset of (-50, 80) and a target at (300, 400), the finger goes to (350, 320), still in
// level coordinates until toWorld turns it into a window point.
vel::Vec2 PlaygroundPlay::fingerFor(int t, vel::Vec2 target) const {
    return toWorld(l_, target - l_->parts().tray.row(t).spec.grip.hitFromFinger());
}

void PlaygroundPlay::waitForTool(int t) {
    const view::ToolRow& row = l_->parts().tray.row(t);
    const vel::Vec2 rest = common::designPoint(row.rest);
    waitFor(
        [&] {
            // Positions are compared with a small tolerance, as a moved node may not end on the
            // exact float.
            return l_->parts().tray.tool(t)->getPosition().distance(rest) < 0.01f &&
                   l_->parts().tray.ready(t) && !l_->touches.locked();
        },
        5.0);
    ASSERT_LT(l_->parts().tray.tool(t)->getPosition().distance(rest), 0.01f) << "tool " << t;
}

void PlaygroundPlay::useTool(int t) {
    waitForTool(t);
    down(worldCentre(l_->parts().tray.tool(t)));
    frames(1);
    ASSERT_TRUE(l_->parts().tray.held()) << "tool " << t << " not picked";
    for (vel::Sprite* target : l_->parts().tray.targets(t)) {
        const vel::Vec2 at = target->getPosition();
        // 400 moves is a ceiling, not the expected count: the room's rubbing tools need about 245
        // for a dirt at 255, and the loop ends as soon as the target is cleaned.
        rubWhile(fingerFor(t, at), 400, [target] { return !common::isCleaned(target); });
        EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
    }
    EXPECT_TRUE(l_->parts().tray.finished(t)) << "tool " << t;
    up(fingerFor(t, {512, 400}));
    frames(1);
}

void PlaygroundPlay::vacuum() {
    ASSERT_EQ(l_->stage(), L::kVacuum);
    useTool(L::kVacuumTool);
    seconds(1.0);
    EXPECT_EQ(l_->stage(), L::kTowel);
}

void PlaygroundPlay::towel() {
    ASSERT_EQ(l_->stage(), L::kTowel);
    useTool(L::kTowelTool);
    seconds(1.2);
    EXPECT_EQ(l_->stage(), L::kBench);
}

void PlaygroundPlay::openRide(int n) {
    // The close-up stages follow one another from kBench: ride 1 belongs to kBench itself, ride 3
    // to kBench + 2.
    ASSERT_EQ(l_->stage(), L::kBench + n - 1);
    seconds(0.6);
    tap(worldCentre(l_->parts().rides[static_cast<std::size_t>(n - 1)]));
    seconds(0.3);
    ASSERT_EQ(popup().type(), n) << "ride " << n << " not open";
    seconds(1.6);  // the pop-in and the first tools
}

void PlaygroundPlay::waitForPanel(int t, double limit) {
    // Armed, grown in (or grown by its pulse), the input free and the hand empty.
    waitFor(
        [&] {
            return popup().panel.ready(t) && !l_->touches.locked() && !popup().panel.held() &&
                   popup().panel.tool(t)->getScale() > 0.85f;
        },
        limit);
    ASSERT_TRUE(popup().panel.ready(t)) << "panel tool " << t << " not ready";
}

// Works as fingerFor does, but the target is a point of the close-up's layer, so that layer does
// the conversion.
vel::Vec2 PlaygroundPlay::panelFinger(int t, vel::Vec2 target) const {
    return toWorld(popup().layer(), target - popup().panel.row(t).spec.grip.hitFromFinger());
}

void PlaygroundPlay::rubPanel(int t) {
    waitForPanel(t);
    const view::PanelTools& panel = popup().panel;
    down(worldCentre(panel.tool(t)));
    frames(1);
    ASSERT_TRUE(panel.held()) << "panel tool " << t << " not picked";
    for (vel::Sprite* target : panel.targets(t)) {
        // Read once before the rubbing, so the finger keeps to this place even if the node moves
        // afterwards.
        const vel::Vec2 at = target->getPosition();
        rubWhile(panelFinger(t, at), 400, [target] { return !common::isCleaned(target); });
        EXPECT_TRUE(common::isCleaned(target)) << "panel tool " << t;
    }
    up(panelFinger(t, {400, 400}));
    frames(1);
}

void PlaygroundPlay::binPopupJunk() {
    const view::BinTrip& bin = popup().bin;
    waitFor([&] { return bin.count() > 0 && !l_->touches.locked(); }, 2.0);
    seconds(0.5);
    // The count is read once, at the start, and the items are taken from the last to the first:
    // with three, items[2], items[1], items[0].
    for (int k = bin.count(); k >= 1; --k) {
        const vel::Sprite* item = bin.spec().items[static_cast<std::size_t>(k - 1)];
        const vel::Vec2 from = worldCentre(item);
        down(from);
        frames(1);
        ASSERT_TRUE(bin.holding()) << "close-up junk " << k << " not picked";
        // No 40 is taken off here, unlike in carryJunk, because the hit node is at the touch
        // itself.
        const vel::Vec2 to = worldCentre(l_->frame.arrow);
        moveWhile(from, to, 8, [&] { return bin.holding(); });
        EXPECT_FALSE(bin.holding()) << "close-up junk " << k << " not dropped";
        up(to);
        frames(1);
        seconds(0.7);
    }
}

void PlaygroundPlay::placePart(int t, const vel::Sprite* ghost) {
    waitForPanel(t);
    const view::PanelTools& panel = popup().panel;
    const vel::Vec2 from = worldCentre(panel.tool(t));
    down(from);
    frames(1);
    ASSERT_TRUE(panel.held()) << "part " << t << " not picked";
    const vel::Vec2 to = worldCentre(ghost);
    // A placed part is marked kFree, which ends the move; a part that misses its ghost keeps its
    // tag and fails the check below.
    moveWhile(from, to, 8, [&] { return panel.tool(t)->getTag() != common::kFree; });
    up(to);
    frames(1);
    EXPECT_EQ(panel.tool(t)->getTag(), common::kFree) << "part " << t << " not placed";
    seconds(1.1);
}

void PlaygroundPlay::strike(int t, const vel::Sprite* target) {
    waitForPanel(t);
    const view::PanelTools& panel = popup().panel;
    const vel::Vec2 from = worldCentre(panel.tool(t));
    down(from);
    frames(1);
    ASSERT_TRUE(panel.held()) << "panel tool " << t << " not picked";
    const vel::Vec2 to = panelFinger(t, target->getPosition());
    // waitForPanel left the input unlocked, so a lock seen during the move is the sign that the
    // tool has struck. The caller must then wait until the tool's work is over.
    moveWhile(from, to, 8, [&] { return !l_->touches.locked(); });
    EXPECT_TRUE(l_->touches.locked()) << "panel tool " << t << " did not strike";
    up(to);
    frames(1);
}

void PlaygroundPlay::bench() {
    openRide(L::kBenchRide);
    rubPanel(1);
    rubPanel(2);
    const playground::RideParts& r = l_->parts().ride;
    // Tools 1 and 2 rub, so the parts start at tool 3 and tool t belongs to ghosts[t - 3].
    for (int t = 3; t <= 5; ++t) placePart(t, r.ghosts[static_cast<std::size_t>(t - 3)]);
    seconds(1.2);
    EXPECT_EQ(l_->stage(), L::kCrackedSlide);
}

void PlaygroundPlay::crackedSlide() {
    openRide(L::kSlideRide);
    for (int t = 1; t <= 4; ++t) rubPanel(t);
    seconds(1.2);
    EXPECT_EQ(l_->stage(), L::kNetStand);
}

void PlaygroundPlay::netStand() {
    openRide(L::kNetRide);
    binPopupJunk();
    const playground::RideParts& r = l_->parts().ride;
    for (int t = 1; t <= 6; ++t) placePart(t, r.ghosts[static_cast<std::size_t>(t - 1)]);
    for (const vel::Sprite* screw : r.screws) {
        strike(7, screw);
        seconds(3.0);
    }
    // Tool 7 is the hammer, not a part, yet the ghosts keep the tools' numbering: part 8 goes to
    // ghosts[7].
    placePart(8, r.ghosts[7]);
    seconds(2.2);
    EXPECT_EQ(l_->stage(), L::kHandleSlide);
}

void PlaygroundPlay::handleSlide() {
    openRide(L::kHandleRide);
    for (int t = 1; t <= 4; ++t) rubPanel(t);
    const playground::RideParts& r = l_->parts().ride;
    for (int i = 0; i < 4; ++i) {
        // The remover's four spots are dirts[11] to dirts[14]. It cannot be taken while it works,
        // about 1.1 s, so each strike is followed by a longer wait.
        strike(5, r.dirts[static_cast<std::size_t>(11 + i)]);
        seconds(1.4);
    }
    // The front handle comes first: the hammer's ring moves to the back handle only after the
    // front one is done.
    strike(6, r.frontHandle);
    seconds(3.0);
    strike(6, r.backHandle);
    seconds(3.0);
    seconds(2.2);
    EXPECT_EQ(l_->stage(), L::kSwing);
}

void PlaygroundPlay::swing() {
    openRide(L::kSwingRide);
    binPopupJunk();
    rubPanel(1);
    rubPanel(2);
    const playground::RideParts& r = l_->parts().ride;
    for (int t = 3; t <= 5; ++t) placePart(t, r.ghosts[static_cast<std::size_t>(t - 3)]);
    seconds(2.2);
    EXPECT_EQ(l_->stage(), L::kRideHammer);
}

void PlaygroundPlay::hammerRides() {
    ASSERT_EQ(l_->stage(), L::kRideHammer);
    for (int c = playground::kFirstHammered; c <= playground::kRideCount; ++c) {
        waitForTool(L::kHammerTool);
        const view::ToolTray& tray = l_->parts().tray;
        const vel::Vec2 from = worldCentre(tray.tool(L::kHammerTool));
        down(from);
        frames(1);
        ASSERT_TRUE(tray.held()) << "the hammer not picked for ride " << c;
        frames(1);
        const vel::Vec2 ring = l_->frame.rings.at(c)->getPosition();
        vel::Vec2 to = fingerFor(L::kHammerTool, ring);
        // The grip's offset can put the finger left of the window; an x of -12 becomes 1, and the
        // hit node then meets the ring off its centre.
        to.x = std::max(to.x, 1.0f);
        moveWhile(from, to, 8, [&] { return !l_->touches.locked(); });
        EXPECT_TRUE(l_->touches.locked()) << "ride " << c << " not hammered";
        up(to);
        frames(1);
        seconds(3.0);
    }
    seconds(1.5);
    EXPECT_EQ(l_->stage(), L::kFloorRemover);
}

void PlaygroundPlay::floorRemover() {
    ASSERT_EQ(l_->stage(), L::kFloorRemover);
    useTool(L::kFloorTool);
    seconds(1.2);
    EXPECT_EQ(l_->stage(), L::kEnd);
}

// The order is the level's own, since each stage opens only after the one before it.
void PlaygroundPlay::all() {
    binJunk();
    vacuum();
    towel();
    bench();
    crackedSlide();
    netStand();
    handleSlide();
    swing();
    hammerRides();
    floorRemover();
}

}  // namespace playground_test
