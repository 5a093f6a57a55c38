// The car wash's creation: the frame's opening, the car with its dirt (node tables in drawing
// order), the junk, the drops and foams, the crack's checkpoints, the frame's indicators, the
// dustbin, the tools waiting off-screen, the tool plate, the particles, the hint hand, the tyre
// panel and the two canvases; and the routing table of its touches.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using car_wash::kBrushDirtCount;
using car_wash::kDentCount;
using car_wash::kDustBitCount;
using car_wash::kFloorDustCount;
using car_wash::kPuddleCount;
using layout::NodeRow;

namespace act = vel::act;

namespace {

// Layers for the whole level: particles at 30 draw over the tools (20), dustbin (10) and foams
// (5), rings and arrow at 50 over those, and the black strip at 100 on top.
constexpr view::FrameSpec kFrame{.level = {.screenName = "CarCleanView",
                                           .event = "Level13",
                                           .itemId = "Lid13",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "car_wash"},
                                 .levelNumber = 13,
                                 .panelAcross = false,
                                 .wideLayerScaleX = 0.8f,
                                 .background = "CarClean_Background.png",
                                 .backgroundDelay = 1.0f,
                                 .firstToolCome = 0.0f,
                                 .rings = 20,
                                 .ringScale = 0.8f,
                                 .ringZ = 50,
                                 .arrowAt = {293, 312},
                                 .arrowZ = 50,
                                 .hitNodeZ = 2,
                                 .burstZ = 30,
                                 .showerZ = 30,
                                 .dustZ = 30,
                                 .lock = view::FrameSpec::Lock::None,
                                 .blackStripZ = 100};

// The junk's pictures, which its copies in the dustbin show too.
constexpr const char* kJunkPictures = "CarClean_DustbinItm_%d.png";

// Most of the car's nodes stand at scale 1.
constexpr layout::ScaleForm kOne = layout::fixedScale(1.0f);
// An opacity of 254 looks the same as 255 but marks a node as not takeable, so junk and tools
// ignore the finger until their stage arms them.
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

// The array length is tied to the count: an extra point fails to compile, but a missing one
// becomes {0, 0} without a warning. The punch stage ends only when kDentCount dents are punched.
constexpr vel::Vec2 kDents[kDentCount] = {{322, 507}, {227, 423}, {522, 371}, {567, 390},
                                          {731, 427}, {839, 509}, {871, 564}, {321, 269}};
constexpr vel::Vec2 kBrushDirts[kBrushDirtCount] = {{499, 440}, {879, 459}, {873, 546}, {566, 558},
                                                    {457, 323}, {431, 567}, {305, 384}, {204, 484}};
constexpr vel::Vec2 kDustBits[kDustBitCount] = {
    {130, 435}, {833, 584}, {321, 328}, {829, 510}, {548, 506}, {413, 383},
    {517, 399}, {746, 467}, {778, 403}, {616, 418}, {183, 355}, {574, 433},
    {478, 562}, {623, 356}, {407, 437}, {295, 516}, {214, 461}};
constexpr vel::Vec2 kFloorDusts[kFloorDustCount] = {{200, 146}, {878, 238}, {584, 144}};
constexpr vel::Vec2 kPuddles[kPuddleCount] = {
    {506, 132}, {250, 125}, {955, 257}, {730, 264}, {694, 184}};

// A drop or a foam: its pulse, for ever, after n x 0.1 s.
vel::ActionPtr dropPulse(int n) {
    // The delay stands outside the repeat, so it is waited once. A cycle lasts 0.6 s and
    // neighbours start 0.1 s apart, so the pulse runs as a wave in which items 1, 7 and 13 move
    // together.
    return act::sequence(
        act::delay(0.1f * static_cast<float>(n)),
        act::repeatForever(
            act::sequence(act::easeBackOut(act::scaleTo(0.3f, 1.1f)), act::scaleTo(0.3f, 1.0f))));
}

// A tool waiting off-screen at 254.
NodeRow waitingTool(vel::Sprite** into, vel::Node* parent, const char* picture, vel::Vec2 at) {
    // This only describes the node; the sprite exists, and `into` is filled, once the row goes
    // through layout::addNodes.
    return {.into = into,
            .parent = parent,
            .picture = picture,
            .at = {.x = at.x, .y = at.y},
            .scale = kOne,
            .z = car_wash::kToolZ,
            .look = kWaiting};
}

}  // namespace

