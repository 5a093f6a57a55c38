// The playground's stages in the room: the stage switch's blocks, the dustbin trip (stage 0), the
// tray tools (the vacuum, the towel, the ride hammer and the floor remover), the taps on rides 1
// to 5 that open their close-ups (src/Popups*.cpp), and the level's end.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "playground/PlayGround.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;
using playground::kHammerPoints;
using playground::kPickable;
using playground::kToolRests;

namespace act = vel::act;

namespace {

// The rings' delay over what a tool or the dustbin's arrival shows.
constexpr float kRingDelay = 0.5f;
// Serves both as the input lock and as the wait before the next stage, so touches stay off for the
// whole gap.
constexpr float kAfterLastJunk = 1.3f;
// Counted from the start of the vacuum's exit: 0.3 s of it is the exit itself, and the remaining
// 0.5 s passes in afterExit before the stage changes.
constexpr float kAfterVacuum = 0.8f;
constexpr float kVacuumExit = 0.3f;
// Has to outlast the work in hammerRide, which takes 0.3 s to reach the ride and 0.4 s for each
// blow; six blows, for example, need 2.7 s.
constexpr float kHammerLock = 3.0f;
// One value feeds both the way home and the shortened exit delay in setUpTools, so the two stay in
// step when it changes.
constexpr float kHammerHome = 0.3f;

// The vacuum cleans a dirt on the move that finds it at 10 or less: from 255 the 246th.
constexpr common::RubRule kVacuumRub{.step = 1, .gate = 5, .threshold = 9};

}  // namespace

// Registers what happens when a stage begins; nothing here moves or marks a node until the switch
// calls the handler.
void PlayGround::setUpStages() {
    view::StageSwitch& s = frame.stages;
    // The rings are armed from the callback given to enter, not next to the call, so the junk is
    // not pointed out before the dustbin has arrived.
    s.on(kJunk, [this] { bin.enter([this] { bin.armAll(kRingDelay); }); });
    s.on(kVacuum, [this] {
        tray.marks().markReady(tray.tool(kVacuumTool));
        tray.enter(kVacuumTool);
    });
    s.on(kTowel, [this] {
        tray.marks().markReady(tray.tool(kTowelTool));
        tray.enter(kTowelTool);
    });
    // One ride per stage: kBench gives n = 1 and so rides[0], the next stage rides[1]. The
    // kPickable tag is what rideTaps.accepts tests, so a ride stays deaf to taps until its own
    // stage sets it. The stage is captured by value because the loop variable is gone when the
    // handler runs.
    for (int stage = kBench; stage <= kSwing; ++stage) {
        s.on(stage, [this, stage] {
            const int n = stage - kBench + 1;
            rides[static_cast<std::size_t>(n - 1)]->setTag(kPickable);
            hint.tap(designPoint(playground::kHintPoints[static_cast<std::size_t>(n - 1)]), 0.5f,
                     false);
        });
    }
    // Both tools enter the same way and differ only in their index. Their running actions are
    // stopped first, so that nothing left on the tool works against its entry.
    for (const int stage : {kRideHammer, kFloorRemover}) {
        s.on(stage, [this, stage] {
            const int t = stage == kRideHammer ? kHammerTool : kFloorTool;
            tray.tool(t)->stopAllActions();
            tray.marks().markReady(tray.tool(t));
            tray.enter(t);
        });
    }
    s.on(kEnd, [this] { Tool_Complete_Particle({}, true); });
}

// ---- stage 0: the junk into the dustbin --------------------------------------------------------

void PlayGround::setUpBin() {
    // The dustbin's waiting place lies 800 points left of its rest.
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = playground::kDustbinRest,
                      .waitOffset = {-800.0f, 0.0f},
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .fingerFloor = 150.0f,
                      .heldZ = 15,
                      .byTag = true,
                      .arrowAt = playground::kArrowOverBin,
                      .missLock = 0.5f,
                      .homeSeconds = 0.3f});
    // The lock and the stage change take the same delay, so input comes back as the next stage
    // starts.
    bin.onAllIn = [this] {
        common::lockInput(frame.background, kAfterLastJunk);
        frame.stages.nextStage(kAfterLastJunk);
    };
}

// ---- the tray: vacuum, towel, ride hammer, floor remover ---------------------------------------

