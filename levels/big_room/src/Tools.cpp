// Stage kTools: the spray bottle on the wall's four dirts and three dusts, the towel on the sofa's
// eleven dusts, the duster on the four cobwebs and the mop on the floor, each coming in when the
// one before has finished; the mop's end is the level's (stage kDone).
#include <algorithm>

#include "big_room/Phase_6.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using big_room::kCobwebCount;
using big_room::kSofaDustCount;
using big_room::kWallDirtCount;
using big_room::kWallDustCount;
using common::designPoint;

namespace act = vel::act;

namespace {

constexpr int kWallDirtFamily = 0;  // wall dusts are families 1 to 3, their wall flags
constexpr float kToolDoneLock = 1.2f;
constexpr float kMopDoneLock = 2.2f;
// A finished tool, home again, leaves this far to the right.
constexpr vel::Vec2 kLeaveBy{1500.0f, 0.0f};

// The bar stands on the right for the spray bottle, the towel and the mop, on the left for the
// duster.
const common::ProgressBar::Entry kRightBar{.rest = phase::kBarRest, .dx = -phase::kBarOut};
const common::ProgressBar::Entry kLeftBar{.rest = {50, 380}, .dx = phase::kBarOut};
// The tool-done star stands over the bar's side.
constexpr vel::Vec2 kLeftStar{50, 490};

// All four wall dirts rubbed away: together they raise one wall flag, the first.
bool allClean(const std::array<vel::Sprite*, kWallDirtCount>& dirt) {
    return std::all_of(dirt.begin(), dirt.end(),
                       [](const vel::Sprite* d) { return d->getOpacity() == 0; });
}

}  // namespace

void Phase_6::setUpTools() {
    // Each tool is held as the rooms hold it (phase_frame/PhaseTools.hpp) and taken only while it
    // stands still at its rest place (the rub tools' default); the big room gives the rub, the
    // targets and the bar steps.
    common::RubToolSpec sprayBottle = phase::sprayBottleTool();
    sprayBottle.rub = {.step = 3};
    sprayBottle.target = common::DirtTarget::CentreSquare;
    sprayBottle.targetSize = 100.0f;
    std::vector<common::DirtSpot> wall;
    for (int k = 1; k <= kWallDirtCount; ++k) {
        wall.push_back({.sprite = wallDirts[k - 1],
                        .arrow = k,
                        .arrowOffset = {10, 75},
                        .family = kWallDirtFamily,
                        .barStep = 0.219});
        if (k <= kWallDustCount) {
            wall.push_back({.sprite = wallDusts[k - 1],
                            .arrow = kWallDirtCount + k,
                            .arrowOffset = {0, 30},
                            .family = k,
                            .barStep = 0.318});
        }
    }

    common::RubToolSpec towel = phase::towelTool(&towelSound);
    towel.rub = {.step = 2};
    towel.target = common::DirtTarget::CentreSquare;
    towel.targetSize = 20.0f;
    towel.barStep = 0.114;
    std::vector<common::DirtSpot> sofa;
    for (int i = 1; i <= kSofaDustCount; ++i) {
        sofa.push_back({.sprite = sofaDusts[i - 1], .arrow = i, .arrowOffset = {0, 50}});
    }

    common::RubToolSpec duster = phase::dusterTool(&webSound);
    duster.rub = {.step = 3};
    duster.barStep = 0.48;
    std::vector<common::DirtSpot> webs;
    for (int i = 1; i <= kCobwebCount; ++i) {
        webs.push_back({.sprite = cobwebs[i - 1], .arrow = i, .arrowOffset = {0, 30}});
    }

    // The mop is the big room's own.
    const common::RubToolSpec mop{.grip = {.toolOffset = {-37, -200}, .hitOffset = {-10, -150}},
                                  .fingerFloor = 400.0f,
                                  .rub = {.step = 1},
                                  .barStep = 0.64,
                                  .rubSound = common::asset::kWebClean,
                                  .throttle = &webSound};

    toolSet.add(tools[kSpray - 1], sprayBottle, std::move(wall));
    toolSet.add(tools[kTowel - 1], towel, std::move(sofa));
    toolSet.add(tools[kDuster - 1], duster, std::move(webs));
    toolSet.add(tools[kMop - 1], mop, {{.sprite = floorDirt, .arrow = 1, .arrowOffset = {30, 30}}});
    toolSet.onPick = [this](int t) { bar.comeIn(t == kDuster ? kLeftBar : kRightBar); };
    toolSet.onRub = [this](int t, const common::DirtSpot&, bool) {
        if (t == kMop && mopFrames.pass()) {
            tools[kMop - 1]->runAction(
                act::animate(vel::Animation::fromFormat(common::asset::kMopFrames, 1, 8, 0.15f)));
        }
    };
    toolSet.onClean = [this](int t, const common::DirtSpot& spot) { spotCleaned(t, spot); };
    toolSet.onRelease = [this](int) { phase::releaseInRoom(this, arrows); };
}

