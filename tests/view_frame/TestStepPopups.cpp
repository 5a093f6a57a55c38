/*
 * Defines popups that advance by numbered steps, for two sites, and the room level they open over.
 * Once the base level stands, init makes the room sprites, sets up one shared popup and defines
 * each popup of the chosen site as a build function plus a table of steps. Building fills the
 * layer and hooks the panel's callbacks; a tool's exit or a placed part then runs a further step,
 * and a closing step ends the popup and may repair the room part. The popups share the panel and
 * the junk and ghost lists, so a build clears the lists it fills.
 */
#include "TestStepPopups.hpp"

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace view_test {

namespace {

namespace act = vel::act;
using view::byNumber;
using view::byPlace;

// The office's mouse.
constexpr vel::Vec2 kMouseAt{544, 343};
// These serve twice: the dirty parts lie here, and the parts of tools 3 to 7 are fitted here, slot
// t - 3 for tool t. Moving one moves both.
constexpr std::array<vel::Vec2, 5> kMouseSlots = {
    {{541, 498}, {536, 362}, {494, 256}, {539, 182}, {601, 258}}};
// Homes and pictures run parallel and are indexed by the tool number less one, so both arrays need
// the same order and length.
constexpr std::array<vel::Vec2, 7> kMouseHomes = {
    {{947, 493}, {941, 237}, {943, 582}, {942, 467}, {941, 334}, {943, 224}, {946, 117}}};
constexpr std::array<const char*, 7> kMouseTools = {
    {common::asset::kTowel, "PBrushTool.png", "Mouse_Penal_Part_1.png", "Mouse_Penal_Part_2.png",
     "Mouse_Penal_Part_3.png", "Mouse_Penal_Part_4.png", "Mouse_Penal_Part_5.png"}};
// The office's graphics card.
constexpr vel::Vec2 kCardAt{430, 358};
// Places of the two fans that go to the bin; the build tests no fitting place for tools 3 and 4.
constexpr std::array<vel::Vec2, 2> kFanSlots = {{{290, 367}, {567, 366}}};
constexpr std::array<vel::Vec2, 5> kCardHomes = {
    {{947, 493}, {941, 237}, {942, 467}, {942, 248}, {941, 334}}};
constexpr std::array<const char*, 5> kCardTools = {{common::asset::kTowel, "PBrushTool.png",
                                                    "Fan_For_Panl.png", "Fan_For_Panl.png",
                                                    common::asset::kTowel}};
// The office's popup dustbin, and its arrow.
constexpr vel::Vec2 kOfficeBin{113, 180};
constexpr vel::Vec2 kOfficeArrow{116, 278};
// The playground's bench.
constexpr std::array<vel::Vec2, 8> kBenchDirts = {{{92, 298},
                                                   {613, 454},
                                                   {731, 292},
                                                   {423, 542},
                                                   {141, 542},
                                                   {235, 439},
                                                   {402, 287},
                                                   {415, 355}}};
// Both the ghosts' places and the points to which fitted parts glide, so the two stay equal.
constexpr std::array<vel::Vec2, 3> kBenchGhosts = {{{573, 518}, {289, 522}, {420, 416}}};
constexpr std::array<vel::Vec2, 5> kBenchHomes = {
    {{944, 479}, {937, 234}, {957, 493}, {939, 215}, {941, 334}}};
constexpr std::array<const char*, 5> kBenchTools = {
    {common::asset::kTowel, "PBrushTool.png", "PBanchPenalPart_1.png", "PBanchPenalPart_2.png",
     "PBanchPenalPart_3.png"}};
// The playground's swing.
constexpr std::array<vel::Vec2, 4> kSwingJunk = {{{245, 370}, {583, 358}, {123, 365}, {711, 349}}};
constexpr std::array<vel::Vec2, 4> kSwingCopies = {{{59, 142}, {92, 146}, {58, 166}, {115, 157}}};
constexpr std::array<vel::Vec2, 3> kSwingGhosts = {{{425, 407}, {147, 455}, {698, 457}}};
constexpr std::array<vel::Vec2, 5> kSwingHomes = {
    {{944, 479}, {937, 234}, {936, 502}, {939, 304}, {941, 166}}};
constexpr std::array<const char*, 5> kSwingTools = {
    {common::asset::kTowel, "P_Lapsanhi_PenalTool_4.png", "PJulaPenalPart_1.png",
     "PJulaPenalPart_2.png", "PJulaPenalPart_3.png"}};
constexpr vel::Vec2 kPlaygroundBin{110, 175};
constexpr vel::Vec2 kPlaygroundArrow{110, 275};

// A panel tool dragged itself: at the finger under its floor, rubbing one opacity unit a move
// down to 10, back at 1 x the design scale when it is taken.
view::ToolRow panelTool(const char* picture, vel::Vec2 home, float floor = 150.0f) {
    view::ToolRow row{.picture = picture,
                      .rest = home,
                      .spec = view::toolSpec({.fingerFloor = floor,
                                              .rub = view::rubRule(1),
                                              .everySpot = true,
                                              .doneBeforeClean = false,
                                              .silencesAtEnd = false}),
                      .ringDelay = -1.0f};
    row.spec.restScale = layout::byUniform();
    return row;
}

// No slot is passed on, so the returned pointer is how a caller keeps the node.
vel::Sprite* addSprite(vel::Node* parent, layout::Picture picture, vel::Vec2 at, int z = 0,
                       layout::NodeLook look = {}) {
    return layout::addNode(
        {.parent = parent, .picture = picture, .at = {.x = at.x, .y = at.y}, .z = z, .look = look});
}

}  // namespace

FrameParams officeParams() {
    FrameParams p = livingRoomParams();
    p.name = "Office";
    p.frame.levelNumber = 12;
    p.frame.lock = view::FrameSpec::Lock::Every;
    p.frame.ringZ = 120;
    p.frame.arrowZ = 150;
    p.frame.burstZ = 300;
    p.rubOnBackground = false;  // the background is the input lock
    return p;
}

FrameParams playgroundParams() {
    FrameParams p = officeParams();
    p.name = "Playground";
    p.frame.levelNumber = 16;
    p.frame.rings = 20;
    return p;
}

// The base level must come first, since its frame, background and touches are used here. The room
// parts are made before the popups are defined, because each definition copies its roomParts
// pointer at once and would otherwise not have the sprite.
bool PopupLevel::init(const FrameParams& p, Site where) {
    if (!TestLevel::init(p)) return false;
    site = where;
    hintHand = addSprite(this, common::asset::kHand, {0, 0}, 150);
    common::park(hintHand);
    if (site == Site::Office) {
        roomParts[kMouse] = addSprite(this, "Mouse.png", {731, 336});
        roomParts[kGraphicsCard] = addSprite(this, "Main_Graphics_Card.png", {737, 457});
        roomParts[kPcScreen] = addSprite(this, "Monitor.png", {521, 443});
    } else {
        roomParts[kBench] = addSprite(this, "PlayGroundRitem_1.png", {300, 250});
        roomParts[kSwing] = addSprite(this, "PlayGroundRitem_5.png", {750, 300});
        // Waits hidden at the same point as the swing above, to be swapped in by the repair.
        swingDone = addSprite(this, "PlayGroundRitem_5_2.png", {750, 300}, 0, layout::kHidden);
    }
    const bool playground = site == Site::Playground;
    popup.setup({.frame = &frame,
                 .panel = {.pulseSeconds = 1.0f,
                           .homeSeconds = 0.3f,
                           .pulseDelay = playground ? 0.7f : 0.0f,
                           .hintHand = hintHand},
                 .parksDust = playground});
    if (playground) {
        defineBench();
        defineSwing();
    } else {
        defineMouse();
        defineGraphicsCard();
        definePcScreen();
    }
    // Puts the popup ahead of the stage routes that the base level registered.
    touches.routes.first({&popup});
    return true;
}

// Wraps a step's action so that the step's number is logged when it runs. The number goes in
// before the action, so a step started from inside the action is logged after it. An empty action
// is allowed and just logs.
std::function<void()> PopupLevel::recorded(int step, std::function<void()> own) {
    return [this, step, own = std::move(own)] {
        stepsRun.push_back(step);
        if (own) own();
    };
}

// Settles part t on its place and then runs step `next`. The lock of 1.0 second outlasts the glide
// of 0.3, so no new drag begins while the part is moving.
void PopupLevel::placePart(int t, vel::Vec2 at, int next) {
    common::lockInput(frame.background, 1.0f);
    view::PanelTools& panel = popup.panel;
    // The drag ends before the glide starts, or the finger and the action would both move the
    // part.
    panel.tools.putDown();
    // The action runs on the node that carries the tool, which may be a copy. The callback
    // captures its values because it runs after this function has returned, and it reports the fit
    // before the next step arms another tool.
    panel.carried(t)->runAction(
        act::sequence(act::moveTo(0.3f, common::designPoint(at)), act::call([this, t, at, next] {
                          popup.panel.fitted(t);
                          ++placed;
                          frame.burstAt(common::designPoint(at));
                          popup.runStep(popup.type(), next);
                      })));
}

// ---- the office ----------------------------------------------------------------------------

void PopupLevel::defineMouse() {
    // Order of play: towel on the cover, dirty parts to the bin, brush, then five parts to fit.
    // junk and cover are set anew by each build, so they point into the latest layer.
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        addSprite(layer, "PopupMouse_BackPart.png", kMouseAt);
        junk.clear();
        for (int k = 1; k <= 5; ++k) {
            vel::Sprite* part =
                addSprite(layer, {"Mouse_Durt_Part_%d.png", k}, kMouseSlots[k - 1], 2);
            part->setTag(1);
            junk.push_back(part);
        }
        cover = addSprite(layer, "PopupMouse_UpPart.png", kMouseAt, 2);
        cover->setTag(1);
        vel::Sprite* coverDirt = addSprite(layer, "Mouse_Frent_Durt_1.png", kMouseAt, 2);
        for (int t = 1; t <= 7; ++t) {
            view::ToolRow row = panelTool(kMouseTools[t - 1], kMouseHomes[t - 1]);
            if (t == 1) row.dust = &popup.dustPuff();
            panel.add({.tool = row},
                      t == 1 ? std::vector<vel::Sprite*>{coverDirt} : std::vector<vel::Sprite*>{});
        }
        dust = popup.addDust();
        // junk has to be full by now, as the bin takes the list here; the five copy places follow
        // its order.
        popup.addBin({.rest = kOfficeBin,
                      .arrowAt = kOfficeArrow,
                      .items = junk,
                      .copyPicture = "Mouse_DustBeen_Part_%d.png",
                      .copyPlaces = {{94, 134}, {93, 123}, {37, 170}, {106, 157}, {93, 141}},
                      .holdOffset = {0, 40},
                      .fingerFloor = 100.0f});
        // The brush, tool 2, matches neither branch. For a part, slot and next step both follow
        // from t: tool 3 goes to slot 0 and runs step 7, tool 7 goes to slot 4 and runs step 11.
        panel.onDrag = [this](int t, const common::Finger&) {
            if (t == 1) {
                popup.panel.tools.rubSpots(t);
            } else if (t >= 3 && popup.snappedAt(kMouseSlots[t - 3])) {
                placePart(t, kMouseSlots[t - 3], t + 4);
            }
        };
        // Ignores which tool leaves and runs step 2 after 0.3 seconds. coverDirt is a local of the
        // build, so its pointer is captured by value.
        panel.beforeExit = [this, coverDirt](int) {
            coverDirt->setTag(common::kToolReady);
            popup.runStepAfter(0.3f, 2);
        };
    };
    // Makes a step action that sets the cover's tag. It reads `cover` when the step runs, not
    // here, where no popup layer has been built yet.
    auto coverArmed = [this](int tag) { return [this, tag] { cover->setTag(tag); }; };
    // Steps 7 to 10 follow a fit and arm the tool after the one just placed: tool 3's fit runs
    // step 7, which arms tool 4. Tool 7 has no successor, so step 11 tags the cover instead. Steps
    // given through `recorded` are the ones that appear in stepsRun.
    popup.define(kMouse, {.build = build,
                          .steps = {{1, {.in = byNumber({1, 2}), .arm = {{.tool = 1}}}},
                                    {2, {.run = recorded(2, coverArmed(10))}},
                                    {3, {.arm = {{.tool = 1, .how = {.pulses = false}}},
                                         .run = recorded(3)}},
                                    {4, {.binComes = true}},
                                    {5, {.arm = {{.tool = 2}}, .run = recorded(5)}},
                                    {6, {.out = byNumber({1, 2}),
                                         .in = byNumber({3, 4, 5, 6, 7}),
                                         .arm = {{.tool = 3}}}},
                                    {7, {.arm = {{.tool = 4}}}},
                                    {8, {.arm = {{.tool = 5}}}},
                                    {9, {.arm = {{.tool = 6}}}},
                                    {10, {.arm = {{.tool = 7}}}},
                                    {11, {.run = recorded(11, coverArmed(20))}},
                                    {12, {.close = view::PopupClose{
                                              .delay = 0.5f,
                                              .repaired =
                                                  [this] {
                                                      ++repairs;
                                                      roomParts[kMouse]->setTexture("Mouse_1.png");
                                                  },
                                              .part = roomParts[kMouse]}}}}});
    popup.route(kMouse, {&popup.panel, &popup.bin});
}

