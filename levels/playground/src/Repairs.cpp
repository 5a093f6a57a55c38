// The playground's last three close-ups: the net stand (its junk, new panels and screws, the
// hammer on the screws), the handle slide (towel, brush, spray, sponge, grease remover, the hammer
// on the handles) and the swing (its junk, towel, welder and new parts).
#include "Detail.hpp"
#include "PopupParts.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "playground/PlayGround.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;
using playground::addSprite;
using playground::kMended;
using playground::kPickable;
using playground::panelTool;
using playground::partTool;
using playground::towelKind;
using view::byNumber;
using view::byPlace;

namespace act = vel::act;

namespace {

// Each of the three defineX methods registers one close-up with the popup: a build function that
// creates the sprites and tools, and a table of numbered steps that brings in, arms and retires
// tools. Build also installs the panel's hooks, which turn a touch on tool t into a snap test, a
// rub or a hammer run. When a tool's work is over, the code asks for the next step by number, so
// hooks and step table must agree. Progress lives in sprite tags and in the shared counters
// hitCount and taskProgress, which go back to zero after use.
constexpr float kStepPause = 0.3f;
// Has to outlast a whole hammer run with its trip home. The longest is a screw: 0.3 s to reach it,
// five blows of 0.4 s and 0.3 s back, 2.6 s in all; a handle takes 2.2 s. Recheck it when the blow
// counts or times change.
constexpr float kHammerLock = 3.0f;
constexpr float kHammerHome = 0.3f;
constexpr const char* kHammerPanel = "PNewWoodPenal_3.png";
constexpr const char* kHammerHeld = "PNewWoodMoveHammer.png";
constexpr view::PartSnap kOntoGhost{.onto = view::PartSnap::Onto::GhostBox};

// The net stand: its junk and their copies in the bin; its panel tools (panel, piece, place,
// rest; tool 7 the hammer, which has no piece); the hammer's spots at screws 1 to 4.
constexpr vel::Vec2 kNetJunk[5] = {{299, 549}, {523, 552}, {279, 170}, {592, 168}, {431, 364}};
constexpr vel::Vec2 kNetCopies[5] = {{67, 144}, {84, 149}, {128, 136}, {115, 142}, {89, 151}};
struct NetTool {
    const char* panel;
    const char* piece;
    vel::Vec2 place;
    vel::Vec2 rest;
};
// Row t - 1 belongs to tool t, and the steps arm the tools in this order. The four screws share
// one piece picture, the one they show before the first blow. The hammer's place stays at zero
// because it gets no piece sprite.
constexpr NetTool kNetTools[8] = {
    {"PNewWoodPenal_1.png", "PNreSetWood_1.png", {427, 555}, {941, 497}},
    {"PNewWoodPenal_1.png", "PNreSetWood_2.png", {434, 174}, {944, 226}},
    {"PNewWoodPenal_2.png", "PNetScrooAni_0.png", {228, 574}, {945, 569}},
    {"PNewWoodPenal_2.png", "PNetScrooAni_0.png", {622, 574}, {950, 514}},
    {"PNewWoodPenal_2.png", "PNetScrooAni_0.png", {188, 191}, {947, 461}},
    {"PNewWoodPenal_2.png", "PNetScrooAni_0.png", {671, 193}, {946, 394}},
    {kHammerPanel, nullptr, {0, 0}, {946, 226}},
    {"PNewWoodPenal_4.png", "PNreSetWood_3.png", {426, 362}, {943, 366}}};
constexpr int kNetHammer = 7;
// A tool number counted from 1, so the screws are tools 3 to 6 and their pieces sit at indices 2
// to 5 of ride.ghosts.
constexpr int kFirstScrew = 3;
constexpr int kScrews = 4;
constexpr int kScrewBlows = 5;
// Where the hammer itself must stand, not where the screws are: each point lies about 90 across
// and 60 along y from the screw's place in kNetTools, as {228, 574} against {320, 634}. Move a
// screw and its spot must move with it.
constexpr vel::Vec2 kScrewSpots[kScrews] = {{320, 634}, {717, 634}, {277, 248}, {759, 253}};

// The handle slide.
constexpr vel::Vec2 kHandleDirts[17] = {{230, 344}, {485, 160}, {432, 429}, {454, 332}, {521, 241},
                                        {308, 534}, {492, 555}, {505, 201}, {615, 246}, {599, 193},
                                        {368, 498}, {416, 480}, {474, 371}, {449, 277}, {571, 171},
                                        {422, 354}, {422, 354}};
// Where the remover stands for dirts 12 to 15, in that order. Each point is some 50 units further
// along x than its dirt, for instance 470 against 416 for the first.
constexpr vel::Vec2 kGreaseSpots[4] = {{470, 480}, {525, 364}, {501, 283}, {622, 173}};
constexpr int kGreaseRemover = 5;
constexpr int kHandleHammer = 6;
constexpr int kHandleBlows = 4;
constexpr vel::Vec2 kBackHandleSpot{555, 503};
constexpr vel::Vec2 kFrontHandleSpot{215, 435};
constexpr const char* kGremover = "PPLapasniPenalGremover.png";
constexpr const char* kGremoverHeld = "PPLapasniMOveGremover.png";
constexpr const char* kSponge = "PPLapasniPenalSponge.png";
constexpr common::Scale2 kBigHit{1.2f, 1.2f};

// The swing.
constexpr vel::Vec2 kSwingJunk[4] = {{245, 370}, {583, 358}, {123, 365}, {711, 349}};
constexpr vel::Vec2 kSwingCopies[4] = {{59, 142}, {92, 146}, {58, 166}, {115, 157}};
constexpr vel::Vec2 kSwingDirts[7] = {{510, 328}, {317, 304}, {381, 400}, {456, 394},
                                      {522, 284}, {348, 363}, {422, 354}};
constexpr vel::Vec2 kSwingGhosts[3] = {{425, 407}, {147, 455}, {698, 457}};
// Index t - 1 is the rest place of tool t: towel, welder, then the three parts.
constexpr vel::Vec2 kSwingRests[5] = {{944, 479}, {937, 234}, {936, 502}, {939, 304}, {941, 166}};
constexpr const char* kSwingParts[3] = {"PJulaPenalPart_1.png", "PJulaPenalPart_2.png",
                                        "PJulaPenalPart_3.png"};
constexpr const char* kSwingPieces[3] = {"PJulaDonePart_1.png", "PJulaDonePart_2.png",
                                         "PJulaDonePart_3.png"};

// A tool of the close-up, dragged itself, back at its rest place in 0.3 s; then the hand is free.
void slideHome(view::PanelTools& panel, int t, std::function<void()> then = {}) {
    // The tool is moved directly and settle() runs at the end of the move, so the panel counts the
    // hand as busy for the whole trip. The callback keeps a reference to the panel, which must
    // therefore outlive the action; the callers pass popup.panel.
    vel::Sprite* tool = panel.tool(t);
    tool->runAction(act::sequence(act::moveTo(kHammerHome, designPoint(panel.row(t).rest)),
                                  act::call([&panel, then = std::move(then)] {
                                      panel.tools.settle();
                                      if (then) then();
                                  })));
}

}  // namespace

