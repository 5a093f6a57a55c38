// The office's creation: the frame's opening, the room (node tables in drawing order), the
// dustbin and its copies, the cabinet's dish and the tools, the frame's indicators, the tap
// targets, the hint hand and the Done button; and the routing table of its touches.
#include <vector>

#include "Detail.hpp"
#include "GraphicsCardPopup.hpp"
#include "HardDiskPopup.hpp"
#include "KeyboardPopup.hpp"
#include "MotherboardPopup.hpp"
#include "MousePopup.hpp"
#include "PcScreenPopup.hpp"
#include "Screwdriver.hpp"
#include "SmpsPopup.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using layout::NodeRow;
using office::kCabinetScrewCount;
using office::kLitterCount;
using office::kTargetCount;

namespace act = vel::act;

namespace {

// The z values leave bands: the room's own nodes stay at 12 or below, the panel is at 50, the
// rings at 120, the arrow, the hint hand and the Done button at 150, and the bursts at 300. The
// hit node lies at -200, under them all. The arrow starts at 0.7, the top of its pulse from 0.5 to
// 0.7.
constexpr view::FrameSpec kFrame{.level = {.screenName = "OfficeView",
                                           .event = "Level12",
                                           .itemId = "Lid12",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "office"},
                                 .levelNumber = 12,
                                 .background = "OfficeView_Bg.png",
                                 .rings = office::kRingCount,
                                 .ringZ = 120,
                                 .arrowAt = {88, 178},
                                 .arrowZ = 150,
                                 .arrowScale = 0.7f,
                                 .arrowPulseLow = 0.5f,
                                 .arrowPulseHigh = 0.7f,
                                 .hitNodeZ = -200,
                                 .burstZ = 300,
                                 .lock = view::FrameSpec::Lock::Every};

// Where the room's computer parts stand: the cabinet's inner parts behind its cover, the
// monitor's layers, the keyboard and the mouse.
constexpr vel::Vec2 kCabinetAt{737, 457};
constexpr vel::Vec2 kMonitorAt{521, 443};
constexpr vel::Vec2 kTableBooks[office::kBookCount] = {{365, 332}, {378, 353}, {465, 312}};
constexpr vel::Vec2 kShelfAt{341, 642};
constexpr vel::Vec2 kCabinetScrews[kCabinetScrewCount] = {
    {760, 552}, {650, 554}, {648, 380}, {761, 360}};
// The room's dirt, by the tool that cleans it.
constexpr vel::Vec2 kTowelDusts[office::kTowelDustCount] = {{303, 345}, {905, 255}, {46, 445},
                                                            {741, 447}, {518, 479}, {584, 658}};
constexpr vel::Vec2 kBrushDirts[office::kBrushDirtCount] = {{449, 143}, {809, 219}, {543, 321}};
// The array takes its size from the header's count, so an extra entry fails to compile, while a
// missing one compiles and leaves that node at a default-constructed place.
constexpr vel::Vec2 kSprayDirts[office::kSprayDirtCount] = {
    {241, 379}, {762, 266}, {220, 494}, {838, 225}, {554, 403}, {927, 452}, {793, 324}, {478, 170}};
constexpr vel::Vec2 kFloorDusts[office::kFloorDustCount] = {{193, 105}, {770, 77}};
// The litter on the floor, and its copies' places in the dustbin's own space.
constexpr vel::Vec2 kLitterHomes[kLitterCount] = {{231, 44},  {166, 209}, {209, 121},
                                                  {463, 311}, {379, 379}, {556, 342}};
constexpr vel::Vec2 kLitterInBin[kLitterCount] = {{74, 119},  {120, 122}, {77, 110},
                                                  {105, 111}, {65, 132},  {113, 136}};
// The tap targets: made at the hint hand's first place at scale 0, then each anchored and placed.
constexpr vel::Vec2 kTargetAnchors[kTargetCount] = {{0.3f, 0.0f}, {0.7f, 0.0f}, {0.7f, 0.0f},
                                                    {1.0f, 0.4f}, {0.2f, 0.0f}, {0.7f, 0.0f},
                                                    {0.8f, 1.0f}};
// The anchor is the fraction of the picture that lands on this point. Target 4, with anchor (1.0,
// 0.4), has its right edge at x 697 and lies to the left of it, with 40 percent of its height
// below y 457. A target also grows from this point when it is scaled up from 0.
constexpr vel::Vec2 kTargets[kTargetCount] = {{726, 350}, {571, 311}, {741, 535}, {697, 457},
                                              {767, 460}, {666, 540}, {718, 450}};
constexpr vel::Vec2 kHintStart{383, 324};
constexpr vel::Vec2 kDoneAt{969, 716};

}  // namespace

