// The duster against the three cobwebs (stage 8), the mop against the floor dust (stage 9), and
// the level's end (stage 10).
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/ToolDoneStar.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace {

// Tool numbers follow the order of the tools.add calls in setUpTools, counted from 1. Swapping
// those calls without changing these would arm the wrong tool and send onDone to the wrong
// handler.
constexpr int kDusterTool = 1;
constexpr int kMopTool = 2;
constexpr float kDoneLock = 1.5f;
// Each lift is used both in the spot's arrowOffset and where the arrow is first shown, so the two
// places agree.
constexpr vel::Vec2 kCobwebArrowLift{0.0f, 10.0f};
constexpr vel::Vec2 kFloorDustArrowLift{0.0f, 30.0f};

vel::Vec2 dusterRest() {
    return common::designPoint(512.0f, 384.0f);
}
vel::Vec2 mopRest() {
    return common::designPoint(540.0f, 285.0f);
}

// Both tools pulse while they wait (so a pick tests no running action and stops the pulse),
// leave the cobwebs' arrows shown at a release and fly home in 0.5 s.
common::RubToolSpec toolSpec(common::Throttle* sound) {
    return {.rubSound = common::asset::kWebClean,
            .throttle = sound,
            .needs = common::pick::kInBox,
            .stopsPulse = true};
}

}  // namespace

void Phase_1::setUpTools() {
    // Both specs point at the one rubSound throttle, so the duster and the mop share it.
    common::RubToolSpec dusterSpec = toolSpec(&rubSound);
    dusterSpec.grip = {.toolOffset = {-50.0f, 120.0f}, .hitOffset = {-20.0f, 80.0f}};
    dusterSpec.rub = {.step = 4};
    dusterSpec.target = common::DirtTarget::CentreSquare;
    dusterSpec.barStep = 0.86f;
    std::vector<common::DirtSpot> webs;
    for (int k = 1; k <= bedroom::kCobwebCount; ++k) {
        webs.push_back({.sprite = cobwebs[k - 1], .arrow = k, .arrowOffset = kCobwebArrowLift});
    }

    common::RubToolSpec mopSpec = toolSpec(&rubSound);
    mopSpec.grip = {.toolOffset = {-37.0f, -200.0f}, .hitOffset = {-10.0f, -150.0f}};
    mopSpec.fingerFloor = 400.0f;
    mopSpec.rub = {.step = 1};
    mopSpec.barStep = 0.63f;
    // Frame 1 of the same set that onRub animates.
    mopSpec.restPicture = common::numbered(common::asset::kMopFrames, 1);

    tools.setup(
        {.owner = this, .hitNode = hitNode, .arrows = &arrows, .bar = &bar, .panel = panel});
    tools.add(duster, dusterSpec, std::move(webs));
    tools.add(mop, mopSpec,
              {{.sprite = floorDust, .arrow = 1, .arrowOffset = kFloorDustArrowLift}});
    tools.arm(kDusterTool);
    // Extra work for the mop alone; the duster returns at once. mopFrames.pass() gates the
    // animation, so a rub it turns down starts no new run of the eight frames, which take 8 x 0.15
    // = 1.2 s.
    tools.onRub = [this](int t, const common::DirtSpot&, bool sounded) {
        if (t != kMopTool) return;
        if (mopFrames.pass()) {
            mop->runAction(vel::act::animate(
                vel::Animation::fromFormat(common::asset::kMopFrames, 1, 8, 0.15f)));
        }
        // The dust is tied to the rub sound, so it restarts no more often than the sound plays. It
        // is placed by the mop's hitOffset, 150 below the sprite's position and 10 to the left.
        if (sounded) {
            dustParticles->setPosition(mop->getPosition() + tools.spec(kMopTool).grip.hitOffset);
            dustParticles->resetSystem();
        }
    };
    tools.onDone = [this](int t) { t == kDusterTool ? dusterDone() : mopDone(); };
    tools.onClean = [this](int, const common::DirtSpot& spot) {
        ToolComplete_Par2(spot.sprite->getPosition());
    };
}

// Called by wallMended, which has already set the stage. The bar slides by kBarSlide here and back
// by the same amount in mopDone, so the two calls must stay a pair; between the tools it is not
// moved.
void Phase_1::dusterArrives() {
    bar.slideBy(bedroom::kBarSlide);
    tools.arm(kDusterTool);
    phase::enterTool(duster, dusterRest(), common::layoutScale());
    for (int k = 1; k <= bedroom::kCobwebCount; ++k) {
        arrows.show(k, cobwebs[k - 1]->getPosition() + kCobwebArrowLift);
    }
}

// The change of tool has two halves: finish() runs now, settle() in mopArrives after the duster's
// exit. For the length of that exit stage is kTilted, until mopArrives sets kMop.
void Phase_1::dusterDone() {
    stage = kTilted;
    tools.finish();
    phase::toolDoneStar(star);
    common::lockInput(room, kDoneLock);
    play_vocal();
    duster->runAction(phase::toolExit(dusterRest(), [this] { mopArrives(); }));
}

void Phase_1::mopArrives() {
    tools.settle();
    tools.arm(kMopTool);
    arrows.show(1, floorDust->getPosition() + kFloorDustArrowLift);
    stage = kMop;
    // The bar goes back to 0 only after the mop has flown in, so the duster's reading stays in
    // view until then. The pulse comes last, so that it does not run against the entry.
    mop->runAction(vel::act::sequence(phase::toolEntry(mopRest()),
                                      vel::act::call([this] { bar.set(0); }),
                                      phase::idlePulse(common::layoutScale())));
}

void Phase_1::mopDone() {
    stage = kDone;
    tools.finish();
    phase::toolDoneStar(star);
    play_vocal();
    common::lockInput(room, kDoneLock);
    // The bar's return, settle() and the level's end wait for the mop's exit, with end.run() last,
    // after the tools have been settled.
    mop->runAction(phase::toolExit(mopRest(), [this] {
        bar.slideBy(-bedroom::kBarSlide);
        tools.settle();
        end.run();
    }));
}