// Here the bin comes before the wiping: the cover is tagged 10, two fans go to the bin, then come
// towel and brush, two fans from the panel, tag 20, a second towel and the close.
void PopupLevel::defineGraphicsCard() {
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        addSprite(layer, "GraphiceBackPart.png", kCardAt);
        addSprite(layer, "GraphiceTowelDurt_3.png", kCardAt);
        vel::Sprite* boardDirt = addSprite(layer, "GraphiceTowelDurt_1.png", kCardAt);
        junk.clear();
        for (int k = 1; k <= 2; ++k) {
            junk.push_back(addSprite(layer, {"GraphiceFun_%d.png", k}, kFanSlots[k - 1]));
        }
        cover = addSprite(layer, "GraphiceUpPart.png", kCardAt);
        addSprite(layer, "GraphiceTowelDurt_2.png", kCardAt);
        popup.addBin({.rest = kOfficeBin,
                      .arrowAt = kOfficeArrow,
                      .items = junk,
                      .copyPicture = "GraphiceFun_%d.png",
                      .copyPlaces = {{78, 155}, {93, 123}},
                      .copyScale = 0.5f,
                      .leaveHidesItems = true,
                      .missZ = 2});
        for (int t = 1; t <= 5; ++t) {
            view::ToolRow row = panelTool(kCardTools[t - 1], kCardHomes[t - 1]);
            // Tools 1 and 5 are both towels and raise dust, yet just the first has a sprite to
            // wipe.
            if (t == 1 || t == 5) row.dust = &popup.dustPuff();
            panel.add({.tool = row},
                      t == 1 ? std::vector<vel::Sprite*>{boardDirt} : std::vector<vel::Sprite*>{});
        }
        dust = popup.addDust();
        // The panel is shared with the mouse popup, so the drag handler is emptied rather than
        // left as that build set it; the mouse's handler would place tools 3 to 5 in the mouse's
        // slots.
        panel.onDrag = {};
        panel.beforeExit = [this](int) { popup.runStepAfter(0.3f, 4); };
    };
    // junk keeps both fan sprites after the bin trip, and step 9 changes their picture instead of
    // adding nodes.
    auto spin = [this] {
        for (vel::Sprite* fan : junk) fan->setTexture("GraphiceFun_4.png");
    };
    // The towel's exit leads to step 4. Step 5 retires the two cleaning tools as the fans come to
    // the panel, and step 9 changes the fan picture 2.5 seconds ahead of the close.
    popup.define(kGraphicsCard,
                 {.build = build,
                  .steps = {{1, {.run = recorded(1, [this] { cover->setTag(10); })}},
                            {2, {.binComes = true}},
                            {3, {.in = byNumber({1, 2}), .arm = {{.tool = 1}}}},
                            {4, {.arm = {{.tool = 2}}}},
                            {5,
                             {.retire = {1, 2},
                              .in = byNumber({3, 4}),
                              .arm = {{.tool = 3, .how = {.pulseRest = 0.5f}}}}},
                            {6, {.arm = {{.tool = 4}}}},
                            {7, {.run = recorded(7, [this] { cover->setTag(20); })}},
                            {8, {.in = byPlace({5}, 0), .arm = {{.tool = 5}}}},
                            {9,
                             {.run = recorded(9, spin),
                              .close = view::PopupClose{.delay = 2.5f,
                                                        .repaired = [this] { ++repairs; },
                                                        .part = roomParts[kGraphicsCard]}}}}});
    popup.route(kGraphicsCard, {&popup.panel, &popup.bin});
}

