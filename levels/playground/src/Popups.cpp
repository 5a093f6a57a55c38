// The playground's close-ups: the step popup set up, its opening and steps under the level's
// names, what several rides share (a new part placed, the welder), and the first two rides: the
// bench and the cracked slide. Rides 3 to 5 are in Repairs.cpp.
#include <cstdio>

#include "Detail.hpp"
#include "PopupParts.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Marks.hpp"
#include "playground/PlayGround.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using view::byPlace;

namespace act = vel::act;

namespace playground {

vel::Sprite* addSprite(vel::Node* parent, layout::Picture picture, vel::Vec2 at, int z,
                       layout::NodeLook look) {
    return layout::addNode(
        {.parent = parent, .picture = picture, .at = {.x = at.x, .y = at.y}, .z = z, .look = look});
}

view::ToolRow panelTool(const char* picture, vel::Vec2 rest, common::RubToolSpec spec,
                        float ringDelay) {
    view::ToolRow row{.picture = picture,
                      .rest = rest,
                      .spec = view::toolSpec(std::move(spec)),
                      .ringDelay = ringDelay};
    // Set after toolSpec has built the spec, so this scale is the one that stands.
    row.spec.restScale = layout::byUniform();
    return row;
}

view::ToolRow partTool(const char* picture, vel::Vec2 rest) {
    view::ToolRow row = panelTool(picture, rest, {.fingerFloor = kWipeFloor});
    row.spec = view::copySpec(row.spec);
    // copySpec's result replaces the whole spec, so the pick offset has to be written after it or
    // it would be lost.
    row.spec.pickOffset = vel::Vec2{0, 0};
    return row;
}

// The spec keeps the address of `throttle`, so the throttle must outlive the tool; the callers
// pass the level's own rubSound. A larger `step` cleans a spot in fewer rubs.
common::RubToolSpec towelKind(common::Throttle& throttle, float floor, int step,
                              common::ToolGrip grip) {
    return {.grip = grip,
            .fingerFloor = floor,
            .rub = view::rubRule(step),
            .everySpot = true,
            .rubSound = common::asset::kTowelRub,
            .throttle = &throttle,
            .doneBeforeClean = false,
            .silencesAtEnd = false};
}

}  // namespace playground

using playground::addSprite;
using playground::panelTool;
using playground::partTool;
using playground::towelKind;

namespace {

// The welder: its panel picture, held picture and frames while it welds.
constexpr const char* kWelder = "P_Lapsanhi_PenalTool_4.png";
// Also the last frame of the welding animation, and the picture shown while the welder is held off
// a joint.
constexpr const char* kWelderHeld = "P_Lapsanhi_MoveTool_4_3.png";
constexpr float kStepPause = 0.3f;  // from a tool's end to the next step

// The cracked slide.
constexpr vel::Vec2 kCracks[7] = {{266, 227}, {575, 248}, {319, 325}, {236, 132},
                                  {192, 152}, {544, 322}, {610, 171}};
// The brush takes the first two, the towel the third.
constexpr vel::Vec2 kSlideDirts[3] = {{579, 264}, {272, 216}, {394, 345}};
// The bench.
constexpr vel::Vec2 kBenchDirts[8] = {{92, 298},  {613, 454}, {731, 292}, {423, 542},
                                      {141, 542}, {235, 439}, {402, 287}, {415, 355}};
constexpr vel::Vec2 kBenchGhosts[3] = {{573, 518}, {289, 522}, {420, 416}};
constexpr const char* kBenchPartTools[3] = {"PBanchPenalPart_1.png", "PBanchPenalPart_2.png",
                                            "PBanchPenalPart_3.png"};
// Same order as kBenchPartTools: entry k - 1 is the piece that tool k + 2 carries.
constexpr const char* kBenchPieces[3] = {"PBanchMovePart_1.png", "PBanchMovePart_2.png",
                                         "PBanchMovePart_3.png"};

}  // namespace

// ---- the frame ---------------------------------------------------------------------------------