namespace office {

// Defined here, where the headers of the popups and the screwdriver are included: the unique_ptr
// members need complete types to destroy what they own, and the class header only declares those
// types.
Parts::Parts() = default;
Parts::~Parts() = default;

}  // namespace office

// The pieces are made before the room: the node pointers are still null here and init() fills
// them, so a popup can take the level by reference but must not expect its nodes yet.
OfficeView::OfficeView() {
    cabinetDriver = std::make_unique<office::Screwdriver>();
    mousePopup = std::make_unique<office::MousePopup>(*this);
    keyboardPopup = std::make_unique<office::KeyboardPopup>(*this);
    graphicsCardPopup = std::make_unique<office::GraphicsCardPopup>(*this);
    hardDiskPopup = std::make_unique<office::HardDiskPopup>(*this);
    smpsPopup = std::make_unique<office::SmpsPopup>(*this);
    motherboardPopup = std::make_unique<office::MotherboardPopup>(*this);
    pcPopup = std::make_unique<office::PcScreenPopup>(*this);
}

OfficeView::~OfficeView() = default;

vel::Scene* OfficeView::createScene() {
    return common::levelScene<OfficeView>();
}

bool OfficeView::init() {
    // A frame that fails to open ends the creation before any room node is built, as the steps
    // below use the frame's nodes.
    if (!openFrame(kFrame)) return false;
    buildRoom();
    buildDustbin();
    frame.addIndicators();
    buildCabinetParts();
    setUpTools();
    buildTargets();
    // The throttle and the dust puff run on nodes of the frame, so they can be tied to them only
    // after openFrame().
    rubSound.on(frame.hitNode, office::kRubSeconds);
    dustPuff.on(frame.dust, office::kDustSeconds);
    setUpStages();
    setUpLitter();
    setUpBooks();
    setUpTaps();
    setUpScrewdriver();
    setUpCover();
    setUpPopups();
    routeTouches();
    finishFrame();
    return true;
}

