/*
 * Plays the garden with a finger: window points are worked out from the level's nodes, touches are
 * sent there, and frames are stepped so that the level can answer. The scoop, mower and rubbing
 * steps all begin with pickTool, which waits for the tool to settle, while the dustbin stages go
 * through carryToArrow. Each stage starts from the stage and tool the one before left behind, so
 * the order in all() matters. A failed ASSERT leaves only its own function, so callers check
 * HasFatalFailure before playing on.
 */
#include "GardenPlay.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace garden_test {

using L = GardenView;

// Sums over all the clips, so a caller can compare the totals before and after without knowing
// which clip was played.
int praises() {
    int n = 0;
    for (const char* clip : common::asset::kPraise) n += playCount(clip);
    return n;
}

// The hit node stands at finger plus offset, so the offset is taken off in the level's space,
// before the conversion. With a target at (500, 300) and an offset of (0, 100) the finger belongs
// at (500, 200) of the level.
vel::Vec2 GardenPlay::fingerFor(vel::Vec2 target, vel::Vec2 hitOffset) const {
    return toWorld(l_, target - hitOffset);
}

vel::Vec2 GardenPlay::fingerFor(int t, vel::Vec2 target) const {
    return fingerFor(target, l_->parts().tray.row(t).spec.grip.hitFromFinger());
}

void GardenPlay::waitForTool(int t) {
    const view::ToolTray& tray = l_->parts().tray;
    const vel::Vec2 rest = common::designPoint(tray.row(t).rest);
    // Being at rest is not enough: the tool must also be ready, with nothing held and no drag
    // still running.
    auto ready = [&] {
        return tray.tool(t)->getPosition().distance(rest) < 0.01f && tray.ready(t) &&
               !tray.tools.holding() && tray.tools.drag().idle();
    };
    ASSERT_TRUE(waitFor(ready, 4.0)) << "tool " << t;
}

void GardenPlay::pickTool(int t) {
    waitForTool(t);
    ASSERT_EQ(l_->toolIndex(), t);
    down(worldCentre(l_->parts().tray.tool(t)));
    frames(1);
    ASSERT_TRUE(l_->parts().tray.held()) << "tool " << t << " not picked";
}

// Heaps must be taken in order from 1, because the landed count is compared with k.
void GardenPlay::scoopPoop(int k) {
    const garden::Parts& p = l_->parts();
    pickTool(L::kScoop);
    const vel::Vec2 at =
        fingerFor(L::kScoop, p.poops[static_cast<std::size_t>(k - 1)]->getPosition());
    move(at);
    frames(1);
    ASSERT_TRUE(p.scoopLoad->isVisible()) << "heap " << k << " not taken";
    const vel::Vec2 drop = fingerFor(L::kScoop, l_->frame.arrow->getPosition());
    move(drop);
    frames(1);
    // The load leaves the scoop while the finger is still down; the lift only lets go of the tool.
    EXPECT_FALSE(p.scoopLoad->isVisible()) << "heap " << k << " not unloaded";
    up(drop);
    frames(1);
    // landed() counts at the end of the jump, not at the unloading, so the jump is waited out
    // first.
    seconds(0.7);  // the jump in
    EXPECT_EQ(p.scoop.landed(), k);
}

void GardenPlay::scoopPoops() {
    ASSERT_EQ(l_->stage(), L::kTools);
    for (int k = 1; k <= garden::kPoopCount; ++k) {
        scoopPoop(k);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_EQ(l_->toolIndex(), L::kMower);
}

void GardenPlay::cutTuft(int k) {
    const garden::Parts& p = l_->parts();
    pickTool(L::kMower);
    vel::Sprite* tuft = p.grassTufts[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 at = fingerFor(L::kMower, tuft->getPosition());
    move(at);
    frames(1);
    EXPECT_EQ(p.tuftsCut, k) << "tuft " << k << " not cut";
    up(at);
    frames(1);
    // Outlasts the lock that follows a cut by 0.1 s.
    seconds(garden::kCutLock + 0.1);
}

void GardenPlay::mowTufts() {
    ASSERT_EQ(l_->toolIndex(), L::kMower);
    for (int k = 1; k <= garden::kTuftCount; ++k) {
        cutTuft(k);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    seconds(0.5);  // its exit
    EXPECT_EQ(l_->stage(), L::kFirstBin);
}

void GardenPlay::carryToArrow(const vel::Sprite* item, const view::BinTrip& trip) {
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(trip.holding()) << item->pictureName() << " not picked";
    // The difference of two converted points keeps the layer's scale but drops its position,
    // turning the ride height of 40 into a window distance.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - (toWorld(l_, {0, 40}) - toWorld(l_, {}));
    // The piece drops on meeting the arrow, with the finger still down, so the move stops as soon
    // as nothing is held.
    moveWhile(from, to, 8, [&trip] { return trip.holding(); });
    EXPECT_FALSE(trip.holding()) << item->pictureName() << " not dropped";
    up(to);
    frames(1);
}

void GardenPlay::binFirst() {
    ASSERT_TRUE(waitFor([this] { return l_->stage() == L::kFirstBin; }, 2.0));
    seconds(1.6);  // the call 1 s after the mower's exit, the dustbin's entry
    const view::BinTrip& trip = l_->parts().firstTrip;
    for (int k = 1; k <= garden::kFirstBinCount; ++k) {
        carryToArrow(l_->parts().firstBinJunk[static_cast<std::size_t>(k - 1)], trip);
        // Lets this copy land before the next piece is taken; otherwise binned() would lag behind
        // k.
        seconds(0.7);
        EXPECT_EQ(trip.binned(), k);
    }
    seconds(1.6);  // the dustbin leaves
    EXPECT_EQ(l_->stage(), L::kSecondBin);
}

void GardenPlay::binSecond() {
    ASSERT_EQ(l_->stage(), L::kSecondBin);
    // 1 s to the stage's call, 0.5 s for the dustbin's entry and 0.1 s to spare.
    seconds(1.6);
    const view::BinTrip& trip = l_->parts().secondTrip;
    for (int k = 1; k <= garden::kSecondBinCount; ++k) {
        carryToArrow(l_->parts().secondBinJunk[static_cast<std::size_t>(k - 1)], trip);
        seconds(0.7);
        EXPECT_EQ(trip.binned(), k);
    }
    seconds(1.6);
    EXPECT_EQ(l_->stage(), L::kTools);
    EXPECT_EQ(l_->toolIndex(), L::kSpiderRemover);
}

void GardenPlay::rubWith(int t) {
    const view::ToolTray& tray = l_->parts().tray;
    pickTool(t);
    vel::Vec2 last = worldCentre(tray.tool(t));
    for (vel::Sprite* target : tray.targets(t)) {
        last = fingerFor(t, target->getPosition());
        // Ends as soon as the target is clean; the limit of 400 keeps a target that never comes
        // clean from hanging the test.
        rubWhile(last, 400, [target] { return !common::isCleaned(target); });
        EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
    }
    EXPECT_TRUE(tray.finished(t)) << "tool " << t;
    up(last);
    frames(1);
    // 0.5 s of waiting, 0.5 s of sliding out and 0.1 s to spare. The next tool's call is still to
    // come, and waitForTool covers it.
    seconds(1.1);  // its exit
}

void GardenPlay::all() {
    seconds(1.0);  // the first call
    scoopPoops();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    mowTufts();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    binFirst();
    binSecond();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (int t = L::kSpiderRemover; t <= L::kTowel; ++t) {
        rubWith(t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
}

}  // namespace garden_test