vel::Scene* CarCleanView::createScene() {
    return common::levelScene<CarCleanView>();
}

// The order matters twice over: nodes of equal z draw in the order they are added, and the set-up
// calls at the end take sprites that the build calls must already have made.
bool CarCleanView::init() {
    // Nothing of the level is built when the frame cannot open, and the failure goes back to the
    // caller.
    if (!openFrame(kFrame)) return false;
    view::addDoneButton(this, &doneButton, {970, 700});
    buildCar();
    buildDirt();
    buildJunk();
    // Must come after buildJunk(), because the polish canvas takes the water drops as its
    // checkpoints.
    setUpCanvases();  // the crack's checkpoints, over the car
    frame.addIndicators();
    buildDustbin();
    buildTools();
    buildPlate();
    addParticles();
    WheelPanel();
    // Both canvases got their specs in setUpCanvases(). They start without a picture;
    // canvasPicked() bakes the crack or the dull polish in at the tool's first pick.
    crack.createCanvas(this);
    polish.createCanvas(this);
    // One throttle is shared by the brush, the sponge and the polish towel, which all make the
    // same rubbing sound.
    webClean.on(frame.background, 0.42f);
    bubblePop.on(frame.background, 0.79f);
    dustPuff.on(frame.dust, 1.5f);
    // This only registers what each stage does. The blocks use the bin, the tray and the plate
    // when they run, so the set-ups below may follow, but no stage may start before them.
    setUpStages();
    setUpBin();
    setUpPlate();
    setUpTyres();
    routeTouches();
    finishFrame();
    return true;
}

// The overlays are placed at the car's own point so that they line up with it, and they are added
// after it to draw on top. The polish overlay is the dull layer that the last towel erases.
void CarCleanView::buildCar() {
    const NodeRow car[] = {
        {&this->car, this, "CarClean_Car.png", {car_wash::kCarAt.x, car_wash::kCarAt.y}, kOne},
        {&tyreOverlay, this, "CarClean_Tyre_0.png", {car_wash::kCarAt.x, car_wash::kCarAt.y}, kOne},
        {&polishOverlay,
         this,
         "CarClean_Car_Polish.png",
         {car_wash::kCarAt.x, car_wash::kCarAt.y},
         kOne},
    };
    layout::addNodes(car);
    layout::addFamily({dents, this, "CarClean_CarDhoba_%d.png", kDents, kOne});
    // Added after the dents, so it lies over them. It is the picture the welder's canvas copies
    // and then hides.
    const NodeRow crackRow[] = {{&crackPicture, this, "Car_CrackPart.png", {471, 412}, kOne}};
    layout::addNodes(crackRow);
}

// The dirt goes on after the car and its overlays and so covers them. The soap dirt is not rubbed
// off: plateLeaves() fades it out when the soap is finished.
void CarCleanView::buildDirt() {
    const NodeRow dirt[] = {
        {&soapDirt, this, "CarClean_Soap_Dirt.png", {car_wash::kCarAt.x, car_wash::kCarAt.y}, kOne},
        {&spongeDirt,
         this,
         "CarClean_Sponge_Dirt.png",
         {car_wash::kCarAt.x, car_wash::kCarAt.y},
         kOne},
    };
    layout::addNodes(dirt);
    layout::addFamily({brushDirts, this, "CarClean_Brush_Dirt_%d.png", kBrushDirts, kOne});
    layout::addFamily({dustBits, this, "CarClean_Blower_Dust_%d.png", kDustBits, kOne});
    layout::addFamily({floorDusts, this, "CarClean_FloorDust_%d.png", kFloorDusts, kOne});
    layout::addFamily({puddles, this, "CarClean_Vacum_Water_%d.png", kPuddles, kOne});
}

