// Putting the room in order: five things carried to their places one after the other (pillow 2,
// phone 4, bedsheet 3, book 5, toy 16), the drawer closed with a tap (11), then the broken glass
// (6) and the wall hole (7), each of which opens a jigsaw.
#include "Jigsaws.hpp"
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

const vel::Vec2 kPillowPlace{120.0f, 435.0f};
// Arrow 1 over the wall hole, and over either jigsaw's object after an abandon (the drawer's close
// first shows it 20 right of this over the broken glass, and 10 higher).
constexpr vel::Vec2 kJigsawArrowLift{0.0f, 50.0f};

// The things in the order of play: the stage each is carried in, and the stage after it.
constexpr int kThingStage[5] = {Phase_1::kPillow, Phase_1::kPhone, Phase_1::kBedsheet,
                                Phase_1::kBook, Phase_1::kToy};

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
        switch (kThingStage[k - 1]) {
            case kPillow:
                return common::designPoint(kPillowPlace);
            case kPhone:
                return phoneStand->getPosition() + vel::Vec2{0.0f, 50.0f};
            case kBedsheet:
                return spreadBedsheet->getPosition() + vel::Vec2{0.0f, 50.0f};
            case kBook:
                return shelfBook->getPosition() + vel::Vec2{0.0f, 30.0f};
            default:
                return placedToy->getPosition() + vel::Vec2{0.0f, 30.0f};
        }
    };
    things.onDrop = [this](int k) { dropThing(k); };

    drawerTap.setup(
        {.nodes = {drawer}, .needs = common::pick::kInBox, .sound = "drawer close.mp3"});
    drawerTap.onTap = [this](int) { tapDrawer(); };
    jigsawTaps.setup({.nodes = {brokenGlass, wallHole}});
    jigsawTaps.accepts = [this](int k) { return k == (stage == kMirror ? 1 : 2); };
    jigsawTaps.onTap = [this](int) { tapJigsawObject(); };
}

void Phase_1::nextThing(int nextStage, vel::Sprite* next, float arrowLift) {
    stage = nextStage;
    things.settle();
    things.arm(things.current() + 1);
    arrows.show(1, next->getPosition() + vel::Vec2{0.0f, arrowLift});
}

void Phase_1::dropThing(int k) {
    const common::Scale2 rest = common::layoutScale();
    const vel::Vec2 arrowAt = arrows.at(bedroom::kTargetArrow)->getPosition();
    switch (kThingStage[k - 1]) {
        case kPillow: {
            const vel::Vec2 place = common::designPoint(kPillowPlace);
            const common::Scale2 grown = common::layoutScale(1.1f);
            pillowInHand->runAction(act::sequence(
                act::place(place),
                act::spawn(act::scaleTo(0.5f, grown.x, grown.y), act::moveTo(0.5f, place)),
                act::scaleTo(0.5f, rest.x, rest.y),
                act::call([this] { nextThing(kPhone, phone, 50.0f); })));
            pillowInHand->runAction(act::sequence(act::delay(0.3f), act::call([this, place] {
                                                      play_vocal();
                                                      ToolComplete_Par(place);
                                                  })));
            break;
        }
        case kPhone:
            phone->runAction(
                act::sequence(act::scaleTo(0.0f, 0.0f), act::call([this] {
                                  play_vocal();
                                  phoneStand->setTexture("ph1_mobile_stand_use.png");
                              }),
                              act::call([this] { nextThing(kBedsheet, bedsheet, 50.0f); })));
            ToolComplete_Par(phoneStand->getPosition());
            break;
        case kBedsheet:
            bedsheet->runAction(act::sequence(
                act::place(arrowAt + vel::Vec2{0.0f, 50.0f}),
                act::moveTo(0.5f, spreadBedsheet->getPosition()), act::call([this] {
                    play_vocal();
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
                    common::setScale(shelfBook, rest);
                    ToolComplete_Par(shelfBook->getPosition());
                }),
                act::scaleTo(0.0f, 0.0f), act::call([this] { nextThing(kToy, toy, 60.0f); })));
            break;
        default:
            toy->runAction(act::sequence(act::place(arrowAt),
                                         act::moveTo(0.5f, placedToy->getPosition()),
                                         act::call([this, rest] {
                                             play_vocal();
                                             common::setScale(placedToy, rest);
                                             ToolComplete_Par(placedToy->getPosition());
                                         }),
                                         act::scaleTo(0.0f, 0.0f), act::call([this] {
                                             stage = kDrawer;
                                             things.settle();
                                             arrows.show(1, common::designPoint(440.0f, 580.0f));
                                         })));
            break;
    }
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
