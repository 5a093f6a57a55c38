// Putting the room in order: five things carried to their places one after the other (pillow 2,
// phone 4, bedsheet 3, book 5, toy 16), the drawer closed with a tap (11), then the broken glass
// (6) and the wall hole (7), each of which opens a jigsaw.
#include <functional>

#include "Jigsaws.hpp"
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using bedroom::Parts;

namespace {

// A landing, run on the sprite carried (the thing, or its stand-in) as it is dropped: where it
// goes, and the level's steps as it arrives and after it.
struct Drop {
    vel::Sprite* carried = nullptr;
    vel::Vec2 from{};               // a slide's start: the target arrow, raised by the row's lift
    vel::Vec2 place{};              // where it lands
    std::function<void()> arrives;  // the praise and the change of its place
    std::function<void()> burst;    // the item burst on its place
    std::function<void()> then;     // the next thing's turn
};

// Put on its place at once, it grows to 1.1 and back in 0.5 s each; the praise and the burst
// come 0.3 s in.
void settles(const Drop& d) {
    const common::Scale2 rest = common::layoutScale();
    const common::Scale2 grown = common::layoutScale(1.1f);
    d.carried->runAction(
        act::sequence(act::place(d.place),
                      act::spawn(act::scaleTo(0.5f, grown.x, grown.y), act::moveTo(0.5f, d.place)),
                      act::scaleTo(0.5f, rest.x, rest.y), act::call(d.then)));
    d.carried->runAction(act::sequence(act::delay(0.3f), act::call([d] {
                                           d.arrives();
                                           d.burst();
                                       })));
}

// It goes at once with the burst on its place; the praise and the change follow.
void vanishes(const Drop& d) {
    d.carried->runAction(
        act::sequence(act::scaleTo(0.0f, 0.0f), act::call(d.arrives), act::call(d.then)));
    d.burst();
}

// From the target arrow it slides onto its place in 0.5 s; there the praise, the change and the
// burst, and it goes.
void slidesOn(const Drop& d) {
    d.carried->runAction(act::sequence(act::place(d.from), act::moveTo(0.5f, d.place),
                                       act::call([d] {
                                           d.arrives();
                                           d.burst();
                                       }),
                                       act::scaleTo(0.0f, 0.0f), act::call(d.then)));
}

// What a place does as its thing arrives.
void standShowsPhone(vel::Sprite* stand, common::Scale2) {
    stand->setTexture("ph1_mobile_stand_use.png");
}
void showPlace(vel::Sprite* place, common::Scale2) {
    place->setVisible(true);
}
void growPlace(vel::Sprite* place, common::Scale2 rest) {
    common::setScale(place, rest);
}

// Where each thing goes and what its drop does, one row per thing in the order of play (the things'
// own carry, their arrows and the pillow's stand-in, is in `setUpThings`).
struct ThingRow {
    int stage = 0;                         // the stage it is carried in
    vel::Sprite* Parts::*place = nullptr;  // the node it is put on (none: `at`)
    vel::Vec2 at{};                        // its place as a design point, when it has no node
    vel::Vec2 targetLift{};                // the target arrow stands this far above its place
    void (*land)(const Drop&) = nullptr;   // how it lands there
    vel::Vec2 slideFrom{};                 // a slide starts this far above the target arrow
    // What its place does as it arrives (none: nothing), given the layout scale at the drop.
    void (*change)(vel::Sprite* place, common::Scale2 rest) = nullptr;
};

constexpr ThingRow kThings[] = {
    {.stage = bedroom::kPillow, .at = {120.0f, 435.0f}, .land = settles},
    {.stage = bedroom::kPhone,
     .place = &Parts::phoneStand,
     .targetLift = {0.0f, 50.0f},
     .land = vanishes,
     .change = standShowsPhone},
    {.stage = bedroom::kBedsheet,
     .place = &Parts::spreadBedsheet,
     .targetLift = {0.0f, 50.0f},
     .land = slidesOn,
     .slideFrom = {0.0f, 50.0f},
     .change = showPlace},
    {.stage = bedroom::kBook,
     .place = &Parts::shelfBook,
     .targetLift = {0.0f, 30.0f},
     .land = slidesOn,
     .change = growPlace},
    {.stage = bedroom::kToy,
     .place = &Parts::placedToy,
     .targetLift = {0.0f, 30.0f},
     .land = slidesOn,
     .change = growPlace},
};

const ThingRow& thingRow(int k) {
    return kThings[k - 1];
}

// The node a thing is put on (none: its place is a design point), and where its place is.
vel::Sprite* placeNode(const Parts& parts, const ThingRow& row) {
    return row.place ? parts.*row.place : nullptr;
}
vel::Vec2 placePoint(const Parts& parts, const ThingRow& row) {
    const vel::Sprite* node = placeNode(parts, row);
    return node ? node->getPosition() : common::designPoint(row.at);
}

// Arrow 1 over the drawer once the things are put away.
constexpr vel::Vec2 kDrawerArrow{440.0f, 580.0f};
// Arrow 1 over the wall hole, and over either jigsaw's object after an abandon (the drawer's close
// first shows it 20 right of this over the broken glass, and 10 higher).
constexpr vel::Vec2 kJigsawArrowLift{0.0f, 50.0f};

}  // namespace