void Phase_6::ToolEntry(float delay, vel::Sprite* tool) {
    phase::slideToolIn(tool, delay);
}

void Phase_6::spotCleaned(int t, const common::DirtSpot& spot) {
    switch (t) {
        case kSpray:
            if (spot.family != kWallDirtFamily || allClean(wallDirts)) {
                wallFlags[static_cast<std::size_t>(spot.family)] = 1;
                DustComplete();
                play_vocal();
            }
            break;
        case kTowel:
            if (++sofaCount == kSofaDustCount) {
                sofaFlag = 1;
                DustComplete();
                play_vocal();
            }
            break;
        case kDuster:
            if (toolSet.clean(kDuster)) dusterEnd();
            break;
        default:
            mopEnd();
            return;  // the mop's end bursts over the floor itself
    }
    common::burstAt(burst, spot.sprite->getPosition(), common::asset::kParticleSound);
}

void Phase_6::DustComplete() {
    const int t = toolSet.current();
    const bool sprayDone = t == kSpray && std::all_of(wallFlags.begin(), wallFlags.end(),
                                                      [](int f) { return f == 1; });
    const bool towelDone = t == kTowel && sofaFlag == 1;
    if (!sprayDone && !towelDone) return;
    star->setPosition(designPoint(phase::kStarRest));
    phase::endTask(taskEnd(), kToolDoneLock, phase::kBarOut);
    toolLeaves(tools[t - 1], 0.5f);
    ToolEntry(0.5f, tools[t == kSpray ? kTowel - 1 : kDuster - 1]);
}

phase::TaskEnd Phase_6::taskEnd() {
    return {.tools = &toolSet, .star = star, .bar = &bar, .guard = background};
}

void Phase_6::toolLeaves(vel::Sprite* tool, float delay) {
    tool->runAction(act::sequence(act::delay(delay), act::moveTo(0.5f, toolSet.home() + kLeaveBy)));
}

void Phase_6::dusterEnd() {
    star->setPosition(designPoint(kLeftStar));
    phase::endTask(taskEnd(), kToolDoneLock, -phase::kBarOut);
    play_vocal();
    toolLeaves(tools[kDuster - 1], 0.5f);
    ToolEntry(0.5f, tools[kMop - 1]);
}

void Phase_6::mopEnd() {
    stage = kDone;
    floorDirt->setOpacity(0);
    star->setPosition(designPoint(phase::kStarRest));
    phase::endTask(taskEnd(), kMopDoneLock, phase::kBarOut);
    common::burstAt(burst, floorDirt->getPosition(), common::asset::kParticleSound);
    play_vocal();
    tools[kMop - 1]->runAction(act::sequence(act::delay(0.6f),
                                             act::moveTo(0.5f, toolSet.home() + kLeaveBy),
                                             act::delay(0.4f), act::call([this] { end.run(); })));
}
