/*
 * Plays the bedroom level stage by stage by driving a simulated finger and clock, and checks the
 * level's state after each step. A stage method starts from the stage the previous one left
 * behind, acts through the tap, drag or rub helpers, then lets time run until the next stage is
 * due. Positions are read from the level's nodes at the moment of use, so the script follows the
 * layout. The waits matter as much as the touches: the next pick is tried only once the previous
 * drop has run out.
 */
#include "BedroomPlay.hpp"

#include "shell/Globals.hpp"

namespace bedroom_test {

// ---- the stages ---------------------------------------------------------------------------

void BedroomPlay::carryToTarget(vel::Node* item) {
    const vel::Vec2 from = worldCentre(item);
    down(from);
    frames(1);
    ASSERT_TRUE(l_->drag().held()) << "not picked: " << item->pictureName();
    // The carried item stands 60 above the finger: put its centre on the target arrow.
    const vel::Vec2 to =
        worldCentre(l_->parts().arrows.at(bedroom::kTargetArrow)) - vel::Vec2{0.0f, 60.0f};
    // The drop has to happen during the move: the check below runs before the finger lifts, so a
    // release that merely lets go of the item cannot pass for a hit.
    moveWhile(from, to, 6, [this] { return l_->drag().held(); });
    // Dropped: the drop sequence runs (and the phone's, being instant, may have ended already).
    EXPECT_FALSE(l_->drag().held()) << "not dropped: " << item->pictureName();
    up(to);
    frames(1);
}

void BedroomPlay::straightenPictures() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kTilted);
    // The taps come one after another without waiting for a picture's animation, and the stage
    // must already have changed before any further time is given.
    for (vel::Sprite* picture : l_->parts().tilted) tap(worldCentre(picture));
    EXPECT_EQ(l_->parts().stage, Phase_1::kBucketComing);
    seconds(0.6);
    EXPECT_EQ(l_->parts().stage, Phase_1::kFloorItems);
    EXPECT_EQ(l_->parts().counter, 1);
}

void BedroomPlay::fillBucket() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kFloorItems);
    // `c` follows the level's counter, which starts at 1, while the lists start at 0: counter 7
    // takes the item at index 6.
    for (int c = 1; c <= 7; ++c) {
        ASSERT_EQ(l_->parts().counter, c);
        carryToTarget(l_->parts().floorItems[c - 1]);
        seconds(0.9);
        EXPECT_EQ(l_->parts().bucketItems[c - 1]->getOpacity(), 255);
    }
    EXPECT_EQ(l_->parts().stage, Phase_1::kBinComing);
    seconds(1.6);
    EXPECT_EQ(l_->parts().stage, Phase_1::kDustbinItems);
}

void BedroomPlay::fillDustbin() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kDustbinItems);
    for (int c = 1; c <= 7; ++c) {
        ASSERT_EQ(l_->parts().counter, c);
        carryToTarget(l_->parts().dustbinItems[c - 1]);
        seconds(0.9);
        // A binned item is recognised by its own scale shrinking to zero, unlike the bucket, where
        // a separate picture turns opaque.
        EXPECT_EQ(l_->parts().dustbinItems[c - 1]->getScaleX(), 0.0f);
    }
    seconds(1.1);
    EXPECT_EQ(l_->parts().stage, Phase_1::kPillow);
}

void BedroomPlay::putThingsAway() {
    struct Step {
        // A pointer to member lets one loop serve all five things, each sprite being looked up
        // when its turn comes.
        vel::Sprite* bedroom::Parts::*thing;
        // Seconds to wait after the carry before the next stage and an idle drag are expected.
        double settle;
        int next;
    };
    const Step steps[] = {{&bedroom::Parts::pillow, 1.1, Phase_1::kPhone},
                          {&bedroom::Parts::phone, 0.1, Phase_1::kBedsheet},
                          {&bedroom::Parts::bedsheet, 0.6, Phase_1::kBook},
                          {&bedroom::Parts::book, 0.6, Phase_1::kToy},
                          {&bedroom::Parts::toy, 0.6, Phase_1::kDrawer}};
    for (const Step& s : steps) {
        carryToTarget(l_->parts().*(s.thing));
        seconds(s.settle);
        ASSERT_EQ(l_->parts().stage, s.next);
        EXPECT_TRUE(l_->drag().idle());
    }
}

void BedroomPlay::closeDrawer() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kDrawer);
    tap(worldCentre(l_->parts().drawer));
    // The stage moves on with the tap itself; the drawer picture disappears only later.
    EXPECT_EQ(l_->parts().stage, Phase_1::kMirror);
    seconds(0.5);
    EXPECT_FALSE(l_->parts().drawer->isVisible());
}

void BedroomPlay::openJigsaw() {
    // Any stage other than the mirror's picks the wall hole, so call this only in the mirror or
    // wall stage.
    vel::Sprite* object =
        l_->parts().stage == Phase_1::kMirror ? l_->parts().brokenGlass : l_->parts().wallHole;
    tap(worldCentre(object));
    ASSERT_TRUE(isPlayAreaPopupOpen);
    seconds(2.0);  // the opening lock (1.5 s) and the intro flights (the last lands at 1.9 s)
}

