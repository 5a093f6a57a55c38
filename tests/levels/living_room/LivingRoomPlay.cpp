/*
 * Plays the living room from the first piece of junk to the last jigsaw piece with simulated
 * touches. The stage methods follow the level's own order, and most assert the stage they need
 * before touching anything. Targets are read from the level's live nodes and turned into world
 * points for the finger, and the waits let entries and exits finish before the next touch. A
 * failed ASSERT leaves only the method it stands in, so the caller still runs on and has to look
 * for the failure itself.
 */
#include "LivingRoomPlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace living_room_test {

using L = LivingRoomCleanView;

// Takes k from 1. The item has to leave the hand during the move, while the finger is still down;
// the lift comes after that check.
void LivingRoomPlay::carryJunk(int k) {
    vel::Sprite* item = l_->parts().junk[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(l_->parts().bin.holding()) << "junk " << k << " not picked";
    // The item rides 40 above the finger: its centre onto the arrow.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, 40};
    moveWhile(from, to, 8, [this] { return l_->parts().bin.holding(); });
    EXPECT_FALSE(l_->parts().bin.holding()) << "junk " << k << " not dropped";
    up(to);
    frames(1);
}

void LivingRoomPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kDustbin);
    seconds(2.6);  // the first ToolCome at 1.5 s, the dustbin's entry 1 s
    for (int k = 1; k <= living_room::kJunkCount; ++k) {
        carryJunk(k);
        seconds(0.7);
        EXPECT_EQ(l_->parts().bin.binned(), k);
    }
    EXPECT_EQ(l_->stage(), L::kTools);
    seconds(1.0);
}

// The grip's offset leads from finger to hit node, so it is subtracted: the wall paint's hit node
// rides 120 above the finger, and a target at y 500 needs the finger at y 380 in the level's
// space.
vel::Vec2 LivingRoomPlay::fingerFor(int t, vel::Vec2 target) const {
    return toWorld(l_, target - l_->parts().tray.row(t).spec.grip.hitFromFinger());
}

void LivingRoomPlay::waitForTool(int t) {
    const view::ToolRow& row = l_->parts().tray.row(t);
    const vel::Vec2 rest = common::designPoint(row.rest);
    // The bound of 180 frames turns a tool that never arrives into a failure instead of an endless
    // loop; one already at rest costs no frame.
    for (int f = 0; f < 180 && l_->parts().tray.tool(t)->getPosition().distance(rest) > 0.01f;
         ++f) {
        frames(1);
    }
    ASSERT_LT(l_->parts().tray.tool(t)->getPosition().distance(rest), 0.01f) << "tool " << t;
}

void LivingRoomPlay::useTool(int t) {
    waitForTool(t);
    ASSERT_EQ(l_->toolIndex(), t);
    down(worldCentre(l_->parts().tray.tool(t)));
    frames(1);
    ASSERT_TRUE(l_->parts().tray.held()) << "tool " << t << " not picked";
    if (t == L::kWallPaint) {
        paintWall();
    } else {
        // One grip serves all the targets: the tool stays in hand from the first to the last.
        for (vel::Sprite* target : l_->parts().tray.targets(t)) {
            const vel::Vec2 at = target->getPosition();
            rubWhile(fingerFor(t, at), 400, [target] { return !common::isCleaned(target); });
            EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
        }
    }
    EXPECT_TRUE(l_->parts().tray.finished(t)) << "tool " << t;
    up(fingerFor(t, {512, 400}));
    frames(1);
    seconds(1.0);  // its exit
}

// Needs the wall paint already in hand, and leaves the lift to the caller.
void LivingRoomPlay::paintWall() {
    const view::EraseTask& wall = l_->parts().wall;
    for (int k = 1; k <= wall.checkpoints.size() && !wall.done(); ++k) {
        vel::Sprite* cp = wall.checkpoints.at(k);
        // A touched checkpoint is moved to the parking point, and rubbing near one can take its
        // neighbours too, so those are skipped rather than chased there.
        if (cp->getPosition() == common::kParkingPoint) continue;
        rubWhile(fingerFor(L::kWallPaint, cp->getPosition()), 3,
                 [cp] { return cp->getPosition() != common::kParkingPoint; });
    }
    EXPECT_TRUE(wall.done());
}

