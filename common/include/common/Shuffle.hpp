// Shuffled orders that differ from one play to the next yet repeat under a simulated clock: lists
// of 0 to n-1 in a forward Fisher-Yates shuffle whose draws come from one minimal-standard
// generator (multiplier 48271, modulus 2147483647) of their own, seeded once from the engine's
// wall clock in microseconds. Nothing else draws from it.
//
//   common::OrderShuffler shuffler(common::clockSeed());
//   const std::array<int, 11> order = shuffler.order<11>();
#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace common {

// The seed from a clock reading in microseconds: its low 32 bits as an unsigned number, reduced
// modulo 2147483647, 0 replaced by 1.
std::uint32_t seedFromMicroseconds(std::int64_t micros);
// The seed from the engine's wall clock now.
std::uint32_t clockSeed();

class OrderShuffler {
public:
    explicit OrderShuffler(std::uint32_t seed) : generator_(seed) {}

    // A uniform draw from 0 to n - 1 (n at least 1), without bias.
    int below(int n);

    // 0 to N-1, shuffled: for i from 0 to N-2, j is drawn from 0 to N-1-i and, when it is not 0,
    // elements i and i + j are swapped.
    template <std::size_t N>
    std::array<int, N> order() {
        std::array<int, N> list{};
        for (std::size_t i = 0; i < N; ++i) list[i] = static_cast<int>(i);
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const int j = below(static_cast<int>(N - i));
            if (j != 0) std::swap(list[i], list[i + static_cast<std::size_t>(j)]);
        }
        return list;
    }

private:
    std::minstd_rand generator_;
};

}  // namespace common
