#include "view_frame/BinTrip.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

vel::Sprite* addDustbin(vel::Node* level, vel::Sprite** into, int z) {
    const vel::Vec2 wait = kDustbinRest + vel::Vec2{-500.0f, 0.0f};
    return layout::addNode(
        {into, level, common::asset::kNewDustbin, {wait.x, wait.y}, layout::byUniform(), z});
}

vel::Sprite* coverDustbin(vel::Sprite* dustbin) {
    vel::Sprite* front = vel::Sprite::create(common::asset::kNewDustbinFront);
    const vel::Size size = dustbin->getContentSize();
    front->setPosition({size.width / 2, size.height / 2});
    dustbin->addChild(front);
    return front;
}

void BinTrip::setup(ViewFrame& frame, BinTripSpec spec) {
    frame_ = &frame;
    spec_ = std::move(spec);
    binned_ = 0;
    common::CarrySetup s;
    s.space = spec_.space;
    s.target = frame.arrow;
    s.rules.needs = common::pick::kTakeableVisible;
    s.rules.look = common::kNoLook;
    s.rules.heldOffset = spec_.holdOffset;
    s.rules.fingerFloor = spec_.fingerFloor;
    s.rules.heldZ = spec_.heldZ;
    s.rules.hidesPanel = false;
    s.rules.marksInHand = true;
    s.rules.dropZ = spec_.heldZ;
    s.rules.dropSound = spec_.dropSound;
    s.rules.homeSeconds = 0.0f;
    carry.setup(s);
    std::vector<common::CarryItem> items;
    for (vel::Sprite* item : spec_.items) items.push_back({item});
    carry.setItems(std::move(items));
    carry.onPick = [this](int k) {
        frame_->rings.hideAll();
        if (onPick) onPick(k);
    };
    carry.onDrop = [this](int k) { dropped(k); };
    carry.onHome = [this](int k) {
        ringsBack();
        if (onHome) onHome(k);
    };
}

void BinTrip::enter(std::function<void()> arrived) {
    vel::Sprite* bin = spec_.dustbin;
    if (!bin) return;
    bin->runAction(act::sequence(
        elasticEntry(common::designPoint(spec_.rest), spec_.entrySeconds, spec_.entryPeriod),
        act::call([arrived = std::move(arrived)] {
            if (arrived) arrived();
        })));
}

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

void BinTrip::dropped(int k) {
    vel::Sprite* item = carry.item(k).item;
    common::park(item);
    item->setVisible(false);
    carry.retire(k);
    carry.settle();
    ringsBack();
    if (onDrop) onDrop(k);
    if (k > static_cast<int>(spec_.copies.size())) {
        landed(k);
        return;
    }
    vel::Sprite* copy = spec_.copies[static_cast<std::size_t>(k - 1)];
    copy->runAction(copyJump(copy->getPosition(), [this, k] { landed(k); }));
}

void BinTrip::landed(int k) {
    vel::Sprite* bin = spec_.dustbin;
    frame_->burstAt(bin->getPosition());
    ++binned_;
    if (onLanded) onLanded(k);
    if (binned_ != count()) return;
    frame_->Random_Vocal();
    const vel::Vec2 away = common::designPoint(spec_.rest) + spec_.waitOffset;
    bin->runAction(leave(spec_.leave, away, [this] {
        for (vel::Sprite* copy : spec_.copies) copy->setVisible(false);
    }));
    if (onAllIn) onAllIn();
}

}  // namespace view
