// The three tools in their fixed order: the duster on the cobwebs, the towel on the curtain, the
// spray bottle on the window's dirt, then the towel again on the thirty water drops; and the end
// of each task, the last of which ends the level.
#include "Places.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "window/Phase_7.hpp"

using common::designPoint;

namespace act = vel::act;

namespace {

// A finished tool is parked, and the next one starts to come, this long after its task's end.
constexpr float kLeaveDelay = 0.6f;
// Touches wait this long after a task's end (after the spray bottle's, less).
constexpr float kTaskLock = 1.2f;
constexpr float kSprayLock = 1.0f;

// The bar slides in by 500 from where it stands unless it is in already.
const common::ProgressBar::Entry kBarIn{
    .rest = phase::kBarRest, .dx = -phase::kBarOut, .fromStart = false};
// The pulse of a tool waiting to be taken: to 1.1 x its scale in 0.7 s and back.
constexpr phase::PulseSpec kToolPulse{
    .factor = 1.1f, .seconds = 0.7f, .outRate = 0.5f, .inRate = 0.5f};

// Every tool pulses while it waits: it is taken while it runs just that one action (its entry and
// pulse, or the pulse again after a release), which stops.
common::RubToolSpec pulsing(common::RubToolSpec s, common::RubRule rub) {
    s.rub = rub;
    s.needs = common::pick::kOneAction;
    s.stopsPulse = true;
    return s;
}

// The towel back for the drops: a 30 square from its box's centre wipes a visible drop at once,
// each a thirtieth of the bar, with a rub sound of its own.
common::RubToolSpec towelOnDrops(common::Throttle* sound) {
    common::RubToolSpec s = pulsing(phase::towelTool(sound), {});
    s.hitSquare = 30.0f;
    s.wipes = true;
    s.barStep = 3.3333333333;
    s.rubSound = common::asset::kTowelRub;
    return s;
}

}  // namespace

void Phase_7::setUpTools() {
    common::RubToolSpec duster = pulsing(phase::dusterTool(&webSound), {.step = 3});
    duster.barStep = 0.64;
    std::vector<common::DirtSpot> webs;
    for (int k = 1; k <= 3; ++k) {
        webs.push_back({.sprite = cobwebs[k - 1], .arrow = k, .arrowOffset = window::kCobwebArrow});
    }

    common::RubToolSpec towel = pulsing(phase::towelTool(&towelSound), {.step = 2});
    towel.target = common::DirtTarget::CentreSquare;
    towel.targetSize = 100.0f;
    towel.barStep = 0.135;
    std::vector<common::DirtSpot> curtainSpots;
    for (int i = 1; i <= 9; ++i) {
        curtainSpots.push_back(
            {.sprite = curtainDusts[i - 1], .arrow = i, .arrowOffset = window::kDustArrow});
    }

    common::RubToolSpec sprayBottle = pulsing(phase::sprayBottleTool(), {.step = 1});
    sprayBottle.barStep = 0.64;

    toolSet.add(tools[kDuster - 1], duster, std::move(webs));
    toolSet.add(tools[kTowel - 1], towel, std::move(curtainSpots));
    toolSet.add(tools[kSpray - 1], sprayBottle,
                {{.sprite = windowDirt, .arrow = 1, .arrowOffset = window::kDustArrow}});
    // The spray bottle's hit node is on it from the pick (the others' from the first move).
    toolSet.onPick = [this](int t) {
        if (t == kSpray) {
            hitNode->setPosition(tools[kSpray - 1]->getPosition() + toolSet.spec(t).grip.hitOffset);
        }
        bar.comeIn(kBarIn);
    };
    toolSet.onClean = [this](int t, const common::DirtSpot& spot) { spotCleaned(t, spot); };
    // Home again after a release, the tool pulses.
    toolSet.onRelease = [this](int) { phase::releaseInRoom(this, arrows); };
    toolSet.onHome = [this](int t) {
        tools[t - 1]->runAction(phase::idlePulse(common::layoutScale(), kToolPulse));
    };
}

void Phase_7::ToolEntry(float delay, vel::Sprite* tool) {
    tool->stopAllActions();
    phase::enterTool(tool, tool->getPosition() + vel::Vec2{window::kToolSlide, 0.0f},
                     common::layoutScale(), {.delay = delay, .seconds = 0.5f, .easeOutRate = 0.2f},
                     kToolPulse);
}

void Phase_7::spotCleaned(int t, const common::DirtSpot& spot) {
    switch (t) {
        case kDuster:
            if (toolSet.clean(kDuster)) dusterEnd();
            break;
        case kTowel:
            if (sprayedFlag == 1) {
                // A wiped drop does not burst; the last one ends the level.
                if (++dropsWiped == window::kDropCount) lastEnd();
                return;
            }
            if (toolSet.clean(kTowel)) towelFirstEnd();
            break;
        default:
            sprayEnd();
            break;
    }
    common::burstAt(burst, spot.sprite->getPosition(), common::asset::kParticleSound);
}

// What every task's end does first: the tool is let go, the star, the input waits, the bar
// leaves, the praise.
void Phase_7::taskEnds(float lock) {
    phase::endTask({.tools = &toolSet, .star = star, .bar = &bar, .guard = background}, lock,
                   phase::kBarOut);
    play_vocal();
}

// The finished tool, home again, is parked 0.6 s after its end, as the next one starts to come.
void Phase_7::toolLeaves(int t, vel::Sprite* next) {
    tools[t - 1]->runAction(
        act::sequence(act::delay(kLeaveDelay), act::place(common::kParkingPoint)));
    ToolEntry(kLeaveDelay, next);
}

void Phase_7::dusterEnd() {
    taskEnds(kTaskLock);
    toolLeaves(kDuster, tools[kTowel - 1]);
}

void Phase_7::towelFirstEnd() {
    taskEnds(kTaskLock);
    toolLeaves(kTowel, tools[kSpray - 1]);
}

// The glass is clean: the towel, back at the start, comes again for the drops, which show
// wherever their glide is.
void Phase_7::sprayEnd() {
    windowDirt->setOpacity(0);
    taskEnds(kSprayLock);
    vel::Sprite* towel = tools[kTowel - 1];
    towel->setPosition(designPoint(window::kToolStart));
    toolLeaves(kSpray, towel);
    sprayedFlag = 1;
    std::vector<common::DirtSpot> dropSpots;
    for (vel::Sprite* drop : drops) dropSpots.push_back({.sprite = drop});
    toolSet.retask(kTowel, towelOnDrops(&dropSound), std::move(dropSpots));
    for (vel::Sprite* drop : drops) drop->setVisible(true);
}

// The last drop: the burst over the window, and the towel parked 0.6 s later as the level ends.
void Phase_7::lastEnd() {
    taskEnds(kTaskLock);
    common::burstAt(burst, windowDirt->getPosition(), common::asset::kParticleSound);
    tools[kTowel - 1]->runAction(act::sequence(act::delay(kLeaveDelay),
                                               act::place(common::kParkingPoint),
                                               act::call([this] { end.run(); })));
}
