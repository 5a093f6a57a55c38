// The laundry's creation: the machine, the pass's basket side and line side (from its pass
// table), the countdown display and the drying clock, the arrow, the hint hand and the particle
// systems (node tables in the order of the drawing); and the routing table of its touches.
#include "PassTable.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "laundry/Phase_5.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Label.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;
using layout::byLayout;
using layout::byUniform;
using layout::byWindow;
using layout::kParked;
using layout::NodeRow;

namespace {

// panelShift holds the same 2.6 as kMachineInset, yet the two are separate values, so changing one
// leaves the other where it was.
constexpr common::LevelSpec kSpec{.screenName = "ClothCleanView",
                                  .event = "Level7",
                                  .itemId = "Lid.7",
                                  .panelZ = 10,
                                  .panelShift = 2.6,
                                  .logTag = "laundry"};
// The machine offset, in multiples of `I5_Width`.
constexpr double kMachineInset = 2.6;
constexpr float kStartLock = 1.7f;
// Used twice: the layer is created this far left of its place and the slide in covers the same
// distance, so it comes to rest exactly at x = machineOffset().
constexpr float kBasketSlide = 1024.0f;  // the basket layer's way in from the left

constexpr const char* kCountdownFont = "fonts/arial.ttf";
constexpr float kCountdownFontSize = 25.0f;
constexpr vel::Color4B kCountdownRed{255, 0, 0, 255};
constexpr vel::Color4F kPowderBlue{71.0f / 255.0f, 196.0f / 255.0f, 1.0f, 1.0f};

// A design point as a node table's place.
constexpr layout::Place at(vel::Vec2 p) {
    return {p.x, p.y};
}

// A place of the machine: a design point with the machine offset added to its x.
constexpr layout::Place machine(float x, float y) {
    return {x, y, kMachineInset};
}
constexpr layout::Place machine(vel::Vec2 p) {
    return machine(p.x, p.y);
}

}  // namespace

vel::Scene* Phase_5::createScene() {
    return common::levelScene<Phase_5>();
}

Phase_5::~Phase_5() = default;

float Phase_5::machineOffset() {
    return common::widthTimes(kMachineInset);
}

// Resolves the same kind of place as the node tables use, so arrows, tap areas and flights worked
// out at run time line up with the machine's pictures.
vel::Vec2 Phase_5::machinePoint(float x, float y) {
    return machine(x, y).point();
}

// The move is relative, so it lands right only from the parked place. Run a second time without
// the slide out between, it would carry the layer 1024 too far.
vel::ActionPtr Phase_5::basketSlideIn() {
    return act::spawn(fx::playStep(common::asset::kToolEntrySound),
                      act::moveBy(0.3f, {kBasketSlide, 0.0f}));
}

vel::ActionPtr Phase_5::basketSlideOut() {
    return act::spawn(fx::playStep(common::asset::kToolEntrySound),
                      act::moveBy(0.3f, {-kBasketSlide, 0.0f}));
}

// Depends on pass_, so nothing may ask for the table before init() has chosen the pass.
const laundry::PassTable& Phase_5::table() const {
    return laundry::passTable(pass_);
}

// The order matters. pass_ must be set before buildBasketSide() and buildLineSide(), which read
// the pass table; buildEffects() places the arrow from the door that buildMachine() made; the
// set-up calls hand finished nodes to the touch pieces; finishLevel() takes the shower, so it
// comes after the effects.
bool Phase_5::init() {
    if (!openLevel(kSpec)) return false;
    pass_ = ClothMode == 0 ? 1 : 2;
    buildMachine();
    buildBasketSide();
    buildLineSide();
    buildShows();
    buildEffects();
    if (isIphone5) setScaleX(0.8f);
    setUpMachine();
    setUpClothes();
    routeTouches();
    finishLevel({.levelNumber = kLevelNumber, .shower = shower});
    return true;
}

// The z values layer the machine: the drum at 2 lies behind the body at 4, which leaves 3 free for
// the clean clothes between them, and the powder cup at 5 stands in front. The powder box starts
// hidden and appears with its first tap.
void Phase_5::buildMachine() {
    const NodeRow rows[] = {
        {&background, this, "phase_5_bg.png", {512, 384}, layout::wideUniform()},
        {&powderCup, this, "ph5_washing_manchine_powder.png", machine(500, 227), byLayout(), 5},
        {&machineBody, this, "ph5_washing_manchine.png", machine(732, 338), byLayout(), 4},
        {&knob,
         this,
         "ph5_washing_manchine_switch.png",
         machine(703, 483),
         byWindow(),
         4,
         {.rotation = kSwitchOff}},
        {&startButton,
         this,
         "ph5_washing_manchine_switch.png",
         machine(743, 483),
         byWindow(),
         4,
         {.rotation = kSwitchOff}},
        {&door, this, kDoorClosed, machine(790, 300), byLayout(), 4},
        {&drum, this, "ph5_washing_manchine1.png", machine(730, 315), byLayout(), 2},
        {&displayCover, this, "ph5_machineDisplay_Off.png", machine(826, 482), byLayout(0.97f), 4},
        {&powderBox, this, "ph5_machine_powderBox.png", machine(634, 470), byLayout(), 4,
         layout::kHidden},
    };
    layout::addNodes(rows);
    common::lockInput(background, kStartLock);
    // The heap is a child of the powder box, centred in it, so it shows and hides with the box.
    // Its own opacity starts at 0 because pour() fades it in while the box is open.
    const vel::Size box = powderBox->getContentSize();
    powderHeap = layout::addNode({nullptr,
                                  powderBox,
                                  "ph5_machine_powder.png",
                                  {0, 0},
                                  layout::fixedScale(1.0f),
                                  4,
                                  layout::withOpacity(0)});
    powderHeap->setPosition({box.width / 2, box.height / 2});
}

