/*
 * Runs the robot's repair as one chain of steps, where the callback that ends a step starts the
 * next. Three broken pieces go into the bin, the body is rubbed clean, three more pieces are
 * mended by taps, two hands and a leg are dragged onto ghosts, the tapped circuit opens a close-up
 * of its own for its chips, and the front part ends the repair. build() creates the nodes up
 * front, and later steps show them or mark them takeable. The panel holds the address of
 * toolIndex, and ghostOf() ties a tool number to its target.
 */
#include "RobotClose.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace toy_room {

namespace {

// 1.5 s after the front part is on, the dimmer fades out in 1 s; then the layer shrinks away
// (0.5 s, eased back-in, with "Tool Entry & Exit 1.mp3") as the room takes over.
const common::CloseUpSpec kSpec =
    closeUpSpec(common::PopIn::Kind::Elastic,
                {.order = common::ShrinkSpec::Order::FadeThenShrink, .delay = 1.5f});

// Entry k - 1 is piece k, here and in kNewHomes, so both tables must keep one order: broken piece
// 1 lies at (351, 347) and its replacement sits at (352, 385).
constexpr std::array<vel::Vec2, kRobotPieceCount> kBrokenHomes{
    {{351, 347}, {533, 346}, {487, 202}, {402, 529}, {482, 529}, {444, 480}}};
constexpr std::array<vel::Vec2, kRobotPieceCount> kNewHomes{
    {{352, 385}, {538, 386}, {493, 199}, {411, 545}, {473, 545}, {445, 500}}};
// A dirty chip and the ghost of its replacement share one entry, so the new chip lands where the
// old one lay.
constexpr std::array<vel::Vec2, kRobotChipCount> kChipHomes{
    {{560, 283}, {278, 405}, {85, 329}, {592, 524}, {108, 494}, {781, 314}}};
constexpr vel::Vec2 kCircuitPlace{434, 347};
// The hint hand stands this far from the piece it points at.
constexpr vel::Vec2 kHintFromPiece{30, -15};

// A tool's picture on the panel and the design point where it rests.
struct ToolPlace {
    const char* picture;
    vel::Vec2 rest;
};
// Rows follow the tool numbers, because setUpTools() reads row t - 1 for tool t: the seventh row
// is the circuit brush and the eighth the first chip tool. A row moved here must move in the Tool
// numbers too. The two hands can share a picture because each shows its own piece once picked.
constexpr std::array<ToolPlace, RobotClose::kFrontPart> kTools{{
    {common::asset::kTowel, {942, 477}},
    {"NewTool_Brush_Small.png", {938, 265}},
    {"Robot_PanelTool_Hand.png", {943, 543}},
    {"Robot_PanelTool_Hand.png", {941, 394}},
    {"Robot_PanelTool_Leg.png", {944, 198}},
    {common::asset::kTowel, {942, 486}},
    {"NewTool_Brush_Small.png", {948, 245}},
    {"Robot_Popup_Circut_PanelTool_1.png", {941, 582}},
    {"Robot_Popup_Circut_PanelTool_2.png", {943, 480}},
    {"Robot_Popup_Circut_PanelTool_3.png", {943, 380}},
    {"Robot_Popup_Circut_PanelTool_4.png", {941, 296}},
    {"Robot_Popup_Circut_PanelTool_5.png", {942, 230}},
    {"Robot_Popup_Circut_PanelTool_6.png", {942, 136}},
    {"Robot_Popup_FrontPart.png", {700, 166}},
}};
// The new chips, each carried by its chip tool, and the pieces a hand or the leg shows in hand.
constexpr std::array<const char*, kRobotChipCount> kNewChips{
    "Robot_Popup_Use_Circut_1.png", "Robot_Popup_Use_Circut_2.png", "Robot_Popup_Use_Circut_3.png",
    "Robot_Popup_Use_Circut_4.png", "Robot_Popup_Use_Circut_5.png", "Robot_Popup_Use_Circut_6.png"};
// Numbered by piece, from 1. The new pieces and the tools in hand both draw from it, so a carried
// piece looks like the ghost it has to cover.
constexpr const char* kPiecePictures = "Robot_Popup_Use_Itm_%d.png";
constexpr const char* kHandPicture = "Robot_PanelTool_Hand.png";

// Splits the tools that clean dirt from those that carry a piece. A tool that is false here must
// have a ghost in ghostOf(), since onDrag uses that ghost without a null test.
bool rubs(int t) {
    return t == RobotClose::kBodyTowel || t == RobotClose::kBodyBrush ||
           t == RobotClose::kCircuitTowel || t == RobotClose::kCircuitBrush;
}

// A range test, so the chip tools must stay numbered without gaps: t - kFirstChip then indexes
// kNewChips and chipGhosts alike.
bool carriesChip(int t) {
    return t >= RobotClose::kFirstChip && t <= RobotClose::kLastChip;
}

// A tool that carries its piece onto a ghost: dragged itself, or by its copy at the finger.
common::RubToolSpec placing(bool byCopy) {
    const common::RubToolSpec spec{.doneBeforeClean = false, .silencesAtEnd = false};
    if (!byCopy) return view::toolSpec(spec);
    common::RubToolSpec copy = spec;
    copy.pickOffset = vel::Vec2{0, 0};
    return view::copySpec(copy);
}

vel::ActionPtr shrinkToNothing() {
    return act::easeBackOut(act::scaleTo(0.5f, 0.0f));
}

}  // namespace