void PlayGround::setUpPopups() {
    popup.setup({.frame = &frame,
                 .z = 100,
                 .panel = {.pulseSeconds = 1.0f,
                           .homeSeconds = 0.3f,
                           .pulseDelay = 0.7f,
                           .hintHand = hintHand},
                 .releaseLock = 0.5f,
                 .dustSeconds = 1.5f,
                 .parksDust = true});
    // The definitions register builders and steps; a ride's nodes are built when its close-up
    // opens, so the lambdas may name nodes that do not exist yet.
    defineBench();
    defineCrackedSlide();
    defineNetStand();
    defineHandleSlide();
    defineSwing();
}

// Clears what the last close-up left before the next one builds. The order matters: the ride's
// build fills `ride` and the panel's hooks again, so a reset after openPopup would wipe the new
// ones.
void PlayGround::OfficePopupOpen(int n) {
    taskProgress = 0;
    hitCount = 0;
    hitTarget = 0;
    // Drops the pointers into the former close-up's layer, which is gone, and resets `welding`
    // with them.
    ride = {};
    view::PanelTools& panel = popup.panel;
    // A ride sets just the hooks it needs, so the others must be empty. Otherwise the cracked
    // slide's onClean, for one, would go on stopping a welder for tool 4 of a later ride.
    panel.onPick = {};
    panel.onDrag = {};
    panel.onRub = {};
    panel.onClean = {};
    panel.beforeExit = {};
    panel.afterExit = {};
    panel.onRelease = {};
    popup.openPopup(n);
}

void PlayGround::PopupTooEffect(int n, int step) {
    popup.runStep(n, step);
}

// ---- what several rides share ------------------------------------------------------------------

// A part tool's piece reached its place: it settles onto it, then its ghost (at 255) stands for
// it, the burst, and step `next`.
void PlayGround::placePart(int t, vel::Sprite* ghost, int next, bool keepsGhost) {
    view::PanelTools& panel = popup.panel;
    // One second outlasts the settling below (three steps of 0.1 s), so a touch cannot interrupt
    // it.
    common::lockInput(frame.background, 1.0f);
    panel.tool(t)->setTag(common::kFree);
    panel.tools.putDown();
    vel::Sprite* piece = panel.carried(t);
    // Read now and captured, because the call at the end of the sequence runs 0.3 s later.
    const int type = popup.type();
    // The ghost's position is used unconverted, so the piece and the ghost must share a coordinate
    // space. The dip to 0.9 of the scale and back makes the part look pressed in.
    piece->runAction(act::sequence(
        act::moveTo(0.1f, ghost->getPosition()), act::scaleTo(0.1f, 0.9f * common::designScale()),
        act::scaleTo(0.1f, common::designScale()),
        act::call([this, t, ghost, next, keepsGhost, type] {
            popup.panel.fitted(t);
            ghost->setOpacity(keepsGhost ? common::kTakeable : common::kCleaned);
            frame.burstAt(frame.levelPoint(ghost));
            PopupTooEffect(type, next);
        })));
}

// The welder welds while its hit node is over a joint still open: its loop, its frames, its
// sparks; off a joint it stops.
void PlayGround::weld(int t) {
    // Called from the drag hook on each move, so it has to cope with being repeated both on a
    // joint and off it.
    view::PanelTools& panel = popup.panel;
    const common::RubTools& tools = panel.tools;
    const vel::Rect hit = tools.hitBox(t);
    bool over = false;
    for (const common::DirtSpot& spot : tools.spots(t)) {
        // takesRubNow leaves out joints that no longer take a rub, so the welder falls silent over
        // a finished one even though it still touches it.
        if (tools.takesRubNow(t, spot) && hit.intersectsRect(tools.targetOf(t, spot))) over = true;
    }
    if (!over) {
        // Repeats for as long as the finger is off the joints; stopWelding allows that, since it
        // stops the loop just when one is running.
        stopWelding(t, true);
        return;
    }
    // Already welding: a second start would overwrite weldSound, and the first loop could then no
    // longer be stopped by its id.
    if (ride.welding) return;
    ride.welding = true;
    vel::Sprite* welder = panel.carried(t);
    ride.weldSound = common::playLoop(this, "welder.mp3");
    welder->setOpacity(common::kUsed);
    // Three frames of 0.1 s make a round of 0.3 s. The loop count is the largest unsigned value,
    // so stopWelding has to end the animation.
    vel::Animation frames{
        .frames = {"P_Lapsanhi_MoveTool_4_1.png", "P_Lapsanhi_MoveTool_4_2.png", kWelderHeld},
        .delayPerUnit = 0.1f,
        .loops = 0xFFFFFFFFu};
    welder->runAction(act::animate(frames));
    // The systems are null until a ride's build adds them, hence the tests here and in
    // stopWelding.
    if (ride.weldSparks) ride.weldSparks->resetSystem();
    if (ride.weldSmoke) ride.weldSmoke->resetSystem();
}