void Phase_1::setUpThings() {
    things.setup(
        {.arrows = &arrows,
         .targetArrow = bedroom::kTargetArrow,
         .panel = panel,
         .rules = {.needs = common::pick::kStill, .dropSound = common::asset::kPuzzlePut}});
    // The pillow is carried by its stand-in; arrow 1 points at each thing in turn.
    things.setItems({{.item = pillow,
                      .carried = pillowInHand,
                      .ownArrow = 1,
                      .arrowLift = {0.0f, 50.0f},
                      .dropZ = 0},
                     {.item = phone, .ownArrow = 1, .arrowLift = {0.0f, 50.0f}},
                     {.item = bedsheet, .ownArrow = 1, .arrowLift = {0.0f, 50.0f}},
                     {.item = book, .ownArrow = 1, .arrowLift = {0.0f, 40.0f}},
                     {.item = toy, .ownArrow = 1, .arrowLift = {0.0f, 60.0f}}});
    things.targetAt = [this](int k) {
        const ThingRow& row = thingRow(k);
        return placePoint(parts(), row) + row.targetLift;
    };
    things.onDrop = [this](int k) { dropThing(k); };

    drawerTap.setup(
        {.nodes = {drawer}, .needs = common::pick::kInBox, .sound = "drawer close.mp3"});
    drawerTap.onTap = [this](int) { tapDrawer(); };
    jigsawTaps.setup({.nodes = {brokenGlass, wallHole}});
    // The broken glass in its stage, the wall hole in its own.
    jigsawTaps.accepts = [this](int k) { return k == (stage == kMirror ? 1 : 2); };
    jigsawTaps.onTap = [this](int) { tapJigsawObject(); };
}

void Phase_1::armThing(int k) {
    stage = thingRow(k).stage;
    things.arm(k);
    const common::CarryItem& thing = things.item(k);
    arrows.show(1, thing.item->getPosition() + thing.arrowLift);
}

void Phase_1::dropThing(int k) {
    const ThingRow& row = thingRow(k);
    vel::Sprite* place = placeNode(parts(), row);
    const vel::Vec2 at = placePoint(parts(), row);
    const common::Scale2 rest = common::layoutScale();
    row.land({.carried = things.carriedOf(k),
              .from = arrows.at(bedroom::kTargetArrow)->getPosition() + row.slideFrom,
              .place = at,
              .arrives =
                  [this, change = row.change, place, rest] {
                      play_vocal();
                      if (change) change(place, rest);
                  },
              .burst = [this, at] { ToolComplete_Par(at); },
              .then = [this, k] { thingPlaced(k); }});
}

void Phase_1::thingPlaced(int k) {
    things.settle();
    if (k < things.count()) {
        armThing(k + 1);
        return;
    }
    stage = kDrawer;
    arrows.show(1, common::designPoint(kDrawerArrow));
}

void Phase_1::tapDrawer() {
    vel::Animation closing;
    closing.frames = {"ph1_bgDrawer.png", "ph1_bgDrawer1.png"};
    closing.delayPerUnit = 0.2f;
    drawer->runAction(act::sequence(act::animate(closing), act::hide()));
    stage = kMirror;
    arrows.show(1, brokenGlass->getPosition() + vel::Vec2{20.0f, 60.0f});
}

void Phase_1::tapJigsawObject() {
    common::lockInput(room, 1.5f);
    if (stage == kMirror) {
        Create_Mirror_Jigsaw();
    } else {
        Create_Brick_Jigsaw();
    }
    arrows.hide(1);
}

void Phase_1::showJigsawArrow(vel::Sprite* object) {
    arrows.show(1, object->getPosition() + kJigsawArrowLift);
}

void Phase_1::mirrorMended() {
    stage = kWall;
    ToolComplete_Par(brokenGlass->getPosition());
    brokenGlass->setVisible(false);
    showJigsawArrow(wallHole);
}

void Phase_1::wallMended() {
    stage = kDuster;
    ToolComplete_Par(wallHole->getPosition());
    wallHole->runAction(act::scaleTo(0.3f, 0.0f));
    dusterArrives();
}