void RobotClose::build() {
    // A second call while the close-up is open would restart the counters and add the nodes again.
    if (isOpen()) return;
    toolIndex = 1;
    pieceIndex = 1;
    chipIndex = 1;
    vel::Layer* popup = open(&level_, kSpec);
    addFramePicture();
    addSidePanel();
    // The nodes come before the tools and the taps, which copy the node pointers filled in here:
    // the dirt to rub, the pieces and the circuit to tap.
    buildNodes(popup);
    setUpTools(popup);
    setUpTaps(popup);
    // These touch pieces stay registered through the whole repair. The steps do not swap them;
    // they change marks, visibility and the tool index instead, until handOver() empties the list.
    routes.otherwise({&level_.popupBinTrip, &pieceTaps, &panel, &circuitTap});
    startOpening();
    // The bin comes 2 s after the opening; the child can act once it is there.
    level_.popupBin->runAction(
        act::sequence(act::delay(2.0f), act::call([this] { piecesIntoBin(); })));
}

void RobotClose::buildNodes(vel::Node* popup) {
    const NodeRow base[] = {
        {&floor, popup, "Robot_Popup_Floor.png", {440, 98}},
        {&standingLeg, popup, "Robot_Popup_Use_Itm_3.png", {391, 196}},
    };
    layout::addNodes(base);
    for (int k = 1; k <= kRobotPieceCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Pieces 4-6 lie over the body, 1-3 under it.
        const int z = k <= 3 ? 0 : 2;
        layout::addNode({&brokenPieces[i],
                         popup,
                         {"Robot_Popup_Damage_Itm_%d.png", k},
                         {kBrokenHomes[i].x, kBrokenHomes[i].y},
                         layout::byUniform(),
                         z,
                         layout::withOpacity(common::kUsed)});
        // New pieces 1-3 are the ghosts of the hands and the leg; 4-6 show when mended.
        const layout::NodeLook look =
            k <= 3 ? layout::NodeLook{.opacity = 100, .hidden = true} : layout::kHidden;
        vel::Sprite* piece = layout::addNode({&newPieces[i],
                                              popup,
                                              {kPiecePictures, k},
                                              {kNewHomes[i].x, kNewHomes[i].y},
                                              layout::byUniform(),
                                              z,
                                              look});
        // The pulse runs from the start on a hidden ghost, so onPick only has to show the node.
        if (k <= 3) piece->runAction(ghostPulse(10, 100));
    }
    const layout::NodeLook ghost{.opacity = 100, .hidden = true};
    const NodeRow robot[] = {
        {&body, popup, "Robot_Popup_Body.png", {442, 452}, layout::byUniform(), 1},
        {&circuit,
         popup,
         "Robot_Popup_Circut_1.png",
         {442, 399},
         layout::byUniform(),
         1,
         layout::withOpacity(common::kUsed)},
        {&frontGhost,
         popup,
         "Robot_Popup_FrontPart.png",
         {442, 399},
         layout::byUniform(),
         1,
         ghost},
        {&bodyDirtBrush, popup, "Robot_Popup_Dirt_Brush.png", {448, 349}, layout::byUniform(), 1},
        {&bodyDirtTowel, popup, "Robot_Popup_Dirt_Towel.png", {444, 365}, layout::byUniform(), 1},
    };
    layout::addNodes(robot);
    frontGhost->runAction(ghostPulse(10, 100));

    // The circuit's close-up waits hidden until the circuit is tapped.
    const vel::Vec2 c = kCircuitPlace;
    // The circuit's picture, its dirt, the chips and the overlay share z 5, so only the order of
    // adding sets them apart: picture first, then dirt, then chips, with the overlay last. Keep
    // that order when adding nodes.
    const NodeRow closeUp[] = {
        {&circuitCloseUp,
         popup,
         "Robot_Pop_CircitCircit.png",
         {c.x, c.y},
         layout::byUniform(),
         5,
         layout::kHidden},
        {&circuitDirtBrush,
         popup,
         "Robot_Pop_CircitCircit_Dirt_Brush.png",
         {c.x, c.y},
         layout::byUniform(),
         5,
         layout::kHidden},
        {&circuitDirtTowel,
         popup,
         "Robot_Pop_CircitCircit_Dirt_Towwl.png",
         {c.x, c.y},
         layout::byUniform(),
         5,
         layout::kHidden},
    };
    layout::addNodes(closeUp);
    for (int k = 1; k <= kRobotChipCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const vel::Vec2 at = kChipHomes[i];
        // No separate node exists for a fitted chip: the ghost itself stays in place as the new
        // chip, and closeCircuit() shrinks it away with the rest.
        vel::Sprite* chipGhost = layout::addNode(
            {&chipGhosts[i], popup, kNewChips[i], {at.x, at.y}, layout::byUniform(), 5, ghost});
        chipGhost->runAction(ghostPulse(100, 200));
        layout::addNode({&dirtyChips[i],
                         popup,
                         {"Robot_Popup_Dirty_Circut_%d.png", k},
                         {at.x, at.y},
                         layout::byUniform(),
                         5,
                         {.opacity = common::kUsed, .hidden = true}});
    }
    layout::addNode({&circuitOverlay,
                     popup,
                     "Robot_Pop_Circi_Front_Part.png",
                     {c.x, c.y},
                     layout::byUniform(),
                     5,
                     layout::kHidden});
}

