/*
 * Plays the car wash stage by stage with a simulated finger and checks the level's state on the
 * way. Where a stage has a tool, its method picks the tool, brings its working point to one target
 * after another, lifts the finger and waits out the exits and entries that follow. The point last
 * touched is kept in last_, so it must be set before lift() is called. Each stage method needs the
 * stage left by the one before it in all(). A failed ASSERT leaves only the method it stands in,
 * and the caller runs on.
 */
#include "CarWashPlay.hpp"

#include <algorithm>

#include "Reach.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace car_wash_test {

using L = CarCleanView;

// Clips the box to the screen, 2 units in from each edge, and takes the middle of what is left.
// With a screen that starts at x 0, a box from -100 to 200 is cut to 2..200, which gives x 101.
// For a box wholly outside the screen the result is not on the node.
vel::Vec2 shownCentre(const vel::Node* node) {
    const vel::Rect box = worldBox(node);
    const float x0 = std::max(box.minX(), kScreen.minX() + 2);
    const float x1 = std::min(box.maxX(), kScreen.maxX() - 2);
    const float y0 = std::max(box.minY(), kScreen.minY() + 2);
    const float y1 = std::min(box.maxY(), kScreen.maxY() - 2);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void CarWashPlay::lift() {
    up(last_);
    frames(1);
}

// k counts from 1. The piece leaves the hand during the move, once it is at the arrow, and not at
// the release, so holding() must be false before lift().
void CarWashPlay::carryJunk(int k) {
    vel::Sprite* item = parts().junk[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(parts().bin.holding()) << "junk " << k << " not picked";
    // The item rides 40 above the finger: its centre onto the arrow.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, 40};
    moveWhile(from, to, 8, [this] { return parts().bin.holding(); });
    EXPECT_FALSE(parts().bin.holding()) << "junk " << k << " not dropped";
    last_ = to;
    lift();
}

void CarWashPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kJunk);
    seconds(0.6);  // the dustbin's entry
    for (int k = 1; k <= car_wash::kJunkCount; ++k) {
        carryJunk(k);
        seconds(0.7);
        // A piece is counted only when its copy lands, hence the wait before this. It also ends
        // the loop when carryJunk failed, since an ASSERT in there does not stop this method.
        ASSERT_EQ(parts().bin.binned(), k);
    }
    EXPECT_EQ(l_->stage(), L::kBlowing);
    seconds(2.0);  // the dustbin leaves, and the blower comes 1 s later
}

// Works back from the target in level coordinates, then converts to the window. If the hit node
// sits at (-200, 175) from the finger, a target at (500, 400) needs the finger at level point
// (700, 225).
vel::Vec2 CarWashPlay::fingerFor(int t, vel::Vec2 target) const {
    return toWorld(l_, target - parts().tray.row(t).spec.grip.hitFromFinger());
}

vel::Vec2 CarWashPlay::plateFingerFor(int t, vel::Vec2 target) const {
    return toWorld(l_, target - parts().plateTools.row(t).spec.grip.hitFromFinger());
}

void CarWashPlay::waitForTool(int t) {
    const vel::Sprite* tool = parts().tray.tool(t);
    const vel::Vec2 rest = common::designPoint(parts().tray.row(t).rest);
    // Being in place is not enough: a tool can stand at its rest and still not be takeable, so
    // both must hold within the 3 s.
    ASSERT_TRUE(waitFor(
        [&] { return tool->getPosition().distance(rest) < 0.01f && common::isTakeable(tool); },
        3.0))
        << "tool " << t;
}

void CarWashPlay::waitForPlateTool(int t) {
    const vel::Sprite* tool = parts().plateTools.tool(t);
    const vel::Vec2 rest = common::designPoint(car_wash::kPlateToolRest);
    ASSERT_TRUE(waitFor([&] { return tool->getPosition().distance(rest) < 0.01f; }, 3.0))
        << "plate tool " << t;
    // The plate tools share one rest point, so the position alone does not tell whose turn it is.
    ASSERT_EQ(l_->toolIndex(), t);
}

void CarWashPlay::pickTool(int t) {
    waitForTool(t);
    // Aims at the visible part, because a tray tool may stand partly outside the window, where its
    // true centre could not be touched.
    last_ = shownCentre(parts().tray.tool(t));
    down(last_);
    frames(1);
    ASSERT_TRUE(parts().tray.held()) << "tool " << t << " not picked";
    ASSERT_EQ(parts().tray.current(), t);
}

void CarWashPlay::pickPlateTool(int t) {
    waitForPlateTool(t);
    last_ = worldCentre(parts().plateTools.tool(t));
    down(last_);
    frames(1);
    ASSERT_TRUE(parts().plateTools.held()) << "plate tool " << t << " not picked";
}

