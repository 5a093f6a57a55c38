// The drawing room's creation: the frame's opening, the shuffled orders, the room (node tables in
// drawing order: nodes of equal z draw in the order they were added), the dustbin and its copies,
// the tools, the puzzles' nodes, the frame's indicators, the hands, the two popups of the last
// stage; and the routing table of its touches.
#include "ChoicePopup.hpp"
#include "ColouringPopup.hpp"
#include "Detail.hpp"
#include "LogTag.hpp"
#include "Orders.hpp"
#include "WordCards.hpp"
#include "common/AssetNames.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "vel/Time.hpp"

using common::designPoint;
using layout::NodeRow;

namespace act = vel::act;

namespace {

// The panel keeps scale 1 across; the whole layer is 0.8 across on the wide layout instead.
constexpr view::FrameSpec kFrame{.level = {.screenName = "DrawingRoomView",
                                           .event = "Level10",
                                           .itemId = "Lid10",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = drawing_room::kLogTag},
                                 .levelNumber = 10,
                                 .panelAcross = false,
                                 .wideLayerScaleX = 0.8f,
                                 .background = "DRoom_Background.png",
                                 .rings = 14,
                                 .ringZ = 10,
                                 .fingerFloor = DrawingRoomView::kFingerFloor,
                                 .blackStripZ = 10};

// The two looks differ in opacity alone, and the opacity is the mark of a node's state. The floor,
// spray, brush and towel dirt starts at kTakeable; the child, the table, the junk, the broken
// letters and the panel tubes start at kUsed.
constexpr layout::NodeLook kActive = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);

// Junk piece k stands at index k - 1, and kJunkCopies follows the same numbering. init() also
// shows a ring at each of these homes, so a change in their number has to be matched by the rings
// in kFrame, now 14 as well.
constexpr vel::Vec2 kJunkHomes[14] = {{506, 251}, {386, 209}, {751, 213}, {850, 175}, {544, 211},
                                      {587, 150}, {354, 248}, {314, 176}, {477, 186}, {752, 156},
                                      {626, 260}, {425, 119}, {665, 230}, {641, 116}};
// One point serves two nodes: buildRoom() puts the hidden outline and the broken letter of the
// same number on it, so they cannot drift apart.
constexpr vel::Vec2 kLetterPoints[6] = {{816, 680}, {876, 560}, {173, 594},
                                        {969, 699}, {260, 732}, {214, 657}};
constexpr vel::Vec2 kBoxLetterPoints[6] = {{103, 106}, {128, 106}, {164, 106},
                                           {157, 106}, {122, 106}, {108, 106}};
// The index here is the digit itself, 0 to 9, with no step back by one as for the junk and the
// letters.
constexpr vel::Vec2 kNumberPoints[10] = {{781, 274}, {833, 255}, {884, 236}, {945, 218},
                                         {809, 318}, {865, 298}, {922, 279}, {838, 363},
                                         {897, 341}, {867, 405}};
constexpr vel::Vec2 kFloorSpots[10] = {{335, 242}, {286, 145}, {451, 241}, {391, 140}, {565, 246},
                                       {514, 166}, {471, 85},  {621, 165}, {670, 243}, {740, 161}};
constexpr vel::Vec2 kSprayDirts[2] = {{494, 375}, {544, 281}};
constexpr vel::Vec2 kBrushDirts[3] = {{494, 592}, {150, 425}, {44, 212}};
constexpr vel::Vec2 kTowelDirts[4] = {{831, 601}, {192, 662}, {155, 245}, {963, 170}};
// These points are small because the copies are children of the dustbin and are placed in its
// space, not the room's.
constexpr vel::Vec2 kJunkCopies[14] = {{98, 105}, {92, 111}, {81, 138}, {116, 138}, {97, 114},
                                       {81, 145}, {89, 134}, {79, 130}, {102, 131}, {85, 130},
                                       {88, 134}, {81, 117}, {81, 126}, {91, 130}};
constexpr vel::Vec2 kLetterCopies[6] = {{90, 143}, {102, 151}, {105, 142},
                                        {74, 151}, {91, 138},  {111, 134}};
