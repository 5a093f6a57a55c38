// Stage kClutter: eleven pieces of junk carried onto the arrow over the dustbin, each hopping into
// the bin; after the eleventh the dustbin leaves and the spray bottle comes in (stage kTools).
#include "big_room/Phase_6.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Rub.hpp"
#include "phase_frame/BinFall.hpp"
#include "shell/Effects.hpp"
#include "vel/Sprite.hpp"

using big_room::kJunkCount;

namespace {

constexpr float kLastPieceLock = 2.5f;
// The bin arrow stands this far above the dustbin while a piece is carried.
constexpr vel::Vec2 kBinArrowLift{0.0f, 120.0f};

}  // namespace

void Phase_6::setUpClutter() {
    std::vector<common::CarryItem> items;
    for (int i = 1; i <= kJunkCount; ++i) {
        items.push_back(
            {.item = junk[i - 1], .ownArrow = i, .arrowLift = big_room::kJunkArrowLift});
    }
    junkCarry.setup(
        {.space = clutterLayer,
         .arrows = &arrows,
         .targetArrow = kBinArrow,
         .panel = panel,
         .rules = {
             .needs = common::pick::kInBox,  // any piece under the finger, whatever it runs
             .heldOffset = {0.0f, 60.0f},
             .heldZ = 20,
             .dropZ = 20,  // above the dustbin's front until its hop is over
         }});
    junkCarry.setItems(std::move(items));
    junkCarry.targetAt = [this](int) { return dustbin->getPosition() + kBinArrowLift; };
    // Dropped the moment a 30 by 30 box from the piece's centre meets the bin arrow.
    junkCarry.reached = [this](int, const vel::Node* carried) {
        return common::centreSquare(carried).intersectsRect(arrows.at(kBinArrow)->getBoundingBox());
    };
    junkCarry.onDrop = [this](int k) { dropInBin(k); };
}

// The drop: the burst over the bin, then a hop in place from 20 above the arrow, and a spinning
// fall behind the bin's front (z 1, between the dustbin and its front) into the bin; at the end
// of it the piece is gone (scale 0).
void Phase_6::dropInBin(int k) {
    const vel::Vec2 arrowAt = arrows.at(kBinArrow)->getPosition();
    common::burstAt(burst, arrowAt, common::asset::kParticleSound);
    fx::play(common::asset::kDustbinDrop);
    vel::Sprite* piece = junk[k - 1];
    const phase::FallSpec trip{.arrowAt = arrowAt + vel::Vec2{0.0f, 20.0f},
                               .landAt = arrowAt - vel::Vec2{0.0f, 100.0f},
                               .hopHeight = 100.0f,
                               .fallHeight = 0.0f,
                               .spinSeconds = 0.7f,
                               .afterHop = [piece] { piece->setLocalZOrder(1); }};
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
