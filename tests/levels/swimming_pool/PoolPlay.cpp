/*
 * Plays the level by touch alone, one stage after another, and checks after each that the level
 * has moved on. Each down, move or up is followed by a frame, because a touch is taken in the next
 * one. Finger points are worked back from the level's own nodes, so that the hit node or the held
 * thing, not the finger, lands on its target. A fatal assertion ends only the helper it stands in,
 * so the stage loops ask HasFatalFailure before going on.
 */
#include "PoolPlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {

using swimming_pool::toolRest;

// Being at the rest place is not enough: the tool must also be takeable, or the pick that follows
// would miss it. The wait gives up after 4 s.
void PoolPlay::waitForTool(int k) {
    vel::Sprite* t = tool(k);
    const vel::Vec2 rest = common::designPoint(toolRest(k));
    const bool ready = waitFor(
        [&] { return t->getPosition().distance(rest) < 0.01f && common::isTakeable(t); }, 4.0);
    ASSERT_TRUE(ready) << "tool " << k << " not at rest";
}

void PoolPlay::binLitter(int k) {
    waitForTool(L::kTongs);
    vel::Sprite* tongs = tool(L::kTongs);
    const vel::Vec2 from = worldCentre(tongs);
    down(from);
    frames(1);
    ASSERT_TRUE(parts().tongsTray.held()) << "tongs not picked for litter " << k;
    // One move straight onto the item (no other is met on the way), then one onto the arrow.
    const vel::Sprite* item = parts().litter[static_cast<std::size_t>(k - 1)];
    // The hit node stands at (-30, -100) from the finger, so for an item at (400, 300) the finger
    // goes to (430, 400) in level points, which world() then turns into a window point.
    move(fingerFor(kTongsHit, item->getPosition()));
    frames(1);
    ASSERT_EQ(parts().tongs.loaded(), k);
    ASSERT_EQ(tongs->getOpacity(), common::kMarked);
    // Here the tongs themselves must meet the arrow, not the hit node. They ride 40 above the
    // finger, so the finger aims 40 below the arrow.
    const vel::Vec2 drop = world(l_->frame.arrow->getPosition() - kTongsLift);
    move(drop);
    frames(1);
    EXPECT_EQ(parts().tongs.dropped(), k) << "litter " << k << " not dropped";
    EXPECT_EQ(tongs->getTag(), common::kFree) << "out of the finger";
    // The move has already made the drop; the lift only ends the touch, so that the next pick can
    // begin.
    up(drop);
    frames(1);
}

void PoolPlay::fishLitter() {
    ASSERT_EQ(l_->stage(), L::kLitter);
    for (int k = 1; k <= swimming_pool::kLitterCount; ++k) {
        binLitter(k);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        seconds(0.7);  // the copy's jump
        EXPECT_EQ(parts().tongs.landed(), k);
    }
    // The bin leaves (1.5 s), the dustbin comes 1 s later and is in 1 s after that.
    seconds(3.6);
    EXPECT_EQ(l_->stage(), L::kJunk);
}

void PoolPlay::carryJunk(int k) {
    vel::Sprite* item = parts().junk[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(parts().bin.holding()) << "junk " << k << " not picked";
    const vel::Vec2 to = world(l_->frame.arrow->getPosition() - kJunkLift);
    move(to);
    frames(1);
    // The drop comes from meeting the arrow, so it is checked while the finger is still down.
    EXPECT_FALSE(parts().bin.holding()) << "junk " << k << " not dropped";
    up(to);
    frames(1);
}

void PoolPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kJunk);
    for (int k = 1; k <= swimming_pool::kJunkCount; ++k) {
        carryJunk(k);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        seconds(0.7);
        EXPECT_EQ(parts().bin.binned(), k);
    }
    // The dustbin leaves (1.5 s), the jar comes 1 s later.
    seconds(2.6);
    EXPECT_EQ(l_->stage(), L::kTools);
    EXPECT_EQ(l_->toolIndex(), L::kJar);
}

void PoolPlay::skimDust() {
    ASSERT_EQ(l_->toolIndex(), L::kJar);
    waitForTool(L::kJar);
    down(worldCentre(tool(L::kJar)));
    frames(1);
    ASSERT_TRUE(parts().jar->held());
    for (vel::Sprite* dust : parts().poolDusts) {
        // A dust that is already hidden has been taken and needs no move of its own.
        if (!dust->isVisible()) continue;
        move(fingerFor(kJarHit, dust->getPosition()));
        frames(1);
        EXPECT_FALSE(dust->isVisible());
    }
    EXPECT_TRUE(parts().jar->done());
    EXPECT_FALSE(parts().jar->held()) << "the jar leaves the finger";
    up(world({512, 400}));
    frames(1);
    seconds(2.6);  // its exit, then the brush 1 s later
    EXPECT_EQ(l_->toolIndex(), L::kBrush);
}

