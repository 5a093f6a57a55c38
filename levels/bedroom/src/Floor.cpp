// Tidying the floor: four tilted pictures straightened with a tap (stage 0), seven floor items
// carried into the bucket (stage 1), seven pieces of junk carried into the dustbin (stage 13).
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Pick.hpp"
#include "phase_frame/BinFall.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using bedroom::kTargetArrow;

namespace {

// Arrow k stands this far above floor item k, or above piece of junk k.
constexpr vel::Vec2 kArrowLift{0.0f, 50.0f};

}  // namespace

// Wires the taps on the tilted pictures and two carries that differ in layer, items, target and
// drop sound. Both carries use the same arrows, target arrow and panel; they can share them
// because they are played in turn, the dustbin coming in only after the bucket has left.
void Phase_1::setUpFloor() {
    tiltedTaps.setup({.nodes = {tilted[0], tilted[1], tilted[2], tilted[3]},
                      .needs = common::pick::kStillTakeable});
    tiltedTaps.onTap = [this](int k) { tapTilted(k); };

    std::vector<common::CarryItem> floor;
    std::vector<common::CarryItem> junk;
    // k is the item's number and its arrow's number, both counted from 1, while the arrays count
    // from 0, hence k - 1. Floor items 4 and 6 and piece of junk 1 name a held picture of their
    // own; for item 4 the name works out as ph1_bucketitem_4.png.
    for (int k = 1; k <= bedroom::kItemCount; ++k) {
        floor.push_back(
            {.item = floorItems[k - 1],
             .ownArrow = k,
             .arrowLift = kArrowLift,
             .heldPicture = k == 4 || k == 6 ? common::numbered("ph1_bucketitem_%d.png", k) : ""});
        junk.push_back({.item = dustbinItems[k - 1],
                        .ownArrow = k,
                        .arrowLift = kArrowLift,
                        .heldPicture = k == 1 ? "ph1_bucketitem_7.png" : ""});
    }
    bucketCarry.setup({.space = bucketLayer,
                       .arrows = &arrows,
                       .targetArrow = kTargetArrow,
                       .panel = panel,
                       .rules = {.dropSound = common::asset::kItemPlaced}});
    bucketCarry.setItems(std::move(floor));
    // The position is read at each call and not stored: tapTilted later moves the bucket 1024
    // sideways, so a point taken during setup would be out of date by the time an item is carried.
    bucketCarry.targetAt = [this](int) { return bucket->getPosition() + vel::Vec2{0.0f, 70.0f}; };
    bucketCarry.onDrop = [this](int c) { dropInBucket(c); };

    binCarry.setup({.space = dustbinLayer,
                    .arrows = &arrows,
                    .targetArrow = kTargetArrow,
                    .panel = panel,
                    .rules = {.dropSound = common::asset::kDustbinDrop}});
    binCarry.setItems(std::move(junk));
    binCarry.targetAt = [this](int) { return dustbin->getPosition() + vel::Vec2{0.0f, 100.0f}; };
    binCarry.onDrop = [this](int c) { dropInDustbin(c); };
}

// i counts from 1, and stage must already be the one being played, since it picks both the sprite
// and the carry. With any stage but kDustbinItems this arms floor item i for the bucket, so
// callers set stage first.
void Phase_1::EnableFloorObjItem(int i) {
    vel::Sprite* item = stage == kDustbinItems ? dustbinItems[i - 1] : floorItems[i - 1];
    arrows.show(i, item->getPosition() + kArrowLift);
    common::markTakeable(item);
    (stage == kDustbinItems ? binCarry : bucketCarry).arm(i);
}