// Puts the welder back to rest and may be called when nothing welds. `held` picks the picture:
// true while it stays in the hand, false when it goes back to the panel.
void PlayGround::stopWelding(int t, bool held) {
    vel::Sprite* welder = popup.panel.carried(t);
    // weldSound names a running loop just while `welding` is set, so the flag is tested first and
    // cleared after.
    if (ride.welding) common::stopLoop(this, ride.weldSound);
    ride.welding = false;
    welder->setOpacity(common::kTakeable);
    // Must come before setTexture: a running animation would put its next frame over the picture.
    // It also ends any other action on the welder.
    welder->stopAllActions();
    welder->setTexture(held ? kWelderHeld : kWelder);
    if (ride.weldSparks) ride.weldSparks->stopSystem();
    if (ride.weldSmoke) ride.weldSmoke->stopSystem();
}

namespace {

// The welder's sparks, on the welder.
void addWeldSparks(vel::Sprite* welder, playground::RideParts& ride) {
    // Children of the welder, so they follow it, at z -1 so they are drawn behind it.
    ride.weldSparks =
        common::addStoppedSystem(welder, "ValdingPartical.plist", {40, 116}, -1, {0.6f, 0.6f});
    ride.weldSmoke =
        common::addStoppedSystem(welder, "ValdingParticalSmok.plist", {40, 116}, -1, {1.0f, 1.0f});
    // Sets the point in the welder's own space, replacing whatever position the helper worked out.
    ride.weldSparks->setPosition({40, 116});
    ride.weldSmoke->setPosition({40, 116});
}

}  // namespace

// ---- ride 1, the bench -------------------------------------------------------------------------

void PlayGround::defineBench() {
    // Runs when the close-up opens. Tools are numbered by the order of the panel.add calls: 1 the
    // towel, 2 the brush, 3 to 5 the new parts. The hooks and the step table below depend on that
    // order.
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        ride.closeUp = addSprite(layer, "PBanch_Barack.png", {415, 355});
        for (int k = 1; k <= 8; ++k) {
            ride.dirts.push_back(addSprite(layer, {"PBanchDurt_%d.png", k}, kBenchDirts[k - 1]));
        }
        for (int k = 1; k <= 3; ++k) {
            ride.ghosts.push_back(addSprite(layer, {"PBanchSetPart_%d_1.png", k},
                                            kBenchGhosts[k - 1], 0, layout::kHidden));
        }
        view::ToolRow towel = panelTool(common::asset::kTowel, {944, 479},
                                        towelKind(rubSound, playground::kWipeFloor, 1));
        towel.dust = &popup.dustPuff();
        // The eighth spot is the towel's; the brush below gets the first seven.
        panel.add({.tool = towel}, {ride.dirts[7]});
        panel.add({.tool = panelTool(
                       "PBrushTool.png", {937, 234},
                       towelKind(rubSound, playground::kBrushFloor, 3, playground::kBrushGrip),
                       playground::kPopupRingDelay)},
                  {ride.dirts.begin(), ride.dirts.begin() + 7});
        const vel::Vec2 partRests[3] = {{957, 493}, {939, 215}, {941, 334}};
        for (int k = 1; k <= 3; ++k) {
            panel.add({.tool = partTool(kBenchPartTools[k - 1], partRests[k - 1]),
                       .copy = kBenchPieces[k - 1]});
        }
        popup.addDust();
        panel.onPick = [this](int t) {
            // Tool 3 belongs to ghosts[0], tool 5 to ghosts[2]. The ghost shows where to drop the
            // part while it is carried.
            if (t >= 3) ride.ghosts[static_cast<std::size_t>(t - 3)]->setVisible(true);
        };
        panel.onRelease = [this](int t) {
            if (t >= 3) ride.ghosts[static_cast<std::size_t>(t - 3)]->setVisible(false);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            // The towel and the brush rub; a part has nothing to rub and is tested against its
            // ghost instead.
            if (t < 3) {
                popup.panel.tools.rubSpots(t);
                return;
            }
            vel::Sprite* ghost = ride.ghosts[static_cast<std::size_t>(t - 3)];
            // The visibility test keeps later drags of the same touch from fitting a part whose
            // piece is already hidden.
            if (popup.panel.carried(t)->isVisible() && popup.snapped(ghost)) fitBenchPart(t);
        };
        // The end of tool t leads to step t + 1: the brush, tool 2, opens step 3, which retires
        // both cleaning tools and brings in parts. A fitted part moves on through fitBenchPart
        // instead.
        panel.beforeExit = [this](int t) { popup.runStepAfter(kStepPause, t + 1); };
    };
    popup.define(
        kBenchRide,
        {.build = build,
         .steps = {{1, {.in = byPlace({1, 2}), .arm = {{.tool = 1}}}},
                   {2, {.arm = {{.tool = 2}}}},
                   {3, {.retire = {1, 2}, .in = byPlace({3, 4}), .arm = {{.tool = 3}}}},
                   {4, {.arm = {{.tool = 4}}}},
                   {5, {.arm = {{.tool = 5}}}},
                   {6,
                    {.run =
                         [this] {
                             // The finished picture stands for the whole bench, so the ghosts,
                             // which were added after it and would be drawn over it, are hidden.
                             ride.closeUp->setTexture("PBanch_Done.png");
                             for (vel::Sprite* g : ride.ghosts) g->setVisible(false);
                         },
                     .close = view::PopupClose{
                         .delay = 0.5f,
                         .repaired = [this] { rides[0]->setTexture("PlayGroundRitem_1_2.png"); },
                         .part = rides[0]}}}}});
    popup.route(kBenchRide, {&popup.panel});
}

