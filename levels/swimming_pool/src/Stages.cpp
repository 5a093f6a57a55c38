// The swimming pool's stages: the stage switch's blocks, the tongs (stage kLitter), the dustbin
// trip (stage kJunk), the skimmer jar and the trowel (stage kTools, beside the tray in Tools.cpp)
// and the decorations (stage kDecorations), whose last toy ends the level.
#include <string>

#include "Detail.hpp"
#include "SkimmerJar.hpp"
#include "Trowel.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "shell/Layout.hpp"
#include "swimming_pool/SwimmingPool.hpp"
#include "vel/Actions.hpp"
#include "vel/Log.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using namespace swimming_pool;

namespace act = vel::act;

namespace {

// A piece of junk dropped short of the arrow: the rings come back over the junk left after this.
constexpr float kJunkRingDelay = 0.2f;
// The dustbin's squash at each drop, each of its three steps.
constexpr float kSquashStep = 0.15f;
// The next stage after the small bin, the dustbin, the skimmer jar and the trowel have gone.
constexpr float kHandOver = 1.0f;
// A chosen toy: the icon's bounce, and the toy's fall into the water from 100 above it.
constexpr float kIconBounce = 0.9f;
constexpr float kIconBounceSeconds = 0.3f;
constexpr vel::Vec2 kToyLift{0.0f, 100.0f};
constexpr float kToyFallSeconds = 0.5f;
constexpr const char* kToySound = "ToySound.mp3";

}  // namespace

void SwimmingPool::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kLitter, [this] {
        tongsTray.enter(1);
        tongs.enter();
    });
    s.on(kJunk, [this] { bin.enter([this] { bin.armAll(kRingDelay); }); });
    s.on(kTools, [this] {
        const int t = toolIndex();
        if (t == kJar) {
            jar->enter();
        } else if (t >= kFirstRubTool && t < kFirstRubTool + kRubToolCount) {
            tray.enter(t - kFirstRubTool + 1);
        } else if (t == kTrowel) {
            trowel->enter();
        } else {
            vel::logLine(vel::LogLevel::Warn, "swimming_pool",
                         "no tool " + std::to_string(t) + " comes in");
        }
    });
    s.on(kDecorations, [this] { decorations.rise(); });
}

// ---- stage kLitter: the tongs ------------------------------------------------------------------

void SwimmingPool::setUpTongs() {
    // The tongs are the one tool of a tray of their own, taken again while they hold a piece.
    tongsTray.setup({.frame = &frame,
                     .z = 30,
                     .waitOffset = kWaitOffset,
                     .pulseLow = kPulseHigh,
                     .pulseSeconds = kPulseSeconds,
                     .marks = {.takesLoaded = true}});
    tongsTray.arm(-1);
    // Held 40 above the finger, their hit node 30 left of the finger and 100 below it; done,
    // they leave 800 to the left of where they wait, at once, without a sound.
    tongsTray.add(
        {.picture = toolPicture(kTongs),
         .rest = toolRest(kTongs),
         .spec = view::toolSpec({.grip = {.toolOffset = {0, 40}, .hitOffset = {-30, -140}},
                                 .pickOffset = kPickOffset,
                                 .fingerFloor = kFingerFloor,
                                 .fingerRaisedTo = kFingerRaisedTo,
                                 .doneBeforeClean = false,
                                 .silencesAtEnd = false}),
         .ringDelay = -1.0f,
         .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.5f},
         .exitBy = kBinWaitOffset,
         .task = &tongs},
        {}, tools[kTongs - 1]);
    // A piece caught shows in the tongs (253 and its picture); their own box on the arrow drops it
    // over the small bin, where they wait busy and come back on their own a second later, while
    // the piece's copy jumps in. The small bin leaves a second after the last copy lands.
    tongs.setup(frame, tongsTray, 1,
                {.targets = {litter.begin(), litter.end()},
                 .copies = {smallBinCopies.begin(), smallBinCopies.end()},
                 .copyByTarget = true,
                 .cart = smallBin,
                 .cartRest = kBinRest,
                 .cartLeave = {.delay = 1.0f, .sound = common::asset::kPanelExit, .seconds = 0.5f},
                 .cartAwayBy = kBinWaitOffset,
                 .marksLoaded = true,
                 .loadedPicture = kTongsHolding,
                 .emptyPicture = toolPicture(kTongs),
                 .ringDelay = kRingDelay,
                 .dropBy = common::HitBy::ToolBox,
                 .dropAt = kTongsOverBin,
                 .burstsAtDrop = true,
                 .backOnItsOwn = true,
                 .backDelay = 1.0f,
                 .backSeconds = 0.5f});
    tongs.onCartAway = [this] { frame.stages.nextStage(kHandOver); };
}

// ---- stage kJunk: the junk into the dustbin ----------------------------------------------------

void SwimmingPool::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = kBinRest,
                      .waitOffset = kBinWaitOffset,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .holdOffset = {0, 40},
                      .fingerFloor = kFingerFloor,
                      .fingerRaisedTo = kFingerRaisedTo,
                      .heldZ = 30,
                      .ringDelay = kJunkRingDelay,
                      .landingBursts = false});
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(kSquashStep)); };
    // Back to the tools: the skimmer jar.
    bin.onGone = [this] { frame.stages.nextStageAndTool(kHandOver); };
}

// ---- stage kTools: the skimmer jar and the trowel ----------------------------------------------

void SwimmingPool::setUpJar() {
    jar->setup({.frame = &frame,
                .picture = tools[kJar - 1],
                .inUse = jarInUse,
                .dusts = {poolDusts.begin(), poolDusts.end()},
                .copies = {jarDusts.begin(), jarDusts.end()},
                .rest = toolRest(kJar),
                .sound = &netSound});
    jar->onGone = [this] { frame.stages.nextTool(kHandOver); };
}

void SwimmingPool::setUpTrowel() {
    trowel->setup({.frame = &frame,
                   .trowel = tools[kTrowel - 1],
                   .tub = tub,
                   .cracks = {cracks.begin(), cracks.end()},
                   .rest = toolRest(kTrowel),
                   .tubAt = kTubAt});
    trowel->onDone = [this] { frame.stages.nextStage(kHandOver); };
}

// ---- stage kDecorations: five toys, then the end -----------------------------------------------

void SwimmingPool::setUpDecorations() {
    decorations.onChoose = [this](int k) { placeToy(k); };
    decorations.onEnd = [this] {
        const vel::Size win = layout::winSize();
        Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
        Random_Vocal();
    };
}

void SwimmingPool::placeToy(int k) {
    vel::Node* icon = decorations.icon(k);
    icon->runAction(act::sequence(act::scaleTo(kIconBounceSeconds, kIconBounce),
                                  act::scaleTo(kIconBounceSeconds, 1.0f)));
    icon->setOpacity(common::kGhost);
    // The toy falls in from above where it floats (its drift goes on meanwhile).
    vel::Sprite* toy = poolToys[static_cast<std::size_t>(k - 1)];
    toy->setPosition(toy->getPosition() + kToyLift);
    toy->setVisible(true);
    toy->runAction(
        act::sequence(act::moveBy(kToyFallSeconds, vel::Vec2{} - kToyLift), act::call([this, toy] {
                          fx::play(kToySound);
                          frame.burstAt(toy->getPosition());
                          Random_Vocal();
                      })));
    if (decorations.choices() == kToyCount) decorations.leave();
}