void LivingRoomPlay::useTools() {
    ASSERT_EQ(l_->stage(), L::kTools);
    for (int t = 1; t <= living_room::kToolCount; ++t) useTool(t);
    EXPECT_EQ(l_->stage(), L::kLamps);
}

void LivingRoomPlay::lightLamps() {
    ASSERT_EQ(l_->stage(), L::kLamps);
    tap(worldCentre(l_->parts().lamps[0]));
    EXPECT_EQ(l_->stage(), L::kLamps);
    tap(worldCentre(l_->parts().lamps[1]));
    EXPECT_EQ(l_->stage(), L::kFloorToys);
}

void LivingRoomPlay::placeToys() {
    ASSERT_EQ(l_->stage(), L::kFloorToys);
    for (int k = 1; k <= living_room::kToyCount; ++k) {
        const vel::Vec2 from = worldCentre(l_->parts().floorToys[static_cast<std::size_t>(k - 1)]);
        const vel::Vec2 to = worldCentre(l_->parts().ghosts[static_cast<std::size_t>(k - 1)]);
        down(from);
        frames(1);
        ASSERT_TRUE(l_->parts().toys.holding()) << "toy " << k;
        moveWhile(from, to, 8, [this] { return l_->parts().toys.holding(); });
        EXPECT_FALSE(l_->parts().toys.holding()) << "toy " << k << " not placed";
        up(to);
        frames(1);
    }
    EXPECT_EQ(l_->stage(), L::kTeaCup);
    seconds(1.0);
}

void LivingRoomPlay::openCup() {
    ASSERT_EQ(l_->stage(), L::kTeaCup);
    seconds(0.1);
    tap(worldCentre(l_->parts().teaCup));
    seconds(0.5);  // the squash
    ASSERT_TRUE(l_->parts().popup->isOpen());
    seconds(3.2);  // the pop-in and the towel's arrival
}

void LivingRoomPlay::wipeCup() {
    const living_room::TeaCupParts& p = cup();
    down(worldCentre(p.towel));
    frames(1);
    ASSERT_TRUE(p.towelTray.held());
    for (vel::Sprite* dirt : p.dirts) {
        rubWhile(worldCentre(dirt), 400, [dirt] { return !common::isCleaned(dirt); });
        EXPECT_TRUE(common::isCleaned(dirt));
    }
    up(worldCentre(p.dirts[1]));
    frames(1);
    seconds(1.0);  // the towel's exit
    EXPECT_EQ(l_->stage(), L::kJigsaw);
    seconds(1.6);  // the side panel, then the pieces one after another
}

// Unlike junk and toys, a piece is judged where the finger lifts, so the whole path is walked
// before the lift. The target is in the popup layer's space, and placement is left unchecked so
// that a piece can also be dropped on a wrong place.
void LivingRoomPlay::dropPiece(int k, vel::Vec2 to) {
    const living_room::TeaCupParts& p = cup();
    const vel::Vec2 from = worldCentre(p.trayPieces[static_cast<std::size_t>(k - 1)]);
    const vel::Vec2 end = toWorld(popup().layer(), to);
    down(from);
    frames(1);
    ASSERT_TRUE(p.jigsaw.holding()) << "piece " << k;
    for (int i = 1; i <= 6; ++i) moveStep(from, end, i, 6);
    up(end);
    frames(1);
}

void LivingRoomPlay::solveJigsaw() {
    const living_room::TeaCupParts& p = cup();
    for (int k = 1; k <= living_room::kPieceCount; ++k) {
        dropPiece(k, p.targets[static_cast<std::size_t>(k - 1)]->getPosition());
        EXPECT_EQ(p.jigsaw.placed(), k);
        // Gives the placed target time to fade in; after the last piece the longer wait below
        // covers it.
        if (k < living_room::kPieceCount) seconds(0.6);
    }
    seconds(3.25);  // the end chain
}

void LivingRoomPlay::all() {
    binJunk();
    useTools();
    lightLamps();
    placeToys();
    openCup();
    wipeCup();
    solveJigsaw();
}

}  // namespace living_room_test
