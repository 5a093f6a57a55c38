// The toilet cleaning popup's tools: the brush (tool 1), the cleaning liquid (tool 2) and the
// scrubber (tool 3) dragged over the bowl, each erasing one layer of the erase canvas; then the
// pump (tool 4), carried onto the bowl's water and pulled three times.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "bathroom_clean/Phase_3_Toilet.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using bathroom::widthTimes;
using common::designPoint;

namespace {

// Tags the guide's whole path so that a pick or a release can stop that action alone on arrow 4,
// without touching any other action of the arrow.
constexpr int kGuidePathTag = 4001;
// Longer than the ending it covers: pumpDone's sequence on water2 unlocks the room itself after
// 0.3 + 1 + 1.5 = 2.8 s.
constexpr float kPumpDoneLock = 20.0f;

struct ToolSpec {
    vel::Vec2 pickOffset;  // from the finger, at the pick (design offsets)
    float floorY;          // the finger's floor while dragging (level layer)
    float hitScale;        // the hit node's absolute scale from the pick on; 0: kept
    const char* rubSound;  // with its throttle; null: none
    float throttleSeconds;
};

// Indexed by tool number less one. The pump's null sound is never played, because dragToiletTool
// returns before the rub sound for tool 4.
constexpr ToolSpec kTools[4] = {
    {{0, -90}, 150.0f, 0.6f, "brush.mp3", 1.17f},
    {{-100, -30}, 250.0f, 0.0f, "sponge rub.mp3", 1.28f},
    {{-130, -80}, 250.0f, 0.35f, "Toilet Cleaning Brush.mp3", 3.0f},
    {{10, -120}, 400.0f, 0.0f, nullptr, 0.0f},
};

vel::Vec2 design(vel::Vec2 offset) {
    return designPoint(offset.x, offset.y);
}

// Where tool k stands for a finger at `p` while it is dragged.
vel::Vec2 dragPlace(int k, vel::Vec2 p) {
    // These places differ from the pick offsets in kTools, so a tool shifts against the finger on
    // its first move: the brush is picked 90 below the finger, then drawn at the finger's own x
    // with only y scaled.
    switch (k) {
        case 1:
            return {p.x, p.y * common::winScaleY()};
        case 2:
            return p + design({-100, -30});
        case 3:
            // The 30 up is not a design offset.
            return p + design({-20, 0}) + vel::Vec2{0, 30};
        default:
            return p + design({10, -120});
    }
}

// The hit node's offset from tool k.
vel::Vec2 hitOffset(int k) {
    // Except for the widthTimes term, these are plain layer units that do not go through
    // designPoint. Tool 2 shares its x with dropsOffset, which keeps the hit node 20 straight
    // above the drops.
    switch (k) {
        case 1:
            return {0, 35};
        case 2:
            return {-155.0f + widthTimes(0.9), -80};
        case 3:
            return {-60, -120};
        default:
            return {0, -170};
    }
}

// The green drops' offset from tool 2.
vel::Vec2 dropsOffset() {
    return {-155.0f + widthTimes(0.9), -100};
}

// The guide of tool 2 round the bowl.
vel::ActionPtr guidePath() {
    constexpr vel::Vec2 kPath[] = {{638, 604}, {683, 505}, {621, 307}, {459, 274}, {384, 349},
                                   {338, 451}, {335, 486}, {353, 570}, {460, 644}, {512, 650}};
    std::vector<vel::ActionPtr> steps;
    // The move of zero length puts the arrow on the last point of kPath, so the ten legs close a
    // loop. It runs once, in 10 x 0.25 = 2.5 s.
    steps.push_back(act::moveTo(0.0f, designPoint(512, 650)));
    for (const vel::Vec2 p : kPath) steps.push_back(act::moveTo(0.25f, designPoint(p.x, p.y)));
    vel::ActionPtr path = act::sequence(std::move(steps));
    path->setTag(kGuidePathTag);
    return path;
}

}  // namespace