// ---- ride 3, the net stand ---------------------------------------------------------------------

void PlayGround::defineNetStand() {
    // Build appends to ride.junk, ride.ghosts and ride.screws, and the hooks index into them by
    // tool number, so these lists must be empty when it runs. The hooks capture this and reach the
    // panel through popup.panel, since the local reference ends with build.
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        ride.closeUp = addSprite(layer, "PNetStand.png", {430, 325});
        for (int k = 1; k <= 5; ++k) {
            ride.junk.push_back(
                addSprite(layer, {"PNewWoodDustBen_%d.png", k}, kNetJunk[k - 1], 10));
        }
        popup.addBin({.rest = playground::kPopupBin,
                      .arrowAt = playground::kPopupArrow,
                      .items = ride.junk,
                      .copyPicture = "PNetDustInItem_%d.png",
                      .copyPlaces = {std::begin(kNetCopies), std::end(kNetCopies)},
                      .copyScale = 0.5f,
                      .holdOffset = {0, 0},
                      .dropByHitNode = true,
                      .lastFirst = true,
                      .leaveHidesItems = true});
        for (int t = 1; t <= 8; ++t) {
            const NetTool& n = kNetTools[t - 1];
            if (t == kNetHammer) {
                // An empty slot keeps the index rule ghosts[t - 1] true for the tool behind the
                // hammer: tool 8 finds its piece at index 7. Code that walks ride.ghosts must
                // expect this null.
                ride.ghosts.push_back(nullptr);
                panel.add({.tool = panelTool(n.panel, n.rest,
                                             {.grip = playground::kHammerGrip,
                                              .fingerFloor = playground::kPopupHammerFloor})});
                continue;
            }
            // The piece waits invisibly at its final place, where it serves both as the outline
            // shown while its tool is held and as the target of the snap test.
            ride.ghosts.push_back(addSprite(layer, n.piece, n.place, 10, layout::withOpacity(0)));
            panel.add({.tool = partTool(n.panel, n.rest), .copy = n.piece});
        }
        for (int j = 0; j < kScrews; ++j) {
            // The same sprites as the ghosts of tools 3 to 6, not copies: with j = 0 this takes
            // index 2. A screw placed by its tool is thus the very sprite the hammer later drives
            // in.
            ride.screws.push_back(ride.ghosts[static_cast<std::size_t>(kFirstScrew - 1 + j)]);
        }
        panel.onPick = [this](int t) {
            if (t != kNetHammer) {
                ride.ghosts[static_cast<std::size_t>(t - 1)]->setOpacity(common::kGhost);
                return;
            }
            popup.panel.tool(t)->setTexture(kHammerHeld);
            for (int j = 0; j < kScrews; ++j) {
                const vel::Sprite* screw = ride.screws[static_cast<std::size_t>(j)];
                // kMended marks a screw that has been hammered, so a second pick of the hammer
                // puts rings on the remaining screws alone. Ring numbers run from 3 to 6 here.
                if (screw->getTag() == kMended) continue;
                frame.rings.showAt(j + 3, frame.levelPoint(screw), playground::kPopupRingDelay);
            }
        };
        panel.onRelease = [this](int t) {
            vel::Audio::instance().stopAllEffects();
            if (t == kNetHammer) {
                popup.panel.tool(t)->setTexture(kHammerPanel);
            } else {
                // Takes back the outline that onPick brought up.
                ride.ghosts[static_cast<std::size_t>(t - 1)]->setOpacity(common::kCleaned);
            }
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            if (t != kNetHammer) {
                vel::Sprite* ghost = ride.ghosts[static_cast<std::size_t>(t - 1)];
                // The fourth value, t + 2, is the step that follows this part: tool 1 leads to
                // step 3, tool 6 to step 8 where the hammer is armed, and tool 8 to step 10, which
                // closes the popup. Step 9 is missing from this rule because hammerScrew asks for
                // it.
                if (popup.snapped(ghost, kOntoGhost)) placePart(t, ghost, t + 2, true);
                return;
            }
            for (int j = 0; j < kScrews; ++j) {
                const vel::Sprite* screw = ride.screws[static_cast<std::size_t>(j)];
                // Screws may be hammered in any order; the first unfinished one the hammer touches
                // wins. The return after it keeps one drag from starting two runs.
                if (screw->getTag() == kMended || !popup.snapped(screw, kOntoGhost)) continue;
                hammerScrew(t, j);
                return;
            }
        };
    };
    popup.define(
        kNetRide,
        {.toolZ = 12,
         .build = build,
         .steps = {
             {1, {.binComes = true}},
             {2, {.in = byPlace({1, 2}), .arm = {{.tool = 1}}}},
             {3, {.arm = {{.tool = 2}}}},
             {4, {.retire = {1, 2}, .in = byPlace({3, 4, 5, 6}), .arm = {{.tool = 3}}}},
             {5, {.arm = {{.tool = 4}}}},
             {6, {.arm = {{.tool = 5}}}},
             {7, {.arm = {{.tool = 6}}}},
             {8, {.arm = {{.tool = kNetHammer}}}},
             {9,
              {.retire = {kNetHammer}, .in = {{.tool = 8, .after = 1.7f}}, .arm = {{.tool = 8}}}},
             {10,
              {.close = view::PopupClose{
                   .delay = 1.5f,
                   .repaired = [this] { rides[2]->setTexture("PlayGroundRitem_3_2.png"); },
                   .part = rides[2]}}}}});
    popup.route(kNetRide, {&popup.panel, &popup.bin});
}