// The bench's part k (tool k + 2) dropped on its ghost: the piece and the tool go, the ghost
// takes the part's fitted picture and pops.
void PlayGround::fitBenchPart(int t) {
    // Worked for t = 4: k = 2, the ghost is ghosts[1], its picture becomes "PBanchSetPart_2.png"
    // and the next step is 5.
    const int k = t - 2;
    vel::Sprite* ghost = ride.ghosts[static_cast<std::size_t>(k - 1)];
    common::lockInput(frame.background, 1.0f);
    popup.panel.fitted(t);
    // The format has one number, so the trailing 0 is an extra argument that snprintf ignores.
    ghost->setTexture(playground::numbered("PBanchSetPart_%d.png", k, 0));
    // The pop takes 0.2 s, well inside the one-second lock. The step waits for its end, so the
    // next part is armed when this one has settled.
    ghost->runAction(act::sequence(act::scaleTo(0.1f, 1.2f * common::designScale()),
                                   act::scaleTo(0.1f, common::designScale()),
                                   act::call([this, ghost, k] {
                                       frame.burstAt(frame.levelPoint(ghost));
                                       PopupTooEffect(kBenchRide, k + 3);
                                   })));
}

// ---- ride 2, the cracked slide -----------------------------------------------------------------

void PlayGround::defineCrackedSlide() {
    // Tools by order of adding: 1 the towel, 2 the brush, 3 the grinder, 4 the welder. The cracks
    // stay in a local list, because after the build they are needed just as the targets handed to
    // the panel.
    auto build = [this](vel::Layer* layer) {
        view::PanelTools& panel = popup.panel;
        ride.closeUp = addSprite(layer, "P_Lapsanhi_Images.png", {395, 345});
        std::vector<vel::Sprite*> cracks;
        for (int k = 1; k <= 7; ++k) {
            cracks.push_back(addSprite(layer, {"P_Lapsanhi_BigCrack_%d.png", k}, kCracks[k - 1]));
        }
        for (int k = 1; k <= 3; ++k) {
            ride.dirts.push_back(
                addSprite(layer, {"P_Lapsanhi_Durt_%d.png", k}, kSlideDirts[k - 1]));
        }
        view::ToolRow towel = panelTool(common::asset::kTowel, {944, 479},
                                        towelKind(rubSound, playground::kWipeFloor, 1));
        towel.dust = &popup.dustPuff();
        panel.add({.tool = towel}, {ride.dirts[2]});
        panel.add({.tool = panelTool(
                       "PBrushTool.png", {937, 234},
                       towelKind(rubSound, playground::kBrushFloor, 1, playground::kBrushGrip))},
                  {ride.dirts[0], ride.dirts[1]});
        // Starts from the brush's rub rule and grip, then swaps in its own sound, frames and panel
        // picture; the throttle stays the shared rubSound.
        common::RubToolSpec grinder =
            towelKind(rubSound, playground::kBrushFloor, 1, playground::kBrushGrip);
        grinder.rubSound = "GlanderSoundEffect.mp3";
        grinder.heldFrames = {"P_Lapsanhi_MoveTool_3.png", "P_Lapsanhi_MoveTool_3_1.png"};
        grinder.frameSeconds = 0.1f;
        grinder.restPicture = "P_Lapsanhi_PenalTool_3.png";
        panel.add({.tool = panelTool("P_Lapsanhi_PenalTool_3.png", {957, 493}, grinder,
                                     playground::kPopupRingDelay)},
                  {cracks[0], cracks[1]});
        // No rub sound or held frames here: weld() runs the loop and the animation itself. It gets
        // the last five cracks, the grinder the first two.
        panel.add({.tool = panelTool(kWelder, {939, 215},
                                     {.grip = playground::kWelderGrip,
                                      .fingerFloor = 50.0f,
                                      .rub = view::rubRule(1),
                                      .everySpot = true,
                                      .doneBeforeClean = false},
                                     playground::kPopupRingDelay)},
                  {cracks.begin() + 2, cracks.end()});
        popup.addDust();
        // Comes after the adds, because the sparks hang on the tool that the third add created.
        ride.sparks = common::addStoppedSystem(panel.tool(3), "GlanderPartical.plist", {24, 66}, -1,
                                               {1.0f, 1.0f});
        ride.sparks->setPosition({24, 66});
        panel.row(3).effect = ride.sparks;
        addWeldSparks(panel.tool(4), ride);
        panel.onPick = [this](int t) {
            // The welder's spec names no held picture, so the change is made by hand;
            // stopWelding(t, false) undoes it.
            if (t == 4) popup.panel.tool(t)->setTexture(kWelderHeld);
        };
        panel.onDrag = [this](int t, const common::Finger&) {
            // Welding starts before the rub, so when the rub finishes a joint, the stop in onClean
            // comes after the start and wins.
            if (t == 4) weld(t);
            popup.panel.tools.rubSpots(t);
        };
        panel.onClean = [this](int t, vel::Sprite*) {
            // The welder is still in the hand here and keeps its held picture; the next drag over
            // an open joint starts it again.
            if (t == 4) stopWelding(t, true);
        };
        panel.onRelease = [this](int t) {
            // Before stopAllEffects, so that the welding flag and the loop are cleared together;
            // the general stop then silences what else still sounds, such as the grinder.
            if (t == 4) stopWelding(t, false);
            vel::Audio::instance().stopAllEffects();
        };
        panel.beforeExit = [this](int t) {
            // The welder's work can end while it is still held, so its loop, frames and sparks are
            // stopped here too, before it leaves.
            if (t == 4) stopWelding(t, false);
            popup.runStepAfter(kStepPause, t + 1);
        };
    };
    // Steps 1 to 4 each arm the tool of the same number. Step 5, reached 0.3 s after the welder's
    // end, closes the popup, and rides[1], which is ride 2, gets its repaired picture in the room.
    popup.define(
        kSlideRide,
        {.build = build,
         .steps = {{1, {.in = byPlace({1, 2}), .arm = {{.tool = 1}}}},
                   {2, {.arm = {{.tool = 2}}}},
                   {3, {.retire = {1, 2}, .in = byPlace({3, 4}), .arm = {{.tool = 3}}}},
                   {4, {.arm = {{.tool = 4}}}},
                   {5,
                    {.close = view::PopupClose{
                         .delay = 0.5f,
                         .repaired = [this] { rides[1]->setTexture("PlayGroundRitem_2_2.png"); },
                         .part = rides[1]}}}}});
    popup.route(kSlideRide, {&popup.panel});
}