// Its own full-screen picture in the dimmer's place, no frame, and a close without callback A.
void PopupLevel::definePcScreen() {
    // The towel has no targets here. The table holds step 4 alone, so numbers need not start at 1,
    // and nothing in it brings or arms the towel. Without a `repaired` callback this close leaves
    // `repairs` unchanged.
    auto build = [this](vel::Layer* layer) {
        addSprite(layer, "PScreenCpu_0.png", {854, 506});
        popup.panel.add({.tool = panelTool(common::asset::kTowel, {947, 493})});
        dust = popup.addDust();
    };
    popup.define(kPcScreen,
                 {.dimmer = "PPcScreen_BG.png",
                  .framed = false,
                  .build = build,
                  .steps = {{4, {.close = view::PopupClose{.part = roomParts[kPcScreen]}}}}});
    popup.route(kPcScreen, {&popup.panel});
}

// ---- the playground ------------------------------------------------------------------------

void PopupLevel::defineBench() {
    // Towel and brush come first, then three parts, each carried by a copy and fitted on a ghost.
    // No bin is added, so the route holds the panel alone.
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        addSprite(layer, "PBanch_Barack.png", {415, 355});
        std::vector<vel::Sprite*> dirts;
        // Eight dirts are placed, but the towel wipes the eighth, which lies on the same point as
        // the bench picture. The list can end with the build because the panel is given the
        // sprite's pointer.
        for (int k = 1; k <= 8; ++k) {
            dirts.push_back(addSprite(layer, {"PBanchDurt_%d.png", k}, kBenchDirts[k - 1]));
        }
        ghosts.clear();
        for (int k = 1; k <= 3; ++k) {
            ghosts.push_back(addSprite(layer, {"PBanchSetPart_%d_1.png", k}, kBenchGhosts[k - 1], 0,
                                       layout::kHidden));
        }
        for (int t = 1; t <= 5; ++t) {
            view::ToolRow row = panelTool(kBenchTools[t - 1], kBenchHomes[t - 1]);
            if (t == 1) row.dust = &popup.dustPuff();
            view::PanelRow panelRow{.tool = row};
            // A part is carried by its moving piece, the panel tool hidden meanwhile.
            if (t >= 3) {
                // Tool t carries piece t - 2, so tool 3 has piece 1. The spec takes the copy form
                // because a copy is held in place of the tool, and the pick offset is set after
                // copySpec so that zero replaces whatever that returned.
                panelRow.copy = t == 3 ? "PBanchMovePart_1.png"
                                       : (t == 4 ? "PBanchMovePart_2.png" : "PBanchMovePart_3.png");
                panelRow.tool.spec = view::copySpec(panelRow.tool.spec);
                panelRow.tool.spec.pickOffset = vel::Vec2{0, 0};
            }
            panel.add(panelRow,
                      t == 1 ? std::vector<vel::Sprite*>{dirts[7]} : std::vector<vel::Sprite*>{});
        }
        dust = popup.addDust();
        // Ghosts count from 0 and parts start at tool 3, hence t - 3. The ghost shows when its
        // part is picked and is hidden again on release.
        panel.onPick = [this](int t) {
            if (t >= 3) ghosts[static_cast<std::size_t>(t - 3)]->setVisible(true);
        };
        panel.onRelease = [this](int t) {
            if (t >= 3) ghosts[static_cast<std::size_t>(t - 3)]->setVisible(false);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            if (t < 3) {
                popup.panel.tools.rubSpots(t);
                return;
            }
            vel::Sprite* ghost = ghosts[static_cast<std::size_t>(t - 3)];
            // The next step is t + 1: tool 3 runs step 4, which arms tool 4, and tool 5 runs step
            // 6, which closes.
            if (popup.snapped(ghost)) placePart(t, kBenchGhosts[t - 3], t + 1);
        };
        panel.beforeExit = [this](int) { popup.runStepAfter(0.3f, 2); };
    };
    popup.define(kBench,
                 {.build = build,
                  .steps = {{1, {.in = byPlace({1, 2}), .arm = {{.tool = 1}}}},
                            {2, {.arm = {{.tool = 2}}}},
                            {3, {.retire = {1, 2}, .in = byPlace({3, 4}), .arm = {{.tool = 3}}}},
                            {4, {.arm = {{.tool = 4}}}},
                            {5, {.arm = {{.tool = 5}}}},
                            {6,
                             {.run = recorded(6,
                                              [this] {
                                                  for (vel::Sprite* g : ghosts)
                                                      g->setVisible(false);
                                              }),
                              .close = view::PopupClose{.delay = 0.5f,
                                                        .repaired =
                                                            [this] {
                                                                ++repairs;
                                                                roomParts[kBench]->setTexture(
                                                                    "PlayGroundRitem_1_2.png");
                                                            },
                                                        .part = roomParts[kBench]}}}}});
    popup.route(kBench, {&popup.panel});
}