constexpr vel::Vec2 kSilhouettes[5] = {{378, 454}, {451, 454}, {524, 454}, {597, 454}, {670, 454}};
// Where the alphabet boxes wait (their place less 800 across) and the tube panel (500 below).
constexpr vel::Vec2 kAlphabetBoxWait{-651, 121};
constexpr vel::Vec2 kTubePanelWait{512, -316};

}  // namespace

namespace drawing_room {

// Pieces count from 1: junkHome(1) is the point made from {506, 251}. The index is not checked, so
// k must stay within 1 to 14; 0 or 15 would read outside the table.
vel::Vec2 junkHome(int k) {
    return designPoint(kJunkHomes[k - 1]);
}
vel::Vec2 letterPoint(int c) {
    return designPoint(kLetterPoints[c - 1]);
}
// The result is a point of the room although the letters belong to a box: buildPuzzleNodes() adds
// them to the level itself.
vel::Vec2 boxLetterPoint(int k) {
    return designPoint(kBoxLetterPoints[k - 1]);
}
vel::Vec2 letterHoldPoint() {
    return designPoint(164, 266);
}
// Slots count from 0 and stand 103 apart: slot 0 is at x = 99, slot 2 at 99 + 206 = 305. The
// argument is a slot, not a tube; the tube's slot comes from tubeSlotOrder.
vel::Vec2 tubeSlot(int s) {
    return designPoint(99.0f + 103.0f * static_cast<float>(s), 170);
}
vel::Vec2 numberPoint(int j) {
    return designPoint(kNumberPoints[j]);
}
// Spots count from 0 to 9 and are not checked against the table's end.
vel::Vec2 floorSpot(int s) {
    return designPoint(kFloorSpots[s]);
}

}  // namespace drawing_room

// The choice and the colouring popup just keep the reference to the level here, which matters
// because the level is not fully built yet. Their nodes come later, from init().
DrawingRoomView::DrawingRoomView() {
    wordCards = std::make_unique<drawing_room::WordCards>(*this);
    choice = std::make_unique<drawing_room::ChoicePopup>(*this);
    colouring = std::make_unique<drawing_room::ColouringPopup>(*this);
}

// Defined here rather than inline because deleting through the unique_ptr members needs the
// complete popup types, which the includes above supply.
DrawingRoomView::~DrawingRoomView() = default;

vel::Scene* DrawingRoomView::createScene() {
    return common::levelScene<DrawingRoomView>();
}

