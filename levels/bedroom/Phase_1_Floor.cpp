// Tidying the floor: four tilted pictures straightened with a tap (stage 0), seven floor items
// carried into the bucket (stage 1), seven pieces of junk carried into the dustbin (stage 13).
#include <cstdio>
#include <string>

#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/DustbinTrip.hpp"
#include "common/ItemDrag.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// Formats a picture name around one int, so `format` needs exactly one %d. The buffer holds 63
// characters and the terminator; snprintf cuts a longer name short without an error.
std::string numbered(const char* format, int k) {
    char name[64];
    std::snprintf(name, sizeof name, format, k);
    return name;
}

constexpr vel::Vec2 kArrowLift{0.0f, 50.0f};

// Item c of the running stage, carried from its own arrow to the target arrow (11).
common::Carry carryOf(Phase_1& level, vel::Sprite* item, int c) {
    // The item fills both the touched and the carried slot because it follows the finger itself;
    // the pillow in the later stages uses two different sprites here.
    return {item, item, level.arrows.at(c), level.arrows.at(11), level.panel};
}

}  // namespace

// Item and arrow numbers run from 1, the arrays from 0. The stage picks the array, and any value
// other than kDustbinItems means the floor items, so set the stage before calling this for junk.
void Phase_1::EnableFloorObjItem(int i) {
    vel::Sprite* item = stage == kDustbinItems ? dustbinItems[i - 1] : floorItems[i - 1];
    arrows.show(i, item->getPosition() + kArrowLift);
    item->setOpacity(255);
}

void Phase_1::tapTilted(vel::Vec2 p) {
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* object = tilted[k - 1];
        if (!object->getBoundingBox().containsPoint(p)) continue;
        // Opacity doubles as the "not yet straightened" mark: 255 is still tilted, 254 is done. A
        // picture with an action still running is passed over too.
        if (object->getNumberOfRunningActions() > 0 || object->getOpacity() != 255) continue;

        vel::Audio::instance().playEffect(common::asset::kTapSound);
        common::blink(object, 254);
        arrows.hide(k);
        // The one-step drop in opacity can hardly be seen, but it makes the check above skip this
        // picture on later taps, so four counts mean four different pictures.
        object->setOpacity(254);
        ++counter;
        play_vocal();
        ToolComplete_Par(object->getPosition());
        object->setTexture(numbered("ph1_stableimg_%d.png", k));

        // From here `counter` changes its meaning, from the number of pictures straightened to the
        // number of the item in play, which starts at 1.
        if (counter == 4) {
            counter = 1;
            stage = kBucketComing;
            // The bucket waits one design width (1024) to the left of its place. The floor stage
            // starts in the callback, after the half-second slide, so no item is armed before the
            // bucket stands there.
            const vel::Vec2 in = bucket->getPosition() + vel::Vec2{1024.0f, 0.0f};
            bucket->runAction(act::sequence(act::moveTo(0.5f, in), act::call([this] {
                                                bucketFront->setVisible(true);
                                                stage = kFloorItems;
                                                EnableFloorObjItem(counter);
                                            })));
        }
        return;
    }
}

// ---- both stages of seven items -----------------------------------------------------------

void Phase_1::pickStageItem(vel::Sprite* item, vel::Vec2 touch, vel::Vec2 targetAt,
                            const std::string& heldPicture) {
    if (!common::canPick(item, touch, drag, true)) return;
    common::pickItem(drag, dragHome, carryOf(*this, item, counter), touch, targetAt);
    // The picture changes after the pick has been accepted; a refused touch has already returned
    // and leaves the item as it was.
    if (!heldPicture.empty()) item->setTexture(heldPicture);
}

// Called when a dropped item's trip is over. With counter 6 it arms item 7 and returns true; with
// counter 7 it returns false and leaves the counter alone, and the caller sends the container
// away.
bool Phase_1::nextStageItem() {
    drag.settle();
    if (counter > 6) return false;
    ++counter;
    EnableFloorObjItem(counter);
    return true;
}

void Phase_1::missStageItem(vel::Sprite* item, const std::string& restorePicture) {
    // The flight home ends later, so the callback keeps its own copy of the number and does not
    // read `counter` again.
    const int c = counter;
    common::missItem(drag, carryOf(*this, item, c), dragHome, [this, c, item, restorePicture] {
        if (!restorePicture.empty()) item->setTexture(restorePicture);
        // An item's resting z order is its own number. The arrow is placed from the position the
        // item has when the callback runs.
        item->setLocalZOrder(c);
        arrows.show(c, item->getPosition() + kArrowLift);
    });
}

// ---- stage 1: floor items into the bucket -------------------------------------------------