void PlayGround::setUpTools() {
    // The four adds below follow the order of kToolRests: vacuum, towel, ride hammer, floor
    // remover. They have to come before the calls to tray.tool and tray.row further down, which
    // look these tools up.
    tray.setup({.frame = &frame,
                .entry = {.ease = view::Entry::Ease::None, .seconds = 0.5f},
                .marks = {.byTag = true},
                .releaseLock = 0.5f,
                .homeSeconds = 0.3f});
    // Shared by the towel and the floor remover; the vacuum and the ride hammer carry exits of
    // their own.
    const view::Leave away{.delay = 0.5f, .sound = common::asset::kPanelExit, .seconds = 0.5f};
    // The vacuum leaves at once, silently and without easing, in 0.3 s. afterExit subtracts that
    // same constant from the wait, so the two must be changed together.
    tray.add(
        {.picture = "PlayGroundTool_1_1.png",
         .rest = kToolRests[0],
         .idlePulse = view::IdlePulse::Still,
         .spec = view::toolSpec({.grip = {.hitOffset = playground::kVacuumHit},
                                 .fingerFloor = playground::kVacuumFloor,
                                 .rub = kVacuumRub,
                                 .everySpot = true,
                                 .heldFrames = {"PlayGroundTool_1_1.png", "PlayGroundTool_1_2.png"},
                                 .frameSeconds = 0.1f,
                                 .loop = "wacumeClenerSound.mp3",
                                 .doneBeforeClean = false}),
         .ringDelay = kRingDelay,
         .exit = {.delay = 0.0f, .sound = nullptr, .seconds = kVacuumExit, .eased = false},
         .exitToX = -999.0f},
        {vacuumDirts.begin(), vacuumDirts.end()});
    // The towel and the floor remover share the rubSound throttle, which works because they belong
    // to different stages.
    tray.add({.picture = common::asset::kTowel,
              .rest = kToolRests[1],
              .idlePulse = view::IdlePulse::Still,
              .spec = view::toolSpec({.fingerFloor = playground::kTowelFloor,
                                      .rub = view::rubRule(1),
                                      .everySpot = true,
                                      .rubSound = common::asset::kTowelRub,
                                      .throttle = &rubSound,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .ringDelay = kRingDelay,
              .exit = away,
              .exitToX = -500.0f,
              .dust = &dustPuff},
             {towelDirts.begin(), towelDirts.end()});
    // The ride hammer mends rides 6 to 9 by its own blows (no rub); its exit starts 0.7 s after
    // the last ride's blows, of which 0.3 s is its way home.
    tray.add(
        {.picture = "PlayGroundTool_3_1.png",
         .rest = kToolRests[2],
         .idlePulse = view::IdlePulse::Still,
         .spec =
             view::toolSpec({.grip = {.toolOffset = playground::kHammerAt,
                                      .hitOffset = playground::kHammerHit - playground::kHammerAt},
                             .fingerFloor = playground::kHammerFloor}),
         .ringDelay = -1.0f,
         .exit = {.delay = 0.7f - kHammerHome, .sound = common::asset::kPanelExit, .seconds = 0.5f},
         .exitToX = -500.0f},
        {});
    // Subtracting kFloorToolAt turns the hit point into an offset from the tool: the tool offset
    // and the hit offset add up to kFloorHit again. The ride hammer's grip is worked out in the
    // same way.
    tray.add({.picture = "PlayGroundFolrRemover.png",
              .rest = kToolRests[3],
              .idlePulse = view::IdlePulse::Still,
              .spec = view::toolSpec(
                  {.grip = {.toolOffset = playground::kFloorToolAt,
                            .hitOffset = playground::kFloorHit - playground::kFloorToolAt},
                   .fingerFloor = playground::kFloorToolFloor,
                   .rub = view::rubRule(1),
                   .everySpot = true,
                   .rubSound = common::asset::kTowelRub,
                   .throttle = &rubSound,
                   .doneBeforeClean = false,
                   .silencesAtEnd = false}),
              .ringDelay = kRingDelay,
              .exit = away,
              .exitToX = -500.0f,
              .dust = &floorPuff},
             {floorDusts.begin(), floorDusts.end()});

    // The vacuum's particle rides on it; the floor remover's stands where it rubs.
    vacuumParticle = common::addStoppedSystem(tray.tool(kVacuumTool), "Tool5Partical.plist",
                                              {95, 34}, -1, {0.8f, 0.8f});
    vacuumParticle->setPosition({95, 34});
    // The tray's row takes charge of the particle here; the handlers below deal with floorPuff
    // alone.
    tray.row(kVacuumTool).effect = vacuumParticle;
    floorParticle =
        common::addStoppedSystem(this, "Tool4Partical.plist", common::kParkingPoint, 9, {1, 1});
    floorPuff.on(floorParticle, 1.5f);

    // The ride hammer was added without spots, so its rings are placed by hand on each pick.
    tray.onPick = [this](int t) {
        hint.park();
        if (t == kHammerTool) pickHammer();
    };
    // With no spots to rub, the hammer looks for a ride itself; the other tools go through the
    // tray's spot rubbing.
    tray.onDrag = [this](int t, const common::Finger&) {
        if (t == kHammerTool) {
            dragHammer();
        } else {
            tray.tools.rubSpots(t);
        }
    };
    // Runs for whichever tool is let go, so no floor puff is left standing where the last rub was.
    tray.onRelease = [this](int) { floorPuff.park(); };
    // The vacuum's lock starts before its exit, so it spans the exit and the wait after it. The
    // floor remover can finish while still held, with no release to park its puff, hence the
    // parking here.
    tray.beforeExit = [this](int t) {
        if (t == kVacuumTool) common::lockInput(frame.background, kAfterVacuum);
        if (t == kFloorTool) floorPuff.park();
    };
    // For the vacuum this leaves 0.8 - 0.3 = 0.5 s; the other tools pass to the next stage as soon
    // as they are out.
    tray.afterExit = [this](int t) {
        frame.stages.nextStage(t == kVacuumTool ? kAfterVacuum - kVacuumExit : 0.0f);
    };
}

// ---- the ride hammer on rides 6 to 9 -----------------------------------------------------------

void PlayGround::pickHammer() {
    // Rides count from 1 and hammer points from ride 6: c = 6 reads rides[5], kHammerPoints[0] and
    // ring 6. Mended rides are skipped, so a second pick shows rings only over the work left.
    for (int c = playground::kFirstHammered; c <= playground::kRideCount; ++c) {
        if (rides[static_cast<std::size_t>(c - 1)]->getTag() == playground::kMended) continue;
        frame.rings.showAt(c, designPoint(kHammerPoints[static_cast<std::size_t>(c - 6)]),
                           kRingDelay);
    }
}

// The first ride met only: one hammer works one ride at a time.
void PlayGround::dragHammer() {
    // The rings placed by pickHammer are the targets: the hit node's box is tested against the
    // ring's box, not the ride's. If it touches two rings, the lower ride number wins.
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int c = playground::kFirstHammered; c <= playground::kRideCount; ++c) {
        if (rides[static_cast<std::size_t>(c - 1)]->getTag() == playground::kMended) continue;
        if (!hit.intersectsRect(frame.rings.at(c)->getBoundingBox())) continue;
        hammerRide(c);
        return;
    }
}

// Takes the hammer out of the finger and runs the whole repair as one action on it, with input
// locked meanwhile. The closing call either sends the hammer back for another ride or finishes the
// tool.
void PlayGround::hammerRide(int c) {
    vel::Sprite* hammer = tray.tool(kHammerTool);
    vel::Sprite* ride = rides[static_cast<std::size_t>(c - 1)];
    const vel::Vec2 target = designPoint(kHammerPoints[static_cast<std::size_t>(c - 6)]);
    common::lockInput(frame.background, kHammerLock);
    frame.rings.hideAll();
    hitTarget = c;
    // Tagged before the first blow, not after the last, so that pickHammer and dragHammer already
    // pass over this ride.
    ride->setTag(playground::kMended);
    tray.tools.putDown();
    // The picture is chosen before the count goes up: on ride 6 the first blow shows
    // PlayGroundRitem_6_2.png and the second PlayGroundRitem_6_3.png. Each hammered ride therefore
    // needs kBlows pictures, numbered from 2.
    auto blow = [this, ride, c] {
        ride->setTexture(playground::numbered("PlayGroundRitem_%d_%d.png", c, hitCount + 2));
        ++hitCount;
        fx::play("hammer.mp3");
    };
    // Each blow lands as the hammer reaches -20 degrees, between the swing down and the swing
    // back, so picture and sound change at the moment of impact.
    hammer->stopAllActions();
    hammer->runAction(act::sequence(
        act::moveTo(0.3f, target),
        act::repeat(
            act::sequence(act::rotateTo(0.2f, -20.0f), act::call(blow), act::rotateTo(0.2f, 0.0f)),
            playground::kBlows),
        act::call([this, target] {
            frame.burstAt(target);
            // Back to 0 so that the next ride starts again from its picture 2.
            hitCount = 0;
            hitTarget = 0;
            ++ridesMended;
            // The count already includes this ride, so only the last one falls through to the exit
            // below.
            if (ridesMended < playground::kHammeredRides) {
                tray.comeBack(kHammerTool, 0.0f, kHammerHome);
                return;
            }
            // The last ride: home, then the exit; it is done (tag 0) from now on.
            tray.tool(kHammerTool)
                ->runAction(act::sequence(act::moveTo(kHammerHome, designPoint(kToolRests[2])),
                                          act::call([this] { tray.done(kHammerTool); })));
        })));
}

// ---- rides 1 to 5: a tap opens the close-up ----------------------------------------------------

void PlayGround::setUpRides() {
    // The list takes the first eight rides; which of them answers is decided by the tag test in
    // accepts.
    rideTaps.setup({.nodes = {rides.begin(), rides.begin() + 8},
                    .needs = common::pick::kInBox,
                    .sound = common::asset::kTapSound});
    rideTaps.accepts = [this](int k) {
        return rides[static_cast<std::size_t>(k - 1)]->getTag() == kPickable;
    };
    // The tag is changed first, so further taps during the 0.2 s bounce are refused. tappedRide is
    // a member because the closing call reads it after this handler has returned.
    rideTaps.onTap = [this](int k) {
        tappedRide = k;
        hint.park();
        vel::Sprite* ride = rides[static_cast<std::size_t>(k - 1)];
        ride->setTag(common::kFree);
        // Both scales are multiples of the design scale, so the ride ends at its normal size on
        // any layout.
        ride->runAction(act::sequence(act::scaleTo(0.1f, 0.9f * common::designScale()),
                                      act::scaleTo(0.1f, common::designScale()),
                                      act::call([this] { OfficePopupOpen(tappedRide); })));
    };
}