// Screw j (from 0) under the hammer: five blows, each a picture further in; one screw at a time.
void PlayGround::hammerScrew(int t, int j) {
    view::PanelTools& panel = popup.panel;
    vel::Sprite* screw = ride.screws[static_cast<std::size_t>(j)];
    vel::Sprite* hammer = panel.tool(t);
    // Input is locked and the screw tagged before any action starts. Were the tag set at the end
    // of the run, a further drag call could find the same screw unfinished and start a second run
    // on it.
    common::lockInput(frame.background, kHammerLock);
    frame.rings.hideAll();
    hitTarget = kFirstScrew + j;
    screw->setTag(kMended);
    panel.tools.putDown();
    // Clears whatever move the hammer still has, which would otherwise pull against the sequence
    // started below.
    hammer->stopAllActions();
    auto blow = [this, screw] {
        // hitCount counts the blows already struck and must be 0 at the start, so the five blows
        // ask for numbers 2 to 6. The picture is chosen before the count goes up.
        screw->setTexture(playground::numbered("PNetScrooAni_%d.png", hitCount + 2, 0));
        ++hitCount;
        fx::play("hammer.mp3");
    };
    hammer->runAction(act::sequence(
        act::moveTo(0.3f, designPoint(kScrewSpots[j])),
        act::repeat(
            act::sequence(act::rotateTo(0.2f, -70.0f), act::call(blow), act::rotateTo(0.2f, 0.0f)),
            kScrewBlows),
        act::call([this, t, screw, hammer] {
            hammer->setTexture(kHammerPanel);
            // The trip home takes 0.3 s and step 9, which retires the hammer, is asked for 0.8 s
            // from now, so the hammer is back in its place before it has to leave. Keep that order
            // if either time changes.
            slideHome(popup.panel, t);
            frame.burstAt(frame.levelPoint(screw));
            hitCount = 0;
            hitTarget = 0;
            // taskProgress counts finished screws. The first three end here and leave the hammer
            // to be picked again; the fourth resets the counter, which the grease remover also
            // uses, and moves on.
            if (++taskProgress < kScrews) return;
            taskProgress = 0;
            popup.runStepAfter(0.8f, 9);
        })));
}

