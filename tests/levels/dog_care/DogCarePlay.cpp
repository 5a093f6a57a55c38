/*
 * Drives the yard, the dog house and the bath by touches and fixed waits. Shared helpers pick up
 * an item or tool, move it until the scene's own state reports the work done, and lift the finger.
 * The stage methods build on them and wait long enough for the next stage to begin, so they must
 * run in the order given by each all(). A fatal assertion leaves just the function it fails in,
 * which is why callers test HasFatalFailure() before going on. The yard's all() also plays the two
 * scenes it opens and checks that the same yard is running again after each.
 */
#include "DogCarePlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Director.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"

namespace dog_care_test {

using Y = DogCleanPlayArea;
using H = DogHouseClean;
using B = DogCleaning;

// ---- what the scenes share -------------------------------------------------------------------

void ScenePlay::carryToBin(const view::BinTrip& bin, vel::Sprite* item) {
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(bin.holding()) << item->pictureName() << " not picked";
    // The item rides 40 above the finger: its centre onto the arrow.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, 40};
    // Moving stops as soon as the bin lets go: the drop comes from reaching the arrow, not from
    // lifting the finger, so it is checked before up().
    moveWhile(from, to, 8, [&bin] { return bin.holding(); });
    EXPECT_FALSE(bin.holding()) << item->pictureName() << " not dropped";
    up(to);
    frames(1);
}

void ScenePlay::waitForTool(const view::ToolTray& tray, int t) {
    const vel::Vec2 rest = common::designPoint(tray.row(t).rest);
    // Both conditions are needed: a tool can stand still and yet be busy, and a press on a busy
    // tool does not take it. The wait gives up after 3 s, and the assertions below then tell which
    // condition failed.
    waitFor([&] { return tray.tool(t)->getPosition().distance(rest) < 0.01f && tray.ready(t); },
            3.0);
    ASSERT_LT(tray.tool(t)->getPosition().distance(rest), 0.01f) << "tool " << t;
    ASSERT_TRUE(tray.ready(t)) << "tool " << t;
}

vel::Vec2 ScenePlay::fingerFor(const view::ToolTray& tray, int t, vel::Vec2 target) const {
    const common::RubToolSpec& spec = tray.row(t).spec;
    // The part that does the cleaning sits at an offset from the finger, so the offset is taken
    // off the target. With an offset of (0, 40), a target at (300, 500) needs the finger at (300,
    // 460).
    const vel::Vec2 from =
        spec.hitBy == common::HitBy::ToolBox ? spec.grip.toolOffset : spec.grip.hitFromFinger();
    return at(target - from);
}

void ScenePlay::useTool(const view::ToolTray& tray, int t) {
    waitForTool(tray, t);
    // The tray being ready is not enough; the level must also have reached this tool in its own
    // order.
    ASSERT_EQ(l_->toolIndex(), t);
    down(worldCentre(tray.tool(t)));
    frames(1);
    ASSERT_TRUE(tray.held()) << "tool " << t << " not picked";
    const std::vector<common::DirtSpot>& spots = tray.tools.spots(t);
    for (const common::DirtSpot& spot : spots) {
        const vel::Vec2 target = l_->frame.levelPoint(spot.sprite);
        // At most 400 moves for each spot, so a spot that never comes clean fails the check below
        // instead of hanging the test.
        rubWhile(fingerFor(tray, t, target), 400,
                 [&] { return !tray.finished(t) && !tray.tools.spotClean(t, spot); });
        EXPECT_TRUE(tray.tools.spotClean(t, spot)) << "tool " << t;
    }
    EXPECT_TRUE(tray.finished(t)) << "tool " << t;
    up(at({512, 400}));
    frames(1);
}

void ScenePlay::scoopAll(const view::ToolTray& tray, int t, const view::ScoopTrip& trip) {
    // One load for each pick: the scoop is waited for and taken anew for every pile. Piles count
    // from 1, as loaded(), dropped() and landed() do, while the targets are indexed from 0.
    for (int k = 1; k <= trip.count(); ++k) {
        waitForTool(tray, t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        down(worldCentre(tray.tool(t)));
        frames(1);
        ASSERT_TRUE(tray.held()) << "the scoop not picked for pile " << k;
        const vel::Sprite* pile = trip.spec().targets[static_cast<std::size_t>(k - 1)];
        const vel::Vec2 onPile = fingerFor(tray, t, l_->frame.levelPoint(pile));
        move(onPile);
        frames(1);
        // Comparing with k shows that this very pile was taken, so the piles go in order.
        ASSERT_EQ(trip.loaded(), k) << "pile " << k << " not taken";
        const vel::Vec2 onArrow = fingerFor(tray, t, l_->frame.arrow->getPosition());
        move(onArrow);
        frames(1);
        // A load counts as dropped at the arrow, but as landed only when its copy has finished the
        // jump, hence the wait before the second check.
        EXPECT_EQ(trip.dropped(), k) << "load " << k << " not dropped";
        up(onArrow);
        frames(1);
        seconds(0.7);  // the copy's jump into the trolley
        ASSERT_EQ(trip.landed(), k);
    }
}

// ---- the yard ----------------------------------------------------------------------------------

void YardPlay::scoopPoop() {
    ASSERT_EQ(y_->stage(), Y::kYardScooping);
    scoopAll(parts().tray, Y::kScoop, parts().scoopTrip);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    seconds(1.1);  // the dustbin a second after the last load
    EXPECT_EQ(y_->stage(), Y::kYardDustbin);
}

void YardPlay::binJunk() {
    ASSERT_EQ(y_->stage(), Y::kYardDustbin);
    seconds(1.2);  // the dustbin's entry
    for (int k = 1; k <= dog_care::kYardJunkCount; ++k) {
        carryToBin(parts().bin, parts().junk[static_cast<std::size_t>(k - 1)]);
        // A piece counts as binned only once its copy has landed. Waiting after each drop makes
        // the count exactly k; without the wait it would lag behind.
        seconds(0.65);
        ASSERT_EQ(parts().bin.binned(), k);
    }
    // Lets the bin drive away and the next stage start.
    seconds(2.6);
    EXPECT_EQ(y_->stage(), Y::kYardTools);
}

void YardPlay::useTools() {
    ASSERT_EQ(y_->stage(), Y::kYardTools);
    // Starts after the scoop, which scoopPoop() has already used up.
    for (int t = Y::kLiquidCleaner; t <= dog_care::kYardToolCount; ++t) {
        useTool(parts().tray, t);
        seconds(2.1);  // its exit and the next one's second
    }
    EXPECT_EQ(y_->stage(), Y::kYardDogHouse);
}

DogHouseClean* YardPlay::openHouse() {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a pointer. The caller checks the result for null instead.
    EXPECT_EQ(y_->stage(), Y::kYardDogHouse);
    tap(worldCentre(parts().dogHouse));
    seconds(0.35);
    return runningLayer<DogHouseClean>();
}

DogCleaning* YardPlay::openBath() {
    EXPECT_EQ(y_->stage(), Y::kYardDog);
    tap(worldCentre(parts().dog.body));
    seconds(0.35);
    return runningLayer<DogCleaning>();
}

void YardPlay::all() {
    scoopPoop();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    binJunk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    useTools();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    seconds(1.1);
    DogHouseClean* house = openHouse();
    ASSERT_NE(house, nullptr);
    HousePlay(house).all();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Comparing with y_ and not just the type proves that the yard that opened the dog house is
    // back on top, with its progress kept.
    ASSERT_EQ(runningLayer<DogCleanPlayArea>(), y_) << "the dog house popped itself";
    seconds(0.8);
    DogCleaning* bath = openBath();
    ASSERT_NE(bath, nullptr);
    BathPlay(bath).all();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(runningLayer<DogCleanPlayArea>(), y_) << "the bath popped itself";
    // The bath popped 0.7 s ago: the level ends 1.2 s after the pop.
    seconds(0.6);
}

// ---- the dog house ---------------------------------------------------------------------------

void HousePlay::scoopPoop() {
    ASSERT_EQ(h_->stage(), H::kHouseScooping);
    scoopAll(parts().tray, H::kHouseScoop, parts().scoopTrip);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    seconds(1.1);  // the dustbin a second after the last load
    EXPECT_EQ(h_->stage(), H::kHouseDustbin);
}

void HousePlay::binJunk() {
    ASSERT_EQ(h_->stage(), H::kHouseDustbin);
    seconds(1.2);
    for (int k = 1; k <= dog_care::kHouseJunkCount; ++k) {
        carryToBin(parts().bin, parts().junk[static_cast<std::size_t>(k - 1)]);
        seconds(0.65);
        ASSERT_EQ(parts().bin.binned(), k);
    }
    seconds(2.6);
    EXPECT_EQ(h_->stage(), H::kHouseTools);
}

// The wall is finished by its erase task's checkpoints and not by the tray's dirt spots, so
// useTool() does not serve here.
void HousePlay::wipeWall() {
    const view::ToolTray& tray = parts().tray;
    waitForTool(tray, H::kWallBrush);
    down(worldCentre(tray.tool(H::kWallBrush)));
    frames(1);
    ASSERT_TRUE(tray.held());
    const view::EraseTask& wall = parts().wall;
    // Checkpoints count from 1. The wall may be done before the last one is visited, and the loop
    // then stops.
    for (int k = 1; k <= wall.checkpoints.size() && !wall.done(); ++k) {
        vel::Sprite* cp = wall.checkpoints.at(k);
        // The opacity serves as the mark: a checkpoint without the takeable value needs no visit,
        // for instance because an earlier move already took it.
        if (cp->getOpacity() != common::kTakeable) continue;
        move(at(cp->getPosition()));
        frames(1);
    }
    EXPECT_TRUE(wall.done());
    up(at({512, 400}));
    frames(1);
}

void HousePlay::useTools() {
    ASSERT_EQ(h_->stage(), H::kHouseTools);
    for (int t = H::kWaterMachine; t <= dog_care::kHouseToolCount; ++t) {
        if (t == H::kWallBrush) {
            wipeWall();
        } else {
            useTool(parts().tray, t);
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The last tool needs the longer wait, since the change to the decorations follows it and
        // not just another tool.
        seconds(t == dog_care::kHouseToolCount ? 2.2 : 1.1);
    }
    EXPECT_EQ(h_->stage(), H::kHouseDecorations);
}

void HousePlay::decorate() {
    ASSERT_EQ(h_->stage(), H::kHouseDecorations);
    seconds(1.1);  // the panel's rise
    for (const vel::Sprite* icon : parts().icons) {
        tap(worldCentre(icon));
        seconds(0.35);
    }
    EXPECT_TRUE(parts().doneButton->isVisible());
}

// No stage is checked at the end, because the scene has popped itself by then; the yard's all()
// checks what runs afterwards.
void HousePlay::finish() {
    tap(worldCentre(parts().doneButton));
    seconds(2.6);  // the panel's way down, the cheer, and the pop a second later
}

void HousePlay::all() {
    scoopPoop();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    binJunk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    useTools();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    decorate();
    finish();
}

// ---- the bath ----------------------------------------------------------------------------------

void BathPlay::binJunk() {
    ASSERT_EQ(b_->stage(), B::kBathDustbin);
    seconds(1.2);
    for (int k = 1; k <= dog_care::kBathJunkCount; ++k) {
        carryToBin(parts().bin, parts().junk[static_cast<std::size_t>(k - 1)]);
        seconds(0.65);
        ASSERT_EQ(parts().bin.binned(), k);
    }
    seconds(2.6);
    EXPECT_EQ(b_->stage(), B::kBathWashing);
}

void BathPlay::soap() {
    ASSERT_EQ(b_->toolIndex(), B::kSoap);
    // A foam gains 3 a rub and counts as full at 252, so an empty one takes 84 rubs, well under
    // useTool()'s limit of 400.
    useTool(parts().tray, B::kSoap);
    seconds(2.6);  // back to rest, 2 s, away
}

void BathPlay::rinse(int t) {
    const view::ToolTray& tray = parts().tray;
    ASSERT_EQ(b_->toolIndex(), t);
    waitForTool(tray, t);
    // The shower stands mostly below the window: taken by the part that shows.
    const vel::Rect box = worldBox(tray.tool(t));
    down({box.midX(), box.minY() + 40.0f});
    frames(1);
    ASSERT_TRUE(tray.held());
    // The finger stays over one point of the dog, since the rinse counts moves over it and not
    // places covered. It needs 250 moves, so 400 leaves room.
    rubWhile(at({350, 400}), 400, [&] { return !tray.finished(t); });
    EXPECT_TRUE(tray.finished(t));
    up(at({350, 400}));
    frames(1);
    // The shower takes 0.5 s to rise out of the way after the lift, and the next tool comes after
    // that.
    seconds(0.6);
}

void BathPlay::shampoo() {
    const view::ToolTray& tray = parts().tray;
    ASSERT_EQ(b_->toolIndex(), B::kShampoo);
    // The bottle pours one drop for each trip and is busy until it is back at rest, so every drop
    // needs its own wait and pick.
    for (const vel::Sprite* drop : parts().drops) {
        waitForTool(tray, B::kShampoo);
        down(worldCentre(tray.tool(B::kShampoo)));
        frames(1);
        ASSERT_TRUE(tray.held());
        // Straight onto the drop in one move (a way over another dry drop would pour that one).
        const vel::Vec2 to = worldCentre(drop);
        move(to);
        frames(1);
        // The finger may lift at once: the pour goes on without it.
        up(to);
        frames(1);
        seconds(2.1);  // the pour and the way back
        EXPECT_EQ(drop->getOpacity(), 255);
    }
    // After the fifth drop the level takes about a second to move on to the rubbing, which rub()
    // asserts at its start.
    seconds(1.1);
}

void BathPlay::rub() {
    ASSERT_EQ(b_->toolIndex(), B::kRubbing);
    useTool(parts().tray, B::kRubbing);
    // Gives the second rinse time to become the current tool, as rinse() requires.
    seconds(0.8);
}

void BathPlay::all() {
    binJunk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    soap();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    rinse(B::kFirstRinse);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    shampoo();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    rub();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    rinse(B::kSecondRinse);
    seconds(1.6);  // the cheer, then the pop a second later
}

}  // namespace dog_care_test
