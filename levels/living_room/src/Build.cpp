// The living room's creation: the frame's opening, the room (node tables in drawing order), the
// dustbin and its copies, the tools, the frame's indicators, the wall's canvas; and the routing
// table of its touches.
#include "Detail.hpp"
#include "TeaCupClose.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;
using layout::NodeRow;
using living_room::kBrushDirtCount;
using living_room::kJunkCount;
using living_room::kSpiderCount;
using living_room::kSprayDirtCount;
using living_room::kTowelDirtCount;
using living_room::kToyCount;

namespace act = vel::act;

namespace {

constexpr view::FrameSpec kFrame{.level = {.screenName = "LivingRoomCleanView",
                                           .event = "Level8",
                                           .itemId = "Lid8",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "living_room"},
                                 .levelNumber = 8,
                                 .background = "LRoom_Background.png"};

// The junk's pictures, which its copies in the dustbin show too.
constexpr const char* kJunkPictures = "LRoom_DustbinItm_%d.png";

// The opacity doubles as the state of a piece. Dirt starts takeable, while lamps, cup, junk and
// toys start with the used mark and get the takeable one from their stage's block.
constexpr layout::NodeLook kActive = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

constexpr vel::Vec2 kSpiders[kSpiderCount] = {{185, 710}, {362, 717}, {644, 644}, {565, 315}};
constexpr vel::Vec2 kTowelDirts[kTowelDirtCount] = {{822, 651}, {801, 256}, {273, 543}};
constexpr vel::Vec2 kSprayDirts[kSprayDirtCount] = {{798, 466}, {267, 341}, {482, 722}};
constexpr vel::Vec2 kBrushDirts[kBrushDirtCount] = {{306, 213}, {282, 440}};
// Read by position for both the junk sprites and their rings, so ring k stands at junk k's place.
constexpr vel::Vec2 kJunkHomes[kJunkCount] = {{272, 238}, {701, 266}, {337, 238}, {854, 177},
                                              {215, 238}, {625, 97},  {454, 111}, {725, 171}};
constexpr vel::Vec2 kGhosts[kToyCount] = {{367, 239}, {362, 242}, {205, 265}, {279, 254}};
constexpr vel::Vec2 kToyHomes[kToyCount] = {{340, 89}, {440, 67}, {153, 92}, {251, 71}};
constexpr vel::Vec2 kBinCopies[kJunkCount] = {{98, 105}, {92, 111}, {81, 138}, {116, 138},
                                              {97, 114}, {81, 145}, {89, 134}, {79, 130}};

}  // namespace

namespace living_room {

// Counts from 1, so k must be 1 to 8: junkHome(1) reads {272, 238}, and 0 would read before the
// table.
vel::Vec2 junkHome(int k) {
    return designPoint(kJunkHomes[k - 1]);
}

}  // namespace living_room

// The close-up exists before init() runs, because routeTouches() hands out its pointer and the
// jigsaw stage's block calls it.
LivingRoomCleanView::LivingRoomCleanView() {
    popup = std::make_unique<living_room::TeaCupClose>(*this);
}

// Defined here, where TeaCupClose.hpp is included: the header only declares that class, and
// unique_ptr needs the complete type to delete it.
LivingRoomCleanView::~LivingRoomCleanView() = default;

vel::Scene* LivingRoomCleanView::createScene() {
    return common::levelScene<LivingRoomCleanView>();
}

