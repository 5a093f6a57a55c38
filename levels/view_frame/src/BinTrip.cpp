/*
 * Carries items by finger to a dustbin and sends the bin away once every item has landed. setup
 * turns the spec into carry rules and hooks the carry's callbacks, so it must run before the other
 * methods; enter slides the bin in and armAll opens the items for taking. A drop runs dropped and
 * then landed, either at once or after the item's copy has jumped. Item numbers k start at 1,
 * while the vectors behind them start at 0.
 */
#include "view_frame/BinTrip.hpp"

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

vel::Sprite* addDustbin(vel::Node* level, vel::Sprite** into, int z) {
    return addDustbin(level, into, z, kDustbinRest + vel::Vec2{-500.0f, 0.0f});
}

vel::Sprite* addDustbin(vel::Node* parent, vel::Sprite** into, int z, vel::Vec2 waitAt,
                        const char* picture) {
    return layout::addNode({into, parent, picture, {waitAt.x, waitAt.y}, layout::byUniform(), z});
}

// Half the content size is the middle of the bin in its own coordinates. As a child, the front
// follows the bin's moves and needs no actions of its own.
vel::Sprite* coverDustbin(vel::Sprite* dustbin, const char* frontPicture) {
    vel::Sprite* front = vel::Sprite::create(frontPicture);
    const vel::Size size = dustbin->getContentSize();
    front->setPosition({size.width / 2, size.height / 2});
    dustbin->addChild(front);
    return front;
}

// Keeps its own copy of the spec, which the callbacks read long after this call. They also capture
// this, so the object must stay at its address while the carry can call them.
void BinTrip::setup(ViewFrame& frame, BinTripSpec spec) {
    frame_ = &frame;
    spec_ = std::move(spec);
    binned_ = 0;
    common::CarrySetup s;
    s.space = spec_.space;
    s.target = frame.arrow;
    s.rules.needs = spec_.byTag ? common::pick::kVisible : common::pick::kTakeableVisible;
    s.rules.look = common::kNoLook;
    s.rules.heldOffset = spec_.holdOffset;
    s.rules.fingerFloor = spec_.fingerFloor;
    s.rules.fingerRaisedTo = spec_.fingerRaisedTo;
    s.rules.heldZ = spec_.heldZ;
    s.rules.hidesPanel = false;
    s.rules.marksInHand = !spec_.byTag;
    s.rules.dropZ = spec_.heldZ;
    s.rules.dropSound = spec_.dropSound;
    s.rules.pickSound = spec_.pickSound;
    s.rules.lastFirst = spec_.lastFirst;
    s.rules.homeSeconds = spec_.homeSeconds;
    carry.setup(s);
    std::vector<common::CarryItem> items;
    homeZ_.clear();
    for (vel::Sprite* item : spec_.items) {
        common::CarryItem carried{item};
        carried.homeZ = spec_.missZ;
        items.push_back(carried);
        // The z order that missed restores: missZ if given, otherwise the one the item has now, so
        // items need their final z order before setup.
        homeZ_.push_back(spec_.missZ.value_or(item->getLocalZOrder()));
    }
    carry.setItems(std::move(items));
    if (spec_.byTag) {
        carry.accepts = [this](int k) {
            return carry.item(k).item->getTag() == common::kToolReady;
        };
    }
    if (spec_.dropByHitNode) {
        carry.reached = [this](int, const vel::Node*) {
            return frame_->hitNode->getBoundingBox().intersectsRect(
                frame_->arrow->getBoundingBox());
        };
    }
    carry.onPick = [this](int k) {
        frame_->rings.hideAll();
        if (onPick) onPick(k);
    };
    carry.onDrop = [this](int k) { dropped(k); };
    carry.onMiss = [this](int k) { missed(k); };
    carry.onHome = [this](int k) {
        // Without a flight home the rings return here; with one, missed has already brought them
        // back at the release.
        if (spec_.homeSeconds <= 0.0f) ringsBack();
        if (onHome) onHome(k);
    };
}

