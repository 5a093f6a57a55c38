// The random delays of the drips: drawn from 32 random bits into their range.
#include <gtest/gtest.h>

#include <cstdint>

#include "RandomRange.hpp"
#include "StageFixture.hpp"

namespace {

TEST_F(StageFixture, RandomDelaysStayInTheirRangeAndUseAllThirtyTwoBits) {
    bool high = false;
    bool odd = false;
    for (int i = 0; i < 200; ++i) {
        const double d = bathroom_clean::randomBetween(0.5, 1.0);
        EXPECT_GE(d, 0.5);
        EXPECT_LE(d, 1.0);
        const std::uint32_t r = bathroom_clean::random32();
        high = high || r >= 0x80000000u;
        odd = odd || (r & 1u) != 0;
    }
    EXPECT_TRUE(high);
    EXPECT_TRUE(odd);
}

}  // namespace