// The junk, then the drops and the foams (hidden, pulsing from now on).
void CarCleanView::buildJunk() {
    // The junk stays at 254 until stage kJunk calls bin.armAll().
    layout::addFamily({junk, this, kJunkPictures, car_wash::junkHomes(), kOne, 0, kWaiting});
    // The span is a view of a table kept elsewhere and its index is not checked, so the table
    // needs at least kDropCount points.
    const std::span<const vel::Vec2> dropAt = car_wash::dropPoints();
    for (int n = 1; n <= car_wash::kDropCount; ++n) {
        const vel::Vec2 p = dropAt[static_cast<std::size_t>(n - 1)];
        vel::Sprite* drop = layout::addNode({.into = &drops[static_cast<std::size_t>(n - 1)],
                                             .parent = this,
                                             .picture = "Car_Clean_Shower_Bubble.png",
                                             .at = {.x = p.x, .y = p.y},
                                             .scale = kOne,
                                             .look = layout::kHidden});
        // The pulse runs while the drop is hidden. plateLeaves() shows all the drops at once after
        // the soap, and they are then already out of step with each other.
        drop->runAction(dropPulse(n));
    }
    const std::span<const vel::Vec2> foamAt = car_wash::foamPoints();
    for (int n = 1; n <= car_wash::kFoamCount; ++n) {
        const vel::Vec2 p = foamAt[static_cast<std::size_t>(n - 1)];
        // Foams stay hidden until the soap's hit node meets them; they sit at z 5, above the car
        // and its dirt.
        vel::Sprite* foam = layout::addNode({.into = &foams[static_cast<std::size_t>(n - 1)],
                                             .parent = this,
                                             .picture = "Car_Clean_Soap_Form.png",
                                             .at = {.x = p.x, .y = p.y},
                                             .scale = kOne,
                                             .z = car_wash::kFoamZ,
                                             .look = layout::kHidden});
        foam->runAction(dropPulse(n));
    }
}

// The car's own dustbin, waiting 800 to the left of its rest place, with the junk's copies.
void CarCleanView::buildDustbin() {
    // The waiting place is 282 - 800 = -518 across, at height 200, off the left edge.
    view::addDustbin(this, &dustbin, car_wash::kDustbinZ,
                     car_wash::kDustbinRest + car_wash::kDustbinAway, "CarClean_Dustbin_1.png");
    // The copies are children of the dustbin, so it must exist first; their places are in its own
    // space and they travel with it.
    layout::addFamily(
        {binCopies, dustbin, kJunkPictures, car_wash::binCopyPlaces(), kOne, 0, layout::kHidden});
    // Added after the copies so that the front covers them and they look as if they lie inside.
    binFront = view::coverDustbin(dustbin, "CarClean_Dustbin_2.png");
}