// The nodes must be built first, since setUpBin(), setUpLamps(), setUpToys() and setUpCup() copy
// sprite pointers that are null until then. If the frame fails to open, nothing of the room is
// built.
bool LivingRoomCleanView::init() {
    if (!openFrame(kFrame)) return false;
    buildRoom();
    buildDustbin();
    setUpTools();
    frame.addIndicators();
    frame.rings.showAtEach(kJunkHomes, 2.0f);
    wall.createCanvas(this);
    rubSound.on(frame.background, 0.8f);
    paintSound.on(frame.background, 0.6f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpBin();
    setUpLamps();
    setUpToys();
    setUpCup();
    routeTouches();
    finishFrame();
    return true;
}

// The order of the tables is the drawing order, so moving a block changes what covers what: the
// brush dirt comes after the table it lies on, and the floor toys after the ghosts they are
// carried to.
void LivingRoomCleanView::buildRoom() {
    const NodeRow seed[] = {{&wallCrack, this, "LRoom_Wall_Creck.png", {523, 502}}};
    layout::addNodes(seed);
    addWallCheckpoints();
    layout::addFamily({spiders, this, common::asset::kLivingRoomSpider, kSpiders,
                       layout::byUniform(), 0, kActive, 1});
    const NodeRow floor[] = {
        {&floorDirt, this, "LRoom_Floor_Dirt.png", {401, 83}, layout::byUniform(), 0, kActive}};
    layout::addNodes(floor);
    layout::addFamily(
        {towelDirts, this, "LRoom_TowelDirt_%d.png", kTowelDirts, layout::byUniform(), 0, kActive});
    layout::addFamily(
        {sprayDirts, this, "LRoom_SpreyDirt_%d.png", kSprayDirts, layout::byUniform(), 0, kActive});
    const NodeRow middle[] = {
        {&lamps[0], this, "LRoom_Lamp_1.png", {450, 247}, layout::byUniform(), 0, kWaiting},
        {&lamps[1], this, "LRoom_Lamp_1.png", {49, 246}, layout::byUniform(), 0, kWaiting},
        {&table, this, "LRoom_Table.png", {250, 236}},
    };
    layout::addNodes(middle);
    // Both lamps share one picture, and the flip alone makes the second face the other way.
    lamps[1]->setFlippedX(true);
    layout::addFamily(
        {brushDirts, this, "LRoom_BrushDirt_%d.png", kBrushDirts, layout::byUniform(), 0, kActive});
    const NodeRow cup[] = {
        {&teaCup, this, "LRoom_TeaCup_1.png", {795, 219}, layout::byUniform(), 0, kWaiting}};
    layout::addNodes(cup);

    view::addFallingFamily(
        {junk, this, kJunkPictures, kJunkHomes, layout::byUniform(), 0, kWaiting},
        common::asset::kToolEntrySound);
    // Hidden until their toy is picked up. The ghost opacity also means "not filled yet":
    // dropToy() replaces it with the takeable mark and counts by that.
    layout::addFamily({ghosts,
                       this,
                       "LRoom_Use_Toy_%d.png",
                       kGhosts,
                       layout::byUniform(),
                       0,
                       {.opacity = common::kGhost, .hidden = true}});
    // A one-second tint pulse that runs from creation, even while the ghost is hidden. It never
    // ends by itself, so dropToy() has to stop it.
    for (vel::Sprite* ghost : ghosts) {
        ghost->runAction(act::repeatForever(
            act::sequence(act::tintTo(0.5f, 150, 180, 200), act::tintTo(0.5f, 255, 255, 255))));
    }
    layout::addFamily(
        {floorToys, this, "LRoom_Floor_Toy_%d.png", kToyHomes, layout::byUniform(), 0, kWaiting});
}

// The copies are children of the dustbin, so their places are in its space and they move along
// with it. They use the junk's own picture pattern, which makes copy k look like junk k. The front
// is added after them.
void LivingRoomCleanView::buildDustbin() {
    view::addDustbin(this, &dustbin);
    layout::addFamily(
        {binCopies, dustbin, kJunkPictures, kBinCopies, layout::byUniform(), 0, layout::kHidden});
    binFront = view::coverDustbin(dustbin);
}

// The routes keep plain pointers to pieces this level owns. kJigsaw has no row of its own, as the
// close-up, registered ahead of the stages, is the one piece that plays there.
void LivingRoomCleanView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.first({popup.get()});
    r.on(kDustbin, {&bin});
    r.on(kTools, {&tray});
    r.on(kLamps, {&lampTaps});
    r.on(kFloorToys, {&toys});
    r.on(kTeaCup, {&cupTap});
}

// Runs as the last step of the cup's squash, so the close-up is built during stage kTeaCup, before
// kJigsaw asks it for its tray.
void LivingRoomCleanView::TeaCupPopup() {
    popup->build();
}
