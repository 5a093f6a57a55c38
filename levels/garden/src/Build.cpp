// The garden's creation: the frame's opening, the garden (node tables in drawing order), the
// tools, the trolley and the two dustbins with their copies, the frame's indicators; and the
// routing table of its touches.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "garden/GardenView.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;
using garden::kCobwebCount;
using garden::kFirstBinCount;
using garden::kFloorDirtCount;
using garden::kPoopCount;
using garden::kSecondBinCount;
using garden::kTowelDirtCount;
using garden::kTuftCount;
using layout::NodeRow;

namespace act = vel::act;

namespace {

// The z values set the layering: the hit node at 20 is under the dust at 30, with the panel and
// the arrow at 50 above both. A tuft being cut is raised to 20 and so stays below the dust too.
constexpr view::FrameSpec kFrame{.level = {.screenName = "GardenView",
                                           .event = "Level15",
                                           .itemId = "Lid15",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "garden"},
                                 .levelNumber = 15,
                                 .panelAcross = false,
                                 .wideLayerScaleX = 0.8f,
                                 .background = "GardenView_BackGround.png",
                                 .backgroundDelay = 1.0f,
                                 .firstToolCome = 1.0f,
                                 .rings = 15,
                                 .arrowAt = {106, 231},
                                 .arrowZ = 50,
                                 .hitNodeZ = 20,
                                 .fingerFloor = garden::kFingerFloor,
                                 .dustZ = 30,
                                 .blackStripZ = 10};

// Junk with this look is on show from the start but does not carry the takeable mark, so its stage
// has to give it that before a piece can be picked up.
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

// These points serve twice, for the heaps and for rings 1 to 6 in init(), so a heap moved here
// takes its ring along. In all these tables a list shorter than its count still compiles and
// leaves the missing points at their default.
constexpr vel::Vec2 kPoops[kPoopCount] = {{265, 422}, {494, 507}, {463, 57},
                                          {787, 337}, {879, 241}, {935, 419}};
constexpr vel::Vec2 kFloorDirts[kFloorDirtCount] = {
    {767, 470}, {965, 298}, {381, 371}, {329, 178}, {803, 152}};
constexpr vel::Vec2 kSecondBinSpots[kSecondBinCount] = {
    {755, 195}, {430, 521}, {416, 382}, {199, 377}, {144, 213}, {332, 145}, {342, 310},
    {803, 512}, {570, 505}, {648, 282}, {714, 549}, {276, 544}, {852, 352}};
constexpr vel::Vec2 kFirstBinSpots[kFirstBinCount] = {
    {471, 141}, {711, 296}, {596, 540}, {933, 351}, {669, 507}, {790, 420},
    {810, 267}, {858, 458}, {557, 53},  {725, 484}, {197, 290}, {937, 276}};
// The order matters: mowerMoved() cuts the first standing tuft in this order that the hit node
// meets, so of two met at once the earlier one goes.
constexpr vel::Vec2 kTufts[kTuftCount] = {{831, 159}, {673, 192}, {968, 148}, {414, 264}, {53, 206},
                                          {132, 102}, {91, 356},  {331, 188}, {368, 94}};
constexpr vel::Vec2 kCobwebs[kCobwebCount] = {{660, 618}, {771, 610}, {967, 609}, {264, 610}};
constexpr vel::Vec2 kTowelDirts[kTowelDirtCount] = {{895, 567}, {380, 604}};

// The heaps in the trolley, in its own space: each design point then 40 to the right.
constexpr vel::Vec2 kTrolleyPoops[kPoopCount] = {{110, 145}, {160, 111}, {140, 138},
                                                 {120, 125}, {130, 131}, {150, 138}};
// Added after the design point is mapped, so it is in the trolley's own units and does not scale
// with the layout.
constexpr float kTrolleyPoopShift = 40.0f;
// The copies inside the dustbins, in their own space.
constexpr vel::Vec2 kFirstBinCopies[kFirstBinCount] = {{98, 105}, {92, 111},  {81, 138}, {100, 105},
                                                       {75, 111}, {95, 138},  {98, 105}, {92, 111},
                                                       {81, 138}, {100, 105}, {75, 111}, {95, 138}};
// Six spots used twice over, with the thirteenth copy on the twelfth's spot: copies 6, 12 and 13
// all lie at (95, 138).
constexpr vel::Vec2 kSecondBinCopies[kSecondBinCount] = {
    {98, 105}, {92, 111}, {81, 138}, {90, 105}, {75, 111}, {95, 138}, {98, 105},
    {92, 111}, {81, 138}, {90, 105}, {75, 111}, {95, 138}, {95, 138}};

// The dog mess and its smell, which the trolley's heaps and the scoop's load show too.
constexpr const char* kPoopPicture = "GardenView_Potry.png";
constexpr const char* kPoopSmell = "PooParticle.plist";
// The first dustbin's junk is numbered "Dustbin2" in its pictures, the second's "Dustbin1".
constexpr const char* kFirstBinJunk = "GardenView_Dustbin2_Itm_%d.png";
// One pattern names both the loose junk and its copies in the bin, so the two families show the
// same pictures in the same order.
constexpr const char* kSecondBinJunk = "GardenView_Dustbin1_Itm_%d.png";

// A smell over a heap (a child of it): a little above its middle, at scale 1.
vel::ParticleSystem* addSmell(vel::Sprite* heap) {
    // A heap of 200 by 100 gets its smell at (100, 65). The system is added stopped, so nothing is
    // given off until a caller resets it: buildGarden() does so at once, buildTrolley() after 0.2
    // s for the scoop's load and not at all for the trolley's heaps.
    const vel::Size size = heap->getContentSize();
    return common::addStoppedSystem(heap, kPoopSmell, {size.width / 2, size.height / 2 + 15}, 0,
                                    {1.0f, 1.0f});
}

}  // namespace

