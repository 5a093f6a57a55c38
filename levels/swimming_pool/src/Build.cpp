// The swimming pool's creation: the frame's opening, the pool (node tables in drawing order), the
// tub and the tools, the skimmer jar in use, the two bins and their copies, the frame's
// indicators, the decoration panel; and the routing table of its touches.
#include <cstddef>
#include <memory>
#include <span>

#include "Detail.hpp"
#include "SkimmerJar.hpp"
#include "Trowel.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "swimming_pool/SwimmingPool.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using namespace swimming_pool;

namespace act = vel::act;

namespace {

// Drawing order across the level: the pool at 0; the small bin, the decoration panel and the black
// strip at 10; the tub, the jar in use and the dustbin at 20; the tools and bursts at 30; the
// rings and the arrow at 50, above whatever they point at.
constexpr view::FrameSpec kFrame{.level = {.screenName = "SwimmingPool",
                                           .event = "Level17",
                                           .itemId = "Lid.17",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "swimming_pool"},
                                 .levelNumber = 17,
                                 .panelAcross = false,
                                 .wideLayerScaleX = 0.8f,
                                 .background = "Swimming_BG.png",
                                 .backgroundDelay = 1.0f,
                                 .firstToolCome = 0.0f,
                                 .rings = kRingCount,
                                 .ringScale = 0.8f,
                                 .ringZ = 50,
                                 .arrowAt = {78, 235},
                                 .arrowZ = 50,
                                 .hitNodeZ = 20,
                                 .fingerFloor = kFingerFloor,
                                 .burstZ = 30,
                                 .showerZ = 30,
                                 .dustZ = 30,
                                 .blackStripZ = 10};

// Nodes keep a fixed scale of 1; on the wide layout the narrowing comes from the layer's 0.8, not
// from them.
constexpr layout::ScaleForm kOne = layout::fixedScale(1.0f);
// Worn by the junk, which stays in view from the start but waits for its stage; the opacity itself
// is the mark.
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

// The bounds of these tables come from the header's counts. One entry too many does not compile,
// but one too few does, and leaves a default point at the end.
constexpr vel::Vec2 kCracks[kCrackCount] = {{104, 380}, {48, 277}};
constexpr vel::Vec2 kFloorDirts[kFloorDirtCount] = {{733, 348}, {45, 278}, {171, 411}, {766, 407}};
constexpr vel::Vec2 kWallDirts[kWallDirtCount] = {{435, 397}, {768, 265}, {90, 270}, {141, 402}};
// Sponge dirt 3 sits on the left edge of the frame.
constexpr vel::Vec2 kSpongeDirts[kSpongeDirtCount] = {{651, 380}, {804, 283}, {2, 233}, {100, 331}};
constexpr vel::Vec2 kPuddles[kPuddleCount] = {{91, 363},  {764, 331}, {871, 253}, {861, 311},
                                              {112, 411}, {659, 413}, {52, 268}};
// The order matters here: entry k goes with entry k of kJarDusts, since both families are built
// from the same numbered pictures.
constexpr vel::Vec2 kPoolDusts[kDustCount] = {
    {521, 246}, {390, 190}, {237, 245}, {414, 311}, {511, 313}, {458, 121},
    {269, 322}, {619, 236}, {189, 159}, {278, 237}, {455, 178}, {576, 316},
    {729, 165}, {623, 89},  {718, 105}, {462, 275}, {359, 255}};
// The litter's places, where the pool toys float too.
constexpr vel::Vec2 kLitterSpots[kLitterCount] = {
    {444, 231}, {466, 357}, {336, 337}, {589, 159}, {304, 160}};
constexpr vel::Vec2 kBrushDirts[kBrushDirtCount] = {{272, 405}, {382, 409}, {79, 231},  {53, 347},
                                                    {650, 373}, {127, 308}, {994, 391}, {900, 462},
                                                    {338, 494}, {685, 351}};
// Entry k pairs with entry k of kBinCopies in the same way, piece and copy sharing one numbered
// picture.
constexpr vel::Vec2 kJunkSpots[kJunkCount] = {
    {142, 387}, {61, 422},  {216, 430}, {461, 459}, {903, 302}, {791, 284}, {802, 350}, {710, 343},
    {647, 420}, {762, 435}, {991, 383}, {890, 231}, {863, 410}, {321, 441}, {572, 425}, {45, 371}};
// Inside the jar in use, the dustbin and the small bin (points of the parent, mapped).
constexpr vel::Vec2 kJarDusts[kDustCount] = {
    {52, 78}, {71, 63}, {80, 43}, {54, 49}, {28, 71}, {46, 44}, {66, 60}, {27, 48}, {62, 43},
    {58, 76}, {74, 40}, {54, 25}, {41, 42}, {38, 20}, {67, 67}, {56, 63}, {37, 42}};
// Sixteen copies share six places, so they overlap into a heap as the dustbin fills.
constexpr vel::Vec2 kBinCopies[kJunkCount] = {
    {98, 105}, {92, 111}, {81, 138}, {91, 105}, {75, 111}, {95, 138}, {92, 111}, {81, 138},
    {91, 105}, {98, 105}, {92, 111}, {81, 138}, {91, 105}, {75, 111}, {95, 138}, {92, 111}};
constexpr vel::Vec2 kSmallBinCopies[kLitterCount] = {
    {98, 105}, {92, 111}, {81, 138}, {100, 105}, {75, 111}};
// Each small-bin copy is then shifted right by this many points.
constexpr float kSmallBinCopyShift[kLitterCount] = {80, 80, 80, 50, 80};
// The jar in use waits right of and above the jar's rest place until its first pick.
constexpr vel::Vec2 kJarInUseWait{1000.0f, 150.0f};
// The water machine's spray at its nozzle (points of the machine, not mapped).
constexpr vel::Vec2 kSprayAt{118.0f, 17.0f};

// The decoration panel: the strip behind the icons and icon k (points of its layer, mapped).
constexpr vel::Vec2 kDecorationStrip{495, 93};
// One entry per toy: the header ties the number of icons, pool toys and litter pieces to a single
// count.
constexpr vel::Vec2 kDecorationIcons[kToyCount] = {
    {269, 96}, {380, 93}, {489, 91}, {608, 88}, {717, 96}};

// How each pool toy floats, for ever: a turn by -t, +t, +t, -t degrees of `turnSeconds` each
// (none when t is 0), and a drift by -d and back of `driftSeconds` each way.
struct Float {
    // Zero leaves out the turning action altogether, so turnSeconds is then not read and may be 0
    // in the table.
    float turn;
    float turnSeconds;
    // A positive value sets off to the left first.
    float drift;
    float driftSeconds;
};
// The first toy rocks by 5 degrees in a cycle of 4 x 0.5 = 2 s while it drifts 10 points over 2 x
// 10 = 20 s.
constexpr Float kToyFloats[kToyCount] = {
    {5, 0.5f, 10, 10}, {0, 0, 20, 8}, {5, 1.5f, 10, 4}, {0, 0, 30, 6}, {0, 0, 30, 7}};

// Runs the rocking and the drift as two separate endless actions, so their different periods need
// not match. With t = 5 the angle goes -5, 0, 5, 0: the four turns cancel out, and the toy does
// not slowly twist away as the cycle repeats.
void startFloating(vel::Sprite* toy, const Float& f) {
    if (f.turn != 0.0f) {
        toy->runAction(act::repeatForever(act::sequence(
            act::rotateBy(f.turnSeconds, -f.turn), act::rotateBy(f.turnSeconds, f.turn),
            act::rotateBy(f.turnSeconds, f.turn), act::rotateBy(f.turnSeconds, -f.turn))));
    }
    // Relative moves that cancel out keep the toy near the place it was built at. The third toy,
    // for instance, goes 10 points left in 4 s and returns in another 4 s.
    toy->runAction(act::repeatForever(act::sequence(act::moveBy(f.driftSeconds, {-f.drift, 0}),
                                                    act::moveBy(f.driftSeconds, {f.drift, 0}))));
}

}  // namespace

