// The tool phase (stage 1): a tool taken from its icon in the side panel, rubbed over the spots of
// its families (one spot per move at most, the first in the tool's order), released back onto its
// icon, and finished when its families are clean; then the tap, whose water ends the level.
#include <iterator>
#include <span>

#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "shell/Effects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using bathroom_repair::Family;
using bathroom_repair::kCobweb;
using bathroom_repair::kFloorWater;
using bathroom_repair::kGreen;
using bathroom_repair::kNormal;
using bathroom_repair::kTapArmedFlag;
using bathroom_repair::kToolCount;
using bathroom_repair::kWall;

namespace act = vel::act;

namespace {

constexpr float kFinishLock = 0.7f;
constexpr int kMopTool = 4;
constexpr int kTapArrow = 1;
// The rub of every tool of the panel but the mop: 3 of opacity a rub, from 100 or more, and
// clean at 100 or below.
constexpr common::RubRule kPanelRub{.step = 3, .gate = 100, .threshold = 100};

// A spray bottle of the panel: the shared bottle n, held by its grip, with the spray at
// `sprayAt` from it, turned by `sprayRotation`.
struct Sprayer {
    int bottle = 1;  // "ph2_tool_use_1.png" or "ph2_tool_use_2.png"
    common::ToolGrip grip{};
    vel::Vec2 sprayAt{};
    float sprayRotation = 0.0f;
    float fingerFloor = -1.0f;  // (<0: the level's)
};

common::RubToolSpec sprayer(const Sprayer& bottle) {
    common::RubToolSpec s = phase::sprayBottle(bottle.bottle);
    s.grip = bottle.grip;
    s.fingerFloor = bottle.fingerFloor;
    s.rub = kPanelRub;
    s.sprayOffset = bottle.sprayAt;
    s.sprayRotation = bottle.sprayRotation;
    return s;
}

// A family's spots in their number order, spot k under arrow k at `arrowOffset`.
std::vector<common::DirtSpot> spotsOf(std::span<vel::Sprite* const> sprites, Family family,
                                      vel::Vec2 arrowOffset) {
    std::vector<common::DirtSpot> spots;
    for (int k = 1; k <= std::ssize(sprites); ++k) {
        spots.push_back(
            {.sprite = sprites[k - 1], .arrow = k, .arrowOffset = arrowOffset, .family = family});
    }
    return spots;
}

}  // namespace

void Phase_2::setUpTools() {
    // Tool 1 lets the finger go as low as 90; the mop keeps it at 350 or above and meets a
    // square from each puddle's centre.
    const common::RubToolSpec one =
        sprayer({.bottle = 1,
                 .grip = {.toolOffset = {0, 60}, .hitOffset = {-35, 74}},
                 .sprayAt = {-15, 74},
                 .fingerFloor = 90.0f});
    const common::RubToolSpec two =
        sprayer({.bottle = 2,
                 .grip = {.toolOffset = {-10, 30}, .hitOffset = {-25, 60}},
                 .sprayAt = {-20, 63},
                 .sprayRotation = 20.0f});
    const common::RubToolSpec three{.grip = {.toolOffset = {-30, 60}, .hitOffset = {-15, 60}},
                                    .rub = kPanelRub,
                                    .rubSound = common::asset::kWebClean,
                                    .throttle = &webSound};
    const common::RubToolSpec mop{.grip = {.toolOffset = {-25, -85}, .hitOffset = {0, -150}},
                                  .fingerFloor = 350.0f,
                                  .rub = {.step = 4, .gate = 100, .threshold = 100},
                                  .target = common::DirtTarget::CentreSquare,
                                  .rubSound = "WaterClean.mp3",
                                  .throttle = &waterSound};

    // Tool 1: the green dirt; the arrows of spots 4, 5 and 9 stand lower.
    std::vector<common::DirtSpot> green = spotsOf(greenDirt, kGreen, {-10.0f, 100.0f});
    for (const int k : {4, 5, 9}) green[k - 1].arrowOffset.y = 30.0f;
    // Tool 2: wall spot k, then normal spot k, for every wall spot (there is one normal spot
    // fewer); the normal spots' arrows come after the wall's.
    const int wallCount = static_cast<int>(wallDirt.size());
    std::vector<common::DirtSpot> walls;
    for (int k = 1; k <= wallCount; ++k) {
        walls.push_back({.sprite = wallDirt[k - 1], .arrow = k, .family = kWall});
        if (k <= std::ssize(normalDirt)) {
            walls.push_back({.sprite = normalDirt[k - 1],
                             .arrow = wallCount + k,
                             .arrowOffset = {0.0f, 30.0f},
                             .family = kNormal});
        }
    }

    toolSet.setup(
        {.owner = this, .hitNode = hitNode, .arrows = &arrows, .panel = panel, .spray = spray});
    toolSet.add(tools[0], one, std::move(green));
    toolSet.add(tools[1], two, std::move(walls));
    toolSet.add(tools[2], three, spotsOf(cobwebs, kCobweb, {0.0f, 30.0f}));
    toolSet.add(tools[3], mop, spotsOf(floorWater, kFloorWater, {0.0f, 30.0f}));
    // A tool is taken by its icon and goes home onto it.
    toolSet.takesAt = [this](int t, vel::Vec2 p) { return sidePanel.takes(t, p); };
    toolSet.homeOf = [this](int t) { return sidePanel.icon(t)->getPosition(); };
    toolSet.onPick = [this](int t) {
        current = t;
        sidePanel.take(t);
    };
    toolSet.onRub = [this](int t, const common::DirtSpot&, bool) {
        if (t == kMopTool && mopFrames.pass()) {
            tools[kMopTool - 1]->runAction(
                act::animate(vel::Animation::fromFormat(common::asset::kMopFrames, 1, 8, 0.15f)));
        }
    };
    toolSet.onClean = [this](int, const common::DirtSpot& spot) { cleaned(spot); };
    toolSet.onDone = [this](int t) { finishTool(t); };
    // A release puts every arrow away and the strip back.
    toolSet.onRelease = [this](int) {
        sidePanel.showStrip();
        arrows.hideAll();
    };
    toolSet.goHome = [this](int t) {
        sidePanel.returnTool(tools[t - 1], t, toolSet.home(), [this] { toolSet.settle(); });
    };

    tapTest.setup({.byPlace = true,
                   .finger = {100.0f, 100.0f},
                   .place = common::designRect(577, 418, 150, 150)});
    tapTest.arm(false);
    tapTest.onTap = [this](int) { tapOn(); };
}

