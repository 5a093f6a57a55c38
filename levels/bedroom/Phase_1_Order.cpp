// Putting the room in order: five things carried to their places one after the other (pillow
// 2, phone 4, bedsheet 3, book 5, toy 16), the drawer closed with a tap (11), then the broken
// glass (6) and the wall hole (7), each of which opens a jigsaw.
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/ItemDrag.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

// One row for each carried thing. The sprites are named by pointers to members, so a single
// constant table serves whichever level object is running and holds no sprite of its own.
struct Phase_1::Thing {
    int stage;
    vel::Sprite* Phase_1::*item;     // what the child touches
    // Equal to `item` except for the pillow, where the one on show is hidden and a separate
    // in-hand sprite is carried.
    vel::Sprite* Phase_1::*carried;  // what follows the finger
    int dropZ;
    float arrowLift;  // arrow 1 stands this far above the thing
};

namespace {

// In design coordinates. pickThing sets the target from it and dropThing lays the pillow there, so
// both must go on using the same value.
const vel::Vec2 kPillowPlace{120.0f, 435.0f};

}  // namespace

const Phase_1::Thing* Phase_1::thingOfStage() const {
    // Built on the first call and then shared. The rows follow the order of play, 2, 4, 3, 5, 16,
    // not the numeric order, but the search does not depend on it.
    static const Thing kThings[] = {
        {kPillow, &Phase_1::pillow, &Phase_1::pillowInHand, 0, 50.0f},
        {kPhone, &Phase_1::phone, &Phase_1::phone, 1, 50.0f},
        {kBedsheet, &Phase_1::bedsheet, &Phase_1::bedsheet, 1, 50.0f},
        {kBook, &Phase_1::book, &Phase_1::book, 1, 40.0f},
        {kToy, &Phase_1::toy, &Phase_1::toy, 1, 60.0f},
    };
    for (const Thing& t : kThings) {
        if (t.stage == stage) return &t;
    }
    // Outside the five carrying stages, for example at the drawer, there is no thing; the pick,
    // hold and miss functions return on null.
    return nullptr;
}

void Phase_1::pickThing(vel::Vec2 p) {
    const Thing* thing = thingOfStage();
    if (!thing) return;
    vel::Sprite* item = this->*(thing->item);
    if (!common::canPick(item, p, drag, false)) return;

    vel::Vec2 target;
    // The target comes from the spot where the thing will end up, raised by 30 or 50, except for
    // the pillow, which has a fixed place. The default can only be the toy, as thingOfStage has
    // ruled out the other stages.
    switch (stage) {
        case kPillow:
            target = common::designPoint(kPillowPlace.x, kPillowPlace.y);
            break;
        case kPhone:
            target = phoneStand->getPosition() + vel::Vec2{0.0f, 50.0f};
            break;
        case kBedsheet:
            target = spreadBedsheet->getPosition() + vel::Vec2{0.0f, 50.0f};
            break;
        case kBook:
            target = shelfBook->getPosition() + vel::Vec2{0.0f, 30.0f};
            break;
        default:
            target = placedToy->getPosition() + vel::Vec2{0.0f, 30.0f};
            break;
    }
    // Hidden only after canPick has agreed, so a refused touch leaves the pillow on show.
    // missThing makes it visible again.
    if (stage == kPillow) pillow->setVisible(false);
    const common::Carry carry{item, this->*(thing->carried), arrows.at(1), arrows.at(11), panel};
    common::pickItem(drag, dragHome, carry, p, target);
}

void Phase_1::holdThing(vel::Vec2 p) {
    const Thing* thing = thingOfStage();
    if (!thing) return;
    // The same bundle as in pickThing, built anew from the table; between touches just the stage,
    // `drag` and `dragHome` carry the state.
    const common::Carry carry{this->*(thing->item), this->*(thing->carried), arrows.at(1),
                              arrows.at(11), panel};
    if (!common::holdItem(drag, carry, p)) return;
    // dropItem comes before dropThing, which starts the thing's own closing animation; that
    // animation in turn opens the next stage.
    common::dropItem(carry, thing->dropZ, common::asset::kPuzzlePut);
    dropThing(*thing);
}

void Phase_1::nextThing(int nextStage, vel::Sprite* next, float arrowLift) {
    // Runs at the end of a drop animation. Until then the stage still names the old thing and the
    // drag is not settled, so the next thing does not come into play early.
    stage = nextStage;
    drag.settle();
    arrows.show(1, next->getPosition() + vel::Vec2{0.0f, arrowLift});
}

