// The toilet cleaning popup's tools: the brush (tool 1), the cleaning liquid (tool 2) and the
// scrubber (tool 3) dragged over the bowl, each erasing one layer of the erase canvas; then the
// pump (tool 4), carried onto the bowl's water and pulled three times.
#include "Shared.hpp"
#include "ToiletPopup.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

namespace bathroom_clean {

namespace {

constexpr int kGuidePathTag = 4001;
constexpr float kPumpDoneLock = 20.0f;

// Where the pick puts each tool, the finger's floor while it is dragged, the hit node's scale from
// the pick on (0: kept), its rub sound and the sound's throttle.
struct ToolValues {
    vel::Vec2 pickOffset{};
    float floorY = 0.0f;
    float hitScale = 0.0f;
    const char* rubSound = nullptr;
    float throttleSeconds = 0.0f;
};
constexpr ToolValues kTools[4] = {
    {.pickOffset = {0, -90},
     .floorY = 150.0f,
     .hitScale = 0.6f,
     .rubSound = "brush.mp3",
     .throttleSeconds = 1.17f},
    {.pickOffset = {-100, -30},
     .floorY = 250.0f,
     .hitScale = 0.0f,
     .rubSound = common::asset::kSpongeRub,
     .throttleSeconds = 1.28f},
    {.pickOffset = {-130, -80},
     .floorY = 250.0f,
     .hitScale = 0.35f,
     .rubSound = "Toilet Cleaning Brush.mp3",
     .throttleSeconds = 3.0f},
    {.pickOffset = {10, -120}, .floorY = 400.0f, .hitScale = 0.0f},
};

// Where tool k stands for a finger at `p` while it is dragged: the liquid and the pump where the
// pick put them, the brush and the scrubber otherwise.
vel::Vec2 dragPlace(int k, vel::Vec2 p) {
    switch (k) {
        case 1:
            return {p.x, p.y * common::winScaleY()};
        case 3:
            // The 30 up is not a design offset.
            return p + designPoint(-20, 0) + vel::Vec2{0, 30};
        default:
            return p + designPoint(kTools[k - 1].pickOffset);
    }
}

// The hit node's offset from tool k.
vel::Vec2 hitOffset(int k) {
    switch (k) {
        case 1:
            return {0, 35};
        case 2:
            return {-155.0f + common::widthTimes(0.9), -80};
        case 3:
            return {-60, -120};
        default:
            return {0, -170};
    }
}

// The path arrow 4 runs to guide tool 2: once round the bowl, from its foot.
vel::ActionPtr guidePath() {
    constexpr vel::Vec2 kPath[] = {{638, 604}, {683, 505}, {621, 307}, {459, 274}, {384, 349},
                                   {338, 451}, {335, 486}, {353, 570}, {460, 644}, {512, 650}};
    std::vector<vel::ActionPtr> steps;
    steps.push_back(act::moveTo(0.0f, designPoint(512, 650)));
    for (const vel::Vec2 p : kPath) steps.push_back(act::moveTo(0.25f, designPoint(p)));
    vel::ActionPtr path = act::sequence(std::move(steps));
    path->setTag(kGuidePathTag);
    return path;
}

}  // namespace

void ToiletPopup::setUpToolSet() {
    for (int k = 0; k < 3; ++k)
        rubSounds[static_cast<std::size_t>(k)].on(&level_, kTools[k].throttleSeconds);
    brushFrames.on(level_.hitNode, 0.6f);
    toolSet.setup({.owner = &level_,
                   .hitNode = level_.hitNode,
                   .arrows = &level_.arrows,
                   .spray = greenDrops});
    for (int k = 1; k <= 4; ++k) {
        const ToolValues& v = kTools[k - 1];
        const vel::Vec2 pickOffset = designPoint(v.pickOffset);
        // Tool 2 pours the liquid: the green drops run while it is held.
        const bool pours = k == 2;
        toolSet.add(tools[k - 1],
                    {.grip = {.toolOffset = pickOffset, .hitOffset = hitOffset(k)},
                     .pickOffset = pickOffset,
                     .fingerFloor = v.floorY,
                     .throttle = k <= 3 ? &rubSounds[static_cast<std::size_t>(k - 1)] : nullptr,
                     .hidesPanel = false,
                     .sprays = pours,
                     .sprayOffset =
                         pours ? vel::Vec2{-155.0f + common::widthTimes(0.9), -100} : vel::Vec2{}});
    }
    toolSet.placeAt = [](int k, vel::Vec2 p) { return dragPlace(k, p); };
    toolSet.onPick = [this](int k) { pickTool(k); };
    toolSet.onDrag = [this](int k, const common::Finger& f) { dragTool(k, f); };
    toolSet.onRelease = [this](int) {
        if (greenDrops) {
            greenDrops->stopSystem();
            common::park(greenDrops);
        }
        level_.arrows.at(4)->stopActionByTag(kGuidePathTag);
        hideArrow(4);
    };
}

void ToiletPopup::pickTool(int k) {
    const ToolValues& v = kTools[k - 1];
    if (v.hitScale > 0.0f) level_.hitNode->setScale(v.hitScale);
    switch (k) {
        case 1:
            // The bar comes in with the first pick of the brush.
            if (level_.background->getOpacity() == 255) level_.bar.slideTo(barInAt());
            break;
        case 2:
            placeCheckpoints(2);
            level_.arrows.at(4)->stopActionByTag(kGuidePathTag);
            showArrow(4, level_.arrows.at(4)->getPosition());
            level_.arrows.at(4)->runAction(guidePath());
            break;
        case 4:
            showArrow(4, water1->getPosition() + vel::Vec2{0, 30});
            break;
        default:
            break;
    }
    if (k <= 3) startStroke();
}

void ToiletPopup::dragTool(int k, const common::Finger& finger) {
    if (k == 4) {
        placePump();
        return;
    }
    if (checkpoints.anyMeets(hitBox())) {
        common::Throttle& sound = rubSounds[static_cast<std::size_t>(k - 1)];
        if (sound.pass()) {
            vel::Audio& audio = vel::Audio::instance();
            if (k == 3) audio.stopEffect(level_.rubSoundId);
            level_.rubSoundId = fx::play(kTools[k - 1].rubSound);
        }
        if (k == 1 && brushFrames.pass()) {
            tools[0]->runAction(act::animate(
                {.frames = {"ph3_mini2_use_tool_1.png", "ph3_mini2_use_tool_1_2.png",
                            "ph3_mini2_use_tool_1_3.png", "ph3_mini2_use_tool_1_4.png"},
                 .delayPerUnit = 0.2f}));
        }
    }
    stampAndCount(finger);
}

// ---- the pump -----------------------------------------------------------------------------

void ToiletPopup::placePump() {
    vel::Sprite* target = level_.arrows.at(4);
    if (!target->isVisible()) return;
    if (!level_.hitNode->getBoundingBox().intersectsRect(target->getBoundingBox())) return;
    toolSet.putDown();
    pumpPlaced = true;
    pump->setVisible(true);
    level_.play_vocal();
    hideArrow(4);
    common::park(tools[3]);
    // The hand's endless downward stroke shows the pull.
    hand.sprite()->setVisible(true);
}

bool PumpHandle::began(const common::Finger& finger) {
    ToiletPopup& t = toilet_;
    if (!t.pumpPlaced || t.grabState != 0) return false;
    if (!t.pump->getBoundingBox().containsPoint(finger.at(t.layer()))) return false;
    fx::play(common::asset::kTapSound);
    t.grabState = 1;
    t.grabPoint = finger.at();
    t.hand.sprite()->setVisible(false);
    return true;
}

void PumpHandle::moved(const common::Finger& finger) {
    if (toilet_.grabState == 1) toilet_.pullPump(finger.at());
}

// Lifting the finger before a pull counts lets the handle go.
void PumpHandle::ended(const common::Finger&) {
    if (toilet_.grabState == 1) toilet_.grabState = 0;
}

bool PumpHandle::holding() const {
    return toilet_.grabState == 1;
}

void ToiletPopup::pullPump(vel::Vec2 p) {
    if (p.y > 585.0f || p.distance(grabPoint) <= 80.0f) return;
    grabState = 2;
    vel::Audio::instance().stopEffect(pumpSoundId);
    pumpSoundId = fx::play("iron.mp3");
    pump->runAction(act::animate(
        {.frames = {"ph3_mini2_use_tool_4_1.png", kPumpPicture}, .delayPerUnit = 0.3f}));
    ++pullCount;
    const float d = common::designScale();
    water1->runAction(
        act::sequence(act::scaleTo(0.15f, 0.9f * d), act::scaleTo(0.15f, d), act::call([this] {
                          if (pullCount <= 2) grabState = 0;
                      })));
    if (pullCount == 3) pumpDone();
}

void ToiletPopup::pumpDone() {
    grabState = 2;
    level_.play_vocal();
    common::lockInput(level_.background, kPumpDoneLock);
    const float d = common::designScale();
    pump->runAction(act::sequence(act::delay(0.6f), act::moveBy(0.3f, {0, 768})));
    water1->runAction(act::sequence(act::delay(0.3f), act::scaleTo(1.0f, 0.0f)));
    water2->runAction(
        act::sequence(act::delay(0.3f), act::scaleTo(1.0f, d), act::delay(1.5f), act::call([this] {
                          // The popup's finish.
                          if (!finish()) return;
                          close();
                          Phase_3& l = level_;
                          common::burstAt(l.successStars, l.toiletHotspot->getPosition(),
                                          common::asset::kParticleSound);
                          l.toiletHotspot->setVisible(false);
                          common::unlockInput(l.background);
                          pumpPlaced = false;
                          l.toiletDone = 1;
                          l.ViewComplete();
                      })));
    common::burstAt(level_.colourStars, water1->getPosition(), common::asset::kParticleSound);
    level_.toilet->setTexture("p3_bg_items_1_1.png");
}

}  // namespace bathroom_clean