// ---- ride 4, the handle slide ------------------------------------------------------------------

void PlayGround::defineHandleSlide() {
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        ride.closeUp = addSprite(layer, "PPLapsanhi.png", {422, 354});
        ride.backHandle = addSprite(layer, "PPLapsanhi_Back_Handal_1.png", {434, 543});
        ride.frontHandle = addSprite(layer, "PPLapsanhi_Frent_Handal_1.png", {281, 490});
        for (int k = 1; k <= 17; ++k) {
            ride.dirts.push_back(
                addSprite(layer, {"PPLapsanhi_Durt_%d.png", k}, kHandleDirts[k - 1]));
        }
        // Takes dirt numbers from 1, both ends included: dirts(6, 11) copies indices 5 to 10, six
        // sprites. The end needs no minus one because a range's end iterator points one past its
        // last element.
        auto dirts = [this](int from, int to) {
            return std::vector<vel::Sprite*>(ride.dirts.begin() + (from - 1),
                                             ride.dirts.begin() + to);
        };
        view::ToolRow towel = panelTool(common::asset::kTowel, {945, 523},
                                        towelKind(rubSound, playground::kWipeFloor, 1));
        towel.dust = &popup.dustPuff();
        // The order of the add calls sets the tool numbers the hooks and steps rely on: towel 1,
        // brush 2, spray 3, sponge 4, remover 5, hammer 6. Inserting a row shifts every number
        // after it, including kGreaseRemover and kHandleHammer.
        panel.add({.tool = towel}, dirts(17, 17));
        panel.add({.tool = panelTool(
                       "PBrushTool.png", {940, 330},
                       towelKind(rubSound, playground::kBrushFloor, 1, playground::kBrushGrip))},
                  dirts(16, 16));
        view::ToolRow spray = panelTool("PSprayPenal.png", {946, 160},
                                        {.grip = {.toolOffset = {0, 50}, .hitOffset = {-60, 60}},
                                         .fingerFloor = 50.0f,
                                         .rub = view::rubRule(1),
                                         .everySpot = true,
                                         .heldFrames = {"PSprayUse_1.png", "PSprayUse_2.png"},
                                         .frameSeconds = 0.2f,
                                         .restPicture = "PSprayPenal.png",
                                         .loop = "HV_spray.mp3",
                                         .doneBeforeClean = false},
                                        0.0f);
        spray.hitScale = kBigHit;
        panel.add({.tool = spray}, dirts(1, 5));
        common::RubToolSpec sponge = towelKind(rubSound, playground::kWipeFloor, 3);
        sponge.rubSound = "tool4_tissue_rub.mp3";
        view::ToolRow spongeRow = panelTool(kSponge, {945, 523}, sponge, 0.0f);
        spongeRow.hitScale = kBigHit;
        panel.add({.tool = spongeRow}, dirts(6, 11));
        view::ToolRow remover = panelTool(
            kGremover, {940, 330},
            {.grip = {.toolOffset = {-60, 0}, .hitOffset = {-60, 10}}, .fingerFloor = 150.0f},
            0.0f);
        remover.hitScale = kBigHit;
        panel.add({.tool = remover}, dirts(12, 15));
        view::ToolRow hammer = panelTool(
            kHammerPanel, {946, 160},
            {.grip = playground::kHammerGrip, .fingerFloor = playground::kPopupHammerFloor});
        hammer.hitScale = std::nullopt;  // the hit node keeps the remover's scale
        panel.add({.tool = hammer});
        popup.addDust();
        // This has to come after the rows are added, because the mist is attached to the spray,
        // tool 3, and is then handed to that row as its effect.
        ride.mist = common::addStoppedSystem(panel.tool(3), common::asset::kSprayMist, {11, 155},
                                             -1, {CustomScaleX, common::winScaleY()});
        ride.mist->setPosition({11, 155});
        panel.row(3).effect = ride.mist;

        panel.onPick = [this](int t) {
            vel::Sprite* tool = popup.panel.tool(t);
            if (t == 4) tool->setTexture("PPLapasnimoveSponge.png");
            if (t == kGreaseRemover) tool->setTexture(kGremoverHeld);
            if (t != kHandleHammer) return;
            tool->setTexture(kHammerHeld);
            // The ring suggests the front handle first and then the back one. It is no more than a
            // hint, since onDrag accepts either handle; with both done there is no ring.
            vel::Sprite* handle = ride.frontHandle->getTag() != kMended  ? ride.frontHandle
                                  : ride.backHandle->getTag() != kMended ? ride.backHandle
                                                                         : nullptr;
            if (handle)
                frame.rings.showAt(6, frame.levelPoint(handle), playground::kPopupRingDelay);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            if (t == kGreaseRemover) {
                for (int i = 0; i < 4; ++i) {
                    const vel::Sprite* spot = ride.dirts[static_cast<std::size_t>(11 + i)];
                    // On these spots kPickable means the opposite of what it suggests:
                    // removeGrease sets it when it starts on a spot, so here it marks one already
                    // taken.
                    if (spot->getTag() == kPickable || !popup.snapped(spot, kOntoGhost)) continue;
                    removeGrease(t, i);
                    return;
                }
            } else if (t == kHandleHammer) {
                if (ride.backHandle->getTag() != kMended &&
                    popup.snapped(ride.backHandle, kOntoGhost)) {
                    hammerHandle(t, false);
                } else if (ride.frontHandle->getTag() != kMended &&
                           popup.snapped(ride.frontHandle, kOntoGhost)) {
                    hammerHandle(t, true);
                }
            } else {
                // Towel, brush, spray and sponge clean by rubbing their own dirts. The remover and
                // the hammer never get here, as they start a run of their own on contact.
                popup.panel.tools.rubSpots(t);
            }
        };
        panel.onRelease = [this](int t) {
            vel::Sprite* tool = popup.panel.tool(t);
            vel::Audio::instance().stopAllEffects();
            if (t == 4) tool->setTexture(kSponge);
            if (t == kGreaseRemover) tool->setTexture(kGremover);
            if (t == kHandleHammer) tool->setTexture(kHammerPanel);
        };
        panel.beforeExit = [this](int t) {
            // The sponge gets its panel picture back here as well as in onRelease, so it does not
            // depend on a release to lose the held one.
            if (t == 4) popup.panel.tool(t)->setTexture(kSponge);
            // Rubbing tool t is armed in step t, so the next step is t + 1: the sponge, tool 4,
            // leads to step 5 and the remover. In the swing the bin takes step 1, which is why the
            // sum there is t + 2.
            popup.runStepAfter(kStepPause, t + 1);
        };
    };
    popup.define(
        kHandleRide,
        {.build = build,
         .steps = {{1, {.in = byPlace({1, 2, 3}), .arm = {{.tool = 1}}}},
                   {2, {.arm = {{.tool = 2}}}},
                   {3, {.arm = {{.tool = 3}}}},
                   {4, {.retire = {1, 2, 3}, .in = byPlace({4, 5}), .arm = {{.tool = 4}}}},
                   {5, {.arm = {{.tool = 5}}}},
                   {6, {.arm = {{.tool = 6}}}},
                   {7,
                    {.close = view::PopupClose{
                         .delay = 1.5f,
                         .repaired = [this] { rides[3]->setTexture("PlayGroundRitem_4_2.png"); },
                         .part = rides[3]}}}}});
    // No bin is routed, because this close-up has no junk to throw away.
    popup.route(kHandleRide, {&popup.panel});
}