void RobotClose::setUpTools(vel::Node* popup) {
    // The tools wait unseen and come in at their steps; the one in play pulses, in the hand too.
    panel.setup({.frame = &level_.frame,
                 .popup = popup,
                 .index = &toolIndex,
                 .z = 15,
                 .copyZ = 15,
                 .dust = &level_.dustPuff,
                 .waitsHidden = true});
    // Indexed by tool number, so slot 0 is a filler. Slots 1, 2, 6 and 7 hold the dirt of the
    // rubbing tools; the slots after 7 are not listed and are null.
    const std::array<vel::Sprite*, kFrontPart + 1> dirts{
        nullptr, bodyDirtTowel, bodyDirtBrush,    nullptr,
        nullptr, nullptr,       circuitDirtTowel, circuitDirtBrush};
    // panel.add() takes no number, so the tools must be added in number order for panel.tool(t) to
    // return the one meant.
    for (int t = 1; t <= kFrontPart; ++t) {
        const ToolPlace& place = kTools[static_cast<std::size_t>(t - 1)];
        if (rubs(t)) {
            // A clean tool leaves the panel for good: 1500 right, at 254.
            panel.add({.tool = {.picture = place.picture,
                                .rest = place.rest,
                                .idlePulse = view::IdlePulse::Keeps,
                                .spec = rubbing(level_.rubSound, common::HitBy::HitNode),
                                .exit = {.delay = 0.3f,
                                         .sound = common::asset::kPanelExit,
                                         .seconds = 0.5f},
                                .exitBy = {1500, 0},
                                .exitsAway = true,
                                .dust = &level_.dustPuff}},
                      {dirts[static_cast<std::size_t>(t)]});
            continue;
        }
        // The chip tools stay tools and carry a picture of the chip: tool kFirstChip takes
        // kNewChips[0]. The hands, the leg and the front part have no copy and are dragged
        // themselves.
        const bool byCopy = carriesChip(t);
        panel.add({.tool = {.picture = place.picture,
                            .rest = place.rest,
                            .idlePulse = view::IdlePulse::Keeps,
                            .spec = placing(byCopy),
                            .ringDelay = -1.0f},
                   .copy = byCopy ? kNewChips[static_cast<std::size_t>(t - kFirstChip)] : nullptr});
    }
    panel.makeCopies();
    // The front part waits with a pulse of its own, to 1.05 and back.
    panel.tool(kFrontPart)->runAction(view::pulse(1.05f, 1.0f, 0.5f));

    // The first hand is tool 3 and shows piece 1, the leg is tool 5 and shows piece 3, hence t -
    // 2. A rubbing tool has no ghost, so nothing is shown for it.
    panel.onPick = [this](int t) {
        if (t >= kFirstHand && t <= kLeg) {
            panel.tool(t)->setTexture(layout::numbered(kPiecePictures, t - 2));
        }
        if (vel::Sprite* g = ghostOf(t)) g->setVisible(true);
    };
    // A carried piece is tested at each drag step and fits as soon as the hit box touches its
    // ghost, without waiting for the finger to lift.
    panel.onDrag = [this](int t, const common::Finger&) {
        if (rubs(t)) {
            panel.tools.rubSpots(t);
            return;
        }
        vel::Sprite* g = ghostOf(t);
        // The ghost's box is in the space of the close-up's layer and the hit node's is in the
        // level's, so one must be converted before they can be compared.
        const vel::Rect onLevel = common::rectInSpace(g->getBoundingBox(), layer(), &level_);
        if (level_.frame.hitNode->getBoundingBox().intersectsRect(onLevel)) placed(t);
    };
    // Undoes what onPick showed, so the next pick starts from the same state.
    panel.onRelease = [this](int t) {
        // The leg keeps the piece it shows and its ghost; the hands give theirs back.
        if (t == kLeg) return;
        if (t == kFirstHand || t == kSecondHand) panel.tool(t)->setTexture(kHandPicture);
        if (vel::Sprite* g = ghostOf(t)) g->setVisible(false);
    };
    panel.beforeExit = [this](int t) { toolDone(t); };
}

