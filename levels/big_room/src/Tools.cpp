// Stage 1: the spray bottle on the wall's four dirts and three dusts, the towel on the sofa's
// eleven dusts, the duster on the four cobwebs and the mop on the floor, each coming in when the
// one before has finished; the mop's end is the level's (stage 10).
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

using common::designPoint;

namespace act = vel::act;

namespace {

constexpr int kWallDirtFamily = 0;  // wall dusts are families 1 to 3, their wall flags
constexpr int kSofaDustCount = 11;
constexpr float kToolDoneLock = 1.2f;
constexpr float kMopDoneLock = 2.2f;
constexpr float kBarOut = 500.0f;

// The bar stands on the right for the spray bottle, the towel and the mop, on the left for the
// duster.
const common::ProgressBar::Entry kRightBar{{970, 445}, -kBarOut};
const common::ProgressBar::Entry kLeftBar{{50, 380}, kBarOut};

// Every tool waits still at its rest place: it is taken only while it runs no action.
common::RubToolSpec still(common::RubToolSpec s, common::RubRule rub) {
    s.rub = rub;
    s.needs = common::pick::kStill;
    return s;
}

template <std::size_t N>
bool allClean(const std::array<vel::Sprite*, N>& dirt) {
    return std::all_of(dirt.begin(), dirt.end(),
                       [](const vel::Sprite* d) { return d->getOpacity() == 0; });
}

}  // namespace

void Phase_6::setUpTools() {
    common::RubToolSpec sprayBottle = still(phase::sprayBottleTool(), {3, 100, 100});
    sprayBottle.target = common::DirtTarget::CentreSquare;
    sprayBottle.targetSize = 100.0f;
    std::vector<common::DirtSpot> wall;
    for (int k = 1; k <= 4; ++k) {
        wall.push_back({wallDirts[k - 1], k, {10, 75}, kWallDirtFamily, 0.219});
        if (k <= 3) wall.push_back({wallDusts[k - 1], 4 + k, {0, 30}, k, 0.318});
    }

    common::RubToolSpec towel = still(phase::towelTool(&towelSound), {2, 100, 100});
    towel.target = common::DirtTarget::CentreSquare;
    towel.targetSize = 20.0f;
    towel.barStep = 0.114;
    std::vector<common::DirtSpot> sofa;
    for (int i = 1; i <= kSofaDustCount; ++i) sofa.push_back({sofaDusts[i - 1], i, {0, 50}});

    common::RubToolSpec duster = still(phase::dusterTool(&webSound), {3, 100, 100});
    duster.barStep = 0.48;
    std::vector<common::DirtSpot> webs;
    for (int i = 1; i <= 4; ++i) webs.push_back({cobwebs[i - 1], i, {0, 30}});

    common::RubToolSpec mop = still({}, {1, 100, 100});
    mop.grip = {{-37, -200}, {-10, -150}};
    mop.fingerFloor = 400.0f;
    mop.barStep = 0.64;
    mop.rubSound = common::asset::kWebClean;
    mop.throttle = &webSound;

    toolSet.setup({nullptr, this, hitNode, &arrows, &bar, panel, spray});
    toolSet.add(tools[kSpray - 1], sprayBottle, std::move(wall));
    toolSet.add(tools[kTowel - 1], towel, std::move(sofa));
    toolSet.add(tools[kDuster - 1], duster, std::move(webs));
    toolSet.add(tools[kMop - 1], mop, {{floorDirt, 1, {30, 30}}});
    toolSet.onPick = [this](int t) { bar.comeIn(t == kDuster ? kLeftBar : kRightBar); };
    toolSet.onRub = [this](int t, const common::DirtSpot&, bool) {
        if (t == kMop && mopFrames.pass()) {
            tools[kMop - 1]->runAction(
                act::animate(vel::Animation::fromFormat("ph2_tool_use_4_%d.png", 1, 8, 0.15f)));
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
            if (allClean(cobwebs)) dusterEnd();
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
    star->setPosition(designPoint(970, 555));
    phase::endTask(taskEnd(), kToolDoneLock, kBarOut);
    toolLeaves(tools[t - 1], 0.5f);
    ToolEntry(0.5f, tools[t == kSpray ? kTowel - 1 : kDuster - 1]);
}

phase::TaskEnd Phase_6::taskEnd() {
    return {&toolSet, star, &bar, background};
}

// A finished tool, home again, leaves 1500 to the right.
void Phase_6::toolLeaves(vel::Sprite* tool, float delay) {
    tool->runAction(act::sequence(act::delay(delay),
                                  act::moveTo(0.5f, toolSet.home() + vel::Vec2{1500.0f, 0.0f})));
}

void Phase_6::dusterEnd() {
    star->setPosition(designPoint(50, 490));
    phase::endTask(taskEnd(), kToolDoneLock, -kBarOut);
    play_vocal();
    toolLeaves(tools[kDuster - 1], 0.5f);
    ToolEntry(0.5f, tools[kMop - 1]);
}

void Phase_6::mopEnd() {
    stage = kDone;
    floorDirt->setOpacity(0);
    star->setPosition(designPoint(970, 555));
    phase::endTask(taskEnd(), kMopDoneLock, kBarOut);
    common::burstAt(burst, floorDirt->getPosition(), common::asset::kParticleSound);
    play_vocal();
    tools[kMop - 1]->runAction(act::sequence(
        act::delay(0.6f), act::moveTo(0.5f, toolSet.home() + vel::Vec2{1500.0f, 0.0f}),
        act::delay(0.4f), act::call([this] { end.run(); })));
}