void OfficeView::buildRoom() {
    // The cabinet's layers (2 is its cover), the shelf's books and the table's, by threes; then
    // the shelf's first and third books go over the second.
    for (int n = 1; n <= 3; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const NodeRow row[] = {
            {&cabinetLayers[i],
             this,
             {"Cabinet_%d.png", n},
             {kCabinetAt.x, kCabinetAt.y},
             layout::byUniform(),
             n},
            {&shelfBooks[i],
             this,
             {"BookInSet_%d.png", n},
             {kShelfAt.x, kShelfAt.y},
             layout::byUniform(),
             n,
             layout::withOpacity(common::kCleaned)},
            {&tableBooks[i],
             this,
             {"BookInTabal_%d.png", n},
             {kTableBooks[i].x, kTableBooks[i].y},
             layout::byUniform(),
             n},
        };
        layout::addNodes(row);
    }
    // The loop gave the books z 1, 2 and 3; now they have 3, 2 and 4, so book 2 is at the back,
    // then book 1, with book 3 in front.
    shelfBooks[0]->setLocalZOrder(3);
    shelfBooks[2]->setLocalZOrder(4);
    // The inner parts have z 1 and are added after cabinet layer 1, so they draw over it at equal
    // z, but under the cover at z 2 and layer 3 at z 3. The order of the rows matters as well: the
    // monitor's back, screen and cover share z 1 and one place, and stack as they are listed.
    const NodeRow parts[] = {
        {&motherboard,
         this,
         "Mother_Board_0.png",
         {kCabinetAt.x, kCabinetAt.y},
         layout::byUniform(),
         1},
        {&smps, this, "SMPS_0.png", {kCabinetAt.x, kCabinetAt.y}, layout::byUniform(), 1},
        {&hardDisk, this, "HardDisk_0.png", {kCabinetAt.x, kCabinetAt.y}, layout::byUniform(), 1},
        {&graphicsCard,
         this,
         "Main_Graphics_Card_0.png",
         {kCabinetAt.x, kCabinetAt.y},
         layout::byUniform(),
         1},
        {&monitorBack,
         this,
         "PcScreen_Back.png",
         {kMonitorAt.x, kMonitorAt.y},
         layout::byUniform(),
         1},
        {&monitor, this, "PcScreen_BG_0.png", {kMonitorAt.x, kMonitorAt.y}, layout::byUniform(), 1},
        {&monitorCover,
         this,
         "PcScreen_BG_Up.png",
         {kMonitorAt.x, kMonitorAt.y},
         layout::byUniform(),
         1,
         layout::kHidden},
        {&keyboard, this, "Keyboard_0.png", {605, 324}, layout::byUniform(), 1},
        {&mouse, this, "Mouse_0.png", {731, 336}, layout::byUniform(), 1},
    };
    layout::addNodes(parts);
    // The screws share the cover's z 2 and lie over it because they are added later; layer 3 still
    // draws over them.
    layout::addFamily(
        {cabinetScrews, this, "Cabinet_Scroo.png", kCabinetScrews, layout::byUniform(), 2});
    const NodeRow chairRow[] = {
        {&chair, this, "OfficeView_Chair.png", {512, 384}, layout::byUniform(), 10}};
    // From here on the nodes share z 10, so the order of the calls is the drawing order: chair,
    // towel dust, brush dirt, spray dirt, floor dust, then the litter on top.
    layout::addNodes(chairRow);
    layout::addFamily(
        {towelDusts, this, "OfficeTowelDust_%d.png", kTowelDusts, layout::byUniform(), 10});
    layout::addFamily(
        {brushDirts, this, "OfficeBrushDurt_%d.png", kBrushDirts, layout::byUniform(), 10});
    layout::addFamily(
        {sprayDirts, this, "OfficeSprayDurt_%d.png", kSprayDirts, layout::byUniform(), 10});
    layout::addFamily(
        {floorDusts, this, "Office_FlorDust_%d.png", kFloorDusts, layout::byUniform(), 10});
    layout::addFamily(
        {litter, this, office::kLitterPicture, kLitterHomes, layout::byUniform(), 10});
}

void OfficeView::buildDustbin() {
    // The dustbin's front is a child of its back, over the copies inside it, so that the two
    // come and go together.
    const vel::Vec2 waiting = office::kDustbinRest + office::kDustbinAway;
    // The bin waits at its rest place plus the kDustbinAway offset, at z 12, over the litter and
    // the dirt at z 10.
    const NodeRow back[] = {{&dustbinBack,
                             this,
                             "Office_DustBeenBack.png",
                             {waiting.x, waiting.y},
                             layout::byUniform(),
                             12}};
    layout::addNodes(back);
    layout::addFamily({binnedLitter, dustbinBack, office::kLitterPicture, kLitterInBin,
                       layout::byUniform(), 0, layout::kHidden});
    // A child's coordinates start at its parent's lower left corner, so half the back's size
    // centres the front on it.
    const vel::Size size = dustbinBack->getContentSize();
    const NodeRow front[] = {{&dustbinFront,
                              dustbinBack,
                              "Office_DustBeenUp.png",
                              {size.width / 2, size.height / 2},
                              layout::byUniform()}};
    layout::addNodes(front);
    // Parked until the cover is carried; z 12 then takes it over the chair and the room's dirt at
    // z 10.
    const NodeRow cover[] = {
        {&movingCabinet, this, "MoveCabinet_2.png", layout::kParked, layout::byUniform(), 12}};
    layout::addNodes(cover);
}

