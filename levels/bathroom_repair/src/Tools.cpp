// The tool phase (stage 1): a tool taken from its icon in the side panel, rubbed over the spots of
// its families (one spot per move at most, the first in the tool's order), released back onto its
// icon, and finished when its families are clean; then the tap, whose water ends the level.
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
constexpr const char* kShowerSound = "11shower_spa.mp3";

// What every tool of the panel shares: its grip and its rub rule.
common::RubToolSpec panelTool(common::ToolGrip grip, common::RubToolSpec s = {}) {
    s.grip = grip;
    s.rub = {3, 100, 100};
    return s;
}

// The two spray bottles and their sprays.
common::RubToolSpec sprayer(common::ToolGrip grip, int n, vel::Vec2 sprayAt, float rotation) {
    common::RubToolSpec s = panelTool(grip, phase::sprayBottle(n));
    s.sprayOffset = sprayAt;
    s.sprayRotation = rotation;
    return s;
}

}  // namespace

void Phase_2::setUpTools() {
    // Tool 1 lets the finger go as low as 90; the mop keeps it at 350 or above and meets a
    // square from each puddle's centre.
    common::RubToolSpec one = sprayer({{0, 60}, {-35, 74}}, 1, {-15, 74}, 0.0f);
    one.fingerFloor = 90.0f;
    common::RubToolSpec two = sprayer({{-10, 30}, {-25, 60}}, 2, {-20, 63}, 20.0f);
    common::RubToolSpec three = panelTool({{-30, 60}, {-15, 60}});
    three.rubSound = common::asset::kWebClean;
    three.throttle = &webSound;
    common::RubToolSpec mop = panelTool({{-25, -85}, {0, -150}});
    mop.fingerFloor = 350.0f;
    mop.target = common::DirtTarget::CentreSquare;
    mop.rub = {4, 100, 100};
    mop.rubSound = "WaterClean.mp3";
    mop.throttle = &waterSound;

    // Tool 1: the green dirt; the arrows of spots 4, 5 and 9 stand lower.
    std::vector<common::DirtSpot> green;
    for (int k = 1; k <= 9; ++k) {
        const bool low = k == 4 || k == 5 || k == 9;
        green.push_back({greenDirt[k - 1], k, {-10.0f, low ? 30.0f : 100.0f}, kGreen});
    }
    // Tool 2: wall spot k, then normal spot k, for k = 1 to 6 (there are five normal spots).
    std::vector<common::DirtSpot> walls;
    for (int k = 1; k <= 6; ++k) {
        walls.push_back({wallDirt[k - 1], k, {0.0f, 0.0f}, kWall});
        if (k <= 5) walls.push_back({normalDirt[k - 1], 6 + k, {0.0f, 30.0f}, kNormal});
    }
    std::vector<common::DirtSpot> webs;
    for (int k = 1; k <= 3; ++k) webs.push_back({cobwebs[k - 1], k, {0.0f, 30.0f}, kCobweb});
    std::vector<common::DirtSpot> puddles;
    for (int k = 1; k <= 7; ++k) {
        puddles.push_back({floorWater[k - 1], k, {0.0f, 30.0f}, kFloorWater});
    }

    toolSet.setup({nullptr, this, hitNode, &arrows, nullptr, panel, spray});
    toolSet.add(tools[0], one, std::move(green));
    toolSet.add(tools[1], two, std::move(walls));
    toolSet.add(tools[2], three, std::move(webs));
    toolSet.add(tools[3], mop, std::move(puddles));
    // A tool is taken by its icon and goes home onto it.
    toolSet.takesAt = [this](int t, vel::Vec2 p) {
        return common::canTake(sidePanel.icon(t), p, {true, true, false});
    };
    toolSet.homeOf = [this](int t) { return sidePanel.icon(t)->getPosition(); };
    toolSet.onPick = [this](int t) {
        current = t;
        sidePanel.take(t);
    };
    toolSet.onRub = [this](int t, const common::DirtSpot&, bool) {
        if (t == kMopTool && mopFrames.pass()) {
            tools[3]->runAction(
                act::animate(vel::Animation::fromFormat("ph2_tool_use_4_%d.png", 1, 8, 0.15f)));
        }
    };
    toolSet.onClean = [this](int, const common::DirtSpot& spot) { cleaned(spot); };
    toolSet.onDone = [this](int t) { finishTool(t); };
    // A release puts every arrow away and the strip back.
    toolSet.onRelease = [this](int) {
        sidePanel.showStrip();
        for (int k = 1; k <= arrows.size(); ++k) arrows.hide(k);
    };
    toolSet.goHome = [this](int t) {
        sidePanel.returnTool(tools[t - 1], t, toolSet.home(), [this] { toolSet.settle(); });
    };

    common::TapSetup tapAt;
    tapAt.byPlace = true;
    tapAt.finger = {100.0f, 100.0f};
    tapAt.place = common::designRect(577, 418, 150, 150);
    tapTest.setup(tapAt);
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
        if (++spotCount == 6) familyDone[kWall] = 1;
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
    tapArmed = 1;
    tapTest.arm(true);
    arrows.show(kTapArrow, common::designPoint(568, 424));
    return true;
}

void Phase_2::tapOn() {
    tapArmed = 0;
    tapTest.arm(false);
    tap->setTexture("p2_tap_2.png");
    arrows.hide(kTapArrow);
    showerSoundId = fx::play(kShowerSound);
    pour->resetSystem();

    auto picture = [this](const char* name) {
        return act::call([this, name] { water->setTexture(name); });
    };
    water->runAction(act::sequence(
        act::fadeTo(1.0f, 255), picture("ph2_water_2.png"), act::delay(0.2f),
        picture("ph2_water_3.png"), act::delay(0.2f), picture("ph2_water_4.png"), act::call([this] {
            pour->stopSystem();
            pour->setVisible(false);
            vel::Audio::instance().stopEffect(showerSoundId);
            tap->setTexture("p2_tap_1.png");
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
