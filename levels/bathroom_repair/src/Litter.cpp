// The litter phase (stage 0): the eight pieces carried, in any order, to the arrow over the bin,
// each hopping and spinning into it; after the eighth the bin leaves and the side panel of tools
// comes in.
#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "phase_frame/BinFall.hpp"
#include "shell/Effects.hpp"
#include "vel/Sprite.hpp"

using bathroom_repair::kLitterCount;
using bathroom_repair::kToolPhase;

namespace {

constexpr int kTargetArrow = 9;
constexpr vel::Vec2 kTargetAboveBin{0.0f, 70.0f};
constexpr vel::Vec2 kArrowAbovePiece{0.0f, 20.0f};
// Touches wait this long after the eighth piece: until the bin has left and the tools have come.
constexpr float kLastPieceLock = 3.5f;

}  // namespace

void Phase_2::setUpLitter() {
    // Arrow k over piece k.
    std::vector<common::CarryItem> pieces;
    for (int k = 1; k <= kLitterCount; ++k) {
        arrows.show(k, litter[k - 1]->getPosition() + kArrowAbovePiece);
        pieces.push_back({.item = litter[k - 1],
                          .ownArrow = k,
                          .arrowLift = kArrowAbovePiece,
                          .heldPicture = k == 1 ? "ph2_dustbinitem_1_1.png" : ""});
    }
    // Any piece under the finger, in number order; a binned one (at scale 0 where its trip
    // ended) is never taken again.
    litterCarry.setup({.space = binLayer,
                       .arrows = &arrows,
                       .targetArrow = kTargetArrow,
                       .panel = panel,
                       .rules = {.needs = common::pick::kInBox}});
    litterCarry.setItems(std::move(pieces));
    litterCarry.targetAt = [this](int) { return bin->getPosition() + kTargetAboveBin; };
    litterCarry.onPick = [this](int k) { current = k; };
    litterCarry.onDrop = [this](int k) { dropLitter(k); };
}

void Phase_2::dropLitter(int k) {
    litterCarry.retire(k);
    play_vocal();
    const vel::Vec2 arrowAt = arrows.at(kTargetArrow)->getPosition();
    common::burstAt(burst, arrowAt, common::asset::kParticleSound);
    fx::play(common::asset::kDustbinDrop);

    // A hop of 100 from 50 above the arrow, then a fall without a hop to 100 below it, spinning
    // twice for 0.7 s.
    const phase::FallSpec trip{.arrowAt = arrowAt + vel::Vec2{0.0f, 50.0f},
                               .landAt = arrowAt - vel::Vec2{0.0f, 100.0f},
                               .spin = 720.0f,
                               .hopHeight = 100.0f,
                               .hopSeconds = 0.3f,
                               .fallHeight = 0.0f,
                               .fallSeconds = 0.5f,
                               .spinSeconds = 0.7f};
    litter[k - 1]->runAction(phase::fallIntoBin(trip, {}, [this] { afterTrip(); }));
}

void Phase_2::afterTrip() {
    litterCarry.settle();
    ++spotCount;
    if (spotCount < kLitterCount) return;
    spotCount = 0;
    common::lockInput(background, kLastPieceLock);
    current = 0;
    binLayer->runAction(
        phase::slideAway(0.5f, {3000.0f, 0.0f}, 0.5f, 0.4f, [this] { handOver(); }));
}

void Phase_2::handOver() {
    stage = kToolPhase;
    sidePanel.slideIn();
}