// Both taps are set up from the start but need the takeable mark. Pieces 4-6 and the circuit begin
// as used, so they do not answer until toolDone(), mendPiece() or placed() marks them.
void RobotClose::setUpTaps(vel::Node* popup) {
    pieceTaps.setup({.space = popup,
                     .nodes = {brokenPieces[3], brokenPieces[4], brokenPieces[5]},
                     .needs = common::pick::kTakeable,
                     .sound = common::asset::kTapSound});
    // The tap counts from 1 within its own list: j = 1 is brokenPieces[3], which is piece 4.
    pieceTaps.onTap = [this](int j) { mendPiece(j + 3); };
    circuitTap.setup({.space = popup,
                      .nodes = {circuit},
                      .needs = common::pick::kTakeable,
                      .sound = common::asset::kTapSound});
    circuitTap.onTap = [this](int) { openCircuit(); };
}

// The node a tool must reach, or null for a tool that rubs. Tool 5, the leg, gives newPieces[2];
// tool 10, the third chip tool, gives chipGhosts[2].
vel::Sprite* RobotClose::ghostOf(int t) const {
    if (t >= kFirstHand && t <= kLeg) return newPieces[static_cast<std::size_t>(t - kFirstHand)];
    if (carriesChip(t)) return chipGhosts[static_cast<std::size_t>(t - kFirstChip)];
    if (t == kFrontPart) return frontGhost;
    return nullptr;
}

// The index moves to t at once, but the tool is brought only `after` seconds later, so in between
// the panel already counts t as the tool in play.
void RobotClose::bringAfter(int t, float after) {
    panel.setIndex(t);
    panel.tool(t)->runAction(
        act::sequence(act::delay(after), act::call([this, t] { panel.bring(t); })));
}

// ---- the steps ---------------------------------------------------------------------------------