void BedroomPlay::carryPiece(bedroom::JigsawCloseUp& popup, int k) {
    common::JigsawPiece& piece = popup.jigsaw.piece(k);
    // Piece places are in the popup layer's space but the finger moves in world points, so both
    // ends of the drag are converted.
    const vel::Vec2 from = toWorld(popup.layer(), piece.tray->getPosition());
    down(from);
    frames(1);
    ASSERT_TRUE(popup.jigsaw.drag().held()) << "piece " << k << " not picked";
    // The piece stands 50 above the finger in the popup's space.
    const vel::Vec2 to = toWorld(popup.layer(), piece.slotPlace - vel::Vec2{0.0f, 50.0f});
    moveWhile(from, to, 6, [&] { return popup.jigsaw.drag().held(); });
    // Checked before the finger lifts, because a missed piece is also dropping after its release.
    EXPECT_TRUE(popup.jigsaw.drag().dropping()) << "piece " << k << " did not snap";
    up(to);
    frames(1);
}

void BedroomPlay::solveMirror() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kMirror);
    openJigsaw();
    ASSERT_TRUE(l_->parts().mirror->isOpen());
    for (int k = 1; k <= 6; ++k) {
        carryPiece(*l_->parts().mirror, k);
        seconds(1.0);
        ASSERT_EQ(l_->parts().mirror->jigsaw.placed(), k);
    }
    // The popup closes by itself after the last piece, and the stage advances with it.
    seconds(4.1);
    EXPECT_FALSE(l_->parts().mirror->isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_EQ(l_->parts().stage, Phase_1::kWall);
    EXPECT_FALSE(l_->parts().brokenGlass->isVisible());
}

void BedroomPlay::solveBricks() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kWall);
    openJigsaw();
    ASSERT_TRUE(l_->parts().bricks->isOpen());
    for (int k = 1; k <= 5; ++k) {
        carryPiece(*l_->parts().bricks, k);
        seconds(1.0);
        ASSERT_EQ(l_->parts().bricks->jigsaw.placed(), k);
    }
    seconds(4.1);
    EXPECT_FALSE(l_->parts().bricks->isOpen());
    EXPECT_EQ(l_->parts().stage, Phase_1::kDuster);
}

// For example, a cobweb centred at (300, 500) gives the finger (385, 315), which puts the hit node
// at (315, 515).
vel::Vec2 BedroomPlay::dusterPointFor(int k) const {
    // The hit node stands at the finger + (-70, 200); aim its centre 15 into the target square
    // whose lower-left corner is the cobweb's centre.
    return worldCentre(l_->parts().cobwebs[k - 1]) + vel::Vec2{15.0f + 70.0f, 15.0f - 200.0f};
}

// For example, dust centred at (500, 100) gives the finger (547, 450).
vel::Vec2 BedroomPlay::mopPoint() const {
    // The hit node stands at the finger + (-47, -350).
    return worldCentre(l_->parts().floorDust) + vel::Vec2{47.0f, 350.0f};
}

void BedroomPlay::dust() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kDuster);
    down(worldCentre(l_->parts().duster));
    frames(1);
    ASSERT_TRUE(l_->drag().held());
    for (int k = 1; k <= 3; ++k) {
        const vel::Vec2 at = dusterPointFor(k);
        // The finger shifts by one point on alternate frames, so that consecutive moves differ.
        // The limit of 45 frames, 0.75 s, makes a cobweb that does not fade fail the check below
        // instead of looping forever.
        for (int i = 0; i < 45 && l_->parts().cobwebs[k - 1]->getOpacity() > 0; ++i) {
            move(at + vel::Vec2{static_cast<float>(i % 2), 0.0f});
            frames(1);
        }
        EXPECT_EQ(l_->parts().cobwebs[k - 1]->getOpacity(), 0);
    }
    EXPECT_EQ(l_->parts().stage, Phase_1::kTilted);  // between the duster and the mop
    // One unbroken press serves all three cobwebs, so the finger lifts where it last rubbed.
    up(dusterPointFor(3));
    frames(1);
    seconds(1.6);
    EXPECT_EQ(l_->parts().stage, Phase_1::kMop);
}

void BedroomPlay::mop() {
    ASSERT_EQ(l_->parts().stage, Phase_1::kMop);
    down(worldCentre(l_->parts().mop));
    frames(1);
    ASSERT_TRUE(l_->drag().held());
    // The same one-point wobble, for at most 170 frames (about 2.8 s), stopping as soon as the
    // stage changes.
    for (int i = 0; i < 170 && l_->parts().stage == Phase_1::kMop; ++i) {
        move(mopPoint() + vel::Vec2{static_cast<float>(i % 2), 0.0f});
        frames(1);
    }
    EXPECT_EQ(l_->parts().stage, Phase_1::kDone);
    up(mopPoint());
    frames(1);
    seconds(0.55);  // the mop's exit, then the level end
}

void BedroomPlay::toTheMirror() {
    straightenPictures();
    fillBucket();
    fillDustbin();
    putThingsAway();
    closeDrawer();
}

// The order is fixed, since each part needs the stage the one before it ends on. A fatal assertion
// leaves only the method it stands in, so the later calls still run and may report further
// failures; the first one is the one to read.
void BedroomPlay::all() {
    toTheMirror();
    solveMirror();
    solveBricks();
    dust();
    mop();
}

}  // namespace bedroom_test