void PoolPlay::useRubTool(int t) {
    // t counts from 1 within the tray and k within all the tools, so t = 1 gives k =
    // kFirstRubTool.
    const int k = t + swimming_pool::kFirstRubTool - 1;
    ASSERT_EQ(l_->toolIndex(), k);
    waitForTool(k);
    const view::ToolTray& tray = parts().tray;
    down(worldCentre(tray.tool(t)));
    frames(1);
    ASSERT_TRUE(tray.held()) << "tool " << k << " not picked";
    const vel::Vec2 hit = tray.row(t).spec.grip.hitFromFinger();
    for (vel::Sprite* target : tray.targets(t)) {
        if (common::isCleaned(target)) continue;
        // A spot at 255 loses 5 a rub, so it takes dozens of rubs to come clean. The 400 caps the
        // rubbing, and the check below then reports a spot that is still dirty.
        rubWhile(fingerFor(hit, target->getPosition()), 400,
                 [target] { return !common::isCleaned(target); });
        EXPECT_TRUE(common::isCleaned(target)) << "tool " << k;
    }
    EXPECT_TRUE(tray.finished(t)) << "tool " << k;
    up(world({512, 400}));
    frames(1);
    seconds(1.6);  // its exit, then the next tool at once
}

void PoolPlay::useRubTools() {
    ASSERT_EQ(l_->stage(), L::kTools);
    for (int t = 1; t <= swimming_pool::kRubToolCount; ++t) {
        useRubTool(t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_EQ(l_->toolIndex(), L::kTrowel);
}

void PoolPlay::dipAndFill(int c) {
    waitForTool(L::kTrowel);
    vel::Sprite* trowel = tool(L::kTrowel);
    down(worldCentre(trowel));
    frames(1);
    ASSERT_TRUE(parts().trowel->held());
    const vel::Vec2 dip = fingerFor(kTrowelHit, l_->frame.arrow->getPosition());
    move(dip);
    frames(1);
    ASSERT_TRUE(parts().trowel->loaded()) << "no dip for crack " << c;
    // The load outlives the lift: the trowel goes back to rest still filled, and a second touch
    // carries it to the crack.
    up(dip);
    frames(1);
    waitForTool(L::kTrowel);
    down(worldCentre(trowel));
    frames(1);
    ASSERT_TRUE(parts().trowel->held());
    const vel::Sprite* crack = parts().cracks[static_cast<std::size_t>(c - 1)];
    const vel::Vec2 fill = fingerFor(kTrowelHit, crack->getPosition());
    move(fill);
    frames(1);
    EXPECT_TRUE(common::isUsed(crack)) << "crack " << c << " not filled";
    up(fill);
    frames(1);
    seconds(1.6);  // the fill's sequence
}

void PoolPlay::fillCracks() {
    ASSERT_EQ(l_->toolIndex(), L::kTrowel);
    dipAndFill(1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    dipAndFill(2);
    seconds(2.1);  // the next stage 1 s after, the panel's rise 1 s
    EXPECT_EQ(l_->stage(), L::kDecorations);
}

// Does not wait for the lock between taps, so a test can also tap too early; callers step the
// clock themselves.
void PoolPlay::tapIcon(int k) {
    tap(worldCentre(parts().decorations.icon(k)));
}

void PoolPlay::decorate() {
    ASSERT_EQ(l_->stage(), L::kDecorations);
    for (int k = 1; k <= swimming_pool::kToyCount; ++k) {
        tapIcon(k);
        EXPECT_EQ(parts().decorations.choices(), k);
        seconds(0.6);  // past the 0.5 s lock
    }
    // With the 0.6 s already spent in the loop this makes 2.6 s, just past the end.
    seconds(2.0);  // the end 2.5 s after the last tap
}

// The order is fixed: each stage asserts on entry the stage or tool that the one before it leads
// to.
void PoolPlay::all() {
    fishLitter();
    binJunk();
    skimDust();
    useRubTools();
    fillCracks();
    decorate();
}

}  // namespace swimming_pool_test