// The screw dish and its screws (parked in it until they come), the screwdriver waiting left
// of its rest place.
void OfficeView::buildCabinetParts() {
    const NodeRow dish[] = {{&screwDish,
                             this,
                             "Scroo_Dish_Plate.png",
                             {office::kDishAway.x, office::kDishAway.y},
                             layout::byUniform(),
                             10}};
    layout::addNodes(dish);
    const vel::Vec2 waiting = office::kDriverRest + vel::Vec2{-800.0f, 0.0f};
    const NodeRow driver[] = {{&screwdriver,
                               this,
                               office::kDriverPictures.rest,
                               {waiting.x, waiting.y},
                               layout::fixedScale(1.0f),
                               10}};
    layout::addNodes(driver);
    // The pulse starts at once, while the tool still waits 800 left of its rest place, so it is
    // already moving when it comes in.
    screwdriver->runAction(view::pulse(0.9f, 1.0f, 1.0f));
}

void OfficeView::buildTargets() {
    for (int n = 1; n <= kTargetCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        tapTargets[i] = layout::addNode({.parent = this,
                                         .picture = {"TapPopup_%d.png", n},
                                         .at = {.x = kHintStart.x, .y = kHintStart.y},
                                         .z = 10});
        tapTargets[i]->setScale(0.0f);
    }
    // setPosition() takes converted coordinates, unlike the node tables, so the design point goes
    // through designPoint(). The place given at creation does not last.
    for (int n = 1; n <= kTargetCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        tapTargets[i]->setAnchorPoint(kTargetAnchors[i]);
        tapTargets[i]->setPosition(common::designPoint(kTargets[i]));
    }
    // The screws are children of the dish, so they travel with it, and buildCabinetParts() must
    // have made the dish before this.
    for (int k = 1; k <= kCabinetScrewCount; ++k) {
        dishScrews[static_cast<std::size_t>(k - 1)] = layout::addNode(
            {.parent = screwDish, .picture = "ScrooInDish.png", .at = layout::kParked});
    }
    const float ds = common::designScale();
    vel::Sprite* hand = hint.create(this, common::designPoint(kHintStart), {0.8f * ds, 0.8f * ds},
                                    150, common::asset::kHandClick1);
    hand->setVisible(false);
    const NodeRow done[] = {{&doneButton,
                             this,
                             common::asset::kDoneButton,
                             {kDoneAt.x, kDoneAt.y},
                             layout::byUniform(0.8f),
                             150,
                             layout::kHidden}};
    layout::addNodes(done);
    // The action sets absolute scales, so they carry the design scale ds themselves. The table's
    // 0.8 lasts until the first step, which grows the button to 0.9; after that it swings between
    // 1.0 and 0.9 every 0.4 s, also while it is hidden.
    doneButton->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.2f, 0.9f * ds), act::scaleTo(0.2f, ds))));
}

void OfficeView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    // The popup is asked before the stage's own piece, so an open close-up takes a touch ahead of
    // the room under it.
    r.first({&popup});
    r.on(kLitter, {&litterBin});
    r.on(kRoomTools, {&roomTools});
    r.on(kBooks, {&books});
    for (const int stage : office::kTargetStages) r.on(stage, {&targetTaps});
    // One screwdriver serves both screw stages, this one and kScrewBack. The routes are given a
    // bare pointer, while Parts owns the object.
    r.on(kUnscrew, {cabinetDriver.get()});
    r.on(kCoverOff, {&coverOff});
    r.on(kCoverBack, {&coverBack});
    r.on(kScrewBack, {cabinetDriver.get()});
    r.on(kMonitor, {&monitorTap});
}