// Each cloth gets three sprites with one picture: one in the basket, one in the drum and a parked
// copy that makes the trip between them. Only one of the three should be seen at a time.
void Phase_5::buildBasketSide() {
    const laundry::PassTable& t = table();
    for (int i = 1; i <= kClothes; ++i) {
        const layout::Picture picture{t.basketClothes, i};
        // Clothes count from 1 in picture names and touch callbacks but from 0 in the arrays, so
        // cloth 1 sits at index 0.
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // The drum's clothes are its children and so turn with it during the wash. The carried
        // copies belong to the level layer, outside the basket layer, and wait at the parking
        // place.
        const NodeRow rows[] = {
            {&drumClothes[k], drum, picture, at(t.drumClothesAt[k]), layout::fixedScale(1.0f), 2,
             layout::kHidden},
            {&carriedClothes[k], this, picture, kParked, byLayout(), 15},
        };
        layout::addNodes(rows);
    }

    basketLayer = vel::Layer::create();
    addChild(basketLayer, 6);
    basketLayer->setScaleX(CustomScaleX);
    basketLayer->setPositionX(machineOffset() - kBasketSlide);
    basketLayer->runAction(act::sequence(act::delay(t.basketDelay), basketSlideIn()));
    // Back and front of the basket share one place at z 0 and 5. The clothes go in at z 3, so they
    // look as if they lie inside it.
    const NodeRow rows[] = {
        {&basket, basketLayer, t.basket, at(t.basketAt), byUniform(), 0},
        {&basketFront, basketLayer, t.basketFront, at(t.basketAt), byUniform(), 5},
    };
    layout::addNodes(rows);
    layout::addFamily({.into = basketClothes,
                       .parent = basketLayer,
                       .format = t.basketClothes,
                       .at = t.basketClothesAt,
                       .scale = byUniform(0.8f),
                       .z = 3});
    // The lift is added to the position itself, so it also holds at the end of the pass:
    // basketCloth() reads this position as the spot where the dry cloth lands.
    for (vel::Sprite* cloth : basketClothes) {
        cloth->setPositionY(cloth->getPositionY() + t.basketClothesLift);
    }
}

// All the clothes, shadows and clips are made hidden at their final places. A hidden line cloth
// doubles as the mark of an empty place: hanging.reached refuses a drop once it is visible, so
// showing these sprites early would block the hanging.
void Phase_5::buildLineSide() {
    const laundry::PassTable& t = table();
    for (int i = 1; i <= kClothes; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const NodeRow rows[] = {
            {&lineShadows[k],
             this,
             {t.lineShadows, i},
             at(t.lineShadowsAt[k]),
             byUniform(),
             6,
             layout::kHidden},
            {&lineClothes[k],
             this,
             {t.lineClothes, i},
             at(t.lineClothesAt[k]),
             byUniform(),
             6,
             layout::kHidden},
            {&cleanClothes[k],
             this,
             {t.cleanClothes, i},
             machine(t.cleanClothesAt[k]),
             byUniform(),
             3,
             layout::kHidden},
            {&leftClips[k],
             this,
             {"ph5_clip_%d.png", i},
             at(t.leftClipsAt[k]),
             byUniform(),
             6,
             layout::kHidden},
            {&rightClips[k],
             this,
             {"ph5_clip_%d.png", i},
             at(t.rightClipsAt[k]),
             byUniform(),
             6,
             layout::kHidden},
        };
        layout::addNodes(rows);
        // Both clips of a cloth use the same picture; the right one is mirrored.
        rightClips[k]->setFlippedX(true);
    }
    rope = layout::addNode({nullptr, this, "ph5_Rope.png", {505, 714}, layout::wideUniform(), 5});
}

