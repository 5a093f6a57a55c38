#include "common/PlayAreaFlag.hpp"

#include "shell/Globals.hpp"
#include "vel/Node.hpp"
#include "vel/Ref.hpp"

namespace common {

namespace {

constexpr const char* kKeeperName = "common.PlayAreaFlag";

// An invisible child of the owner, there while the owner holds the flag up; its cleanup (the
// owner's scene going) lowers the flag.
class FlagKeeper : public vel::Node {
public:
    bool raised = false;

    void cleanup() override {
        if (raised) isPlayAreaPopupOpen = false;
        raised = false;
        vel::Node::cleanup();
    }

protected:
    ~FlagKeeper() override = default;
};

FlagKeeper* keeperOf(const vel::Node* owner) {
    return owner ? dynamic_cast<FlagKeeper*>(owner->getChildByName(kKeeperName)) : nullptr;
}

}  // namespace

void raisePlayAreaFlag(vel::Node* owner) {
    isPlayAreaPopupOpen = true;
    if (!owner) return;
    FlagKeeper* keeper = keeperOf(owner);
    if (!keeper) {
        keeper = vel::make<FlagKeeper>();
        if (!keeper) return;
        owner->addChild(keeper, 0, kKeeperName);
    }
    keeper->raised = true;
}

void lowerPlayAreaFlag(vel::Node* owner) {
    isPlayAreaPopupOpen = false;
    if (FlagKeeper* keeper = keeperOf(owner)) {
        keeper->raised = false;
        keeper->removeFromParent();
    }
}

bool holdsPlayAreaFlag(const vel::Node* owner) {
    const FlagKeeper* keeper = keeperOf(owner);
    return keeper && keeper->raised;
}

}  // namespace common
