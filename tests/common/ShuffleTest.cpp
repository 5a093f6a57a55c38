// The shuffled orders: the seed taken from a clock reading, every order a permutation drawn by the
// forward swaps, the same seed giving the same order, different seeds different ones, and each
// draw in its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "common/Shuffle.hpp"

namespace {

TEST(Shuffle, TheSeedIsTheClocksLow32BitsModuloTheGeneratorsModulusZeroBeingOne) {
    EXPECT_EQ(common::seedFromMicroseconds(0), 1u);
    EXPECT_EQ(common::seedFromMicroseconds(2147483647), 1u);
    EXPECT_EQ(common::seedFromMicroseconds(2147483648LL), 1u);
    EXPECT_EQ(common::seedFromMicroseconds(0x1'0000'0005LL), 5u);
    EXPECT_EQ(common::seedFromMicroseconds(0xFFFF'FFFFLL), 1u);
    EXPECT_EQ(common::seedFromMicroseconds(1'767'225'600'000'123LL),
              static_cast<std::uint32_t>(1'767'225'600'000'123LL & 0xFFFFFFFF) % 2147483647u);
}

TEST(Shuffle, AnOrderIsThePermutationTheForwardSwapsGive) {
    constexpr std::uint32_t kSeed = 12345;
    const std::array<int, 11> order = common::OrderShuffler(kSeed).order<11>();
    // The generator's first value, 12345 x 48271 = 595905495, less its minimum 1, is 8 modulo 11:
    // element 0 swaps with element 8, and no later swap touches place 0.
    EXPECT_EQ(order[0], 8);
    std::array<int, 11> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(common::OrderShuffler(kSeed).order<11>(), order) << "the same seed, the same order";
}

TEST(Shuffle, DifferentSeedsGiveDifferentOrdersAndEveryDrawStaysInItsRange) {
    std::set<std::array<int, 11>> orders;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        common::OrderShuffler s(seed);
        orders.insert(s.order<11>());
        for (int n = 1; n <= 11; ++n) {
            const int j = s.below(n);
            EXPECT_TRUE(j >= 0 && j < n) << "n " << n;
        }
    }
    EXPECT_GT(orders.size(), 45u);
    // A one-element list has nothing to draw.
    EXPECT_EQ(common::OrderShuffler(7).below(1), 0);
}

}  // namespace