void CarWashPlay::blowDust() {
    ASSERT_EQ(l_->stage(), L::kBlowing);
    pickTool(L::kBlower);
    // Each bit: a contact nudges it, one more (once it has come to rest) blows it off.
    for (vel::Sprite* bit : parts().dustBits) {
        // An untouched bit needs two passes, and the cap of four keeps a stuck bit from looping
        // forever. A bit already blown off while the blower worked on another is skipped by the
        // opacity test.
        for (int contact = 0; contact < 4 && bit->getOpacity() != common::kMarked; ++contact) {
            waitFor([bit] { return bit->getNumberOfRunningActions() == 0; }, 1.0);
            // Read anew for each contact, because the nudge has moved the bit.
            last_ = fingerFor(L::kBlower, bit->getPosition());
            move(last_);
            frames(1);
        }
        EXPECT_EQ(bit->getOpacity(), common::kMarked) << "a dust bit not blown off";
    }
    EXPECT_TRUE(parts().tray.finished(L::kBlower));
    lift();
    EXPECT_EQ(l_->stage(), L::kPlate);
}

void CarWashPlay::brushDirt() {
    ASSERT_EQ(l_->stage(), L::kPlate);
    pickPlateTool(L::kBrush);
    for (vel::Sprite* dirt : parts().brushDirts) {
        // Worked out before the rub, since a dirt that comes clean is moved to the parking point.
        // The cap of 100 leaves room: the brush needs 49 moves from opacity 255.
        last_ = plateFingerFor(L::kBrush, dirt->getPosition());
        rubWhile(last_, 100, [dirt] { return !common::isCleaned(dirt); });
        EXPECT_TRUE(common::isCleaned(dirt));
    }
    EXPECT_TRUE(parts().plateTools.finished(L::kBrush));
    lift();
    seconds(1.6);  // the plate and the brush leave, the soap comes at once
}

void CarWashPlay::showFoams() {
    pickPlateTool(L::kSoap);
    for (vel::Sprite* foam : parts().foams) {
        // One position of the soap can show several foams, so some are already visible when their
        // turn comes.
        if (foam->isVisible()) continue;
        last_ = plateFingerFor(L::kSoap, foam->getPosition());
        move(last_);
        frames(1);
        EXPECT_TRUE(foam->isVisible());
    }
    EXPECT_TRUE(parts().plateTools.finished(L::kSoap));
    lift();
    seconds(1.6);
    EXPECT_EQ(l_->stage(), L::kRinsing);
}

void CarWashPlay::rinseFoams() {
    pickTool(L::kShower);
    for (vel::Sprite* foam : parts().foams) {
        // Foams rinsed along with a neighbour are no longer takeable and are passed over.
        if (foam->getOpacity() != common::kTakeable) continue;
        last_ = fingerFor(L::kShower, foam->getPosition());
        move(last_);
        frames(1);
        EXPECT_EQ(foam->getOpacity(), common::kUsed);
    }
    EXPECT_TRUE(parts().tray.finished(L::kShower));
    lift();
    EXPECT_EQ(l_->stage(), L::kWiping);
    seconds(1.5);
}

void CarWashPlay::wipeDrops() {
    pickTool(L::kTowel);
    for (vel::Sprite* drop : parts().drops) {
        if (!drop->isVisible()) continue;
        last_ = fingerFor(L::kTowel, drop->getPosition());
        move(last_);
        frames(1);
        EXPECT_FALSE(drop->isVisible());
    }
    EXPECT_TRUE(parts().tray.finished(L::kTowel));
    lift();
    seconds(1.5);
    EXPECT_EQ(l_->stage(), L::kPlate);
    EXPECT_EQ(l_->toolIndex(), L::kSponge);
}

void CarWashPlay::spongeDirt() {
    pickPlateTool(L::kSponge);
    vel::Sprite* dirt = parts().spongeDirt;
    // The sponge works by its own box and not by the hit node, so the finger goes straight onto
    // the dirt without the grip's offset. The cap is 200 because it needs 82 moves from opacity
    // 255.
    last_ = toWorld(l_, dirt->getPosition());
    rubWhile(last_, 200, [dirt] { return !common::isCleaned(dirt); });
    EXPECT_TRUE(common::isCleaned(dirt));
    EXPECT_TRUE(parts().plateTools.finished(L::kSponge));
    lift();
    seconds(1.6);
    EXPECT_EQ(l_->stage(), L::kWelding);
}

