/*
 * Gives room levels their shared equipment: a hit node, stopped particle systems, a progress bar,
 * throttled sounds and ready-made specs for three rubbing tools. endTask closes a task by
 * releasing the tool, showing the star, locking input and sliding the bar away.
 */
#include "common/RoomTools.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Praise.hpp"
#include "common/ToolDoneStar.hpp"
#include "vel/Node.hpp"

namespace common {

void RoomLevel::play_vocal() {
    praise.play(kHalfAmazing);
}

void RoomLevel::addIndicators(std::optional<Scale2> sprayScale) {
    hitNode = createHitNode(this, 0.2f);
    burst = addStoppedSystem(this, asset::kToolBurst, kParkingPoint, 105);
    spray = sprayScale ? addStoppedSystem(this, "spraying.plist", kParkingPoint, 30, *sprayScale)
                       : addStoppedSystem(this, "spraying.plist", kParkingPoint, 30);
    shower = addStoppedSystem(this, asset::kLevelEndShower, designPoint(512, 384), 105);
    star = addStoppedSystem(this, asset::kToolDoneStar, designPoint(970, 555), 20);
    // Parked 500 to the right of x = 970, so it has to slide in before use.
    bar.create(this, designPoint(970 + 500, 445), 2);
    webSound.on(this, 0.42f);
    towelSound.on(this, 0.55f);
}

RubToolSpec sprayBottleTool() {
    RubToolSpec s;
    // The tool's offset from the finger, then the hit node's offset from the tool. A finger at
    // (400, 300) puts the bottle at (400, 420) and the hit node at (325, 510).
    s.grip = {{0.0f, 120.0f}, {-75.0f, 90.0f}};
    s.sprays = true;
    s.sprayOffset = {-21.0f, 89.0f};
    s.loop = "spray.mp3";
    return s;
}

RubToolSpec towelTool(Throttle* sound) {
    RubToolSpec s;
    s.grip = {{-10.0f, 50.0f}, {}};
    s.hitBy = HitBy::ToolBox;
    s.rubSound = "tool4_tissue_rub.mp3";
    // Only the pointer is stored, so the throttle must outlive the tools that use this spec.
    s.throttle = sound;
    return s;
}

RubToolSpec dusterTool(Throttle* sound) {
    RubToolSpec s;
    s.grip = {{-40.0f, 60.0f}, {-40.0f, 60.0f}};
    s.rubSound = asset::kWebClean;
    s.throttle = sound;
    return s;
}

void releaseInRoom(vel::Node* level, const ArrowPool& arrows) {
    level->stopAllActions();
    arrows.hideAll();
}

void endTask(const TaskEnd& end, float lock, float barOut) {
    // The tool is let go first, so the finger's later lift finds nothing held.
    end.tools->release();
    toolDoneStar(end.star);
    lockInput(end.guard, lock);
    end.bar->slideBy(barOut, 0.3f, 0.5f);
}

}  // namespace common