void RobotClose::piecesIntoBin() {
    // The level's popup bin is set up afresh for each load: these pieces now, the chips later. The
    // handlers are in place before enter() starts the trip.
    view::BinTrip& bin = level_.popupBinFor(
        {.waitOffset = {-1500, 0},
         .items = {brokenPieces[0], brokenPieces[1], brokenPieces[2]},
         .copies = {level_.binRobotParts.begin(), level_.binRobotParts.end()},
         .space = layer(),
         .heldZ = 40,
         .entry = {.ease = view::Entry::Ease::BackInOut, .sound = common::asset::kPanelEntry}});
    bin.onPick = [this](int k) { pieceIndex = k; };
    bin.onGone = [this] { bodyToolsComeIn(); };
    // The pieces are armed from the callback given to enter(), unlike the chips, which are armed
    // as soon as the bin starts in.
    bin.enter([this] { level_.popupBinTrip.armAll(kRingDelay); });
}

// Both tools grow in together, but only the towel is brought into play; the brush waits until
// toolDone() sees the towel's dirt gone.
void RobotClose::bodyToolsComeIn() {
    for (const int t : {kBodyTowel, kBodyBrush}) {
        vel::Sprite* tool = panel.tool(t);
        tool->setScale(0.0f);
        tool->setVisible(true);
        tool->runAction(act::easeElasticInOut(act::scaleTo(1.0f, 1.0f), 0.3f));
    }
    bringAfter(kBodyTowel, 0.5f);
}

// A rubbing tool's dirt is clean: the step after it starts at once, as the tool leaves.
void RobotClose::toolDone(int t) {
    // Only the four rubbing tools move the repair on from here. For the tools that carry a piece,
    // placed() picks the next step, so they fall to the default.
    switch (t) {
        case kBodyTowel:
            bringAfter(kBodyBrush, 0.5f);
            break;
        case kBodyBrush: {
            pieceIndex = 4;
            vel::Sprite* piece = brokenPieces[3];
            common::markTakeable(piece);
            // With piece 4 placed at (402, 529), the hand points from (432, 514).
            level_.showHint(piece->getPosition() + kHintFromPiece);
            break;
        }
        case kCircuitTowel:
            bringAfter(kCircuitBrush, 0.5f);
            break;
        case kCircuitBrush:
            chipToolsComeIn();
            break;
        default:
            break;
    }
}

// Pieces are offered one at a time. k counts from 1, so this piece is at index k - 1 and the next
// one at index k: mending piece 4 marks brokenPieces[4], piece 5. After piece 6 there is no next
// one, and the hands and the leg come in.
void RobotClose::mendPiece(int k) {
    vel::Sprite* broken = brokenPieces[static_cast<std::size_t>(k - 1)];
    level_.frame.rings.hideAll();
    broken->setOpacity(common::kCleaned);
    broken->setVisible(false);
    newPieces[static_cast<std::size_t>(k - 1)]->setVisible(true);
    level_.frame.burstAt(level_.frame.levelPoint(broken));
    level_.Random_Vocal();
    if (k < kRobotPieceCount) {
        pieceIndex = k + 1;
        vel::Sprite* next = brokenPieces[static_cast<std::size_t>(k)];
        common::markTakeable(next);
        level_.showHint(next->getPosition() + kHintFromPiece);
        return;
    }
    placeTools();
}

// The three tools show at once and only their sounds are staggered, at 0.3, 0.4 and 0.5 s. The
// first hand is brought at 0.9 s, after the last sound has started.
void RobotClose::placeTools() {
    level_.hintHand->setVisible(false);
    float after = 0.3f;
    for (const int t : {kFirstHand, kSecondHand, kLeg}) {
        vel::Sprite* tool = panel.tool(t);
        tool->setVisible(true);
        tool->runAction(act::sequence(act::delay(after), fx::playStep(common::asset::kPanelEntry)));
        after += 0.1f;
    }
    bringAfter(kFirstHand, 0.9f);
}

void RobotClose::placed(int t) {
    vel::Sprite* ghost = ghostOf(t);
    panel.fitted(t);
    placeOnGhost(ghost);
    level_.frame.burstAt(level_.frame.levelPoint(ghost));
    level_.Random_Vocal();
    // Within a group the next tool is simply t + 1: hand 3 to hand 4 to leg 5, or chip tool 8 on
    // to 13. The leg, the last chip and the front part end their groups and need their own
    // branches: after the leg, tool 6 must wait for the circuit to be tapped and its dirty chips
    // binned.
    if (t == kLeg) {
        level_.showHint(common::designPoint(453, 378));
        common::markTakeable(circuit);
    } else if (t == kLastChip) {
        level_.frame.background->runAction(
            act::sequence(act::delay(1.0f), act::call([this] { closeCircuit(); })));
    } else if (t == kFrontPart) {
        if (finish()) close();
    } else {
        bringAfter(t + 1, 0.9f);
    }
}

