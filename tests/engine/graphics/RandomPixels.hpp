// Random premultiplied ARGB pixels for the pixel-exact tests: transparent, opaque and partly
// covered ones, each colour channel within its alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace veltest {

inline std::vector<std::uint32_t> randomPremultiplied(std::size_t count, std::mt19937& random) {
    std::vector<std::uint32_t> px(count);
    for (std::uint32_t& p : px) {
        const std::uint32_t kind = random() % 4;
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        std::uint32_t out = a << 24;
        for (int ch = 0; ch < 3; ++ch) out |= (a ? random() % (a + 1) : 0) << (8 * ch);
        p = out;
    }
    return px;
}

}  // namespace veltest