// The bin trip comes first, then the wiping, then three parts. The ghosts lie at z 7, under the
// front picture and its dirt at 8, so they show behind them.
void PopupLevel::defineSwing() {
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        addSprite(layer, "PJulaBackSide.png", {422, 354});
        junk.clear();
        for (int k = 1; k <= 4; ++k) {
            junk.push_back(addSprite(layer, {"PJumaDurtPart_%d.png", k}, kSwingJunk[k - 1]));
        }
        addSprite(layer, "PJulaFrentSide.png", {422, 354}, 8);
        vel::Sprite* overlay = addSprite(layer, "PJumaDurt_7.png", {422, 354}, 8);
        popup.addBin({.rest = kPlaygroundBin,
                      .arrowAt = kPlaygroundArrow,
                      .items = junk,
                      .copyPicture = "PJulaDustBeenPart_%d.png",
                      .copyPlaces = {kSwingCopies.begin(), kSwingCopies.end()},
                      .copyScale = 0.5f,
                      .dropByHitNode = true,
                      .lastFirst = true,
                      .leaveHidesItems = true});
        ghosts.clear();
        for (int k = 1; k <= 3; ++k) {
            // These ghosts are hidden by opacity 0, not by visibility, so picking and releasing
            // change the opacity; setVisible would leave them unseen.
            ghosts.push_back(addSprite(layer, {"PJulaDonePart_%d.png", k}, kSwingGhosts[k - 1], 7,
                                       layout::withOpacity(0)));
        }
        for (int t = 1; t <= 5; ++t) {
            view::ToolRow row = panelTool(kSwingTools[t - 1], kSwingHomes[t - 1]);
            if (t == 1) row.dust = &popup.dustPuff();
            view::PanelRow panelRow{.tool = row};
            if (t >= 3) {
                panelRow.copy = t == 3 ? "PJulaDonePart_1.png"
                                       : (t == 4 ? "PJulaDonePart_2.png" : "PJulaDonePart_3.png");
                panelRow.tool.spec = view::copySpec(panelRow.tool.spec);
                panelRow.tool.spec.pickOffset = vel::Vec2{0, 0};
            }
            panel.add(panelRow,
                      t == 1 ? std::vector<vel::Sprite*>{overlay} : std::vector<vel::Sprite*>{});
        }
        dust = popup.addDust();
        panel.onPick = [this](int t) {
            if (t >= 3) ghosts[static_cast<std::size_t>(t - 3)]->setOpacity(common::kGhost);
        };
        panel.onRelease = [this](int t) {
            if (t >= 3) ghosts[static_cast<std::size_t>(t - 3)]->setOpacity(0);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            if (t < 3) {
                popup.panel.tools.rubSpots(t);
                return;
            }
            vel::Sprite* ghost = ghosts[static_cast<std::size_t>(t - 3)];
            // Snaps onto the ghost's box, where the bench keeps the default. The next step is t +
            // 2, since this table has the bin as an extra first step: tool 3 runs step 5 and tool
            // 5 runs step 7.
            if (popup.snapped(ghost, {.onto = view::PartSnap::Onto::GhostBox})) {
                placePart(t, kSwingGhosts[t - 3], t + 2);
            }
        };
        panel.beforeExit = [this](int) { popup.runStepAfter(0.3f, 3); };
    };
    popup.define(
        kSwing, {.build = build,
                 .steps = {{1, {.binComes = true}},
                           {2, {.in = byPlace({1, 2}), .arm = {{.tool = 1}}}},
                           {3, {.arm = {{.tool = 2}}}},
                           {4, {.retire = {1, 2}, .in = byPlace({3, 4}, 0), .arm = {{.tool = 3}}}},
                           {5, {.arm = {{.tool = 4}}}},
                           {6, {.arm = {{.tool = 5}}}},
                           {7,
                            {.close = view::PopupClose{.delay = 1.5f,
                                                       .repaired =
                                                           [this] {
                                                               ++repairs;
                                                               // The repair swaps two sprites where the bench
                                                               // changes a texture; both calls are needed, or the
                                                               // two swings would overlap.
                                                               roomParts[kSwing]->setVisible(false);
                                                               swingDone->setVisible(true);
                                                           },
                                                       .part = roomParts[kSwing]}}}}});
    popup.route(kSwing, {&popup.panel, &popup.bin});
}

}  // namespace view_test
