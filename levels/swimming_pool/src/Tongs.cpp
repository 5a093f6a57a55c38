/*
 * Carries litter piece by piece into the small bin. A drag over a visible piece loads the tongs, a
 * drag onto the arrow empties them, and the piece's copy then jumps into the bin. The landing
 * count decides when tongs and bin leave. The tongs' opacity holds their state between touches,
 * while item_ takes the piece's number from the catch to the drop.
 */
#include "Tongs.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ViewFrame.hpp"

namespace swimming_pool {

namespace act = vel::act;

namespace {

// The tongs 40 above the finger, their hit node 30 left of it and 100 below.
constexpr common::ToolGrip kGrip{.toolOffset = {0.0f, 40.0f}, .hitOffset = {-30.0f, -140.0f}};
// A drop: the tongs over the small bin for a second, then back to their rest place in 0.5 s.
constexpr vel::Vec2 kOverBin{131.0f, 391.0f};
constexpr float kOverBinSeconds = 1.0f;
constexpr float kBackSeconds = 0.5f;
// After the last landing the tongs leave from where they wait, and the bin a second later.
constexpr view::Leave kTongsExit{.delay = 0.0f, .sound = nullptr, .seconds = 0.5f};
constexpr view::Leave kBinExit{.delay = 1.0f, .sound = common::asset::kPanelExit, .seconds = 0.5f};
constexpr vel::Vec2 kLeaveBy{-800.0f, 0.0f};

}  // namespace

void Tongs::setup(const TongsSetup& setup) {
    setup_ = setup;
    item_ = 0;
    binned_ = 0;
    setUpTool(*setup_.frame, setup_.tongs, setup_.rest,
              {.grip = kGrip, .doneBeforeClean = false, .silencesAtEnd = false});
}

void Tongs::enter() {
    arm();
    setup_.tongs->runAction(toolEntry(setup_.rest));
    setup_.bin->runAction(toolEntry(setup_.binRest));
}

// The opacity is the only record of a load: catchItem() sets it, and leaveTheFinger() in drop()
// replaces it with the busy mark.
bool Tongs::loaded() const {
    return setup_.tongs->getOpacity() == common::kMarked;
}

// Loaded, the arrow over the bin shows where to drop; empty, the rings over the litter left.
void Tongs::picked() {
    view::ViewFrame& frame = *setup_.frame;
    if (loaded()) {
        frame.arrow->setVisible(true);
        return;
    }
    for (std::size_t k = 0; k < setup_.litter.size(); ++k) {
        vel::Sprite* item = setup_.litter[k];
        if (item->isVisible()) {
            frame.rings.showAt(static_cast<int>(k) + 1, item->getPosition(), kRingDelay);
        }
    }
}

void Tongs::dragged() {
    view::ViewFrame& frame = *setup_.frame;
    vel::Sprite* tongs = setup_.tongs;
    // One piece per catch: with pieces 2 and 5 both under the hit node, 2 is caught and the loop
    // stops. Going on would hide both but keep only 5 in item_, so a single drop would leave
    // binned_ one short and the exit would never start.
    if (common::isTakeable(tongs)) {
        const vel::Rect hit = frame.hitNode->getBoundingBox();
        for (std::size_t k = 0; k < setup_.litter.size(); ++k) {
            const vel::Sprite* item = setup_.litter[k];
            if (item->isVisible() && item->getBoundingBox().intersectsRect(hit)) {
                catchItem(static_cast<int>(k) + 1);
                break;
            }
        }
    }
    // The load is read again after the catch, so one move can both catch and drop. The tongs' own
    // box counts here, not the hit node.
    if (loaded() && frame.arrow->isVisible() &&
        tongs->getBoundingBox().intersectsRect(frame.arrow->getBoundingBox())) {
        drop();
    }
}

// The load is kept on a release; the next pick finds it and shows the arrow again.
void Tongs::released() {
    view::ViewFrame& frame = *setup_.frame;
    frame.arrow->setVisible(false);
    frame.rings.hideAll();
}

// Hiding the piece also takes it out of later rings and catches, which both test visibility.
void Tongs::catchItem(int k) {
    view::ViewFrame& frame = *setup_.frame;
    fx::play(common::asset::kPutSound);
    setup_.litter[static_cast<std::size_t>(k - 1)]->setVisible(false);
    frame.rings.hideAll();
    frame.arrow->setVisible(true);
    item_ = k;
    setup_.tongs->setOpacity(common::kMarked);
    setup_.tongs->setTexture(layout::numbered(kTongsHolding, k));
}

void Tongs::drop() {
    view::ViewFrame& frame = *setup_.frame;
    vel::Sprite* tongs = setup_.tongs;
    fx::play(common::asset::kDustbinDrop);
    frame.arrow->setVisible(false);
    leaveTheFinger();
    tongs->setPosition(common::designPoint(kOverBin));
    tongs->setTexture(toolPicture(kTongs));
    // The tongs stay busy for 1 + 0.5 = 1.5 s; their turn is still on, so the takeable mark is
    // enough to let them be picked again.
    tongs->runAction(act::sequence(act::delay(kOverBinSeconds),
                                   act::moveTo(kBackSeconds, common::designPoint(setup_.rest)),
                                   act::call([tongs] {
                                       tongs->runAction(toolPulse());
                                       common::markTakeable(tongs);
                                   })));
    frame.burstAt(setup_.bin->getPosition());
    const auto k = static_cast<std::size_t>(item_ - 1);
    // Piece 3 uses copies[2]; a piece without a copy counts as landed at once, so the total is
    // still reached.
    if (k >= setup_.copies.size()) {
        landed();
        return;
    }
    vel::Sprite* copy = setup_.copies[k];
    copy->runAction(view::copyJump(copy->getPosition(), [this] { landed(); }));
}

void Tongs::landed() {
    ++binned_;
    if (binned_ < static_cast<int>(setup_.litter.size())) return;
    view::ViewFrame& frame = *setup_.frame;
    disarm();
    frame.Random_Vocal();
    vel::Sprite* tongs = setup_.tongs;
    // The way back from the last drop may still be running; left alone, it would pull against the
    // exit and mark the tongs takeable again.
    tongs->stopAllActions();
    tongs->runAction(view::leave(kTongsExit, tongs->getPosition() + kLeaveBy, {}));
    vel::Sprite* bin = setup_.bin;
    bin->runAction(view::leave(kBinExit, bin->getPosition() + kLeaveBy, [this] {
        if (onGone) onGone();
    }));
}

}  // namespace swimming_pool