void Phase_1::dropThing(const Thing& thing) {
    const common::Scale2 rest = common::layoutScale();
    // Read once before the actions are built; the book and the toy start their last glide from
    // this point, the bedsheet from 50 above it.
    const vel::Vec2 arrowAt = arrows.at(11)->getPosition();
    switch (thing.stage) {
        case kPillow: {
            const vel::Vec2 place = common::designPoint(kPillowPlace.x, kPillowPlace.y);
            const common::Scale2 grown = common::layoutScale(1.1f);
            // The pillow swells to 1.1 in 0.5 s and shrinks back in another 0.5 s, so the phone
            // stage opens after 1 s. The moveTo holds it in place, since it already stands there.
            pillowInHand->runAction(act::sequence(
                act::place(place),
                act::spawn(act::scaleTo(0.5f, grown.x, grown.y), act::moveTo(0.5f, place)),
                act::scaleTo(0.5f, rest.x, rest.y),
                act::call([this] { nextThing(kPhone, phone, 50.0f); })));
            // A second action running beside the first: praise and burst come at 0.3 s, while the
            // pillow is still growing.
            pillowInHand->runAction(act::sequence(act::delay(0.3f), act::call([this, place] {
                                                      play_vocal();
                                                      ToolComplete_Par(place);
                                                  })));
            break;
        }
        case kPhone:
            // The phone does not glide. It vanishes at once, scaled to 0 in no time, and the stand
            // changes to the picture with the phone in it.
            phone->runAction(
                act::sequence(act::scaleTo(0.0f, 0.0f), act::call([this] {
                                  play_vocal();
                                  phoneStand->setTexture("ph1_mobile_stand_use.png");
                              }),
                              act::call([this] { nextThing(kBedsheet, bedsheet, 50.0f); })));
            // Outside the sequence, so the burst starts with the drop and does not wait for an
            // action step.
            ToolComplete_Par(phoneStand->getPosition());
            break;
        case kBedsheet:
            bedsheet->runAction(act::sequence(
                act::place(arrowAt + vel::Vec2{0.0f, 50.0f}),
                act::moveTo(0.5f, spreadBedsheet->getPosition()), act::call([this] {
                    play_vocal();
                    // The spread sheet appears as the carried one arrives, and the carried one is
                    // then scaled to 0, so there is no moment with neither on screen.
                    spreadBedsheet->setVisible(true);
                    ToolComplete_Par(spreadBedsheet->getPosition());
                }),
                act::scaleTo(0.0f, 0.0f), act::call([this] { nextThing(kBook, book, 40.0f); })));
            break;
        case kBook:
            book->runAction(act::sequence(
                act::place(arrowAt), act::moveTo(0.5f, shelfBook->getPosition()),
                act::call([this, rest] {
                    play_vocal();
                    // The shelf book is brought out by giving it its resting scale, unlike the
                    // bedsheet, which is switched on by visibility. The toy below works like the
                    // book.
                    common::setScale(shelfBook, rest);
                    ToolComplete_Par(shelfBook->getPosition());
                }),
                act::scaleTo(0.0f, 0.0f), act::call([this] { nextThing(kToy, toy, 60.0f); })));
            break;
        default:
            // The last of the five. It does not use nextThing, because the drawer's arrow stands
            // at a fixed design point and not above a sprite.
            toy->runAction(act::sequence(act::place(arrowAt),
                                         act::moveTo(0.5f, placedToy->getPosition()),
                                         act::call([this, rest] {
                                             play_vocal();
                                             common::setScale(placedToy, rest);
                                             ToolComplete_Par(placedToy->getPosition());
                                         }),
                                         act::scaleTo(0.0f, 0.0f), act::call([this] {
                                             stage = kDrawer;
                                             drag.settle();
                                             arrows.show(1, common::designPoint(440.0f, 580.0f));
                                         })));
            break;
    }
}

void Phase_1::missThing() {
    const Thing* thing = thingOfStage();
    if (!thing) return;
    vel::Sprite* item = this->*(thing->item);
    vel::Sprite* carried = this->*(thing->carried);
    const common::Carry carry{item, carried, arrows.at(1), arrows.at(11), panel};
    const float lift = thing->arrowLift;
    common::missItem(drag, carry, dragHome, [this, item, carried, lift] {
        // After the flight home the thing goes back to z 0, whatever z it had while carried.
        carried->setLocalZOrder(0);
        // True for the pillow alone: the in-hand sprite returns to the parking point and the
        // pillow on show reappears.
        if (carried != item) {
            common::park(carried);
            item->setVisible(true);
        }
        // Placed from `item`, not `carried`, because a carried pillow has just been parked off the
        // screen.
        arrows.show(1, item->getPosition() + vel::Vec2{0.0f, lift});
    });
}

void Phase_1::tapDrawer(vel::Vec2 p) {
    if (!drawer->getBoundingBox().containsPoint(p)) return;
    vel::Audio::instance().playEffect("drawer close.mp3");
    vel::Animation closing;
    closing.frames = {"ph1_bgDrawer.png", "ph1_bgDrawer1.png"};
    closing.delayPerUnit = 0.2f;
    // Two frames of 0.2 s each, then the drawer sprite is hidden, about 0.4 s after the tap.
    drawer->runAction(act::sequence(act::animate(closing), act::hide()));
    // The stage changes at the tap and does not wait for the frames, so the glass becomes the
    // current object while the drawer is still closing.
    stage = kMirror;
    arrows.show(1, brokenGlass->getPosition() + vel::Vec2{20.0f, 60.0f});
}

void Phase_1::tapJigsawObject(vel::Vec2 p) {
    // Anything but kMirror means the wall hole, so call this in stages 6 and 7 only.
    vel::Sprite* object = stage == kMirror ? brokenGlass : wallHole;
    if (!object->getBoundingBox().containsPoint(p)) return;
    // A tap is ignored while the object still has an action running.
    if (object->getNumberOfRunningActions() > 0) return;
    vel::Audio::instance().playEffect(common::asset::kTapSound);
    // Locks input for 1.5 s before the popup is built, which gives it time to open and the pieces
    // time to start for the tray.
    common::lockInput(room, 1.5f);
    if (stage == kMirror) {
        Create_Mirror_Jigsaw();
    } else {
        Create_Brick_Jigsaw();
    }
    // Arrow 1 has done its work. If the child leaves the jigsaw by the close button, beganInPopup
    // shows it again over the same object.
    arrows.hide(1);
}
