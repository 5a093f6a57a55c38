// A repeating completion check: a timer on a node that asks, every so often, whether a task is
// done, and stops asking once it is. Being a timer and not an action, it goes on when the node's
// actions are stopped (as the end of every rub stops the level layer's).
#pragma once

#include <functional>
#include <string>

namespace vel {
class Node;
}

namespace bathroom_repair {

// Calls `check` on `node` every `interval` seconds, the first time one interval from now, until
// it returns true; then the timer under `key` is unscheduled.
void pollUntilDone(vel::Node* node, const std::string& key, float interval,
                   std::function<bool()> check);

}  // namespace bathroom_repair