void Phase_1::pickFloorItem() {
    const int c = counter;
    // Items 4 and 6 look different in the hand. For the others the empty string tells
    // pickStageItem to keep the picture.
    pickStageItem(floorItems[c - 1], bucketTouch, bucket->getPosition() + vel::Vec2{0.0f, 70.0f},
                  c == 4 || c == 6 ? numbered("ph1_bucketitem_%d.png", c) : "");
}

void Phase_1::holdFloorItem() {
    const int c = counter;
    vel::Sprite* item = floorItems[c - 1];
    const common::Carry carry = carryOf(*this, item, c);
    // Runs on each move; until holdItem reports true there is nothing more to do. After that the
    // item is dropped and the trip takes over.
    if (!common::holdItem(drag, carry, bucketTouch)) return;
    common::dropItem(carry, 1, common::asset::kItemPlaced);

    common::TripSpec trip;
    trip.arrowAt = arrows.at(11)->getPosition();
    trip.landAt = bucketItems[c - 1]->getPosition();
    // Item 5 goes in upright; the other six make one full turn.
    trip.spin = c == 5 ? 0.0f : 360.0f;
    item->runAction(common::tripAction(
        trip,
        [this, c] {
            // The carried item's twin inside the bucket becomes opaque here. `c` is captured by
            // value, while the other callback moves `counter` on or, after the seventh item,
            // starts the bucket's exit.
            bucketItems[c - 1]->setOpacity(255);
            play_vocal();
            ToolComplete_Par(arrows.at(11)->getPosition() - vel::Vec2{0.0f, 30.0f});
        },
        [this] {
            if (!nextStageItem()) bucketLeaves();
        }));
}

void Phase_1::missFloorItem() {
    const int c = counter;
    // The same two items as in pickFloorItem must be named here, or a missed item would lie on the
    // floor with its in-hand picture.
    missStageItem(floorItems[c - 1], c == 4 || c == 6 ? numbered("ph1_cleanobj_%d.png", c) : "");
}

void Phase_1::bucketLeaves() {
    // The counter is 0 until the dustbin has arrived. The item functions index with counter - 1,
    // so they must not run during kBinComing.
    counter = 0;
    stage = kBinComing;
    bucketLayer->runAction(common::slideAway(0.5f, {-1024.0f, 0.0f}, 0.5f, 0.4f, [this] {
        dustbin->runAction(act::sequence(act::moveBy(0.5f, {1024.0f, 0.0f}), act::call([this] {
                                             // The stage has to change before EnableFloorObjItem,
                                             // which chooses the junk array by it. The counter
                                             // goes from 0 to 1, the first piece.
                                             stage = kDustbinItems;
                                             ++counter;
                                             EnableFloorObjItem(counter);
                                         })));
        // The front is a separate sprite and makes the same move in the same time, so the two
        // halves of the dustbin stay together.
        dustbinFront->runAction(act::moveBy(0.5f, {1024.0f, 0.0f}));
    }));
}

// ---- stage 13: junk into the dustbin ------------------------------------------------------

void Phase_1::pickDustbinItem() {
    const int c = counter;
    // Junk piece 1 alone changes its look: picture 7 of the bucket series in the hand, and picture
    // 8 of the clean series again after a miss.
    pickStageItem(dustbinItems[c - 1], dustbinTouch,
                  dustbin->getPosition() + vel::Vec2{0.0f, 100.0f},
                  c == 1 ? numbered("ph1_bucketitem_%d.png", 7) : "");
}

void Phase_1::holdDustbinItem() {
    const int c = counter;
    vel::Sprite* item = dustbinItems[c - 1];
    const common::Carry carry = carryOf(*this, item, c);
    if (!common::holdItem(drag, carry, dustbinTouch)) return;
    common::dropItem(carry, 1, common::asset::kDustbinDrop);

    item->runAction(common::tripAction(
        common::dustbinTrip(arrows.at(11)->getPosition()),
        [this] {
            play_vocal();
            ToolComplete_Par(arrows.at(11)->getPosition() - vel::Vec2{0.0f, 50.0f});
        },
        [this] {
            if (!nextStageItem()) dustbinLeaves();
        }));
}

void Phase_1::missDustbinItem() {
    const int c = counter;
    missStageItem(dustbinItems[c - 1], c == 1 ? numbered("ph1_cleanobj_%d.png", 8) : "");
}

void Phase_1::dustbinLeaves() {
    dustbinLayer->runAction(common::slideAway(0.5f, {-1024.0f, 0.0f}, 0.5f, 0.4f, [this] {
        // The pillow stage opens once the slide has ended. The counter stays at 7; the carrying
        // stages that follow go by `stage` alone.
        stage = kPillow;
        arrows.show(1, pillow->getPosition() + kArrowLift);
    }));
}
