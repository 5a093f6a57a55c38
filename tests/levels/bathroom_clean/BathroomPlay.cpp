/*
 * Plays the level's three chains by sending finger events at the nodes' current places and
 * stepping the clock. The carrying, tapping and rubbing steps can be called alone, and toilet(),
 * bathtub() and basin() string them together. Order matters, since a chain's step starts from the
 * state the one before it left, and the waits let locks and flights end before the next touch. A
 * failed ASSERT returns only from the helper it stands in, so the calling chain still goes on to
 * its next step.
 */
#include "BathroomPlay.hpp"

#include "common/Layout.hpp"
#include "shell/Globals.hpp"

namespace bathroom_test {

namespace {

// A finger far from the bowl, used to read where the held tool puts the hit node.
constexpr vel::Vec2 kProbeFinger{1000, 740};

}  // namespace

// ---- toilet -------------------------------------------------------------------------------

bool BathroomPlay::carryPiece(const bathroom_clean::PanelJigsaw& jigsaw, int k, int slot,
                              bool lift) {
    const common::DragState& drag = jigsaw.jigsaw().drag();
    const vel::Vec2 from = worldCentre(jigsaw.piece(k).tray);
    down(from);
    frames(1);
    // EXPECT and an early return, because ASSERT needs a void function. The finger is lifted first
    // so that no touch stays down for the next call.
    EXPECT_TRUE(drag.held()) << "piece " << k << " not picked";
    if (!drag.held()) {
        up(from);
        frames(1);
        return false;
    }
    // The piece stands 50 above the finger in the popup's space.
    const common::JigsawPiece& target = jigsaw.piece(slot > 0 ? slot : k);
    const vel::Vec2 to = toWorld(jigsaw.layer(), target.slotPlace - vel::Vec2{0.0f, 50.0f});
    // drag is a reference, so the condition sees the live state and the movement can end as soon
    // as the piece leaves the hand.
    moveWhile(from, to, 6, [&] { return drag.held(); });
    // Read before the finger lifts: dropping() is also the state of a basin tool flying home, so
    // after a release it need not mean a snap. With `lift` false the caller has to send the
    // release.
    const bool snapped = drag.dropping();
    if (lift) {
        up(to);
        frames(1);
    }
    return snapped;
}

void BathroomPlay::solveToiletJigsaw() {
    tap(worldCentre(l_->parts().toiletHotspot));
    ASSERT_TRUE(toiletJigsaw(l_).up());
    seconds(2.2);  // the opening lock (1.5 s); the last tray picture lands at 2.18 s
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(carryPiece(toiletJigsaw(l_), k)) << "toilet piece " << k;
        // The piece needs time to land before placed() is compared; it must then equal k, as the
        // pieces go in one at a time.
        seconds(1.2);
        ASSERT_EQ(toiletJigsaw(l_).jigsaw().placed(), k);
    }
    // The lock lasts 2.5 s from completion, and a tap on the toilet inside it does nothing.
    seconds(2.6);  // the completion lock
    EXPECT_TRUE(l_->parts().toiletReady);
}

void BathroomPlay::openToiletPopup() {
    ASSERT_TRUE(l_->parts().toiletReady);
    // The finger's 150 x 100 rectangle meets the bowl's box at (568, 409).
    tap(toWorld(l_, common::designPoint(600, 450)));
    EXPECT_FALSE(l_->parts().toiletReady);
    ASSERT_TRUE(toiletPopup(l_).up());
    frames(1);
    EXPECT_FALSE(toiletJigsaw(l_).isOpen());
    seconds(0.2);
}

void BathroomPlay::killGerms() {
    const bathroom_clean::ToiletPopup& t = toiletPopup(l_);
    ASSERT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseGerms);
    tap(worldCentre(t.parts().germs[0]));
    ASSERT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseGermPanel);
    ASSERT_TRUE(t.parts().germPanel.up());
    seconds(1.6);
    // The cap keeps a germ that is never hit from hanging the test: 40 tries at 0.65 s are at most
    // 26 s of stepped time.
    for (int tries = 0; tries < 40 && t.parts().kills < 5; ++tries) {
        for (vel::Sprite* germ : t.parts().germPanel.parts().germs) {
            // Entries can be null, and a germ counts as a target here only while exactly two
            // actions run on it.
            if (!germ || germ->getNumberOfRunningActions() != 2) continue;
            const vel::Vec2 at = worldCentre(germ);
            // A germ under the visible close button is passed over, since a tap there could close
            // the panel. The bounding box is in popup space, so the world point is converted
            // first.
            if (vel::testing::isShown(t.parts().germPanel.closeButton()) &&
                t.parts().germPanel.closeButton()->getBoundingBox().containsPoint(
                    t.layer()->convertToNodeSpace(at))) {
                continue;
            }
            tap(at);
            // One tap per pass; after the wait the germs' places and actions are read afresh.
            break;
        }
        seconds(0.65);
    }
    ASSERT_EQ(t.parts().kills, 5);
    EXPECT_EQ(t.phase(), bathroom_clean::ToiletPopup::kPhaseTools);
    seconds(1.8);
    EXPECT_FALSE(t.parts().germPanel.isOpen());
    EXPECT_FLOAT_EQ(t.parts().tools[0]->getPositionX(), common::designPoint(900, 0).x);
}