// Grease spot i (from 0) reached: the remover works it on its own; it cannot be picked (tag 0)
// until its work is over, so that no touch stops it half-way.
void PlayGround::removeGrease(int t, int i) {
    view::PanelTools& panel = popup.panel;
    vel::Sprite* spot = ride.dirts[static_cast<std::size_t>(11 + i)];
    vel::Sprite* remover = panel.tool(t);
    hitCount = 12 + i;
    // The work takes 1.1 s and the way back another 0.2 s, longer than this lock. The free tag set
    // below covers the rest, so both are needed.
    common::lockInput(frame.background, 1.0f);
    frame.rings.hide(i + 1);
    // Marks the spot as taken at once, so that the loop in onDrag passes over it from now on.
    spot->setTag(kPickable);
    remover->setTag(common::kFree);
    panel.tools.putDown();
    remover->stopAllActions();
    remover->runAction(
        act::sequence(act::moveTo(0.2f, designPoint(kGreaseSpots[i])), act::call([remover, spot] {
                          remover->setTexture("PPLapasniMOveGremover_1.png");
                          fx::play("PunchSound.mp3");
                          spot->setVisible(false);
                      }),
                      act::delay(0.7f), act::call([remover] {
                          remover->setTexture(kGremoverHeld);
                          fx::play("PunchSound.mp3");
                      }),
                      act::delay(0.2f), act::call([this, t, spot, remover] {
                          frame.burstAt(frame.levelPoint(spot));
                          common::park(spot);
                          // hammerHandle builds its picture numbers from hitCount. Left at 15
                          // after the last spot, the first blow would ask for picture 17 instead
                          // of 2.
                          hitCount = 0;
                          frame.Random_Vocal();
                          // Worked out now and captured by value, because taskProgress is already
                          // back at 0 when the inner callback runs after the trip home.
                          const bool last = ++taskProgress == 4;
                          remover->runAction(
                              act::sequence(act::moveTo(0.2f, designPoint(popup.panel.row(t).rest)),
                                            act::call([this, t, remover, last] {
                                                remover->setTexture(kGremover);
                                                popup.panel.tools.settle();
                                                // Gives the remover the tag that lets it be picked
                                                // again. After the fourth spot it stays free, as it
                                                // has nothing left to do.
                                                if (!last) remover->setTag(popup.panel.armedTag(t));
                                            })));
                          if (!last) return;
                          taskProgress = 0;
                          // Counted from the same moment as the 0.2 s trip home, so the remover
                          // has settled before step 6 arms the hammer.
                          popup.runStepAfter(0.5f, 6);
                      })));
}

