// The praise voice-over of the phase levels, and the random ladder it draws from. A ladder is a
// list of rungs tried in order, each with a fresh rand(): rung k is taken when that draw is a
// multiple of its modulus; when no rung is taken, the ladder's last choice is. Each level has its
// own ladder (its data); a new praise first stops the previous one.
#pragma once

#include <span>

namespace common {

// The index of the first rung whose fresh vel::rand() is a multiple of its modulus, or
// moduli.size() when none is.
int drawLadder(std::span<const int> moduli);

struct PraiseRung {
    int modulus;
    const char* clip;
};

struct PraiseLadder {
    std::span<const PraiseRung> rungs;
    const char* otherwise;
};

// The ladder of the big room and the window: "amzing.mp3" on an even draw, else "GOOD_JOB.mp3"
// on a multiple of 3, else "owsome.mp3" on a multiple of 4, else "perfect.mp3" on a multiple of
// 5, else "Well_Done.mp3" (chances 1/2, 1/6, 1/12, 1/20 and 1/5).
inline constexpr PraiseRung kEvenFirstRungs[] = {
    {2, "amzing.mp3"}, {3, "GOOD_JOB.mp3"}, {4, "owsome.mp3"}, {5, "perfect.mp3"}};
inline constexpr PraiseLadder kEvenFirstPraise{kEvenFirstRungs, "Well_Done.mp3"};

// The clip the ladder gives, drawing rand() as it goes.
const char* choosePraise(const PraiseLadder& ladder);

// The voice-over player: keeps the id of the last praise so that the next one stops it first.
class PraiseVoice {
public:
    // Stops the last praise, plays the ladder's clip and keeps its id. Returns the clip.
    const char* play(const PraiseLadder& ladder);
    unsigned lastId() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace common
