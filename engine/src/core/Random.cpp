#include "vel/Random.hpp"

#include <utility>

namespace vel {

Random& Random::instance() {
    static auto* random = new Random();
    return *random;
}

void Random::seed(std::uint32_t s) {
    gen_.seed(s);
}

int Random::nextInt() {
    return static_cast<int>(gen_() >> 1);
}

// 24 random bits: every value is exact in a float and strictly below 1.
float Random::uniform() {
    return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f);
}

float Random::uniform(float lo, float hi) {
    return lo + (hi - lo) * uniform();
}

float Random::minusOneToOne() {
    return uniform() * 2.0f - 1.0f;
}

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps every value equally likely (and the draw the same everywhere).
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t x = 0;
    do {
        x = gen_();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % span));
}

}  // namespace vel
