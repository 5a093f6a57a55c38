#include "CompletionPoll.hpp"

#include "vel/Node.hpp"

namespace bathroom_repair {

void pollUntilDone(vel::Node* node, const std::string& key, float interval,
                   std::function<bool()> check) {
    node->scheduleEvery(
        [node, key, check = std::move(check)](float) {
            if (!check || !check()) return;
            // Copies: unscheduling may free this callback and what it holds.
            vel::Node* const target = node;
            const std::string name = key;
            target->unschedule(name);
        },
        interval, key);
}

}  // namespace bathroom_repair
