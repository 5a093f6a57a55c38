/*
 * Moves a drag from idle to held to dropping, refusing steps out of order.
 */
#include "common/DragState.hpp"

namespace common {

bool DragState::take() {
    if (value_ != kIdle) return false;
    value_ = kHeld;
    return true;
}

bool DragState::letGo() {
    if (value_ != kHeld) return false;
    value_ = kDropping;
    return true;
}

}  // namespace common