// A handle under the hammer: four blows, each a picture further in.
void PlayGround::hammerHandle(int t, bool front) {
    view::PanelTools& panel = popup.panel;
    vel::Sprite* handle = front ? ride.frontHandle : ride.backHandle;
    vel::Sprite* hammer = panel.tool(t);
    common::lockInput(frame.background, kHammerLock);
    frame.rings.hideAll();
    // Set before the blows, so onDrag ignores this handle from here on, and the check at the end
    // of the run can count it as done.
    handle->setTag(kMended);
    panel.tools.putDown();
    hammer->stopAllActions();
    // The front handle is struck with the hammer turned to 90 degrees, each blow dipping to 80 and
    // back. The back one is struck upright, from 0 to -20 and back.
    const float rest = front ? 90.0f : 0.0f;
    const float swing = front ? 80.0f : -20.0f;
    auto blow = [this, handle, front] {
        handle->setTexture(playground::numbered(
            front ? "PPLapsanhi_Frent_Handal_%d.png" : "PPLapsanhi_Back_Handal_%d.png",
            hitCount + 2, 0));
        ++hitCount;
        fx::play("hammer.mp3");
    };
    // For the front handle the turn and the move run together, so reaching it takes 0.3 s, the
    // longer of the two, just as for the back handle.
    vel::ActionPtr reach = front ? act::spawn(act::rotateTo(0.2f, 90.0f),
                                              act::moveTo(0.3f, designPoint(kFrontHandleSpot)))
                                 : act::moveTo(0.3f, designPoint(kBackHandleSpot));
    hammer->runAction(act::sequence(
        std::move(reach),
        act::repeat(
            act::sequence(act::rotateTo(0.2f, swing), act::call(blow), act::rotateTo(0.2f, rest)),
            kHandleBlows),
        act::call([this, t, handle, hammer] {
            // Undoes the 90 degrees left over from the front handle; without it the hammer would
            // lie sideways in the panel. After the back handle it changes nothing.
            hammer->setRotation(0.0f);
            hammer->setTexture(kHammerPanel);
            slideHome(popup.panel, t);
            frame.burstAt(frame.levelPoint(handle));
            hitCount = 0;
            // The tags stand in for a counter: whichever handle comes second finds both mended and
            // asks for step 7, which closes the popup.
            if (ride.backHandle->getTag() == kMended && ride.frontHandle->getTag() == kMended) {
                popup.runStepAfter(0.5f, 7);
            }
        })));
}

