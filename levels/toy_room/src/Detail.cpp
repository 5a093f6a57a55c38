/*
 * Builds the specs, the tint loop and the ghost swap that the room's tasks share, holding no state
 * of its own: what varies comes in as arguments.
 */
#include "Detail.hpp"

#include "common/AssetNames.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ToolRow.hpp"

namespace toy_room {

namespace act = vel::act;

common::CloseUpSpec closeUpSpec(common::PopIn::Kind popIn, const common::ShrinkSpec& shrink) {
    // The dimmer stands at 255 from the start: its "fade in" is the pause before the growth.
    const bool grows = popIn != common::PopIn::Kind::None;
    // The car passes None and gets a 0 s fade; the joker passes Elastic and gets 0.5 s.
    return {
        .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 10},
        .dimmer = {.picture = common::asset::kDimmer, .fadeSeconds = grows ? 0.5f : 0.0f},
        .popIn = {.kind = popIn, .sound = common::asset::kToolEntrySound},
        .closing = {.kind = common::Closing::Kind::Shrink, .shrink = shrink},
        .closeButton = common::kNoCloseButton,
        .raisesFlag = false,
    };
}

vel::ActionPtr ghostPulse(std::uint8_t low, std::uint8_t high, float seconds) {
    return act::repeatForever(
        act::sequence(act::tintTo(seconds, low, low, low), act::tintTo(seconds, high, high, high)));
}

void placeOnGhost(vel::Sprite* ghost) {
    // Stopped first, since the endless pulse would go on tinting the placed piece dark.
    ghost->stopAllActions();
    ghost->setVisible(true);
    // The car close-up reads this mark as "place taken": such a ghost is skipped when fitting
    // wheels and stays shown on release.
    common::markTakeable(ghost);
    ghost->runAction(act::tintTo(0.0f, 255, 255, 255));
}

common::RubToolSpec rubbing(common::Throttle& rubSound, common::HitBy hitBy) {
    // The spec keeps the throttle's address, so the throttle must outlive the tool.
    return view::toolSpec({.rub = view::rubRule(4),
                           .hitBy = hitBy,
                           .rubSound = common::asset::kTowelRub,
                           .throttle = &rubSound,
                           .doneBeforeClean = false,
                           .silencesAtEnd = false});
}

}  // namespace toy_room
