#include "common/Shuffle.hpp"

#include "vel/Time.hpp"

namespace common {

std::uint32_t seedFromMicroseconds(std::int64_t micros) {
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(micros));
    const std::uint32_t seed = low % 2147483647u;
    return seed == 0 ? 1u : seed;
}

std::uint32_t clockSeed() {
    return seedFromMicroseconds(vel::WallClock::instance().nowMicroseconds());
}

int OrderShuffler::below(int n) {
    if (n <= 1) return 0;
    // The generator gives 1 to 2147483646: values past the last whole multiple of n are drawn
    // again, so that every residue is equally likely.
    constexpr std::uint32_t kValues = std::minstd_rand::max() - std::minstd_rand::min() + 1;
    const auto span = static_cast<std::uint32_t>(n);
    const std::uint32_t limit = kValues - kValues % span;
    std::uint32_t v = 0;
    do {
        v = static_cast<std::uint32_t>(generator_() - std::minstd_rand::min());
    } while (v >= limit);
    return static_cast<int>(v % span);
}

}  // namespace common
