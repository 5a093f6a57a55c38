// The input lock: a delay action run on a guard node; touch handlers ignore new touches while the
// guard runs any action.
#pragma once

namespace vel {
class Node;
}

namespace common {

// Runs a delay of `seconds` on the guard (beside whatever it already runs).
void lockInput(vel::Node* guard, float seconds);
bool isInputLocked(const vel::Node* guard);
// Ends the lock at once (stops every action of the guard).
void unlockInput(vel::Node* guard);

}  // namespace common