void CarWashPlay::weldCrack() {
    pickTool(L::kWelder);
    const view::EraseTask& crack = parts().crack;
    // Checkpoints count from 1. The crack can be done before the last of them is visited, and
    // those no longer at opacity 255 need no visit.
    for (int k = 1; k <= crack.checkpoints.size() && !crack.done(); ++k) {
        const vel::Sprite* cp = crack.checkpoints.at(k);
        if (cp->getOpacity() != 255) continue;
        last_ = fingerFor(L::kWelder, cp->getPosition());
        move(last_);
        frames(1);
    }
    EXPECT_TRUE(crack.done());
    lift();
    seconds(1.1);  // the welder leaves; the plate comes with the punch tool
    EXPECT_EQ(l_->stage(), L::kPlate);
    EXPECT_EQ(l_->toolIndex(), L::kPunch);
}

void CarWashPlay::punchDents() {
    for (vel::Sprite* dent : parts().dents) {
        if (!common::isTakeable(dent)) continue;
        // pickPlateTool waits only for the tool's position, so its return to a takeable state
        // after the last dent has to be awaited here.
        ASSERT_TRUE(waitFor(
            [this] { return common::isTakeable(parts().plateTools.tool(L::kPunch)); }, 2.0));
        pickPlateTool(L::kPunch);
        last_ = plateFingerFor(L::kPunch, dent->getPosition());
        move(last_);
        frames(1);
        EXPECT_TRUE(common::isCleaned(dent));
        lift();
        // The dent looks clean at the contact, but it is counted only after the punches, about 0.9
        // s later.
        seconds(1.0);  // its two punches
    }
    EXPECT_TRUE(parts().plateTools.finished(L::kPunch));
    seconds(1.6);
    EXPECT_EQ(l_->stage(), L::kDrying);
}

void CarWashPlay::dryPuddles() {
    pickTool(L::kWaterMachine);
    for (vel::Sprite* puddle : parts().puddles) {
        last_ = fingerFor(L::kWaterMachine, puddle->getPosition());
        rubWhile(last_, 100, [puddle] { return !common::isCleaned(puddle); });
        EXPECT_TRUE(common::isCleaned(puddle));
    }
    EXPECT_TRUE(parts().tray.finished(L::kWaterMachine));
    lift();
    seconds(1.1);
    EXPECT_EQ(l_->stage(), L::kSweeping);
}

void CarWashPlay::sweepFloor() {
    pickTool(L::kFloorTool);
    for (vel::Sprite* dust : parts().floorDusts) {
        last_ = fingerFor(L::kFloorTool, dust->getPosition());
        rubWhile(last_, 100, [dust] { return !common::isCleaned(dust); });
        EXPECT_TRUE(common::isCleaned(dust));
    }
    EXPECT_TRUE(parts().tray.finished(L::kFloorTool));
    lift();
    seconds(2.1);  // its exit, then 1 s
    EXPECT_EQ(l_->stage(), L::kPolishing);
}

void CarWashPlay::polishCar() {
    pickTool(L::kPolishTowel);
    const view::EraseTask& polish = parts().polish;
    // The drops serve a second time here: wipeDrops goes by their visibility, this loop by their
    // opacity.
    for (vel::Sprite* drop : parts().drops) {
        if (polish.done()) break;
        if (drop->getOpacity() != 255) continue;
        last_ = fingerFor(L::kPolishTowel, drop->getPosition());
        move(last_);
        frames(1);
    }
    EXPECT_TRUE(polish.done());
    lift();
    seconds(1.1);
    EXPECT_EQ(l_->stage(), L::kTyres);
}

// n counts from 1, so 3 taps thumbs[2]; 0 would become a huge index in the cast. Each ASSERT keeps
// the next tap from landing on something not ready for it.
void CarWashPlay::chooseTyre(int n) {
    ASSERT_TRUE(parts().hintHand->isVisible());
    tap(worldCentre(parts().hintHand));
    seconds(1.6);  // the panel rises
    ASSERT_TRUE(parts().tyres.answering());
    tap(worldCentre(parts().thumbs[static_cast<std::size_t>(n - 1)]));
    seconds(0.6);  // the tyre's flight
    ASSERT_TRUE(parts().doneButton->isVisible());
    tap(worldCentre(parts().doneButton));
    seconds(1.6);  // the panel leaves, then the end
}

// Needs a level still in its junk stage. A failed stage does not stop the later ones, so look at
// the first failure reported.
void CarWashPlay::all() {
    binJunk();
    blowDust();
    brushDirt();
    showFoams();
    rinseFoams();
    wipeDrops();
    spongeDirt();
    weldCrack();
    punchDents();
    dryPuddles();
    sweepFloor();
    polishCar();
    chooseTyre(3);
}

}  // namespace car_wash_test