// Without a dustbin nothing runs and arrived is not called.
void BinTrip::enter(std::function<void()> arrived) {
    vel::Sprite* bin = spec_.dustbin;
    if (!bin) return;
    if (spec_.arrowAt) frame_->arrow->setPosition(common::designPoint(*spec_.arrowAt));
    bin->runAction(act::sequence(comeIn(spec_.entry, common::designPoint(spec_.rest)),
                                 act::call([arrived = std::move(arrived)] {
                                     if (arrived) arrived();
                                 })));
}

void BinTrip::armAll(float ringDelay) {
    for (int k = 1; k <= count(); ++k) {
        vel::Sprite* item = spec_.items[static_cast<std::size_t>(k - 1)];
        if (spec_.byTag) {
            item->setTag(common::kToolReady);
        } else {
            common::markTakeable(item);
        }
        frame_->rings.showAt(ringOf(k), frame_->levelPoint(item), ringDelay);
    }
}

void BinTrip::moved(const common::Finger& finger) {
    // Set before carry.moved, so that a reached test made in there sees the current finger
    // position.
    if (spec_.dropByHitNode && carry.holding()) frame_->hitNode->setPosition(finger.raw());
    carry.moved(finger);
}

// Items past the end of the ring list use their own number: with rings {4, 6}, item 2 gets ring 6
// and item 3 gets ring 3.
int BinTrip::ringOf(int k) const {
    const auto i = static_cast<std::size_t>(k - 1);
    return i < spec_.rings.size() ? spec_.rings[i] : k;
}

void BinTrip::ringsBack() const {
    for (int k = 1; k <= count(); ++k) {
        const vel::Sprite* item = spec_.items[static_cast<std::size_t>(k - 1)];
        if (!item->isVisible()) continue;
        if (spec_.ringsNeedTakeable && !common::isTakeable(item)) continue;
        frame_->rings.showAt(ringOf(k), frame_->levelPoint(item), spec_.ringDelay);
    }
}

void BinTrip::missed(int k) {
    if (spec_.missLock > 0.0f) common::lockInput(frame_->background, spec_.missLock);
    if (spec_.homeSeconds <= 0.0f) return;
    carry.carriedOf(k)->setLocalZOrder(homeZ_[static_cast<std::size_t>(k - 1)]);
    ringsBack();
}

// The item is hidden before ringsBack, which skips invisible items, so a binned item gets no ring
// again.
void BinTrip::dropped(int k) {
    vel::Sprite* item = carry.item(k).item;
    common::park(item);
    item->setVisible(false);
    if (spec_.byTag) item->setTag(common::kFree);
    carry.retire(k);
    carry.settle();
    ringsBack();
    if (onDrop) onDrop(k);
    // Items without a copy land at once: with two copies, item 3 goes straight to landed.
    if (k > static_cast<int>(spec_.copies.size())) {
        landed(k);
        return;
    }
    vel::Sprite* copy = spec_.copies[static_cast<std::size_t>(k - 1)];
    copy->runAction(copyJump(copy->getPosition(), [this, k] { landed(k); }));
}

void BinTrip::landed(int k) {
    vel::Sprite* bin = spec_.dustbin;
    if (spec_.landingBursts) frame_->burstAt(bin->getPosition());
    ++binned_;
    if (onLanded) onLanded(k);
    // binned_ counts landings, not drops, so the bin waits for copies still in the air.
    if (binned_ != count()) return;
    frame_->Random_Vocal();
    // The offset is added after designPoint and is not converted itself.
    const vel::Vec2 away =
        common::designPoint(spec_.rest) + spec_.leaveOffset.value_or(spec_.waitOffset);
    bin->runAction(leave(spec_.leave, away, [this] {
        for (vel::Sprite* hidden : spec_.leaveHidesItems ? spec_.items : spec_.copies) {
            hidden->setVisible(false);
        }
        if (onGone) onGone();
    }));
    // Called as the bin sets off; onGone follows at the end of its exit.
    if (onAllIn) onAllIn();
}

}  // namespace view