// Takes the first tool, counting from 1, that lies under the finger and is at rest, so where two
// boxes overlap the lower number wins. One touch picks at most one tool.
void Phase_3::pickToiletTool() {
    ToiletPopup& t = toiletPopup;
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* tool = t.tools[k - 1];
        if (!tool || !tool->getBoundingBox().containsPoint(touchPoint)) continue;
        // Skips a tool that is still moving, such as one flying home; its position in mid-flight
        // would otherwise be stored as dragHome.
        if (tool->getNumberOfRunningActions() > 0) continue;
        const ToolSpec& spec = kTools[k - 1];
        bathroom::play(common::asset::kTapSound);
        common::blink(tool);
        holdState = kHeld;
        t.currentTool = k;
        // Must be read before the jump to the finger: releaseToiletTool flies the tool back to
        // this place.
        dragHome = tool->getPosition();
        tool->setPosition(touchPoint + design(spec.pickOffset));
        if (spec.hitScale > 0.0f) hitNode->setScale(spec.hitScale);
        switch (k) {
            case 1:
                // The bar comes in with the first pick of the brush.
                if (room->getOpacity() == 255) bar.slideTo(bathroom::barInAt());
                break;
            case 2:
                t.greenDrops->setPosition(tool->getPosition() + dropsOffset());
                t.greenDrops->resetSystem();
                t.checkpoints.placeAt(bathroom::toiletCheckpointSet(2));
                // Ends an earlier path first, so that two sequences never move the arrow at once.
                arrows.at(4)->stopActionByTag(kGuidePathTag);
                arrows.at(4)->setVisible(true);
                arrows.at(4)->runAction(guidePath());
                break;
            case 4:
                // Arrow 4 is the pump's target as well as its sign: placePump tests against the
                // arrow's box, so moving the arrow moves the place where the pump is accepted.
                arrows.show(4, t.water1->getPosition() + vel::Vec2{0, 30});
                break;
            default:
                break;
        }
        // Only tools 1 to 3 scratch a layer off the canvas; the pump has no stroke to start.
        if (k <= 3) startToiletStroke();
        return;
    }
}

// Works in a fixed order: the finger is clamped, the tool follows the finger, and the hit node
// follows the tool. The tests further down read the hit node, so it has to be moved before them.
void Phase_3::dragToiletTool() {
    ToiletPopup& t = toiletPopup;
    const int k = t.currentTool;
    if (k < 1 || k > 4 || !t.tools[k - 1]) return;
    vel::Sprite* tool = t.tools[k - 1];
    const ToolSpec& spec = kTools[k - 1];
    // Changes touchPoint itself, so whatever reads it later in this touch gets the raised value:
    // with tool 2, a finger at y 200 counts as 250.
    if (touchPoint.y < spec.floorY) touchPoint.y = spec.floorY;
    tool->setPosition(dragPlace(k, touchPoint));
    hitNode->setPosition(tool->getPosition() + hitOffset(k));
    if (k == 2) t.greenDrops->setPosition(tool->getPosition() + dropsOffset());
    if (k == 4) {
        placePump();
        return;
    }

    if (t.checkpoints.anyMeets(toiletHitBox())) {
        // A delay on the level serves as the sound's throttle: while it runs no new rub sound
        // starts, 1.17 s for the brush. Any other action on the level holds the sound back too.
        if (getNumberOfRunningActions() == 0) {
            runAction(act::delay(spec.throttleSeconds));
            vel::Audio& audio = vel::Audio::instance();
            if (k == 3) audio.stopEffect(rubSoundId);
            rubSoundId = audio.playEffect(spec.rubSound);
        }
        // The hit node's 0.6 s delay is a second timer of the same kind, which keeps the brush's
        // animation from restarting on every move.
        if (k == 1 && hitNode->getNumberOfRunningActions() == 0) {
            hitNode->stopAllActions();
            tool->runAction(act::animate(
                vel::Animation{{"ph3_mini2_use_tool_1.png", "ph3_mini2_use_tool_1_2.png",
                                "ph3_mini2_use_tool_1_3.png", "ph3_mini2_use_tool_1_4.png"},
                               0.2f}));
            hitNode->runAction(act::delay(0.6f));
        }
    }
    // Runs on every move of tools 1 to 3, whether or not a checkpoint was met.
    stampAndCount();
}

void Phase_3::releaseToiletTool() {
    ToiletPopup& t = toiletPopup;
    holdState = kFlyingHome;
    // Also ends the sound throttle, so the next pick can sound at once.
    stopAllActions();
    vel::Audio::instance().stopAllEffects();
    if (t.greenDrops) {
        t.greenDrops->stopSystem();
        common::park(t.greenDrops);
    }
    common::park(hitNode);
    arrows.at(4)->stopActionByTag(kGuidePathTag);
    arrows.hide(4);
    const int k = t.currentTool;
    // Comes after the shared clean-up, so sound, drops, hit node and arrow are put away even when
    // no tool is in hand.
    if (k < 1 || k > 4 || !t.tools[k - 1]) return;
    // The state turns idle only when the tool lands, not when the finger lifts.
    t.tools[k - 1]->runAction(common::flyHome(dragHome, [this] { holdState = kIdle; }));
}

