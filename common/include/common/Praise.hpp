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

// The ladders the levels draw from, each rung with a fresh rand(); named by their odds.
// "amzing.mp3" 1/2, "GOOD_JOB.mp3" 1/6, "owsome.mp3" 1/12, "perfect.mp3" 1/20, "Well_Done.mp3" 1/5.
inline constexpr PraiseRung kHalfAmazingRungs[] = {
    {2, "amzing.mp3"}, {3, "GOOD_JOB.mp3"}, {4, "owsome.mp3"}, {5, "perfect.mp3"}};
inline constexpr PraiseLadder kHalfAmazing{kHalfAmazingRungs, "Well_Done.mp3"};
// "amzing.mp3" 2/3 (two rungs), "GOOD_JOB.mp3" 1/12, "owsome.mp3" 1/20, "perfect.mp3" 1/30,
// "Well_Done.mp3" 1/6.
inline constexpr PraiseRung kTwoThirdsAmazingRungs[] = {{2, "amzing.mp3"},
                                                        {3, "amzing.mp3"},
                                                        {4, "GOOD_JOB.mp3"},
                                                        {5, "owsome.mp3"},
                                                        {6, "perfect.mp3"}};
inline constexpr PraiseLadder kTwoThirdsAmazing{kTwoThirdsAmazingRungs, "Well_Done.mp3"};
// "amzing.mp3" 1/2, "GOOD_JOB.mp3" 1/4 (two rungs), "owsome.mp3" 1/20, "perfect.mp3" 1/30,
// "Well_Done.mp3" 1/6.
inline constexpr PraiseRung kQuarterGoodJobRungs[] = {{2, "amzing.mp3"},
                                                      {3, "GOOD_JOB.mp3"},
                                                      {4, "GOOD_JOB.mp3"},
                                                      {5, "owsome.mp3"},
                                                      {6, "perfect.mp3"}};
inline constexpr PraiseLadder kQuarterGoodJob{kQuarterGoodJobRungs, "Well_Done.mp3"};

// The clip the ladder gives, drawing rand() as it goes.
const char* choosePraise(const PraiseLadder& ladder);

// The voice-over player: keeps the id of the last praise so that the next one stops it first.
class PraiseVoice {
public:
    // Stops the last praise, plays the ladder's clip and keeps its id. Returns the clip.
    const char* play(const PraiseLadder& ladder);
    // The same with the clip drawn evenly from `clips` (the engine's uniform draw of 1 to n).
    const char* playEven(std::span<const char* const> clips);
    unsigned lastId() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace common
