// The kitchen's creation: the frame's opening, the room (node tables in drawing order), the
// dustbin and the copies inside it, the tools, the tools' particles, the frame's indicators, the
// hints; and the routing table of its touches.
#include "Detail.hpp"
#include "FridgeClose.hpp"
#include "GlassClose.hpp"
#include "OvenClose.hpp"
#include "ToasterClose.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "kitchen/KitchenClean.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

using layout::NodeRow;

namespace act = vel::act;

namespace {

// Built once and handed to openFrame. The layers it sets leave room between them: the arrow at 15
// draws under the hit node at 20, the star dust goes in at 30, and the two hints share 50 with the
// panel.
constexpr view::FrameSpec kFrame{
    .level = {.screenName = "KitchenCleanView",
              .event = "Level9",
              .itemId = "Lid9",
              .panelZ = 50,
              .panelShift = 2.1,
              .logTag = "kitchen"},
    .levelNumber = 9,
    .panelAcross = false,
    .wideLayerScaleX = 0.8f,
    .background = "KClean_Background.png",
    .rings = 15,
    .arrowZ = 15,
    .hitNodeZ = 20,
    .blackStripZ = 10,
};

// Opacity stands for state here, not only for looks. The dirt to be cleaned starts at kTakeable;
// the upper glass, the appliances, the litter and the floor items start at kUsed until their turn.
// Giving a node the other look changes what it may answer to, even if the eye sees no difference.
constexpr layout::NodeLook kActive = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

// These are the middles of the x spans in bubbleAt: patch 2 at x 340 lies between 303 and 378. A
// patch that moves needs its span moved too, or its bubbles rise beside it.
constexpr vel::Vec2 kPatches[3] = {{473, 390}, {340, 390}, {88, 353}};
constexpr vel::Vec2 kSprayDirts[6] = {{135, 442}, {397, 327}, {850, 450},
                                      {944, 373}, {558, 473}, {533, 712}};
constexpr vel::Vec2 kTowelDirts[2] = {{406, 277}, {550, 392}};
constexpr vel::Vec2 kWaterDirts[3] = {{739, 114}, {826, 178}, {401, 86}};
constexpr vel::Vec2 kJunkHomes[4] = {{456, 205}, {925, 265}, {759, 229}, {236, 116}};
constexpr vel::Vec2 kItemHomes[12] = {{370, 245}, {572, 226}, {478, 163}, {274, 215},
                                      {656, 195}, {579, 164}, {359, 184}, {653, 243},
                                      {483, 246}, {694, 156}, {527, 105}, {349, 127}};
constexpr vel::Vec2 kSpiders[4] = {{179, 669}, {358, 625}, {613, 617}, {915, 606}};
// The first twelve are paired by index with kItemHomes: ghost k belongs to floor item k, so both
// tables must keep the same order. The last two have no floor item.
constexpr vel::Vec2 kSetItems[14] = {{389, 426}, {356, 417}, {334, 417}, {314, 417}, {294, 417},
                                     {215, 419}, {226, 421}, {350, 466}, {332, 467}, {312, 466},
                                     {292, 466}, {276, 468}, {273, 418}, {250, 418}};
// Inside the dustbin, in its own space (below the front's top edge, which hides them).
constexpr vel::Vec2 kBinCopies[4] = {{98, 105}, {92, 111}, {81, 138}, {116, 138}};
constexpr vel::Vec2 kKnobCopies[2] = {{98, 105}, {92, 111}};
// Nine fruits share the four litter spots in turn, so the fifth and the ninth are back at the
// first spot.
constexpr vel::Vec2 kFruitCopies[9] = {{98, 105}, {92, 111}, {81, 138},  {116, 138}, {98, 105},
                                       {92, 111}, {81, 138}, {116, 138}, {98, 105}};

// The 24 bubbles spread over their patches' spans: 1-9 over patch 1, 10-17 over patch 2, 18-24
// over patch 3, alternately at the span's low and high y.
vel::Vec2 bubbleAt(int i) {
    struct Span {
        int first, last;
        float x0, x1, y0, y1;
    };
    // The rows must cover 1 to kBubbles without a gap. Raising kBubbles alone would send the extra
    // bubbles to the fallback point at the end.
    constexpr Span spans[3] = {
        {1, 9, 432, 508, 385, 394}, {10, 17, 303, 378, 385, 395}, {18, 24, 51, 125, 348, 354}};
    for (const Span& s : spans) {
        if (i < s.first || i > s.last) continue;
        // The first bubble gets 0 and the last 1, so both ends of the span are used. Bubble 5
        // gives 4 / 8 = 0.5, x = 432 + 76 * 0.5 = 470, and y 385, its offset 4 being even. A span
        // needs at least two bubbles, or this divides by zero.
        const float f = static_cast<float>(i - s.first) / static_cast<float>(s.last - s.first);
        // Parity is counted from the span's own first bubble, so each patch begins at its low y,
        // whether its first number is odd or even.
        return {s.x0 + (s.x1 - s.x0) * f, (i - s.first) % 2 == 0 ? s.y0 : s.y1};
    }
    return {};
}

}  // namespace