// The order of the steps matters. The shuffled orders must exist before buildRoom() reads
// tubeSlotOrder, and the order in which nodes are added decides what covers what at equal z. A
// frame that fails to open ends the creation before anything is shuffled or built.
bool DrawingRoomView::init() {
    if (!openFrame(kFrame)) return false;
    shuffleOrders();
    buildRoom();
    buildDustbin();
    setUpTools();
    buildPuzzleNodes();
    frame.addIndicators();
    frame.rings.showAtEach(kJunkHomes, 2.0f);
    buildHands();
    rubSound.on(frame.background, 0.42f);
    guard.on(frame.background, 0.0f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpTrips();
    setUpLetters();
    setUpTaps();
    setUpTubes();
    setUpNumbers();
    // The choice is built before the colouring. Both park at z 20, so the one added later draws
    // over the other when they cross.
    DrawingSelectPopup();
    DrawingPopup();
    routeTouches();
    finishFrame();
    return true;
}

void DrawingRoomView::shuffleOrders() {
    // One generator for all three, seeded once from the engine's clock: a run under a simulated
    // clock repeats exactly.
    drawing_room::OrderShuffler shuffler(
        drawing_room::seedFromMicroseconds(vel::WallClock::instance().nowMicroseconds()));
    // The three orders draw on the same generator one after another, so swapping these lines, or
    // adding a draw between them, changes the later orders for the same seed.
    tubeSlotOrder = shuffler.order<kTubeCount>();
    wordSlotOrder = shuffler.order<kCardCount>();
    numberSpotOrder = shuffler.order<kNumberCount>();
}

void DrawingRoomView::buildRoom() {
    // The child is added first, so the level's later nodes of z 0 draw over it where they overlap.
    layout::addNode({&kid, this, "DRoom_Kids_1.png", {487, 620}, layout::byUniform(), 0, kWaiting});
    layout::addFamily({silhouettes, this, "DRoom_Use_Tube_%d.png", kSilhouettes,
                       layout::byUniform(), 0, layout::withOpacity(common::kGhost), 0});
    // The silhouettes are ordinary tube pictures turned black by a tint that takes one second.
    for (vel::Sprite* s : silhouettes) s->runAction(act::tintTo(1.0f, 0, 0, 0));
    for (int j = 0; j < kNumberCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const vel::Vec2 p = drawing_room::numberPoint(j);
        // The slot and the loose number of a digit share both picture and point. The loose one
        // starts hidden at z 5, above the slot, and can be shown and moved while the slot keeps
        // its place.
        layout::addNode({&numberSlots[i], this, {"DRoom_QuibNumber_%d.png", j}, {p.x, p.y}});
        layout::addNode({&looseNumbers[i],
                         this,
                         {"DRoom_QuibNumber_%d.png", j},
                         {p.x, p.y},
                         layout::byUniform(),
                         5,
                         {.opacity = common::kUsed, .hidden = true}});
    }
    const NodeRow middle[] = {
        {&frontPicture, this, "DRoom_BGFrontImg.png", {512, 384}},
        {&floorDirt, this, "DRoom_FloorDirt.png", {524, 176}, layout::byUniform(), 0, kActive},
        {&table, this, "DRoom_TableDrawingImg.png", {148, 422}, layout::byUniform(), 0, kWaiting},
    };
    layout::addNodes(middle);
    layout::addFamily(
        {sprayDirts, this, "DRoom_SpreyDirt_%d.png", kSprayDirts, layout::byUniform(), 0, kActive});

    view::addFallingFamily(
        {junk, this, "DRoom_DustbinItm_%d.png", kJunkHomes, layout::byUniform(), 0, kWaiting},
        common::asset::kToolEntrySound);
    for (int c = 1; c <= kLetterCount; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        const vel::Vec2 p = drawing_room::letterPoint(c);
        // Each outline is added just before its broken letter at the same z and point, so the
        // broken letter covers it.
        layout::addNode({&letterOutlines[i],
                         this,
                         {"DRoom_Alpha_Shape_%d.png", c},
                         {p.x, p.y},
                         layout::byUniform(),
                         0,
                         layout::kHidden});
        layout::addNode({&brokenLetters[i],
                         this,
                         {"DRoom_Alpha_Dirt_%d.png", c},
                         {p.x, p.y},
                         layout::byUniform(),
                         0,
                         kWaiting});
    }
    // The brush and towel dirt follows the letters at the same z and therefore lies over them
    // where they meet.
    layout::addFamily(
        {brushDirts, this, "DRoom_BrushDirt_%d.png", kBrushDirts, layout::byUniform(), 0, kActive});
    layout::addFamily(
        {towelDirts, this, "DRoom_TowelDirt_%d.png", kTowelDirts, layout::byUniform(), 0, kActive});
    // The panel has to be added before its tubes, or it would draw over them.
    layout::addNode(
        {&tubePanel, this, "DRoom_tube_Panle.png", {kTubePanelWait.x, kTubePanelWait.y}});
    for (int i = 0; i < kTubeCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // Tube i keeps its own picture and index; only its place is shuffled. With
        // tubeSlotOrder[0] equal to 2, tube 0 stands at x = 305.
        const vel::Vec2 p = drawing_room::tubeSlot(tubeSlotOrder[u]);
        vel::Sprite* tube = layout::addNode({&panelTubes[u],
                                             this,
                                             {"DRoom_Panel_Tube_%d.png", i},
                                             {p.x, p.y},
                                             layout::byUniform(),
                                             0,
                                             kWaiting});
        // At scale 0 the tube is in place but cannot be seen until something scales it up.
        tube->setScale(0.0f);
    }
}

void DrawingRoomView::buildDustbin() {
    // addDustbin() fills the dustbin pointer, which the two families below need as their parent.
    // The cover comes last, so that at equal z it draws over the copies.
    view::addDustbin(this, &dustbin);
    layout::addFamily({junkCopies, dustbin, "DRoom_DustbinItm_%d.png", kJunkCopies,
                       layout::byUniform(), 0, layout::kHidden});
    layout::addFamily({letterCopies, dustbin, "DRoom_Alpha_Dirt_%d.png", kLetterCopies,
                       layout::byUniform(), 0, layout::kHidden});
    binFront = view::coverDustbin(dustbin);
}

void DrawingRoomView::buildPuzzleNodes() {
    // The two boxes wait at the same point but at z 5 and z 10. The letters go in at z 7, so they
    // show in front of box 1 and behind box 2.
    const NodeRow boxes[] = {
        {&alphabetBoxes[0],
         this,
         "DRoom_Alphabet_Box_1.png",
         {kAlphabetBoxWait.x, kAlphabetBoxWait.y},
         layout::byUniform(),
         5},
        {&alphabetBoxes[1],
         this,
         "DRoom_Alphabet_Box_2.png",
         {kAlphabetBoxWait.x, kAlphabetBoxWait.y},
         layout::byUniform(),
         10},
    };
    layout::addNodes(boxes);
    for (int k = 1; k <= kLetterCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const vel::Vec2 p = drawing_room::boxLetterPoint(k);
        // The letters are children of the level, not of a box, so moving a box does not carry them
        // along.
        vel::Sprite* letter = layout::addNode({&boxLetters[i],
                                               this,
                                               {"DRoom_Box_Alphabet_%d.png", k},
                                               {p.x, p.y},
                                               layout::byUniform(),
                                               7,
                                               layout::withOpacity(common::kCleaned)});
        vel::Sprite* glow = vel::Sprite::create("DRoom_Box_Alphabet_RoundLight.png");
        const vel::Size size = letter->getContentSize();
        glow->setPosition({size.width / 2, size.height / 2});
        glow->setOpacity(common::kCleaned);
        glow->runAction(act::repeatForever(act::rotateBy(10.0f, 360.0f)));
        // The glow is centred in the letter's own space and turns once in 10 seconds. As a child
        // it follows the letter, and its z of -1 keeps it behind the letter's picture.
        letter->addChild(glow, -1);
        glows[i] = glow;
    }
}

void DrawingRoomView::buildHands() {
    layout::addNode({&pointingHand,
                     this,
                     common::asset::kHand,
                     {751, 680},
                     layout::fixedScale(0.7f),
                     10,
                     {.hidden = true, .rotation = 90.0f}});
    layout::addNode({&hintHand,
                     this,
                     common::asset::kHandClick1,
                     {511, 596},
                     layout::byUniform(),
                     10,
                     layout::kHidden});
    // The frames start while the hand is still hidden, so showing or hiding it later takes nothing
    // but setVisible().
    common::startToolFrames(hintHand, {common::asset::kHandClick1, common::asset::kHandClick2},
                            0.5f);
}

// The table holds plain pointers, while the popups stay owned by their unique_ptr members;
// replacing one after this call would leave a dangling route. The drawing stage lists three
// receivers, and the two popups turn down touches their close-up does not accept.
void DrawingRoomView::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kJunk, {&junkTrip});
    r.on(kTools, {&tray});
    r.on(kLetterTrip, {&letterTrip});
    r.on(kLetters, {&letterCarry});
    r.on(kKid, {&kidTap, wordCards.get()});
    r.on(kTubes, {&tubeCarry});
    r.on(kNumbers, {&numberBoxTap, &numberCarry});
    r.on(kDrawing, {&tableTap, choice.get(), colouring.get()});
}

// Unlike the two popups of the last stage, the word cards are not built directly by init().
void DrawingRoomView::create_KidsPopup() {
    wordCards->build();
}

void DrawingRoomView::DrawingSelectPopup() {
    choice->build();
}

void DrawingRoomView::DrawingPopup() {
    colouring->build();
}

// The result is also kept inside the colouring popup, which is where showDrawing() reads it.
bool DrawingRoomView::SaveDrawPhoto() {
    return colouring->save();
}