void RobotClose::openCircuit() {
    // Marked used first, so a second tap during the wait below cannot start the chips' bin trip
    // twice.
    common::markUsed(circuit);
    level_.hintHand->setVisible(false);
    fx::play(common::asset::kPanelEntry);
    for (vel::Sprite* part : {circuitCloseUp, circuitDirtBrush, circuitDirtTowel, circuitOverlay}) {
        common::setUniformScale(part);
        part->setVisible(true);
    }
    level_.popupBin->runAction(
        act::sequence(act::delay(1.0f), act::call([this] { chipsIntoBin(); })));
}

void RobotClose::chipsIntoBin() {
    view::BinTrip& bin =
        level_.popupBinFor({.waitOffset = {-1500, 0},
                            .items = {dirtyChips.begin(), dirtyChips.end()},
                            .copies = {level_.binChips.begin(), level_.binChips.end()},
                            .space = layer(),
                            .heldZ = 5,
                            .entry = {.sound = common::asset::kPanelEntry}});
    bin.onPick = [this](int k) { chipIndex = k; };
    // A chip missed keeps the arrow up over the bin.
    bin.onHome = [this](int) { level_.frame.arrow->setVisible(true); };
    bin.onGone = [this] {
        // Both circuit tools show together, while only the towel is brought; the brush follows
        // from toolDone().
        for (const int t : {kCircuitTowel, kCircuitBrush}) panel.tool(t)->setVisible(true);
        bringAfter(kCircuitTowel, 0.5f);
    };
    for (vel::Sprite* chip : dirtyChips) chip->setVisible(true);
    bin.enter(nullptr);
    bin.armAll(kRingDelay);
}

// The chip tools grow in together, but just the first is brought; placed() then brings the others
// one by one, so the chips are fitted in a fixed order.
void RobotClose::chipToolsComeIn() {
    for (int t = kFirstChip; t <= kLastChip; ++t) {
        vel::Sprite* tool = panel.tool(t);
        tool->setScale(0.0f);
        tool->setVisible(true);
        tool->runAction(act::easeBackOut(act::scaleTo(0.3f, 1.0f)));
    }
    bringAfter(kFirstChip, 0.5f);
}

// The circuit's close-up shrinks away with its chips in place; the circuit shows mended, and the
// front part is the last tool.
void RobotClose::closeCircuit() {
    fx::play(common::asset::kPanelExit);
    circuitCloseUp->runAction(shrinkToNothing());
    for (vel::Sprite* chip : chipGhosts) chip->runAction(shrinkToNothing());
    // The picture, the chips and the overlay all shrink over the same 0.5 s, so the end of the
    // overlay's action serves as the end of them all. The circuit changes to its mended picture
    // only then, with a swell to 1.1 and back.
    circuitOverlay->runAction(
        act::sequence(shrinkToNothing(), act::call([this] {
                          circuit->setTexture("Robot_Popup_Circut_2.png");
                          circuit->runAction(act::sequence(
                              act::easeBackIn(act::scaleTo(0.5f, 1.1f)), act::scaleTo(0.5f, 1.0f)));
                          level_.frame.burstAt(level_.frame.levelPoint(circuit));
                          level_.Random_Vocal();
                          // The front part does not go through bringAfter(): it becomes the tool
                          // in play and shows at its resting place at once, with the pulse it was
                          // given in setUpTools().
                          panel.setIndex(kFrontPart);
                          panel.tool(kFrontPart)->setVisible(true);
                      })));
}

void RobotClose::handOver() {
    // The popup bin's trip belongs to the next close-up from now on.
    routes.otherwise({});
    // The room is told last, after the routes are emptied, so what it starts next does not share
    // touches with this close-up's pieces.
    level_.robotRepaired();
}

}  // namespace toy_room
