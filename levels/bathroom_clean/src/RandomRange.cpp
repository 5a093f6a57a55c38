#include "RandomRange.hpp"

#include "vel/Random.hpp"

namespace bathroom_clean {

std::uint32_t random32() {
    // The source gives 31 bits a draw: the first draw makes the high 31 bits, the second one the
    // lowest bit.
    const auto high = static_cast<std::uint32_t>(vel::rand());
    const auto low = static_cast<std::uint32_t>(vel::rand());
    return (high << 1) | (low & 1u);
}

double randomBetween(double low, double high) {
    return low + (high - low) * static_cast<double>(random32()) / 4294967295.0;
}

}  // namespace bathroom_clean
