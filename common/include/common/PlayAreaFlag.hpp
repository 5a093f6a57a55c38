// The popup flag `isPlayAreaPopupOpen` raised on behalf of a level: while it is up the in-level
// menu panel ignores every touch. A level that raises it lowers it again when its timed step or
// popup ends; should the level's scene go first (the host ends the activity, the scene is
// replaced), the flag comes down with it, so that no later screen finds its panel dead.
#pragma once

namespace vel {
class Node;
}

namespace common {

// Sets the flag and ties it to `owner` (the level layer) until it is lowered or the owner's node
// is cleaned up.
void raisePlayAreaFlag(vel::Node* owner);
// Clears the flag and unties it from `owner`.
void lowerPlayAreaFlag(vel::Node* owner);
// Whether `owner` holds the flag up.
bool holdsPlayAreaFlag(const vel::Node* owner);

}  // namespace common