vel::Vec2 BathroomPlay::toiletFingerFor(vel::Vec2 target) {
    move(kProbeFinger);
    frames(1);
    // The tool in hand shifts the hit node from the finger by a fixed offset. If the probe at
    // (1000, 740) puts the node at (960, 800), the offset is (-40, 60), and a target of (500, 400)
    // needs the finger at (540, 340).
    const vel::Vec2 offset = toWorld(l_, l_->parts().hitNode->getPosition()) - kProbeFinger;
    return target - offset;
}

vel::Vec2 BathroomPlay::toiletCheckpointWorld(int k) const {
    const bathroom_clean::ToiletPopup& t = toiletPopup(l_);
    return toWorld(t.layer(), t.parts().checkpoints.at(k)->getPosition());
}

void BathroomPlay::useToiletTool(int k, int upTo, bool keepHolding) {
    const bathroom_clean::ToiletPopup& t = toiletPopup(l_);
    vel::Sprite* tool = t.parts().tools[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 start = worldCentre(tool);
    down(start);
    frames(1);
    ASSERT_TRUE(t.parts().toolSet.drag().held()) << "tool " << k << " not picked";
    ASSERT_EQ(t.parts().toolSet.current(), k);
    // Progress is counted from here, so `upTo` means checkpoints touched in this call, not in
    // total.
    const int before = t.parts().checkpoints.touched();
    vel::Vec2 finger = start;
    for (int j = 1; j <= 20 && t.parts().checkpoints.touched() - before < upTo; ++j) {
        vel::Sprite* checkpoint = t.parts().checkpoints.at(j);
        // Less than full opacity marks a checkpoint as already touched.
        if (checkpoint->getOpacity() != 255) continue;
        finger = toiletFingerFor(toiletCheckpointWorld(j));
        move(finger);
        frames(1);
        // Finishing the task takes the tool from the hand and returns the touched count to 0, so
        // the loop's own count could no longer end it.
        if (!t.parts().toolSet.drag().held()) break;  // the task is done
    }
    // The finger stays at the last checkpoint, and the caller must release it.
    if (keepHolding) return;
    up(finger);
    frames(1);
}

void BathroomPlay::pump() {
    const bathroom_clean::ToiletPopup& t = toiletPopup(l_);
    down(worldCentre(t.parts().tools[3]));
    frames(1);
    ASSERT_EQ(t.parts().toolSet.current(), 4);
    ASSERT_TRUE(l_->parts().arrows.at(4)->isVisible());
    const vel::Vec2 finger = toiletFingerFor(toWorld(l_, l_->parts().arrows.at(4)->getPosition()));
    move(finger);
    frames(1);
    ASSERT_TRUE(t.parts().pumpPlaced);
    up(finger);
    frames(1);
    EXPECT_TRUE(t.parts().pump->isVisible());
    for (int pull = 1; pull <= 3; ++pull) {
        // Read again for each pull, as the pump may have moved since the last one.
        const vel::Vec2 grab = worldCentre(t.parts().pump);
        down(grab);
        frames(1);
        ASSERT_EQ(t.parts().grabState, 1) << "pull " << pull;
        // Each pull goes 120 down in two moves, and it is counted before the finger lifts.
        move(grab - vel::Vec2{0, 60});
        frames(1);
        move(grab - vel::Vec2{0, 120});
        frames(1);
        EXPECT_EQ(t.parts().pullCount, pull);
        up(grab - vel::Vec2{0, 120});
        frames(1);
        seconds(0.35);
    }
    seconds(2.6);
}

void BathroomPlay::toilet() {
    solveToiletJigsaw();
    openToiletPopup();
    killGerms();
    for (int k = 1; k <= 3; ++k) {
        useToiletTool(k);
        // A finished tool resets the count, so anything above 0 means some checkpoints were
        // missed.
        EXPECT_EQ(toiletPopup(l_).parts().checkpoints.touched(), 0) << "tool " << k << " not done";
        seconds(1.9);
    }
    pump();
    EXPECT_EQ(l_->parts().toiletDone, 1);
    EXPECT_FALSE(toiletPopup(l_).isOpen());
    EXPECT_EQ(l_->parts().toilet->pictureName(), "p3_bg_items_1_1.png");
}

// ---- bathtub ------------------------------------------------------------------------------

void BathroomPlay::openBathtub() {
    tap(worldCentre(l_->parts().bathtubHotspot));
    ASSERT_TRUE(bathtubPopup(l_).up());
    seconds(2.6);  // the opening lock; the last tray picture lands at 2.54 s
}

void BathroomPlay::bathtub() {
    openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(l_);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(carryPiece(b, k)) << "bathtub piece " << k;
        seconds(1.2);
        ASSERT_EQ(b.jigsaw().placed(), k);
    }
    EXPECT_TRUE(b.parts().tapArmed);
    // The tap is armed as soon as the last piece is in, but the touch waits for the completion
    // lock to pass.
    seconds(2.6);
    tap(toWorld(l_, common::designPoint(600, 300)));  // any touch turns the tap on
    EXPECT_FALSE(b.parts().tapArmed);
    seconds(4.0);
    EXPECT_EQ(l_->parts().bathtubDone, 1);
    EXPECT_FALSE(b.isOpen());
    EXPECT_EQ(l_->parts().bathtub->pictureName(), "p3_bg_items_2_1.png");
}