// The countdown display on the machine and the drying clock, both at scale 0 until their show.
void Phase_5::buildShows() {
    displayLayer = vel::Layer::create();
    addChild(displayLayer, 4);
    // This offset adds to the labels' own places. With one design unit to a window unit, their y
    // is 512 - 30 = 482, the height of the display cover, and the seconds stand at x 653 + 190 =
    // 843 before the machine offset.
    displayLayer->setPosition({190.0f, -30.0f});
    displayLayer->setScale(0.0f);
    // Adds each label to displayLayer, which must therefore exist before the first call.
    auto label = [this](const std::string& text, float x) {
        vel::Label* l = vel::Label::createWithTTF(text, kCountdownFont, kCountdownFontSize, {},
                                                  vel::TextHAlign::Left, vel::TextVAlign::Top);
        l->setTextColor(kCountdownRed);
        common::setScale(l, common::layoutScale());
        l->setPosition(machinePoint(x, 512));
        displayLayer->addChild(l);
        return l;
    };
    minutesLabel = label("00", 615);
    colonLabel = label(":", 633);
    secondsLabel = label(std::to_string(kCountdownStart), 653);
    // One blink a second, without end. It starts here and runs unseen while the layer is at scale
    // 0.
    colonLabel->runAction(act::repeatForever(act::blink(1.0f, 1)));

    clockLayer = vel::Layer::create();
    addChild(clockLayer, 40);
    clockLayer->setScale(0.0f);
    // The hand is anchored at a tenth of its height, so it turns about a point near its lower end
    // and not about its middle.
    const NodeRow rows[] = {
        {&dimmer, clockLayer, common::asset::kDimmer, {512, 384}, byUniform(), 5, layout::kHidden},
        {&clockFace, clockLayer, "ph5_clock.png", {512, 384}, byUniform(), 5},
        {&clockHand,
         clockLayer,
         "ph5_clock_1.png",
         {512, 370},
         byUniform(),
         5,
         layout::anchoredAt({0.5f, 0.1f})},
    };
    layout::addNodes(rows);
}

void Phase_5::buildEffects() {
    arrows.create(this, 1, 19);
    // The first stage waits for the door, so the arrow starts there. Later stages move this same
    // arrow with show(1, ...).
    arrows.show(1, doorAt(-60.0f, 30.0f));
    hint.create(this, common::kParkingPoint, common::layoutScale(0.6f), 20);
    movingCup =
        layout::addNode({nullptr, this, "ph5_machine_Movble_Powder.png", kParked, byWindow(), 20});
    // The stream stays at this fixed spot, and pour() tilts the moving cup beside it. If one is
    // moved, the other has to follow.
    powderStream = common::addStoppedSystem(this, "milkPowder.plist", machinePoint(617, 574), 20,
                                            byWindow().resolve());
    // Start and end colour are the same, so the grains keep their blue for their whole life.
    powderStream->setStartColor(kPowderBlue);
    powderStream->setEndColor(kPowderBlue);
    doorSparkle =
        common::addStoppedSystem(this, "characterAppear.plist", machinePoint(730, 340), 105);
    itemBurst =
        common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
}

// Washing, drying and done get no route, so the level takes no tap of its own while those shows
// run. A piece listed for several stages has one handler, which reads `stage` to tell them apart.
void Phase_5::routeTouches() {
    touches.attach(this, {background});
    for (const int s : {kOpenDoor, kCloseDoor, kUnloadDoor}) touches.routes.on(s, {&doorTap});
    touches.routes.on(kOpenPowderBox, {&powderBoxTap});
    touches.routes.on(kClosePowderBox, {&powderBoxTap});
    touches.routes.on(kKnobOn, {&knobTap});
    touches.routes.on(kKnobOff, {&knobTap});
    touches.routes.on(kStart, {&startTap});
    touches.routes.on(kStop, {&startTap});
    touches.routes.on(kLoading, {&loading});
    touches.routes.on(kPowder, {&pouring});
    touches.routes.on(kHanging, {&hanging});
    touches.routes.on(kBasket, {&filling});
}

bool Phase_5::onTouchBegan(vel::Touch* t) {
    // A locked touch is still claimed, but it goes no further. As any action on the level layer
    // counts as a lock, the level's animations must run on its child nodes.
    if (common::isInputLocked(this)) return true;
    return PhaseLevel::onTouchBegan(t);
}

// Returns a reference into the piece itself, so it follows the carry as it goes on. The default
// makes sure there is one to return in stages without carrying.
const common::DragState& Phase_5::drag() const {
    switch (stage) {
        case kLoading:
            return loading.drag();
        case kPowder:
            return pouring.drag();
        case kBasket:
            return filling.drag();
        default:
            return hanging.drag();
    }
}

// Reads the door's current position; dx and dy are added as they are, without the layout's
// scaling.
vel::Vec2 Phase_5::doorAt(float dx, float dy) const {
    return door->getPosition() + vel::Vec2{dx, dy};
}

void Phase_5::stopHint() {
    hint.stop();
    common::park(hint.sprite());
}

void Phase_5::ToolComplete_Par2(vel::Vec2 at) {
    common::burstAt(itemBurst, at, common::asset::kParticleSound);
}

void Phase_5::play_vocal() {
    praise.play(common::kHalfAmazing);
}
