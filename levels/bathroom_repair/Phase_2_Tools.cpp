// The tool phase (stage 1): a tool taken from its icon in the side panel, rubbed over the spots
// of its families (one spot per move at most, the first in the tool's order), released back onto
// its icon, and finished when its families are clean.
#include <string>
#include <vector>

#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HeldTool.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Rub.hpp"
#include "common/legacy/Legacy.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// How each tool is held and what it does to its spots.
struct ToolSpec {
    common::ToolGrip grip;  // the tool from the finger, the hit node from the tool
    float layerFloorY = 0;  // the finger's y is raised to this as well (0: no further floor)
    bool sprays = false;    // tools 1 and 2 spray while held, from here on the tool, turned so
    vel::Vec2 sprayOffset{};
    float sprayRotation = 0;
    common::DirtTarget target = common::DirtTarget::WholeBox;
    common::RubRule rub{3, 100, 100};
    const char* restPicture = nullptr;  // what a spraying tool shows again at a release
};

constexpr ToolSpec kToolSpecs[4] = {
    {.grip = {{0, 60}, {-35, 74}},
     .sprays = true,
     .sprayOffset = {-15, 74},
     .restPicture = "ph2_tool_use_1.png"},
    {.grip = {{-10, 30}, {-25, 60}},
     .sprays = true,
     .sprayOffset = {-20, 63},
     .sprayRotation = 20,
     .restPicture = "ph2_tool_use_2.png"},
    {.grip = {{-30, 60}, {-15, 60}}},
    // The mop: the finger at y 350 or above; it meets a square from each puddle's centre.
    {.grip = {{-25, -85}, {0, -150}},
     .layerFloorY = 350,
     .target = common::DirtTarget::CentreSquare,
     .rub = {4, 100, 100}},
};

const ToolSpec& specOf(int t) {
    return kToolSpecs[t - 1];
}

// The frames a spraying tool shows while held, 0.25 s each, for ever.
const std::vector<std::string>& heldFrames(int t) {
    static const std::vector<std::string> one{"ph2_tool_use_1_1.png", "ph2_tool_use_1.png"};
    static const std::vector<std::string> two{"ph2_tool_use_2_1.png", "ph2_tool_use_2.png"};
    return t == 1 ? one : two;
}

constexpr float kHeldFrameSeconds = 0.25f;
constexpr const char* kSpraySound = "spray.mp3";
constexpr float kWebSoundSeconds = 0.42f;
constexpr const char* kWaterSound = "WaterClean.mp3";
constexpr float kWaterSoundSeconds = 3.37f;
constexpr float kMopFramesThrottle = 1.2f;
constexpr float kFinishLock = 0.7f;
constexpr int kTargetArrow = 9;
constexpr int kArrowCount = 15;

}  // namespace

// ---- pick -----------------------------------------------------------------------------------

void Phase_2::pickTool(int t) {
    vel::Audio::instance().playEffect(common::asset::kTapSound);
    current = t;
    drag.take();
    vel::Sprite* tool = tools[t - 1];
    common::blink(tool);
    dragHome = sidePanel.take(t);
    panel->HideSettingPanel();

    const ToolSpec& spec = specOf(t);
    tool->setPosition(touchPoint + spec.grip.toolOffset);
    if (spec.sprays) {
        common::startToolFrames(tool, heldFrames(t), kHeldFrameSeconds);
        common::startSpray(spray, tool->getPosition() + spec.sprayOffset, spec.sprayRotation);
        sprayLoopId = common::playLoop(this, kSpraySound);
    }
    for (const Spot& spot : spotsOf(t)) {
        if (common::takesRub(spot.sprite, spec.rub)) {
            arrows.show(spot.arrow, spot.sprite->getPosition() + spot.arrowOffset);
        }
    }
}

// ---- rub ------------------------------------------------------------------------------------

void Phase_2::rubWithTool(vel::Touch* touch) {
    const int t = current;
    const ToolSpec& spec = specOf(t);
    if (touchPoint.y < spec.layerFloorY) touchPoint.y = spec.layerFloorY;
    vel::Sprite* tool = tools[t - 1];
    tool->setPosition(touchPoint + spec.grip.toolOffset);
    if (spec.sprays) spray->setPosition(tool->getPosition() + spec.sprayOffset);
    hitNode->setPosition(tool->getPosition() + spec.grip.hitOffset);

    const vel::Rect hitBox = hitNode->getBoundingBox();
    for (const Spot& spot : spotsOf(t)) {
        if (!common::takesRub(spot.sprite, spec.rub)) continue;
        if (!common::dirtTarget(spot.sprite, spec.target).intersectsRect(hitBox)) continue;
        rubSpot(spot, touch);
        return;
    }
}

void Phase_2::rubSpot(const Spot& spot, vel::Touch* touch) {
    const int t = current;
    arrows.hide(spot.arrow);
    const common::RubResult result = common::rubOnce(spot.sprite, specOf(t).rub);
    if (t == 3) common::throttledSound(this, kWebSoundSeconds, common::asset::kWebClean);
    if (t == 4) {
        if (common::throttle(sidePanel.picture(), kMopFramesThrottle)) {
            tools[3]->runAction(
                act::animate(vel::Animation::fromFormat("ph2_tool_use_4_%d.png", 1, 8, 0.15f)));
        }
        common::throttledSound(this, kWaterSoundSeconds, kWaterSound);
    }
    if (result != common::RubResult::Cleaned) return;

    bool finished = false;
    switch (spot.family) {
        case kWall:
            if (++spotCount == 6) {
                familyDone[kWall] = 1;
                finished = familyDone[kNormal] == 1;
            }
            break;
        case kNormal:
            if (familyClean(kNormal)) {
                familyDone[kNormal] = 1;
                finished = familyDone[kWall] == 1;
            }
            break;
        default:
            if (familyClean(spot.family)) {
                familyDone[spot.family] = 1;
                finished = true;
            }
            break;
    }
    // The finish's release stops every effect; the burst's sound comes after it.
    if (finished) finishTool(touch);
    common::burstAt(burst, spot.sprite->getPosition(), common::asset::kParticleSound);
}

bool Phase_2::familyClean(Family family) const {
    for (int t = 1; t <= kToolCount; ++t) {
        for (const Spot& spot : spotsOf(t)) {
            if (spot.family == family && spot.sprite->getOpacity() != 0) return false;
        }
    }
    return true;
}

// ---- finish and release ---------------------------------------------------------------------

void Phase_2::finishTool(vel::Touch* touch) {
    const int t = current;
    // The tool goes home although the finger is still down.
    onTouchEnded(touch);
    common::lockInput(background, kFinishLock);
    play_vocal();
    sidePanel.finish(t);
}

void Phase_2::releaseTool() {
    drag.letGo();
    arrows.hide(kTargetArrow);
    common::endRubbing(this);  // the sound throttles end, and every effect stops
    common::stopLoop(this, sprayLoopId);
    sprayLoopId = 0;
    panel->ShowSettingPanel();
    sidePanel.showStrip();
    common::stopSpray(spray);
    for (int k = 1; k <= kArrowCount; ++k) arrows.hide(k);
    common::park(hitNode);
    // A mop frame run that is under way goes on.
    common::stopToolFrames(tools[0], kToolSpecs[0].restPicture);
    common::stopToolFrames(tools[1], kToolSpecs[1].restPicture);
    sidePanel.returnTool(tools[current - 1], current, dragHome, [this] { drag.settle(); });
}
