// The toy room's creation: the frame's opening, the room (node tables in drawing order), the toy
// box and the popup bin with their copies, the frame's indicators, the hint hand; and the routing
// table of its touches.
#include "CarClose.hpp"
#include "Detail.hpp"
#include "JokerClose.hpp"
#include "RobotClose.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Shuffle.hpp"
#include "shell/NodeTable.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using layout::NodeRow;
using toy_room::kBallCount;
using toy_room::kBoxToyCount;
using toy_room::kClothCount;
using toy_room::kShelfToyCount;

namespace act = vel::act;

namespace {

constexpr view::FrameSpec kFrame{
    .level = {.screenName = "ToyRoomView",
              .event = "Level11",
              .itemId = "Lid.11",
              .panelZ = 50,
              .panelShift = 2.1,
              .logTag = "toy_room"},
    .levelNumber = 11,
    .panelAcross = false,
    .wideLayerScaleX = 0.8f,
    .background = "Toy_Background.png",
    .backgroundDelay = 0.0f,
    .firstToolCome = 1.0f,
    .rings = 15,
    .arrowAt = toy_room::kArrowOverBin,
    .arrowZ = 50,
    .hitNodeZ = 20,
    .fingerFloor = 150.0f,
    .burstZ = 30,
    .showerZ = 30,
    .dustZ = 30,
    .blackStripZ = 10,
};

constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

constexpr vel::Vec2 kShelfGhosts[kShelfToyCount] = {{459, 513}, {566, 698}, {721, 700}, {887, 683}};
// The balls' slots in the cupboard, where the balls also start, behind the side door.
constexpr vel::Vec2 kBallSlots[kBallCount] = {{282, 459}, {204, 455}, {175, 429}, {112, 420},
                                              {245, 427}, {251, 516}, {227, 477}, {137, 489},
                                              {207, 522}, {175, 470}, {97, 488}};
// Inside the toy box, in its own space (toys 3 and 7 share a slot).
constexpr vel::Vec2 kInBoxSlots[kBoxToyCount] = {{103, 106}, {128, 106}, {164, 106}, {157, 106},
                                                 {122, 106}, {108, 106}, {164, 106}};
// Inside the popup bin, in its own space.
constexpr vel::Vec2 kBinCopies[6] = {{98, 105},  {92, 111}, {81, 138},
                                     {100, 105}, {75, 111}, {95, 138}};
// Every clothing layer of the joker stands at one place under its face, in the face's space.
constexpr vel::Vec2 kClothPlace{141, -90};

}  // namespace

ToyRoomView::ToyRoomView() {
    robotPopup = std::make_unique<toy_room::RobotClose>(*this);
    carPopup = std::make_unique<toy_room::CarClose>(*this);
    jokerPopup = std::make_unique<toy_room::JokerClose>(*this);
}

ToyRoomView::~ToyRoomView() = default;

vel::Scene* ToyRoomView::createScene() {
    return common::levelScene<ToyRoomView>();
}

bool ToyRoomView::init() {
    if (!openFrame(kFrame)) return false;
    // The balls' landing spots, drawn once per visit from a generator of the level's own.
    ballOrder = common::OrderShuffler(common::clockSeed()).order<kBallCount>();
    frame.stages.setSound(nullptr);  // only the first stage's entry sounds
    buildRoom();
    buildToyBox();
    buildPopupBin();
    frame.addIndicators();
    frame.rings.showAtEach(toy_room::kBoxItemHomes, 2.0f);
    addHintHand();
    burst2 = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 30,
                                      {common::designScale(), common::designScale()});
    rubSound.on(frame.background, 0.8f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpToyBox();
    setUpShelf();
    setUpTaps();
    setUpBalls();
    routeTouches();
    finishFrame();
    return true;
}

