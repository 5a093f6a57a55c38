// The swimming pool's tool tray: the five rub tools (the brush, the wall-dirt remover, the
// sponge, the water machine and the floor tool), each with its rest place, its grip, its targets,
// its sound and throttle, its dust puff, and its exit; the water machine rubs one puddle a move
// and runs its spray only while it is over one.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Rub.hpp"
#include "swimming_pool/SwimmingPool.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using namespace swimming_pool;

namespace {

constexpr const char* kBrushSound = "brush.mp3";
constexpr const char* kVacuumSound = "wacumeClenerSound.mp3";
// Every rub takes 5 off a target that is still at 10 or more (the water machine's at 5 or
// more); at 10 or less it is clean.
constexpr common::RubRule kRub = view::rubRule(5, 10);
constexpr common::RubRule kVacuumRub = view::rubRule(5);
// The dust puff from the finger: under the brush, the wall-dirt remover and the sponge; the
// floor tool's with its hit node.
constexpr vel::Vec2 kDustUnderHand{0.0f, 30.0f};
constexpr vel::Vec2 kFloorToolHit{0.0f, -150.0f};
// A tool whose task is done leaves 1 s later, to 800 right of its rest place, in a plain 0.5 s.
constexpr view::Leave kExit{.delay = 1.0f, .sound = nullptr, .seconds = 0.5f, .eased = false};
constexpr vel::Vec2 kExitBy{800.0f, 0.0f};

// A rub tool at the finger, its hit node at `hit` from it: every target under the hit node takes
// a rub, with `rubSound` through `throttle`, and the release and the end stop only its own loop.
common::RubToolSpec rubbing(vel::Vec2 hit, const char* rubSound, common::Throttle& throttle) {
    return view::toolSpec({.grip = {.hitOffset = hit},
                           .pickOffset = kPickOffset,
                           .fingerFloor = kFingerFloor,
                           .fingerRaisedTo = kFingerRaisedTo,
                           .rub = kRub,
                           .everySpot = true,
                           .rubSound = rubSound,
                           .throttle = &throttle,
                           .doneBeforeClean = false,
                           .silencesAtEnd = false});
}

}  // namespace

void SwimmingPool::setUpTray() {
    tray.setup({.frame = &frame,
                .z = 30,
                .waitOffset = kWaitOffset,
                .pulseLow = kPulseHigh,
                .pulseSeconds = kPulseSeconds});
    tray.arm(-1);
    const auto row = [](int k, common::RubToolSpec spec, float ringDelay) {
        return view::ToolRow{.picture = toolPicture(k),
                             .rest = toolRest(k),
                             .spec = std::move(spec),
                             .ringDelay = ringDelay,
                             .exit = kExit,
                             .exitBy = kExitBy,
                             .exitByFromRest = true};
    };
    const auto tool = [this](int k) { return tools[static_cast<std::size_t>(k - 1)]; };
    tray.add(row(kBrush, rubbing({-25, 0}, common::asset::kWebClean, webCleanSound), kRingDelay),
             {brushDirts.begin(), brushDirts.end()}, tool(kBrush));
    tray.add(row(kWallRemover, rubbing({-25, 0}, kBrushSound, brushSound), kRingDelay),
             {wallDirts.begin(), wallDirts.end()}, tool(kWallRemover));
    tray.add(row(kSponge, rubbing({-25, 0}, kBrushSound, brushSound), kRingDelay),
             {spongeDirts.begin(), spongeDirts.end()}, tool(kSponge));
    // The water machine: one puddle a move, its frames and its loop while held; the release and
    // its end silence every sound (the last puddle's burst is heard after the loop stops).
    tray.add(row(kWaterMachine,
                 view::toolSpec({.grip = {.hitOffset = {0, -50}},
                                 .pickOffset = kPickOffset,
                                 .fingerFloor = kFingerFloor,
                                 .fingerRaisedTo = kFingerRaisedTo,
                                 .rub = kVacuumRub,
                                 .everySpot = false,
                                 .heldFrames = {toolPicture(kWaterMachine), kWaterMachineFrame2},
                                 .frameSeconds = 0.3f,
                                 .restPicture = toolPicture(kWaterMachine),
                                 .loop = kVacuumSound,
                                 .doneBeforeClean = true,
                                 .silencesAtEnd = true}),
                 0.2f),
             {puddles.begin(), puddles.end()}, tool(kWaterMachine));
    tray.add(row(kFloorTool, rubbing(kFloorToolHit, common::asset::kWebClean, webCleanSound),
                 kRingDelay),
             {floorDirts.begin(), floorDirts.end()}, tool(kFloorTool));

    tray.onDrag = [this](int t, const common::Finger& f) { rubToolMoved(t, f); };
    tray.onRub = [this](int t, vel::Sprite*) {
        const int k = t + kFirstRubTool - 1;
        if (k == kWaterMachine) {
            if (spray->getTag() == 0) {
                spray->resetSystem();
                spray->setTag(1);
            }
            return;
        }
        dustPuff.puffAt(frame.dust->getPosition());
    };
    // A tool done in hand stops what it runs (the water machine's frames stop on the last one).
    tray.beforeExit = [this](int t) { tray.tool(t)->stopAllActions(); };
    tray.onRelease = [this](int t) {
        if (t + kFirstRubTool - 1 == kWaterMachine) sprayOff();
    };
    tray.afterExit = [this](int) { frame.stages.nextTool(); };
}

void SwimmingPool::rubToolMoved(int t, const common::Finger& finger) {
    const int k = t + kFirstRubTool - 1;
    if (k == kWaterMachine) {
        // The spray runs only while the machine is over a puddle it can rub.
        const vel::Rect hit = frame.hitNode->getBoundingBox();
        bool over = false;
        for (const vel::Sprite* puddle : puddles) {
            over = over || (common::takesRub(puddle, kVacuumRub) &&
                            puddle->getBoundingBox().intersectsRect(hit));
        }
        tray.tools.rubSpots(t);
        if (!over) sprayOff();
        return;
    }
    // The dust follows the tool under its offset; it restarts only when its throttle lets it.
    const vel::Vec2 at = tray.tools.fingerOf(t, finger);
    frame.dust->setPosition(at + (k == kFloorTool ? kFloorToolHit : kDustUnderHand));
    tray.tools.rubSpots(t);
}

void SwimmingPool::sprayOff() {
    if (spray->getTag() != 1) return;
    spray->setTag(0);
    spray->stopSystem();
}