// ---- the pump -----------------------------------------------------------------------------

void Phase_3::placePump() {
    ToiletPopup& t = toiletPopup;
    vel::Sprite* target = arrows.at(4);
    // The arrow is shown by the pump's pick and hidden once the pump is placed or released, so a
    // hidden arrow means there is no target.
    if (!target->isVisible()) return;
    if (!hitNode->getBoundingBox().intersectsRect(target->getBoundingBox())) return;
    holdState = kPumpPlaced;
    t.pump->setVisible(true);
    play_vocal();
    arrows.hide(4);
    // The carried tool leaves the scene here; from now on the separate pump sprite, shown above,
    // takes the touches.
    common::park(t.tools[3]);
    // The hand's endless downward stroke shows the pull.
    t.hand.sprite()->setVisible(true);
}

void Phase_3::grabPump(vel::Vec2 p) {
    ToiletPopup& t = toiletPopup;
    // grabState is 0 when the pump can be grabbed, 1 while it is held and 2 once a pull has
    // counted.
    if (t.grabState != 0 || !t.pump->getBoundingBox().containsPoint(p)) return;
    bathroom::play(common::asset::kTapSound);
    t.grabState = 1;
    t.grabPoint = touchPoint;
    t.hand.sprite()->setVisible(false);
}

void Phase_3::pullPump() {
    ToiletPopup& t = toiletPopup;
    // A pull needs the finger at y 585 or lower and more than 80 from the grab. Grabbed at y 640
    // and pulled straight down, it counts only below 560. The distance has no direction, so a
    // slanted pull counts as well.
    if (touchPoint.y > 585.0f || touchPoint.distance(t.grabPoint) <= 80.0f) return;
    t.grabState = 2;
    vel::Audio& audio = vel::Audio::instance();
    audio.stopEffect(t.pumpSoundId);
    t.pumpSoundId = audio.playEffect("iron.mp3");
    t.pump->runAction(act::animate(
        vel::Animation{{"ph3_mini2_use_tool_4_1.png", "ph3_mini2_use_tool_4.png"}, 0.3f}));
    // Counted before the water's 0.3 s squeeze ends, so the call at its end sees the new number:
    // pulls 1 and 2 free the pump again, while pull 3 leaves grabState at 2.
    ++t.pullCount;
    const float d = common::designScale();
    t.water1->runAction(
        act::sequence(act::scaleTo(0.15f, 0.9f * d), act::scaleTo(0.15f, d), act::call([this] {
                          if (toiletPopup.pullCount <= 2) toiletPopup.grabState = 0;
                      })));
    if (t.pullCount == 3) pumpDone();
}

void Phase_3::pumpDone() {
    ToiletPopup& t = toiletPopup;
    t.grabState = 2;
    play_vocal();
    common::lockInput(room, kPumpDoneLock);
    const float d = common::designScale();
    t.pump->runAction(act::sequence(act::delay(0.6f), act::moveBy(0.3f, {0, 768})));
    // The 0.3 s wait lets the squeeze started by the last pull (0.15 + 0.15 s) finish, so two
    // scalings do not work on the water together.
    t.water1->runAction(act::sequence(act::delay(0.3f), act::scaleTo(1.0f, 0.0f)));
    // The calls at the end run in order: the popup closes, the stars burst over the room's toilet,
    // and then the room is unlocked and toiletDone is set before ViewComplete, since currentStage
    // adds that flag up.
    t.water2->runAction(act::sequence(act::delay(0.3f), act::scaleTo(1.0f, d), act::delay(1.5f),
                                      act::call([this] { Close_Toilet_Popup(); }),
                                      act::call([this] {
                                          common::burstAt(successStars, toiletTapBox->getPosition(),
                                                          common::asset::kParticleSound);
                                          toiletTapBox->setVisible(false);
                                      }),
                                      act::call([this] {
                                          common::unlockInput(room);
                                          holdState = kIdle;
                                          toiletDone = 1;
                                          ViewComplete();
                                      })));
    common::burstAt(colourStars, t.water1->getPosition(), common::asset::kParticleSound);
    // Changed at once, while the popup is still up, so the room already shows the new picture when
    // the popup closes.
    toilet->setTexture("p3_bg_items_1_1.png");
}