void ToyRoomView::buildRoom() {
    layout::addFamily({shelfGhosts,
                       this,
                       "Toy_SetToy_%d.png",
                       kShelfGhosts,
                       layout::byUniform(),
                       0,
                       {.opacity = common::kGhost, .hidden = true}});
    for (vel::Sprite* ghost : shelfGhosts) ghost->runAction(toy_room::ghostPulse(10, 50));
    const NodeRow repairs[] = {
        {&roomCar, this, "Toy_Repair_Car_1.png", {942, 215}, layout::byUniform(), 10, kWaiting},
        {&roomRobot, this, "Toy_Repair_Robot_1.png", {932, 473}, layout::byUniform(), 10, kWaiting},
        {&jokerFace,
         this,
         "Toy_Joker_Face.png",
         {768, 545},
         layout::byUniform(0.45f),
         10,
         kWaiting},
    };
    layout::addNodes(repairs);
    for (int m = 1; m <= kClothCount; ++m) {
        // Cloth 2 lies behind the others, cloth 4 behind cloth 2.
        const int z = m == 2 ? -1 : (m == 4 ? -2 : 0);
        layout::addNode({&jokerClothes[static_cast<std::size_t>(m - 1)],
                         jokerFace,
                         {"Toy_Joker_UseItm_%d_0.png", m},
                         {kClothPlace.x, kClothPlace.y},
                         layout::byUniform(),
                         z});
    }
    layout::addNode(
        {&jokerClothFront, jokerFace, "Toy_Joker_ClothFront.png", {kClothPlace.x, kClothPlace.y}});

    layout::addFamily({ballGhosts,
                       this,
                       "Toy_Ball_%d.png",
                       kBallSlots,
                       layout::byUniform(),
                       0,
                       {.opacity = 100, .hidden = true}});
    for (vel::Sprite* ghost : ballGhosts) ghost->runAction(toy_room::ghostPulse(50, 150, 1.0f));
    layout::addFamily(
        {balls, this, "Toy_Ball_%d.png", kBallSlots, layout::byUniform(), 0, kWaiting});
    for (int k = 1; k <= kBallCount; ++k) startJiggle(k);
    // The side door covers the balls behind it.
    layout::addNode({&sideDoor, this, toy_room::kDoorClosed, {226, 380}});
    layout::addFamily({boxItems, this, "Toy_Box_Itm_%d.png", toy_room::kBoxItemHomes,
                       layout::byUniform(), 0, kWaiting});
    layout::addFamily({floorToys, this, "Toy_Floor_Toy_%d.png", toy_room::kFloorToyHomes,
                       layout::byUniform(), 5, kWaiting});
    // The third stands on its base and rocks about it.
    floorToys[2]->setAnchorPoint({0.5f, 0.0f});
    for (int k = 1; k <= kShelfToyCount; ++k) startIdle(k);
}

void ToyRoomView::buildToyBox() {
    // It waits 1500 left of its rest place.
    layout::addNode({&toyBox,
                     this,
                     "DRoom_Alphabet_Box_1.png",
                     {toy_room::kToyBoxRest.x - 1500.0f, toy_room::kToyBoxRest.y},
                     layout::byUniform(),
                     5});
    layout::addFamily({boxItemsInBox, toyBox, "Toy_Box_Itm_%d.png", kInBoxSlots,
                       layout::byUniform(), 0, layout::kHidden});
    // The box's front, over the toys in it.
    const vel::Size size = toyBox->getContentSize();
    vel::Sprite* front = vel::Sprite::create("DRoom_Alphabet_Box_2.png");
    front->setPosition({size.width / 2, size.height / 2});
    toyBox->addChild(front, 2);
    toyBoxFront = front;
}

void ToyRoomView::buildPopupBin() {
    view::addDustbin(this, &popupBin, 30);
    layout::addFamily({binWheels, popupBin, "CarPopup_Car_DamageWheel_%d.png",
                       std::span(kBinCopies, toy_room::kWheelCount), layout::byUniform(), 0,
                       layout::kHidden});
    layout::addFamily({binRobotParts, popupBin, "Robot_DustbinItm_%d.png",
                       std::span(kBinCopies, toy_room::kRobotPartCount), layout::byUniform(), 0,
                       layout::kHidden});
    layout::addFamily({binChips, popupBin, "Robot_Popup_Circut_DustbinItm_%d.png", kBinCopies,
                       layout::byUniform(), 0, layout::kHidden});
    popupBinFront = view::coverDustbin(popupBin);
}

void ToyRoomView::addHintHand() {
    layout::addNode({&hintHand, this, common::asset::kHandClick1, layout::kParked,
                     layout::byUniform(), 50, layout::kHidden});
    common::startToolFrames(hintHand, {common::asset::kHandClick1, common::asset::kHandClick2},
                            0.5f);
}

void ToyRoomView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    // An open close-up takes every touch (the room has nothing live while one is up).
    r.first({carPopup.get(), jokerPopup.get(), robotPopup.get()});
    r.on(kToyBox, {&toyBoxTrip});
    r.on(kShelf, {&shelf});
    r.on(kRepairs, {&robotTap, &carTap, &jokerTap});
    r.on(kBalls, {&doorTap, &ballCarry});
}

vel::Vec2 ToyRoomView::ballSpot(int k) const {
    return common::designPoint(
        toy_room::kBallSpots[static_cast<std::size_t>(ballOrder[static_cast<std::size_t>(k - 1)])]);
}

void ToyRoomView::Robotpopup() {
    robotPopup->build();
}

void ToyRoomView::CarPopup() {
    carPopup->build();
}

void ToyRoomView::JokerPopup() {
    jokerPopup->build();
}