// The tray's tools, each waiting off-screen at 254 and pulsing, in the car's order of creation.
// (The shower and the towel wait off their own rest places.)
void CarCleanView::buildTools() {
    using car_wash::kToolWait;
    // Slot t - 1 holds tool t. Every slot must be filled by a row below, since the pulse loop uses
    // all of them without a null check.
    vel::Sprite* made[car_wash::kToolCount] = {};
    // Gives the off-screen start of tool t. For the polish towel, the last one, (779, 179) +
    // (1000, 0) = (1779, 179).
    auto at = [](int t) {
        const auto i = static_cast<std::size_t>(t - 1);
        return car_wash::kToolRest[i] + kToolWait[i];
    };
    // All rows share z 20, so their order decides which tool draws over which; it need not follow
    // the tool numbers, as each row names its own slot.
    const NodeRow rows[] = {
        waitingTool(&made[kBlower - 1], this, car_wash::kBlowerRestPicture, at(kBlower)),
        waitingTool(&made[kShower - 1], this, car_wash::kShowerRestPicture, at(kShower)),
        waitingTool(&made[kWelder - 1], this, car_wash::kWelderRestPicture, at(kWelder)),
        waitingTool(&made[kTowel - 1], this, common::asset::kTowel, at(kTowel)),
        waitingTool(&made[kWaterMachine - 1], this, common::asset::kWaterMachine,
                    at(kWaterMachine)),
        waitingTool(&made[kFloorTool - 1], this, common::asset::kGardenFloorTool, at(kFloorTool)),
        waitingTool(&made[kPolishTowel - 1], this, common::asset::kTowel, at(kPolishTowel)),
    };
    layout::addNodes(rows);
    for (int t = 1; t <= car_wash::kToolCount; ++t) {
        const view::ToolRow::Pulse& p = car_wash::kToolPulse[static_cast<std::size_t>(t - 1)];
        made[t - 1]->runAction(view::pulse(p.low, 1.0f, p.seconds));
    }
    // The spray is a child of the blower, so it is placed in the blower's space and moves with it;
    // z -1 puts it behind the picture. It can only be added once addNodes has made the tool.
    blowerSpray = common::addStoppedSystem(made[kBlower - 1], "DryerParticle.plist", {19, 1489}, -1,
                                           {1.0f, 1.0f});
    waterSpray = common::addStoppedSystem(
        made[kWaterMachine - 1], common::asset::kWaterMachineSpray, {118, 17}, -1, {1.0f, 1.0f});
    waterSpray->setTag(0);
    setUpTray(made);
}

// The tool plate and its four tools, 800 to the right of their rest places.
void CarCleanView::buildPlate() {
    // This gives (906 + 800, 186) = (1706, 186). Only the plate is made here; setUpPlate() adds
    // its tools later at the same z, so they draw over it.
    const vel::Vec2 p = car_wash::kPlateRest + car_wash::kPlateAway;
    const NodeRow row[] = {
        {&plate, this, "Car_Claen_Tool_Plat.png", {p.x, p.y}, kOne, car_wash::kToolZ}};
    layout::addNodes(row);
}

// The second tyre burst and the hint hand (the frame's particles are its own).
void CarCleanView::addParticles() {
    // Particle systems are given a converted point and scale here, while the node rows take plain
    // design points.
    const float d = common::designScale();
    tyreBurst =
        common::addStoppedSystem(this, common::asset::kToolBurst, common::designPoint(878, 407),
                                 car_wash::kParticleZ, {d, d});
    const NodeRow hand[] = {
        {&hintHand, this, common::asset::kHandClick1, {486, 266}, kOne, 50, layout::kHidden}};
    layout::addNodes(hand);
    // Two frames of 0.5 s make a 1 s tapping loop. It runs from now on, though the hand is only
    // shown when stage kTyres begins.
    vel::Animation click;
    click.frames = {common::asset::kHandClick1, common::asset::kHandClick2};
    click.delayPerUnit = 0.5f;
    hintHand->runAction(act::repeatForever(act::animate(click)));
}

void CarCleanView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kJunk, {&bin});
    // These stages share one handler because each stage's block tells the tray which tool to bring
    // in. A new tray stage needs an entry both here and in setUpStages().
    for (int stage : {kBlowing, kRinsing, kWiping, kWelding, kDrying, kSweeping, kPolishing}) {
        r.on(stage, {&tray});
    }
    // One route serves all four visits to the plate; the switch's tool index selects the tool in
    // play.
    r.on(kPlate, {&plateTools});
    // Done first, then the thumbnails (the panel), then the hand.
    r.on(kTyres, {&tyres, &handTap});
}