// The close-ups exist from here on because routeTouches takes their addresses. The room's node
// pointers are still null at this point; they are filled in by init.
KitchenClean::KitchenClean() {
    glassPopup = std::make_unique<kitchen::GlassClose>(*this);
    toasterPopup = std::make_unique<kitchen::ToasterClose>(*this);
    ovenPopup = std::make_unique<kitchen::OvenClose>(*this);
    fridgePopup = std::make_unique<kitchen::FridgeClose>(*this);
}

// Defaulted here and not in the header, where the close-up classes are only declared: unique_ptr
// needs the full types to delete them.
KitchenClean::~KitchenClean() = default;

vel::Scene* KitchenClean::createScene() {
    return common::levelScene<KitchenClean>();
}

// The order matters. The frame comes first, since its background and dust are used below; the
// tools come before addParticles, which hangs effects on them; the indicators come before the
// rings are shown. The stage, bin, item and tap set-ups follow once the nodes they work on have
// been made.
bool KitchenClean::init() {
    if (!openFrame(kFrame)) return false;
    buildRoom();
    buildDustbin();
    setUpTools();
    addParticles();
    frame.addIndicators();
    // Reads the same table the litter is built from, so moving a piece there moves its opening
    // ring as well.
    frame.rings.showAtEach(kJunkHomes, 2.0f);
    addHints();
    starDust =
        common::addStoppedSystem(this, "StarDustParticle.plist", common::designPoint(512, 384), 30,
                                 {common::designScale(), common::designScale()});
    // The system is created stopped, so this call is what starts it.
    starDust->resetSystem();
    webClean.on(frame.background, 0.42f);
    spongeRub.on(frame.background, 1.2f);
    glueSound.on(frame.background, 2.19f);
    polishSound.on(frame.background, 3.16f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpBin();
    setUpItems();
    setUpTaps();
    routeTouches();
    finishFrame();
    return true;
}

// Nearly everything here is given z 0, so the order of creation decides what covers what. Moving a
// block up or down changes the picture: the shelf's top part and the toaster come last to draw
// over the set items.
void KitchenClean::buildRoom() {
    const NodeRow back[] = {
        {&frost,
         this,
         "KClean_FreezDirt_1.png",
         {512, 384},
         layout::byUniform(),
         0,
         layout::kHidden},
        {&floorDirt, this, "KClean_Floor_Dirt.png", {513, 145}, layout::byUniform(), 0, kActive},
        {&upperGlass,
         this,
         "KClean_KitchenUpperGlass_1.png",
         {430, 594},
         layout::byUniform(),
         0,
         kWaiting},
        {&lowerGlass,
         this,
         "KClean_KitchenLowerGlass_1.png",
         {370, 543},
         layout::byUniform(),
         0,
         kActive},
    };
    layout::addNodes(back);
    layout::addFamily(
        {patches, this, "KClean_Sponge_Dirt.png", kPatches, layout::byUniform(), 0, kActive, 1});
    for (int i = 1; i <= kitchen::kBubbles; ++i) {
        const vel::Vec2 at = bubbleAt(i);
        vel::Sprite* b = layout::addNode({&bubbles[static_cast<std::size_t>(i - 1)],
                                          this,
                                          "Sponge_Bubble.png",
                                          {at.x, at.y},
                                          layout::byUniform(),
                                          0,
                                          layout::kHidden});
        // Each bubble waits 0.1 s longer than the one before, which makes the pulse travel: bubble
        // 1 starts at 0.1 s, bubble 24 at 2.4 s. One pulse lasts 1 s, so bubbles ten apart swell
        // together. The endless repeat has to be the last step of the sequence, as nothing after
        // it would run.
        b->runAction(act::sequence(act::delay(0.1f * static_cast<float>(i)),
                                   act::repeatForever(act::sequence(act::scaleTo(0.5f, 1.05f),
                                                                    act::scaleTo(0.5f, 1.0f)))));
    }
    layout::addFamily({sprayDirts, this, "KClean_SpreyDirt_%d.png", kSprayDirts,
                       layout::byUniform(), 0, kActive});
    layout::addFamily({towelDirts, this, "KClean_TowelDirt_%d.png", kTowelDirts,
                       layout::byUniform(), 0, kActive});
    layout::addFamily({waterDirts, this, "KClean_WaterDirt_%d.png", kWaterDirts,
                       layout::byUniform(), 0, kActive});
    view::addFallingFamily(
        {junk, this, "KClean_dustbinItm_%d.png", kJunkHomes, layout::byUniform(), 0, kWaiting},
        nullptr);
    view::addFallingFamily(
        {floorItems, this, "KClean_FloorItm_%d.png", kItemHomes, layout::byUniform(), 0, kWaiting},
        common::asset::kToolEntrySound);
    layout::addFamily({spiders, this, common::asset::kLivingRoomSpider, kSpiders,
                       layout::byUniform(), 0, kActive, 1});
    layout::addNode(
        {&oven, this, "KClean_Oven_1.png", {470, 430}, layout::byUniform(), 0, kWaiting});
    layout::addFamily({setItems, this, "KClean_KitchenSetItm_%d.png", kSetItems,
                       layout::byUniform(), 0, kActive});
    // Stops at kFloorItems, so set items 13 and 14 stay visible at the opacity they were built
    // with.
    for (int k = 1; k <= kitchen::kFloorItems; ++k) {
        vel::Sprite* ghost = setItems[static_cast<std::size_t>(k - 1)];
        ghost->setOpacity(common::kGhost);
        ghost->setVisible(false);
        // Runs from creation, even while the ghost is hidden, and never ends by itself. Whatever
        // turns a ghost into the real item has to stop it and restore the colour, or the item
        // stays grey.
        ghost->runAction(act::repeatForever(
            act::sequence(act::tintTo(0.5f, 150, 150, 150), act::tintTo(0.5f, 200, 200, 200))));
    }
    const NodeRow front[] = {
        {&shelfTop, this, "KClean_Kitchen_Tool_Up_Part.png", {313, 479}},
        {&toaster, this, "KClean_Toaster_1.png", {101, 394}, layout::byUniform(), 0, kWaiting},
    };
    layout::addNodes(front);
}

// The copies are children of the dustbin, so they travel with it and their places are in its
// space. They start hidden, each to be shown when its piece has been dropped in.
void KitchenClean::buildDustbin() {
    view::addDustbin(this, &dustbin, 10);
    layout::addFamily({binCopies, dustbin, "KClean_dustbinItm_%d.png", kBinCopies,
                       layout::byUniform(), 0, layout::kHidden});
    layout::addFamily({knobCopies, dustbin, kitchen::kBrokenKnobs, kKnobCopies, layout::byUniform(),
                       0, layout::kHidden});
    // The toaster's two copies land where the room's last junk copy did (placed at its opening).
    const NodeRow toasterJunk[] = {
        {&switchCopy,
         dustbin,
         kitchen::kBrokenSwitch,
         {98, 105},
         layout::byUniform(),
         0,
         layout::kHidden},
        {&breadCopy,
         dustbin,
         kitchen::kDirtyBread,
         {98, 105},
         layout::byUniform(0.35f),
         0,
         layout::kHidden},
    };
    layout::addNodes(toasterJunk);
    layout::addFamily({fruitCopies, dustbin, kitchen::kWasteFruits, kFruitCopies,
                       layout::byUniform(), 0, layout::kHidden});
    // Comes after all the copies, so that the front is drawn over them.
    binFront = view::coverDustbin(dustbin);
}

void KitchenClean::addParticles() {
    sprayEffect = kitchen::addSprayMist(tray.tool(kSpray));
    // The row can only learn of its effect here, because the mist is a child of the tool and the
    // tool is made when its row is added.
    tray.row(kSpray).effect = sprayEffect;
    // Started a second after creation and never stopped.
    spongeBubbles = kitchen::addSpongeBubbles(tray.tool(kSponge), 1.0f);
    waterEffect = common::addStoppedSystem(tray.tool(kWaterMachine), "WaterMachinePart.plist",
                                           {118, 17}, -1, {1.0f, 1.0f});
    // Tag 0 means the water is not running over a puddle. The tag is the effect's state, so
    // starting or stopping it must change the tag as well.
    waterEffect->setTag(0);
}

void KitchenClean::addHints() {
    layout::addNode({&hintHand,
                     this,
                     common::asset::kHandClick1,
                     {kitchen::kHandAtSwitch.x, kitchen::kHandAtSwitch.y},
                     layout::byUniform(),
                     50,
                     layout::kHidden});
    // The two pictures keep swapping while the hand is hidden, so showing it is enough to have it
    // tapping.
    common::startToolFrames(hintHand, {common::asset::kHandClick1, common::asset::kHandClick2},
                            0.5f);
    layout::addNode(
        {&dragHint, this, "head_move.png", {500, 511}, layout::byUniform(), 50, layout::kHidden});
}

void KitchenClean::routeTouches() {
    // The routes hold plain pointers to the level's members, so a close-up must not be replaced
    // after this.
    common::TouchRoutes& r = touches.routes;
    // An open close-up takes every touch (its branches are the only live ones by then).
    r.first({glassPopup.get(), toasterPopup.get(), ovenPopup.get(), fridgePopup.get()});
    r.on(kDustbin, {&bin});
    r.on(kItems, {&items});
    // Each appliance's tap is routed in the stage before its close-up, since the tap is what leads
    // there: the glass is tapped while the stage is still kTools. That is why kFridge has no row
    // of its own.
    r.on(kTools, {&tray, &glassTap});
    r.on(kGlass, {&toasterTap});
    r.on(kToaster, {&ovenTap});
    r.on(kOven, {&fridgeTap});
}

// Sets the scale rather than multiplying it, so repeated calls do not add up: a stored 0.9 gives
// 0.9 each time. It squeezes the whole running scene, in height only, and a value of 1 or more
// leaves it as it is.
void KitchenClean::scale_Change() {
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    const float banner = vel::Store::instance().getFloat("AdScale");
    // A key never written reads 0: no banner, not a scene squeezed to nothing.
    if (scene && banner > 0.0f && banner < 1.0f) scene->setScaleY(banner);
}

// This and the next three only pass the call on. The close-up object has been there since the
// constructor; its nodes are made by build().
void KitchenClean::Popup_Glass() {
    glassPopup->build();
}

void KitchenClean::Popup_Toaster() {
    toasterPopup->build();
}

void KitchenClean::OvenPopup() {
    ovenPopup->build();
}

void KitchenClean::FridgePopup() {
    fridgePopup->build();
}
