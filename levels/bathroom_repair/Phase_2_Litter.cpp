// The litter phase (stage 0): the eight pieces carried, in any order, to the arrow over the bin,
// each hopping and spinning into it; after the eighth the bin leaves and the side panel of tools
// comes in.
#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/DustbinTrip.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "vel/Sprite.hpp"

namespace {

constexpr int kTargetArrow = 9;
constexpr vel::Vec2 kTargetAboveBin{0.0f, 70.0f};
constexpr vel::Vec2 kArrowAbovePiece{0.0f, 20.0f};
constexpr const char* kPieceOne = "ph2_dustbinitem_1.png";
constexpr const char* kPieceOneHeld = "ph2_dustbinitem_1_1.png";
// After the eighth piece: the lock, the bin's wait and its slide 3000 to the right.
constexpr float kLastPieceLock = 3.5f;

}  // namespace

void Phase_2::pickLitter() {
    if (!drag.idle()) return;
    for (int k = 1; k <= kLitterCount; ++k) {
        // A binned piece stands at scale 0 where its trip ended; it is skipped by its mark, not
        // by its empty box, so a touch there can never take it again.
        if (binned[k - 1]) continue;
        vel::Sprite* piece = litter[k - 1];
        if (!piece->getBoundingBox().containsPoint(binTouch)) continue;
        current = k;
        const common::Carry carry{piece, piece, arrows.at(k), arrows.at(kTargetArrow), panel};
        common::pickItem(drag, dragHome, carry, binTouch, bin->getPosition() + kTargetAboveBin);
        if (k == 1) piece->setTexture(kPieceOneHeld);
        return;
    }
}

void Phase_2::holdLitter() {
    const int k = current;
    vel::Sprite* piece = litter[k - 1];
    vel::Sprite* target = arrows.at(kTargetArrow);
    const common::Carry carry{piece, piece, arrows.at(k), target, panel};
    if (!common::holdItem(drag, carry, binTouch)) return;

    binned[k - 1] = true;
    play_vocal();
    const vel::Vec2 arrowAt = target->getPosition();
    common::burstAt(burst, arrowAt, common::asset::kParticleSound);
    common::dropItem(carry, 1, common::asset::kDustbinDrop);

    common::TripSpec trip;
    trip.arrowAt = arrowAt + vel::Vec2{0.0f, 50.0f};
    trip.landAt = arrowAt - vel::Vec2{0.0f, 100.0f};
    trip.hopHeight = 100.0f;
    trip.hopSeconds = 0.3f;
    trip.fallHeight = 0.0f;
    trip.fallSeconds = 0.5f;
    trip.spin = 720.0f;
    trip.spinSeconds = 0.7f;
    piece->runAction(common::tripAction(trip, {}, [this] { afterTrip(); }));
}

void Phase_2::afterTrip() {
    drag.settle();
    ++spotCount;
    if (spotCount < kLitterCount) return;
    spotCount = 0;
    common::lockInput(background, kLastPieceLock);
    current = 0;
    binLayer->runAction(
        common::slideAway(0.5f, {3000.0f, 0.0f}, 0.5f, 0.4f, [this] { handOver(); }));
}

void Phase_2::releaseLitter() {
    const int k = current;
    vel::Sprite* piece = litter[k - 1];
    const common::Carry carry{piece, piece, arrows.at(k), arrows.at(kTargetArrow), panel};
    common::missItem(drag, carry, dragHome, [this, k, piece] {
        piece->setLocalZOrder(k);
        if (k == 1) piece->setTexture(kPieceOne);
        arrows.show(k, piece->getPosition() + kArrowAbovePiece);
    });
}

void Phase_2::handOver() {
    stage = kToolPhase;
    sidePanel.slideIn();
}