// ---- wash basin ---------------------------------------------------------------------------

vel::Vec2 BathroomPlay::basinWorld(vel::Vec2 p) const {
    return toWorld(basinPopup(l_).layer(), p);
}

void BathroomPlay::openBasin() {
    tap(worldCentre(l_->parts().basinDirt));
    ASSERT_TRUE(basinPopup(l_).up());
    seconds(1.6);  // the opening lock; tool 1 is in by 1 s
}

void BathroomPlay::useBasinTool(int t) {
    const bathroom_clean::WashBasin& w = basinPopup(l_);
    vel::Sprite* tool = w.parts().tools[static_cast<std::size_t>(t)];
    const vel::Vec2 start = worldCentre(tool);
    down(start);
    frames(1);
    // `t` counts from 0, while basinHolds and basinWaits count tools from 1.
    ASSERT_TRUE(basinHolds(l_, t + 1));
    // The hit node stands at the popup point + (-45, 134) with tool 1, + (-45, 130) with tool 2.
    const vel::Vec2 lift = t == 0 ? vel::Vec2{-45, 134} : vel::Vec2{-45, 130};
    vel::Vec2 finger = start;
    const auto dirts =
        t == 0 ? std::vector<vel::Sprite*>(w.parts().greenDirts.begin(), w.parts().greenDirts.end())
               : std::vector<vel::Sprite*>(w.parts().stains.begin(), w.parts().stains.end());
    for (vel::Sprite* dirt : dirts) {
        // The lift is taken off in popup points, before the change to world points. With tool 1,
        // dirt at (500, 500) puts the finger at (545, 366), which brings the hit node back onto
        // the dirt.
        const vel::Vec2 p = basinWorld(dirt->getPosition() - lift);
        // The finger shifts by one point on alternate frames so that each frame brings a real
        // move, for at most 60 frames per spot.
        for (int i = 0; i < 60 && dirt->getOpacity() > 0; ++i) {
            finger = p + vel::Vec2{static_cast<float>(i % 2), 0.0f};
            move(finger);
            frames(1);
        }
        EXPECT_EQ(dirt->getOpacity(), 0);
    }
    up(finger);
    frames(1);
}

void BathroomPlay::basin() {
    openBasin();
    useBasinTool(0);
    seconds(1.9);
    ASSERT_TRUE(basinWaits(l_, 2));
    useBasinTool(1);
    seconds(2.3);
    ASSERT_TRUE(basinPopup(l_).parts().tapArmed);
    // The tap responds only once both tools are done, hence the check just before.
    tap(basinWorld(common::designPoint(500, 522)));
    seconds(2.6);
    EXPECT_EQ(l_->parts().basinDone, 1);
    EXPECT_FALSE(l_->parts().basinDirt->isVisible());
    EXPECT_FALSE(basinPopup(l_).isOpen());
}

// ---- fixture ------------------------------------------------------------------------------

Phase_3* BathroomTest::openBathroom() {
    // On failure the caller gets null and must check it before using the level.
    if (!openScene<Phase_3>(Phase_3::createScene())) return nullptr;
    seconds(1.6);  // past the panel's own opening lock
    return runningLayer<Phase_3>();
}

}  // namespace bathroom_test
