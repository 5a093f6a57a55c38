/*
 * Creates a room's effects, hit node, bar and sound throttles, wires them into its rub tools, and
 * gives the rooms their common release and task-end steps. addIndicators has to run before a tool
 * is used, because the tool set works on the nodes made there.
 */
#include "phase_frame/RoomLevel.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Praise.hpp"
#include "phase_frame/ToolDoneStar.hpp"
#include "vel/Node.hpp"

namespace phase {

void RoomLevel::play_vocal() {
    praise.play(common::kHalfAmazing);
}

void RoomLevel::addIndicators(std::optional<common::Scale2> sprayScale) {
    hitNode = common::createHitNode(this, 0.2f);
    burst = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    spray = sprayScale ? common::addStoppedSystem(this, common::asset::kSprayMist,
                                                  common::kParkingPoint, 30, *sprayScale)
                       : common::addStoppedSystem(this, common::asset::kSprayMist,
                                                  common::kParkingPoint, 30);
    shower = common::addStoppedSystem(this, common::asset::kLevelEndShower,
                                      common::designPoint(512, 384), 105);
    star = common::addStoppedSystem(this, common::asset::kToolDoneStar,
                                    common::designPoint(kStarRest), 20);
    // The bar starts at design x 970 + 500 = 1470; a slide of -kBarOut brings it to its rest.
    bar.create(this, common::designPoint(kBarRest + vel::Vec2{kBarOut, 0.0f}), 2);
    webSound.on(this, 0.42f);
    towelSound.on(this, 0.55f);
    // Comes last because the hit node and the spray are handed over as pointers and must exist by
    // now.
    toolSet.setup({.owner = this,
                   .hitNode = hitNode,
                   .arrows = &arrows,
                   .bar = &bar,
                   .panel = panel,
                   .spray = spray});
}

void releaseInRoom(vel::Node* level, const common::ArrowPool& arrows) {
    // This ends whatever runs on the layer, so a delayed step that must outlive a release belongs
    // on another node.
    level->stopAllActions();
    arrows.hideAll();
}

void endTask(const TaskEnd& end, float lock, float barOut) {
    end.tools->release();
    toolDoneStar(end.star);
    common::lockInput(end.guard, lock);
    end.bar->slideBy(barOut, 0.3f, 0.5f);
}

}  // namespace phase
