// Throttles: a delay action on a node gates something repeated (a rub sound, a frame animation).
// It may happen only while the node runs no action, and happening starts the delay again.
#pragma once

namespace vel {
class Node;
}

namespace common {

// True (and the delay started on `node`) when `node` runs no action; false otherwise.
bool throttle(vel::Node* node, float seconds);

// The sound throttle: plays `sound` once when the throttle lets it through.
bool throttledSound(vel::Node* node, float seconds, const char* sound);

// Ending a rub (task done or tool released): every action of the throttle node stops (which ends
// the throttle) and every sound effect stops.
void endRubbing(vel::Node* throttleNode);

}  // namespace common
