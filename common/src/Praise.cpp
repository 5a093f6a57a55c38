/*
 * Picks a praise clip by chance and plays it. A PraiseVoice remembers the id of its last clip and
 * stops that one first, so its clips do not overlap.
 */
#include "common/Praise.hpp"

#include <vector>

#include "vel/Audio.hpp"
#include "vel/Random.hpp"

namespace common {

// Tries the rungs in order with a new draw for each and returns the count if none hits. Moduli 2
// and 3 give about 1/2, 1/6 and 1/3 for none. A modulus must not be 0.
int drawLadder(std::span<const int> moduli) {
    for (std::size_t k = 0; k < moduli.size(); ++k) {
        if (vel::rand() % moduli[k] == 0) return static_cast<int>(k);
    }
    return static_cast<int>(moduli.size());
}

const char* choosePraise(const PraiseLadder& ladder) {
    std::vector<int> moduli;
    moduli.reserve(ladder.rungs.size());
    for (const PraiseRung& r : ladder.rungs) moduli.push_back(r.modulus);
    const auto k = static_cast<std::size_t>(drawLadder(moduli));
    return k < ladder.rungs.size() ? ladder.rungs[k].clip : ladder.otherwise;
}

const char* PraiseVoice::play(const PraiseLadder& ladder) {
    vel::Audio& audio = vel::Audio::instance();
    audio.stopEffect(id_);
    const char* clip = choosePraise(ladder);
    id_ = audio.playEffect(clip);
    return clip;
}

const char* PraiseVoice::playEven(std::span<const char* const> clips) {
    // Returns before stopEffect, so an empty list leaves the current clip playing.
    if (clips.empty()) return nullptr;
    vel::Audio& audio = vel::Audio::instance();
    const int r = vel::Random::instance().uniformInt(1, static_cast<int>(clips.size()));
    audio.stopEffect(id_);
    const char* clip = clips[static_cast<std::size_t>(r - 1)];
    id_ = audio.playEffect(clip);
    return clip;
}

}  // namespace common
