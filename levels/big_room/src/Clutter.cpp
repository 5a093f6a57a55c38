// Stage 0: eleven pieces of junk carried onto the arrow over the dustbin, each hopping into the
// bin; after the eleventh the dustbin leaves and the spray bottle comes in.
#include "big_room/Phase_6.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Rub.hpp"
#include "phase_frame/BinFall.hpp"
#include "shell/Effects.hpp"
#include "vel/Sprite.hpp"

namespace {

constexpr int kJunkCount = 11;
constexpr float kLastPieceLock = 2.5f;

}  // namespace

void Phase_6::setUpClutter() {
    common::CarryRules rules;
    rules.needs = common::pick::kInBox;  // any piece under the finger, whatever it runs
    rules.heldOffset = {0.0f, 60.0f};
    rules.heldZ = 20;
    rules.dropZ = 20;  // above the dustbin's front until its hop is over
    std::vector<common::CarryItem> items;
    for (int i = 1; i <= kJunkCount; ++i) items.push_back({junk[i - 1], nullptr, i, {0.0f, 20.0f}});
    junkCarry.setup({clutterLayer, &arrows, kBinArrow, panel, rules});
    junkCarry.setItems(std::move(items));
    junkCarry.targetAt = [this](int) { return dustbin->getPosition() + vel::Vec2{0.0f, 120.0f}; };
    // Dropped the moment a 30 by 30 box from the piece's centre meets the bin arrow.
    junkCarry.reached = [this](int, const vel::Node* carried) {
        return common::centreSquare(carried).intersectsRect(arrows.at(kBinArrow)->getBoundingBox());
    };
    junkCarry.onDrop = [this](int k) { dropInBin(k); };
}

// The drop: the burst over the bin, then a hop in place from 20 above the arrow, and a spinning
// fall behind the bin's front into the bin; at the end of it the piece is gone (scale 0).
void Phase_6::dropInBin(int k) {
    const vel::Vec2 arrowAt = arrows.at(kBinArrow)->getPosition();
    common::burstAt(burst, arrowAt, common::asset::kParticleSound);
    fx::play(common::asset::kDustbinDrop);
    vel::Sprite* piece = junk[k - 1];
    phase::FallSpec trip;
    trip.arrowAt = arrowAt + vel::Vec2{0.0f, 20.0f};
    trip.landAt = arrowAt - vel::Vec2{0.0f, 100.0f};
    trip.hopHeight = 100.0f;
    trip.fallHeight = 0.0f;
    trip.spinSeconds = 0.7f;
    trip.afterHop = [piece] { piece->setLocalZOrder(1); };
    piece->runAction(phase::fallIntoBin(trip, {}, [this] { binCountStep(); }));
}

void Phase_6::binCountStep() {
    junkCarry.settle();
    if (++itemsInBin < kJunkCount) return;
    play_vocal();
    common::lockInput(background, kLastPieceLock);
    itemsInBin = 0;
    clutterLayer->runAction(phase::slideAway(0.5f, {3000.0f, 0.0f}, 0.5f, 0.4f, [this] {
        stage = kTools;
        ToolEntry(0.0f, tools[kSpray - 1]);
    }));
}