vel::Scene* GardenView::createScene() {
    return common::levelScene<GardenView>();
}

// The order of the calls counts. The frame opens first, and if that fails nothing else is built.
// The tools come before the trolley, because buildTrolley() fetches the scoop from the tray, and
// the indicators before the loop that places the rings. The stages, bins and routes are set up
// before finishFrame().
bool GardenView::init() {
    if (!openFrame(kFrame)) return false;
    buildGarden();
    setUpTools();
    buildTrolley();
    setUpScoop();
    buildBins();
    frame.addIndicators();
    // Rings 1 to 6 wait over the heaps, hidden, for the scoop's first pick.
    for (int k = 1; k <= kPoopCount; ++k) {
        frame.rings.at(k)->setPosition(designPoint(kPoops[k - 1]));
    }
    webClean.on(frame.background, 0.42f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpBins();
    routeTouches();
    finishFrame();
    return true;
}

// At equal z a later family is drawn over an earlier one, so the order of these calls decides what
// covers what: the heaps lie lowest and the towel dirt on top. The first bin's junk, though
// collected earlier, is added after the second's and so lies over it where pieces overlap.
void GardenView::buildGarden() {
    layout::addFamily({poops, this, kPoopPicture, kPoops});
    for (vel::Sprite* poop : poops) addSmell(poop)->resetSystem();
    layout::addFamily({floorDirts, this, "GardenView_Floor_Dirt_%d.png", kFloorDirts});
    layout::addFamily(
        {secondBinJunk, this, kSecondBinJunk, kSecondBinSpots, layout::byUniform(), 0, kWaiting});
    layout::addFamily(
        {firstBinJunk, this, kFirstBinJunk, kFirstBinSpots, layout::byUniform(), 0, kWaiting});
    layout::addFamily({grassTufts, this, "GardenView_Grass_%d.png", kTufts});
    layout::addFamily({cobwebs, this, "GardenView_Spider_%d.png", kCobwebs});
    layout::addFamily(
        {towelDirts, this, "GardenView_Towel_Dirt_%d.png", kTowelDirts, layout::fixedScale(1.0f)});
}

void GardenView::buildTrolley() {
    // The scoop's load rides in the scoop, at a point of its own space that is not mapped.
    vel::Sprite* scoop = tray.tool(kScoop);
    // Being a child of the scoop, the load follows every move of the tool and needs only to be
    // shown or hidden.
    scoopLoad = vel::Sprite::create(kPoopPicture);
    scoopLoad->setPosition({56, 56});
    scoopLoad->setVisible(false);
    scoop->addChild(scoopLoad);
    loadSmell = addSmell(scoopLoad);
    // The action runs on the smell itself, so the captured pointer is still good when the call
    // comes. The load is hidden at that point, and its smell with it.
    loadSmell->runAction(
        act::sequence(act::delay(0.2f), act::call([smell = loadSmell] { smell->resetSystem(); })));

    layout::addNode({&trolley,
                     this,
                     "New_Porty_Troly_1.png",
                     {garden::kTrolleyRest.x, garden::kTrolleyRest.y},
                     layout::fixedScale(1.0f)});
    // Taken off after the mapping, in points, so a move of the same 800 to the right brings the
    // trolley exactly to its rest.
    trolley->setPosition(trolley->getPosition() - vel::Vec2{garden::kTrolleyShift, 0.0f});
    for (int k = 1; k <= kPoopCount; ++k) {
        vel::Sprite* heap = layout::addNode({&trolleyPoops[static_cast<std::size_t>(k - 1)],
                                             trolley,
                                             kPoopPicture,
                                             {kTrolleyPoops[k - 1].x, kTrolleyPoops[k - 1].y},
                                             layout::fixedScale(1.0f),
                                             0,
                                             layout::kHidden});
        heap->setPosition(heap->getPosition() + vel::Vec2{kTrolleyPoopShift, 0.0f});
        // Child of a hidden heap and left stopped: the heap's landing has to show the one and
        // start the other.
        trolleySmells[static_cast<std::size_t>(k - 1)] = addSmell(heap);
    }
    trolleyFront = vel::Sprite::create("New_Porty_Troly_2.png");
    const vel::Size size = trolley->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size centres the
    // front on the trolley. It is added after the heaps and is drawn over them, which makes them
    // look as if they lie inside.
    trolleyFront->setPosition({size.width / 2, size.height / 2});
    trolley->addChild(trolleyFront);
}

void GardenView::buildBins() {
    // Both wait off to the right of the place where each stands in its turn; the second above
    // everything.
    const vel::Vec2 rest = garden::kBinRest;
    view::addDustbin(this, &secondBin, 30, rest);
    // The wait is added in points to the mapped rest, so moving back by kBinWait puts the bin in
    // place on any layout.
    secondBin->setPosition(secondBin->getPosition() + garden::kBinWait);
    layout::addFamily({secondBinCopies, secondBin, kSecondBinJunk, kSecondBinCopies,
                       layout::byUniform(), 0, layout::kHidden});
    // The cover must follow the copies: put on earlier, it would be drawn behind them and the junk
    // would seem to lie in front of the bin.
    secondBinFront = view::coverDustbin(secondBin);

    layout::addNode({&firstBin, this, "New_Dustbin2_1.png", {rest.x, rest.y}});
    firstBin->setPosition(firstBin->getPosition() + garden::kBinWait);
    // Hidden children of the bin, so they travel with it and each can be shown when its loose
    // piece goes in.
    layout::addFamily({firstBinCopies, firstBin, kFirstBinJunk, kFirstBinCopies,
                       layout::byUniform(), 0, layout::kHidden});
    firstBinFront = vel::Sprite::create("New_Dustbin2_2.png");
    const vel::Size size = firstBin->getContentSize();
    firstBinFront->setPosition({size.width / 2, size.height / 2});
    // Added last for the same reason as the second bin's cover, and centred by half the bin's
    // size.
    firstBin->addChild(firstBinFront);
}

// The stage alone picks the piece that gets a touch. The tools' stage comes round again after the
// bins, and its one row serves both visits, as the tray itself knows which tool is in play.
void GardenView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kTools, {&tray});
    r.on(kFirstBin, {&firstTrip});
    r.on(kSecondBin, {&secondTrip});
}
