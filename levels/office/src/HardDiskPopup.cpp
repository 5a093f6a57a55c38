// The hard disk close-up's content, its seventeen steps and its touch pieces: the cover (aside
// onto its square and back), the panel tools (the towel on the cover's dirt, later on the
// inside's; the brush; six new parts, each the disk's own part carried into its place), the
// screwdriver and its plate (the cover's six screws and the five inner ones, out and back in), and
// the popup dustbin for the old parts.
#include "HardDiskPopup.hpp"

#include <iterator>

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office {

namespace act = vel::act;
using view::byNumber;
using view::byPlace;

namespace {

constexpr vel::Vec2 kDiskAt{430, 358};
// Entry k - 1 is the home of part k, used for the old part at the start and for the new one later.
// Parts 4 and 6 lie nearly on the same spot, so their drawing order matters.
constexpr std::array<vel::Vec2, kHardDiskPartCount> kPartHomes = {
    {{556, 183}, {386, 190}, {527, 256}, {430, 420}, {355, 252}, {428, 420}}};
constexpr std::array<vel::Vec2, kBackScrewCount> kBackScrews = {
    {{394, 426}, {427, 457}, {426, 389}, {461, 425}, {427, 421}}};
constexpr std::array<vel::Vec2, kUpScrewCount> kUpScrews = {
    {{265, 597}, {265, 319}, {267, 148}, {596, 598}, {594, 318}, {592, 147}}};
// Paired with kUpScrews by index: each point lies 96 to 99 further along x than its screw and 2 or
// 3 lower in y value. A screw that moves needs its point moved as well.
constexpr std::array<vel::Vec2, kUpScrewCount> kUpDriverPoints = {
    {{364, 594}, {362, 316}, {363, 146}, {695, 595}, {691, 316}, {691, 144}}};
// Paired with kBackScrews in the same way, 97 to 101 further along x.
constexpr std::array<vel::Vec2, kBackScrewCount> kBackDriverPoints = {
    {{495, 422}, {524, 454}, {526, 382}, {560, 420}, {525, 420}}};
// The plate's slots in its own space: 0 where a screw comes in, then one per screw.
constexpr std::array<vel::Vec2, 12> kPlateSlots = {{{374, 157},
                                                    {250, 67},
                                                    {273, 89},
                                                    {323, 93},
                                                    {313, 71},
                                                    {295, 45},
                                                    {348, 48},
                                                    {367, 79},
                                                    {406, 99},
                                                    {420, 70},
                                                    {394, 41},
                                                    {458, 54}}};
constexpr vel::Vec2 kPlateAt{150, 60};
// 800 left of kPlateAt at the same height.
constexpr vel::Vec2 kPlateAway{-650, 60};
constexpr vel::Vec2 kPlateArrow{240, 117};
constexpr vel::Vec2 kLightAt{465, 195};
constexpr vel::Vec2 kHeadArmAnchor{0.2f, 0.25f};
constexpr vel::Vec2 kDriverHome{941, 237};
constexpr std::array<vel::Vec2, kHardDiskPartCount> kPanelParts = {
    {{948, 549}, {945, 398}, {940, 232}, {945, 544}, {941, 358}, {947, 148}}};
constexpr std::array<const char*, kHardDiskPartCount> kPanelPartPictures = {
    {"PHoardiskPenalTool_1.png", "PHoardiskPenalTool_2.png", "PHoardiskPenalTool_3.png",
     "PHoardiskPenalTool_4.png", "PHoardiskPenalTool_5.png", "PHoardiskPenalTool_6.png"}};
// The cover: aside onto a square left of the disk, landing at its left edge; back onto one over
// the disk.
constexpr vel::Vec2 kCoverAside{0, 350};
constexpr vel::Rect kAsideSquare{{80, 330}, {50, 50}};
// Centred on the disk: 405 + 25 = 430 and 333 + 25 = 358, which is kDiskAt. The two have to change
// together.
constexpr vel::Rect kBackSquare{{405, 333}, {50, 50}};
constexpr vel::Vec2 kHintOn{434, 348};
constexpr vel::Vec2 kHintOff{55, 348};
// A new part placed: its snap (0.1 s each way) at z 4, the next step 0.5 s later.
constexpr int kPartZ = 4;
constexpr float kPartSnap = 0.1f;
constexpr float kAfterPart = 0.5f;
// The screwdriver: held 50 left of the finger (its floor 50), its tip 80 further left.
constexpr common::ToolGrip kDriverGrip{.toolOffset = {-50, 0}, .hitOffset = {-80, 0}};
constexpr float kDriverFloor = 50.0f;
constexpr float kAfterScrews = 0.3f;
constexpr float kAfterInnerBack = 0.5f;
constexpr float kAfterCoverBack = 1.0f;
// The light: after 0.5 s it blinks five times (0.2 s a frame), comes on a second later, and the
// screwdriver comes back half a second after that.
constexpr float kLightStarts = 0.5f;
constexpr float kLightFrame = 0.2f;
constexpr int kLightBlinks = 5;
constexpr float kLightOnAfter = 1.0f;
constexpr float kDriverBackAfter = 0.5f;
// The largest 32-bit unsigned value, used as a repeat count: at 0.2 s a swing it lasts for more
// than twenty years.
constexpr std::uint32_t kEndless = 4294967295u;
// The screwdriver is picked by the close-up's own piece at each of its tags.
constexpr view::Arming driverArmed(int tag) {
    // With `picks` off the panel leaves the pick to `driver`. The tag has to be an outTag or
    // backTag from setUpDriver: 10 and 70 for the cover's screws, 30 and 50 for the inner ones.
    return {.tag = tag, .picks = false};
}
constexpr view::Arming kPartArming{.pulseRest = 0.5f};

}  // namespace

// k counts from 1 to 6. A k of 0 wraps round to a huge index, and .at() throws std::out_of_range
// for it as for a k that is too large.
vel::Vec2 HardDiskPopup::partHome(int k) {
    return kPartHomes.at(static_cast<std::size_t>(k - 1));
}

// k counts from 1 to 6, with the same range check as partHome.
vel::Vec2 HardDiskPopup::upScrewAt(int k) {
    return kUpScrews.at(static_cast<std::size_t>(k - 1));
}

// k counts from 1 to 5, with the same range check as partHome.
vel::Vec2 HardDiskPopup::backScrewAt(int k) {
    return kBackScrews.at(static_cast<std::size_t>(k - 1));
}

// Registers the step table and the touch pieces. The table says what a step brings in, arms or
// runs; what ends a step mostly sits elsewhere: beforeExit for the towel and brush, the `next` of
// the cover's ways, the callbacks in setUpDriver for the screws, and dragged() for the new parts.
// Renumbering a step means changing those places too.
void HardDiskPopup::define() {
    auto part = [](int t) { return view::ToolArming{.tool = t, .how = kPartArming}; };
    // The tag passed here picks the screwdriver's task, so one tool serves steps 2, 4 and 16;
    // lightComesOn() arms it for the inner screws' return.
    auto armDriver = [](int tag) {
        return view::ToolArming{.tool = kScrewdriver, .how = driverArmed(tag)};
    };
    popup().define(
        type(),
        {.build = [this](vel::Layer* layer) { build(layer); },
         .steps = {
             {1, {.in = byNumber({kTowel, kScrewdriver}), .arm = {{.tool = kTowel}}}},
             {2, {.arm = {armDriver(10)}}},
             {3,
              {.out = byNumber({kTowel, kScrewdriver}),
               .run =
                   [this] {
                       // Tag 10 selects the cover's first way, aside to kCoverAside, which leads
                       // to step 4. The hint drags the same way, from x 434 to 55.
                       hintDrag(kHintOn, kHintOff);
                       cover->setTag(10);
                   }}},
             {4, {.arm = {armDriver(30)}}},
             {5, {.out = {{.tool = kScrewdriver, .after = 0.5f}}, .binComes = true}},
             {6,
              {.out = {{.tool = kScrewdriver, .after = 0.9f}},
               .in = byNumber({kTowel, kBrush}),
               .arm = {{.tool = kTowel, .how = {.tag = 20}}},
               .run =
                   [this] {
                       // The towel's second task: the inside, now that the parts are out.
                       panel().tools.retask(kTowel, panel().tools.spec(kTowel),
                                            {{.sprite = dirts[1], .arrow = 1}});
                   }}},
             {7, {.arm = {{.tool = kBrush}}}},
             {8,
              {.retire = {kTowel, kScrewdriver, kBrush},
               .in = byNumber({4, 5, 6}),
               .arm = {part(kFirstPart)}}},
             {9, {.arm = {part(5)}}},
             {10, {.arm = {part(6)}}},
             {11, {.in = byPlace({7, 8, 9}), .arm = {part(7)}}},
             {12, {.arm = {part(8)}}},
             {13, {.arm = {part(9)}}},
             {14, {.run = [this] { lightComesOn(); }}},
             {15,
              {.run =
                   [this] {
                       // The inner screws are in, so the screwdriver shrinks out of sight while
                       // the cover goes back; step 16 arms it again for the cover's screws.
                       vel::Sprite* d = tool(kScrewdriver);
                       // Ends whatever the tool is still running, such as a pulse, which would
                       // work against the shrinking.
                       d->stopAllActions();
                       d->runAction(act::sequence(act::delay(0.5f), act::scaleTo(0.3f, 0.0f)));
                       hintDrag(kHintOff, kHintOn);
                       // Tag 20 selects the way back onto the disk, which leads to step 16.
                       cover->setTag(20);
                   }}},
             {16, {.arm = {armDriver(70)}}},
             {17,
              {.close =
                   view::PopupClose{
                       .delay = 0.5f,
                       .repaired = [this] { room().hardDisk->setTexture("HardDisk_1.png"); },
                       .part = room().hardDisk}}},
         }});
    popup().route(type(), {&coverPiece, &panel(), &driver, &popup().bin});
}

// Creates the nodes and then wires the pieces to them. The order counts: the panel tools take disk
// parts and dirt sprites, and the bin and the screwdriver take finished lists, so the sprites have
// to exist first. The cover, its dirt and its screws are at z 5, above the z 4 at which new parts
// are placed.
void HardDiskPopup::build(vel::Layer* layer) {
    base = add(layer, "PHardiskBack.png", kDiskAt);
    // The three dirts go to different tools: this one to the brush, dirts[1] to the towel's second
    // task and dirts[2], on the cover, to its first.
    dirts[0] = add(layer, "PHardDiskDurt_1.png", kDiskAt);
    dirts[1] = add(layer, "PHardDiskDurt_2.png", kDiskAt);
    for (int k = 1; k <= kHardDiskPartCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        layout::NodeLook look{};
        // Part 5 swings later, and it turns about its anchor. The anchor is also the point placed
        // at the part's home, so changing it shifts the picture.
        if (k == 5) look.anchor = kHeadArmAnchor;
        diskParts[i] = add(layer, {"PHardDiskDurtPart_%d_1.png", k}, kPartHomes[i], 0, look);
        // There are six parts but five inner screws, so the last pass adds a part alone.
        if (k <= kBackScrewCount) {
            backScrews[i] = add(layer, {"PHardDiskBackScroo_%d.png", k}, kBackScrews[i], 5);
        }
    }
    light = add(layer, "HarddiskLigth_1.png", kLightAt, 5);
    cover = add(layer, "PHardiskUp.png", kDiskAt, 5);
    dirts[2] = add(layer, "PHardDiskDurt_3.png", kDiskAt, 5);
    for (int k = 1; k <= kUpScrewCount; ++k) {
        // Odd screws show picture 1, even ones picture 2.
        upScrews[static_cast<std::size_t>(k - 1)] =
            add(layer, {"PHardDiskUpScroo_%d.png", k % 2 == 1 ? 1 : 2},
                kUpScrews[static_cast<std::size_t>(k - 1)], 5);
    }
    screwPlate = add(layer, "PScrooPlate.png", kPlateAway, 10);

    // The order of these calls gives the tools their numbers: the six parts come fourth to ninth,
    // matching the 4 to 9 in the step table. A tool added in between would shift them.
    view::PanelTools& tools = panel();
    // The first task is the cover's dirt. Step 6 gives the same towel dirts[1] in its place.
    tools.add(wiper(common::asset::kTowel, kTowelHome), {dirts[2]});
    tools.add(part("PPenalScrooDrive.png", kDriverHome));
    tools.add(brush("PBrushTool.png", {943, 237}), {dirts[0]});
    for (int k = 1; k <= kHardDiskPartCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        tools.add(part(kPanelPartPictures[i], kPanelParts[i], diskParts[i]));
    }
    popup().addDust();
    // The plate's screws are its children, so they travel with it, and they stay parked until a
    // screw is stored.
    for (std::size_t j = 0; j < plateScrews.size(); ++j) {
        plateScrews[j] = layout::addNode(
            {.parent = screwPlate, .picture = "PScrooInPlate.png", .at = layout::kParked});
    }
    // The items are the same sprites that later serve as the new parts, so the old ones have to be
    // in the bin (step 5) before step 8 offers new ones. The copy places are mere defaults, one
    // per part, and are overwritten below.
    vel::Sprite* bin = popup().addBin({.rest = kPopupBinRest,
                                       .arrowAt = kPopupBinArrow,
                                       .items = {diskParts.begin(), diskParts.end()},
                                       .copyPicture = "PHardDiskDustBeenIn_%d.png",
                                       .copyPlaces = std::vector<vel::Vec2>(kHardDiskPartCount),
                                       .copyScale = 0.5f,
                                       .holdOffset = {0, 0},
                                       .fingerFloor = kWipeFloor,
                                       .dropByHitNode = true,
                                       .lastFirst = true,
                                       .leaveHidesItems = true,
                                       .missZ = 2});
    // Every copy waits in the bin's middle.
    const vel::Size size = bin->getContentSize();
    for (vel::Sprite* copy : popup().bin.spec().copies) {
        copy->setPosition({size.width / 2, size.height / 2});
    }
    // The way is chosen by the cover's tag, set in steps 3 and 15. Its zone is where the cover has
    // to be brought, and landAt is where it ends up: for the way aside that is x 0, outside the
    // square that starts at 80.
    coverPiece.setup(
        frame(),
        {.cover = cover,
         .ways = {{{.tag = 10, .zone = kAsideSquare, .landAt = kCoverAside, .next = 4},
                   {.tag = 20, .zone = kBackSquare, .landAt = kDiskAt, .next = 16}}},
         .landing = CoverLanding::Jump},
        [this](int s) { step(s); }, room().hint.sprite(), layer);
    // Has to follow the tools, the plate and its screws, as it reads all of them.
    setUpDriver(layer);
    // A new part is the disk's own, with its new picture.
    tools.onPick = [this](int t) {
        // The towel, screwdriver and brush keep their pictures. For the parts, tool 4 is k = 1 and
        // shows PHardDiskDurtPart_1_2.png.
        if (t < kFirstPart) return;
        const int k = t - kFirstPart + 1;
        diskParts[static_cast<std::size_t>(k - 1)]->setTexture(
            common::numbered("PHardDiskDurtPart_%d_2.png", k));
    };
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    tools.beforeExit = [this](int t) {
        // The towel works twice, and the inside's dirt tells which task has just ended: the first
        // cleans dirts[2] and leaves dirts[1] dirty, so it leads to step 2; after the second
        // dirts[1] is clean and step 7 follows.
        if (t == kTowel) stepAfter(kAfterWipe, common::isCleaned(dirts[1]) ? 7 : 2);
        if (t == kBrush) stepAfter(kAfterWipe, 8);
    };
}

// One screwdriver and one plate serve two kinds of screws. The eight tags, 10 to 80, are distinct,
// so the tool's tag alone tells the kind and whether screws go out or in. The plate's screws and
// slots are split between the kinds without overlap, as the cover's screws are still on the plate
// while the inner ones come and go.
void HardDiskPopup::setUpDriver(vel::Layer* layer) {
    ScrewKind coverScrews{
        .screws = {upScrews.begin(), upScrews.end()},
        .driverPoints = {kUpDriverPoints.begin(), kUpDriverPoints.end()},
        .stored = {plateScrews.begin(), plateScrews.begin() + kUpScrewCount},
        .slots = {kPlateSlots.begin() + 1, kPlateSlots.begin() + 1 + kUpScrewCount},
        .outTag = 10,
        .carryTag = 20,
        .backTag = 70,
        .holdTag = 80};
    ScrewKind innerScrews{.screws = {backScrews.begin(), backScrews.end()},
                          .driverPoints = {kBackDriverPoints.begin(), kBackDriverPoints.end()},
                          .stored = {plateScrews.begin() + kUpScrewCount, plateScrews.end()},
                          .slots = {kPlateSlots.begin() + 1 + kUpScrewCount, kPlateSlots.end()},
                          .outTag = 30,
                          .carryTag = 40,
                          .backTag = 50,
                          .holdTag = 60,
                          .setPicture = "PHardDiskBackScroo_6.png"};
    // Out: the screwdriver waits hidden for its next task (the cover's screws) or shrinks
    // (the inner ones); the next step 0.3 s later. Back in: the next step after a pause.
    coverScrews.allOut = [this] {
        tool(kScrewdriver)->stopAllActions();
        // Actions are stopped first, since a pulse still running could set the scale again.
        tool(kScrewdriver)->setScale(0.0f);
        stepAfter(kAfterScrews, 3);
    };
    innerScrews.allOut = [this] {
        // The scale is left alone here: step 5 takes the screwdriver out, 0.5 s after it starts.
        tool(kScrewdriver)->stopAllActions();
        stepAfter(kAfterScrews, 5);
    };
    // Step 15 brings the cover back, which has to wait until the inner screws are in, since it
    // covers them.
    innerScrews.allIn = [this] {
        level()->runAction(
            act::sequence(act::delay(kAfterInnerBack), act::call([this] { step(15); })));
    };
    // The last task of the close-up: step 17 changes the room's disk and closes.
    coverScrews.allIn = [this] {
        level()->runAction(
            act::sequence(act::delay(kAfterCoverBack), act::call([this] { step(17); })));
    };
    // Comes after the callbacks are set on both kinds. The screwdriver is the panel's own sprite,
    // and its rest is the place it was added at, so both use kDriverHome.
    driver.setup(frame(), {.driver = tool(kScrewdriver),
                           .space = layer,
                           .rest = kDriverHome,
                           .pictures = {.rest = "PPenalScrooDrive.png",
                                        .inHand = "PMOveScrooDrive_1.png",
                                        .frames = "PMOveScrooDrive_%d.png"},
                           .grip = kDriverGrip,
                           .fingerFloor = kDriverFloor,
                           .stopsPulseWithScrew = false,
                           .holder = {.sprite = screwPlate,
                                      .at = kPlateAt,
                                      .away = kPlateAway,
                                      .bringSeconds = 0.2f,
                                      .takeSeconds = 0.2f,
                                      .awaySeconds = 0.1f,
                                      .arrowAt = kPlateArrow,
                                      .dropAt = kPlateSlots[0]},
                           .kinds = {coverScrews, innerScrews},
                           .hintHand = room().hint.sprite()});
}

// Runs for each drag of a panel tool. The towel and brush rub their spots; a new part is tested
// against its home.
void HardDiskPopup::dragged(int t) {
    if (t < kFirstPart) {
        panel().tools.rubSpots(t);
        return;
    }
    const int k = t - kFirstPart + 1;
    // Nothing happens until the part is close enough; the drag simply goes on.
    if (!popup().snappedAt(partHome(k))) return;
    // The next step is t + 5: tool 4 leads to step 9, and tool 9, the last part, to step 14, where
    // the light comes on.
    fit(t, diskParts[static_cast<std::size_t>(k - 1)], partHome(k), kPartZ, kPartSnap, t + 5,
        kAfterPart);
}

// Step 14: the light blinks and comes on, the platter spins and the head arm swings, and the
// screwdriver comes back for the inner screws. The inner screws lie over the new parts.
void HardDiskPopup::lightComesOn() {
    // The new parts got their own z when placed, so the screws are set one above the last part's
    // current z rather than to a fixed number.
    for (vel::Sprite* screw : backScrews) {
        screw->setLocalZOrder(diskParts[kHardDiskPartCount - 1]->getLocalZOrder() + 1);
    }
    vel::Animation blink;
    blink.frames = {"HarddiskLigth_1.png", "HarddiskLigth_2.png"};
    blink.delayPerUnit = kLightFrame;
    // Two frames of 0.2 s make a blink of 0.4 s and five blinks 2 s, so the light comes on for
    // good at 0.5 + 2 + 1 = 3.5 s and the screwdriver is armed at 4 s.
    light->runAction(act::sequence(
        act::delay(kLightStarts), act::repeat(act::animate(blink), kLightBlinks),
        act::delay(kLightOnAfter), act::call([this] {
            burst(kLightAt);
            // Sets the second frame as the lasting picture, whichever one the blinking ended on.
            light->setTexture("HarddiskLigth_2.png");
            // Part 5, the head arm, rocks between -1 and 1 degree about kHeadArmAnchor, 0.2 s for
            // a full swing.
            diskParts[4]->runAction(act::repeat(
                act::sequence(act::rotateTo(0.1f, -1.0f), act::rotateTo(0.1f, 1.0f)), kEndless));
            // Part 4 is the platter. Like the arm it is started without an end, so nothing in the
            // sequence waits for it.
            diskParts[3]->runAction(act::repeat(act::rotateTo(10.0f, 720.0f), kEndless));
        }),
        act::delay(kDriverBackAfter),
        act::call([this] { panel().arm(kScrewdriver, driverArmed(50)); })));
}

}  // namespace office