// ---- ride 5, the swing -------------------------------------------------------------------------

void PlayGround::defineSwing() {
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        ride.closeUp = addSprite(layer, "PJulaBackSide.png", {422, 354});
        for (int k = 1; k <= 4; ++k) {
            ride.junk.push_back(addSprite(layer, {"PJumaDurtPart_%d.png", k}, kSwingJunk[k - 1]));
        }
        // The front of the swing is drawn at 8 and the new parts at 7, so a part put in place
        // shows behind the front. The dirts share layer 8 and are added later.
        addSprite(layer, "PJulaFrentSide.png", {422, 354}, 8);
        for (int k = 1; k <= 7; ++k) {
            ride.dirts.push_back(addSprite(layer, {"PJumaDurt_%d.png", k}, kSwingDirts[k - 1], 8));
        }
        popup.addBin({.rest = playground::kPopupBin,
                      .arrowAt = playground::kPopupArrow,
                      .items = ride.junk,
                      .copyPicture = "PJulaDustBeenPart_%d.png",
                      .copyPlaces = {std::begin(kSwingCopies), std::end(kSwingCopies)},
                      .copyScale = 0.5f,
                      .holdOffset = {0, 0},
                      .dropByHitNode = true,
                      .lastFirst = true,
                      .leaveHidesItems = true});
        for (int k = 1; k <= 3; ++k) {
            ride.ghosts.push_back(addSprite(layer, kSwingPieces[k - 1], kSwingGhosts[k - 1], 7,
                                            layout::withOpacity(0)));
        }
        view::ToolRow towel = panelTool(common::asset::kTowel, kSwingRests[0],
                                        towelKind(rubSound, playground::kWipeFloor, 1));
        towel.dust = &popup.dustPuff();
        // The last dirt belongs to the towel and the first six to the welder, though the towel
        // works first.
        panel.add({.tool = towel}, {ride.dirts[6]});
        panel.add({.tool = panelTool("P_Lapsanhi_PenalTool_4.png", kSwingRests[1],
                                     {.grip = playground::kWelderGrip,
                                      .fingerFloor = 100.0f,
                                      .rub = view::rubRule(1),
                                      .everySpot = true,
                                      .doneBeforeClean = false},
                                     playground::kPopupRingDelay)},
                  {ride.dirts.begin(), ride.dirts.begin() + 6});
        for (int k = 1; k <= 3; ++k) {
            // The parts become tools 3 to 5, so k = 1 takes rest index 2. Everywhere below, tool t
            // finds its ghost at t - 3.
            panel.add({.tool = partTool(kSwingParts[k - 1], kSwingRests[k + 1]),
                       .copy = kSwingPieces[k - 1]});
        }
        popup.addDust();
        // The welder's sparks.
        ride.weldSparks = common::addStoppedSystem(panel.tool(2), "ValdingPartical.plist",
                                                   {40, 116}, -1, {0.6f, 0.6f});
        ride.weldSmoke = common::addStoppedSystem(panel.tool(2), "ValdingParticalSmok.plist",
                                                  {40, 116}, -1, {1.0f, 1.0f});
        ride.weldSparks->setPosition({40, 116});
        ride.weldSmoke->setPosition({40, 116});
        panel.onPick = [this](int t) {
            if (t == 2) popup.panel.tool(t)->setTexture("P_Lapsanhi_MoveTool_4_3.png");
            if (t >= 3) ride.ghosts[static_cast<std::size_t>(t - 3)]->setOpacity(common::kGhost);
        };
        panel.onRelease = [this](int t) {
            vel::Audio::instance().stopAllEffects();
            if (t == 2) stopWelding(t, false);
            if (t >= 3) ride.ghosts[static_cast<std::size_t>(t - 3)]->setOpacity(common::kCleaned);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            // The welder does both: weld runs first, then it falls into the rubbing branch that
            // cleans its dirts. The towel just rubs, and the parts skip this branch for the snap
            // test.
            if (t == 2) weld(t);
            if (t < 3) {
                popup.panel.tools.rubSpots(t);
                return;
            }
            vel::Sprite* ghost = ride.ghosts[static_cast<std::size_t>(t - 3)];
            // Parts 3, 4 and 5 lead to steps 5, 6 and 7, the last of which closes the popup.
            if (popup.snapped(ghost, kOntoGhost)) placePart(t, ghost, t + 2, true);
        };
        panel.onClean = [this](int t, vel::Sprite*) {
            if (t == 2) stopWelding(t, true);
        };
        panel.beforeExit = [this](int t) {
            // Welding is stopped here too, so the welder does not leave the panel with its effects
            // still running.
            if (t == 2) stopWelding(t, false);
            popup.runStepAfter(kStepPause, t + 2);
        };
    };
    popup.define(kSwingRide,
                 {.build = build,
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
                                                                // Unlike the other two rides, which change their
                                                                // picture, the repaired swing is a sprite of its
                                                                // own: the broken one is hidden and swingDone takes
                                                                // its place.
                                                                rides[4]->setVisible(false);
                                                                swingDone->setVisible(true);
                                                            },
                                                        .part = rides[4]}}}}});
    popup.route(kSwingRide, {&popup.panel, &popup.bin});
}
