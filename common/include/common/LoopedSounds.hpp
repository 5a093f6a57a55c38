// Looped sound effects that belong to a scene: a level starts them through here, and they stop
// when the level's node is cleaned up, that is when its scene is replaced (the panel's home
// button) or popped. No loop outlives the level that started it, whichever way the level goes.
// A scene that is only covered by a pushed one keeps its loops.
#pragma once

#include <string>

namespace vel {
class Node;
}

namespace common {

// Plays `file` looped (pitch 1, pan 0, gain 1) and ties it to `owner` (the level layer).
// Returns the effect's id.
unsigned playLoop(vel::Node* owner, const std::string& file);
// Stops the effect `id` and unties it from `owner`; an id that is not playing is ignored.
void stopLoop(vel::Node* owner, unsigned id);
// The loops tied to `owner` that still play.
int loopsOf(const vel::Node* owner);

}  // namespace common