void Phase_1::tapTilted(int k) {
    vel::Sprite* object = tilted[k - 1];
    common::showPick(object, common::kBlink, common::kUsed);
    arrows.hide(k);
    common::markUsed(object);
    // Here counter is the number of pictures straightened. The test below is for equality with
    // kTiltedCount, so each picture has to count exactly once.
    ++counter;
    play_vocal();
    ToolComplete_Par(object->getPosition());
    object->setTexture(common::numbered("ph1_stableimg_%d.png", k));
    if (counter != bedroom::kTiltedCount) return;

    // From here counter means the floor item in play, starting at 1. kBucketComing covers the 0.5
    // s slide; the items' stage begins when the bucket has arrived.
    counter = 1;
    stage = kBucketComing;
    const vel::Vec2 in = bucket->getPosition() + vel::Vec2{1024.0f, 0.0f};
    bucket->runAction(act::sequence(act::moveTo(0.5f, in), act::call([this] {
                                        bucketFront->setVisible(true);
                                        stage = kFloorItems;
                                        EnableFloorObjItem(counter);
                                    })));
}

// After each drop's trip: the next item is armed, or after the last the container leaves.
void Phase_1::nextStageItem(void (Phase_1::*leave)()) {
    (stage == kDustbinItems ? binCarry : bucketCarry).settle();
    // counter is still the number of the item just dropped. With seven items, drops 1 to 6 go on
    // to arm items 2 to 7, and drop 7 runs the leave method the caller passed in.
    if (counter >= bedroom::kItemCount) {
        (this->*leave)();
        return;
    }
    ++counter;
    EnableFloorObjItem(counter);
}

// ---- stage 1: floor items into the bucket -------------------------------------------------

void Phase_1::dropInBucket(int c) {
    // The arrow's place is read at the drop, and the landing point is that of picture c in the
    // bucket, so each item has its own spot. Item 5 falls without turning; the others make one
    // full turn.
    const phase::FallSpec trip{.arrowAt = arrows.at(kTargetArrow)->getPosition(),
                               .landAt = bucketItems[c - 1]->getPosition(),
                               .spin = c == 5 ? 0.0f : 360.0f};
    // The first callback changes the bucket's picture c and gives the praise 30 below the arrow;
    // the second hands over to nextStageItem, with bucketLeaves as the way out after the last
    // item.
    floorItems[c - 1]->runAction(phase::fallIntoBin(
        trip,
        [this, c] {
            bucketItems[c - 1]->setOpacity(common::kTakeable);
            play_vocal();
            ToolComplete_Par(arrows.at(kTargetArrow)->getPosition() - vel::Vec2{0.0f, 30.0f});
        },
        [this] { nextStageItem(&Phase_1::bucketLeaves); }));
}

void Phase_1::bucketLeaves() {
    // Zero, not 1, because the dustbin's arrival raises counter before arming. Left at 7, it would
    // ask for piece of junk 8, past the last one.
    counter = 0;
    stage = kBinComing;
    bucketLayer->runAction(phase::slideAway(0.5f, {-1024.0f, 0.0f}, 0.5f, 0.4f, [this] {
        dustbin->runAction(act::sequence(act::moveBy(0.5f, {1024.0f, 0.0f}), act::call([this] {
                                             stage = kDustbinItems;
                                             ++counter;
                                             EnableFloorObjItem(counter);
                                         })));
        // The front is a separate sprite, moved by the same distance in the same time so that it
        // keeps its place against the dustbin.
        dustbinFront->runAction(act::moveBy(0.5f, {1024.0f, 0.0f}));
    }));
}

// ---- stage 13: junk into the dustbin ------------------------------------------------------

void Phase_1::dropInDustbin(int c) {
    // Unlike the bucket, the dustbin has no picture for each item: the fall is built from the
    // target arrow's position alone, and nothing in the bin changes as a piece lands.
    dustbinItems[c - 1]->runAction(phase::fallIntoBin(
        phase::dustbinFall(arrows.at(kTargetArrow)->getPosition()),
        [this] {
            play_vocal();
            ToolComplete_Par(arrows.at(kTargetArrow)->getPosition() - vel::Vec2{0.0f, 50.0f});
        },
        [this] { nextStageItem(&Phase_1::dustbinLeaves); }));
}

void Phase_1::dustbinLeaves() {
    // armThing sets stage itself from the first row of the things' table, so no stage is set here.
    dustbinLayer->runAction(
        phase::slideAway(0.5f, {-1024.0f, 0.0f}, 0.5f, 0.4f, [this] { armThing(1); }));
}
