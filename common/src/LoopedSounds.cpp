/*
 * Starts looping effects and ties them to an owner node through a hidden child that is found by
 * name. The first loop adds that child, later loops reuse it, and stopping a loop takes its id off
 * the child's list.
 */
#include "common/LoopedSounds.hpp"

#include <algorithm>
#include <vector>

#include "vel/Audio.hpp"
#include "vel/Node.hpp"
#include "vel/Ref.hpp"

namespace common {

namespace {

constexpr const char* kKeeperName = "common.LoopedSounds";

// An invisible child of the owner holding the ids of its loops; its cleanup (the owner's scene
// going) stops them.
class LoopKeeper : public vel::Node {
public:
    void keep(unsigned id) { ids_.push_back(id); }
    void drop(unsigned id) { std::erase(ids_, id); }
    int playing() const {
        const vel::Audio& audio = vel::Audio::instance();
        // Asks the audio engine about each id, so a loop that was stopped elsewhere is not counted
        // although its id is still listed.
        return static_cast<int>(std::count_if(
            ids_.begin(), ids_.end(), [&](unsigned id) { return audio.isEffectPlaying(id); }));
    }
    void cleanup() override {
        stopAll();
        vel::Node::cleanup();
    }

protected:
    ~LoopKeeper() override = default;

private:
    void stopAll() {
        std::vector<unsigned> ids;
        // The swap empties ids_ before the stops, so a repeated cleanup finds nothing left to
        // stop.
        ids.swap(ids_);
        for (unsigned id : ids) vel::Audio::instance().stopEffect(id);
    }

    std::vector<unsigned> ids_;
};

LoopKeeper* keeperOf(const vel::Node* owner) {
    return owner ? dynamic_cast<LoopKeeper*>(owner->getChildByName(kKeeperName)) : nullptr;
}

}  // namespace

unsigned playLoop(vel::Node* owner, const std::string& file) {
    // The sound starts before the owner is checked. Without an owner or a keeper it still plays,
    // and the caller must stop it by the returned id.
    const unsigned id = vel::Audio::instance().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    if (!owner) return id;
    LoopKeeper* keeper = keeperOf(owner);
    if (!keeper) {
        keeper = vel::make<LoopKeeper>();
        if (!keeper) return id;
        owner->addChild(keeper, 0, kKeeperName);
    }
    keeper->keep(id);
    return id;
}

void stopLoop(vel::Node* owner, unsigned id) {
    vel::Audio::instance().stopEffect(id);
    if (LoopKeeper* keeper = keeperOf(owner)) keeper->drop(id);
}

int loopsOf(const vel::Node* owner) {
    const LoopKeeper* keeper = keeperOf(owner);
    return keeper ? keeper->playing() : 0;
}

}  // namespace common