bool Phase_2::familyClean(Family family) const {
    for (int t = 1; t <= kToolCount; ++t) {
        for (const common::DirtSpot& spot : toolSet.spots(t)) {
            if (spot.family == family && !common::isCleaned(spot.sprite)) return false;
        }
    }
    return true;
}

// A spot became clean: its family's flag, then the burst (after a finish's silence).
void Phase_2::cleaned(const common::DirtSpot& spot) {
    if (spot.family == kWall) {
        if (++spotCount == static_cast<int>(wallDirt.size())) familyDone[kWall] = 1;
    } else if (familyClean(static_cast<Family>(spot.family))) {
        familyDone[spot.family] = 1;
    }
    common::burstAt(burst, spot.sprite->getPosition(), common::asset::kParticleSound);
}

void Phase_2::finishTool(int t) {
    // The tool goes home although the finger is still down.
    toolSet.release();
    common::lockInput(background, kFinishLock);
    play_vocal();
    sidePanel.finish(t);
}

// ---- the tap and the end ------------------------------------------------------------------

bool Phase_2::View_Complete() {
    for (const int flag : familyDone) {
        if (flag != 1) return false;
    }
    familyDone[kFloorWater] = kTapArmedFlag;
    tapTest.arm(true);
    arrows.show(kTapArrow, common::designPoint(568, 424));
    return true;
}

void Phase_2::tapOn() {
    tapTest.arm(false);
    tap->setTexture("p2_tap_2.png");
    arrows.hide(kTapArrow);
    showerSoundId = fx::play(common::asset::kShowerSound);
    pour->resetSystem();

    auto picture = [this](const char* name) {
        return act::call([this, name] { water->setTexture(name); });
    };
    water->runAction(act::sequence(
        act::fadeTo(1.0f, 255), picture(common::asset::kPouredWater[1]), act::delay(0.2f),
        picture(common::asset::kPouredWater[2]), act::delay(0.2f),
        picture(common::asset::kPouredWater[3]), act::call([this] {
            pour->stopSystem();
            pour->setVisible(false);
            vel::Audio::instance().stopEffect(showerSoundId);
            tap->setTexture(bathroom_repair::kTapOff);
        }),
        act::delay(0.3f), act::call([this] {
            common::burstAt(burst, common::designPoint(393, 337), common::asset::kParticleSound);
        }),
        act::delay(0.5f), act::call([this] { after_tap(); })));
}

void Phase_2::after_tap() {
    sidePanel.slideOut();
    runAction(act::sequence(act::delay(2.0f), act::call([this] { end.run(); })));
}