namespace swimming_pool {

// Called once for each tool, so that each has a pulse action of its own.
vel::ActionPtr toolPulse() {
    return view::pulse(kPulseHigh, 1.0f, kPulseSeconds);
}

// Expects a design point and maps it here; a position that is already mapped would be mapped
// twice.
vel::ActionPtr toolEntry(vel::Vec2 restDesignPoint) {
    return view::elasticEntry(common::designPoint(restDesignPoint), 1.0f, 0.3f);
}

}  // namespace swimming_pool

// Both pieces are made before init, which sets them up and hands their addresses to the touch
// routes.
SwimmingPool::SwimmingPool() {
    jar = std::make_unique<SkimmerJar>();
    trowel = std::make_unique<Trowel>();
}

// Defined here, not in the header, because the header only declares SkimmerJar and Trowel, and
// unique_ptr needs the full types to delete them.
SwimmingPool::~SwimmingPool() = default;

vel::Scene* SwimmingPool::createScene() {
    return common::levelScene<SwimmingPool>();
}

// The order is part of the design: openFrame provides the background and dust that the throttles
// and the puff attach to, the build calls create the nodes, and only then do the setUp calls wire
// the pieces to them. If the frame fails to open, nothing of the pool is built.
bool SwimmingPool::init() {
    if (!openFrame(kFrame)) return false;
    buildPool();
    buildTools();
    buildJar();
    buildBins();
    frame.addIndicators();
    Decoration();
    webCleanSound.on(frame.background, 0.42f);
    brushSound.on(frame.background, 1.17f);
    netSound.on(frame.background, 1.7f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpTongs();
    setUpBin();
    setUpJar();
    setUpTray();
    setUpTrowel();
    setUpDecorations();
    routeTouches();
    finishFrame();
    return true;
}

// The families all go in at z 0, so the order of the calls decides what covers what: the cracks
// lie lowest and the junk on top. Moving a call changes the picture.
void SwimmingPool::buildPool() {
    const auto family = [this](std::span<vel::Sprite*> into, const char* format,
                               std::span<const vel::Vec2> at, layout::NodeLook look = {}) {
        layout::addFamily({.into = into,
                           .parent = this,
                           .format = format,
                           .at = at,
                           .scale = kOne,
                           .z = 0,
                           .look = look});
    };
    // Both cracks show the same picture until each is filled.
    for (std::size_t c = 0; c < kCrackCount; ++c) {
        // Placed one by one because a family takes a numbered picture for each entry, while the
        // cracks share one.
        layout::addNode({.into = &cracks[c],
                         .parent = this,
                         .picture = "Swimming_FloorCrack.png",
                         .at = {.x = kCracks[c].x, .y = kCracks[c].y},
                         .scale = kOne});
    }
    family(floorDirts, "Swimming_FloorDirt_%d.png", kFloorDirts);
    // The picture names here and in the next two calls do not match the arrays they fill; the
    // array is what says which tool cleans the dirt.
    family(wallDirts, "Swimming_SpongDirt_%d.png", kWallDirts);
    family(spongeDirts, "Swimming_SoapDirt_%d.png", kSpongeDirts);
    family(puddles, "Swimming_VaccumeDirt_%d.png", kPuddles);
    family(poolDusts, "Swimming_PoolDust_%d.png", kPoolDusts);
    family(litter, kLitterPictures, kLitterSpots);
    // Toy k is built hidden at the very place of litter piece k.
    family(poolToys, "Swimming_Pakad_Itm_%d.png", kLitterSpots, layout::kHidden);
    // Floating starts at creation, not when a toy is placed, so a toy may appear at any point of
    // its drift.
    for (std::size_t k = 0; k < kToyCount; ++k) startFloating(poolToys[k], kToyFloats[k]);
    family(brushDirts, "Swimming_BrushDirt_%d.png", kBrushDirts);
    family(junk, "CarClean_DustbinItm_%d.png", kJunkSpots, kWaiting);
}

void SwimmingPool::buildTools() {
    // The offset is added after mapping, so it is in layer points. The node is first laid out at
    // its rest place and then moved to the waiting one.
    const vel::Vec2 tubAt = common::designPoint(kTubAt) + kWaitOffset;
    layout::addNode({.into = &tub,
                     .parent = this,
                     .picture = "Swimming_Toker.png",
                     .at = {.x = kTubAt.x, .y = kTubAt.y},
                     .scale = kOne,
                     .z = 20})
        ->setPosition(tubAt);
    // Tools count from 1 and the array from 0, so the tongs are tools[0] and the trowel tools[7].
    for (int k = 1; k <= kToolCount; ++k) {
        const vel::Vec2 rest = toolRest(k);
        vel::Sprite* tool = layout::addNode({.into = &tools[static_cast<std::size_t>(k - 1)],
                                             .parent = this,
                                             .picture = toolPicture(k),
                                             .at = {.x = rest.x, .y = rest.y},
                                             .scale = kOne,
                                             .z = 30});
        tool->setPosition(tool->getPosition() + kWaitOffset);
        tool->runAction(toolPulse());
    }
    // Must follow the loop, since the water machine, tools[5], is the spray's parent. As its child
    // the spray moves with the machine, and z -1 puts it behind the machine's picture.
    spray = common::addStoppedSystem(tools[kWaterMachine - 1], "WaterMachinePart.plist", kSprayAt,
                                     -1, {1.0f, 1.0f});
    spray->setTag(0);
}

// The jar in use is a second sprite, separate from the jar among the tools, though both are laid
// out from the same rest point.
void SwimmingPool::buildJar() {
    const vel::Vec2 rest = toolRest(kJar);
    layout::addNode({.into = &jarInUse,
                     .parent = this,
                     .picture = "Swimming_Tool_Jar_Use.png",
                     .at = {.x = rest.x, .y = rest.y},
                     .scale = kOne,
                     .z = 20})
        ->setPosition(common::designPoint(rest) + kJarInUseWait);
    // The copies are children of the jar and travel with it; their z of 30 orders them inside the
    // jar, not against the pool's nodes.
    layout::addFamily({.into = jarDusts,
                       .parent = jarInUse,
                       .format = "Swimming_PoolDust_%d.png",
                       .at = kJarDusts,
                       .scale = kOne,
                       .z = 30,
                       .look = layout::kHidden});
}

// The two bins share one rest place and one waiting place, which works because the litter stage
// uses the small bin and the junk stage the dustbin.
void SwimmingPool::buildBins() {
    const vel::Vec2 waitAt = common::designPoint(kBinRest) + kBinWaitOffset;
    view::addDustbin(this, &dustbin, 20, kBinRest)->setPosition(waitAt);
    layout::addFamily({.into = binCopies,
                       .parent = dustbin,
                       .format = "CarClean_DustbinItm_%d.png",
                       .at = kBinCopies,
                       .scale = kOne,
                       .look = layout::kHidden});
    // Comes after the copies, so that the dustbin's front can hide the lower part of what lies
    // inside.
    binFront = view::coverDustbin(dustbin);

    layout::addNode({.into = &smallBin,
                     .parent = this,
                     .picture = "CarClean_Dustbin_1.png",
                     .at = {.x = kBinRest.x, .y = kBinRest.y},
                     .scale = kOne,
                     .z = 10})
        ->setPosition(waitAt);
    // Uses the same picture format as the floating litter, so copy k looks like the piece that was
    // fished out.
    layout::addFamily({.into = smallBinCopies,
                       .parent = smallBin,
                       .format = kLitterPictures,
                       .at = kSmallBinCopies,
                       .scale = kOne,
                       .look = layout::kHidden});
    // The shift is added to the mapped position, so the shift itself is not mapped. The fourth
    // copy moves by 50 points, the others by 80.
    for (std::size_t k = 0; k < kLitterCount; ++k) {
        vel::Sprite* copy = smallBinCopies[k];
        copy->setPosition(copy->getPosition() + vel::Vec2{kSmallBinCopyShift[k], 0.0f});
    }
    // A child's position counts from its parent's lower left corner, so half the size centres the
    // front on the bin. Being added last, it draws over the copies.
    const vel::Size size = smallBin->getContentSize();
    layout::addNode({.into = &smallBinFront,
                     .parent = smallBin,
                     .picture = "CarClean_Dustbin_2.png",
                     .scale = kOne})
        ->setPosition({size.width / 2, size.height / 2});
}

// Creates the panel's layer first, because the strip and the icons need it as their parent. The
// panel rises from 200 points below and leaves to the same place. Each call adds new nodes, and
// init makes the one call needed.
void SwimmingPool::Decoration() {
    decorationLayer = decorations.create(
        frame,
        {.z = 10,
         .parkedAt = {0, -200},
         .rise = {.seconds = 1.0f, .ease = view::PanelMove::Ease::ElasticInOut, .period = 0.3f},
         .iconNeeds = common::pick::kTakeable,
         .tapSound = common::asset::kTapSound,
         .lockSeconds = 0.5f,
         .done = nullptr,
         .leave = {.delay = 1.0f,
                   .sound = common::asset::kPanelEntry,
                   .seconds = 0.5f,
                   .ease = view::PanelMove::Ease::BackOut},
         .leaveTo = {0, -200},
         .endDelay = 1.0f});
    // Added before the icons, so it lies behind them.
    layout::addNode({.into = &decorationPanel,
                     .parent = decorationLayer,
                     .picture = "Swimming_Panel.png",
                     .at = {.x = kDecorationStrip.x, .y = kDecorationStrip.y},
                     .scale = kOne});
    layout::addFamily({.into = decorationIcons,
                       .parent = decorationLayer,
                       .format = "Swimming_Decoration_%d.png",
                       .at = kDecorationIcons,
                       .scale = kOne});
    // Has to follow addFamily, which fills the array these pointers are read from.
    decorations.setIcons({decorationIcons.begin(), decorationIcons.end()});
}

// Gives each stage its touch targets. The tools stage lists three together, because the jar, the
// tray and the trowel each look after their own tools. The routes hold plain addresses of pieces
// the level owns, so jar and trowel must not be replaced once this has run.
void SwimmingPool::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kLitter, {&tongsTray});
    r.on(kJunk, {&bin});
    r.on(kTools, {jar.get(), &tray, trowel.get()});
    r.on(kDecorations, {&decorations});
}
