#include "Blend.hpp"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VEL_BLEND_X86 1
#endif

#include "CpuFeatures.hpp"

namespace vel::blend {

namespace {

// Rounded x * y / 255 for bytes, as pixman computes it.
inline std::uint32_t mulByte(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 0x80u;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t scale(std::uint32_t p, std::uint32_t k) {
    return (mulByte(p >> 24, k) << 24) | (mulByte((p >> 16) & 0xffu, k) << 16) |
           (mulByte((p >> 8) & 0xffu, k) << 8) | mulByte(p & 0xffu, k);
}

inline std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = ((a >> shift) & 0xffu) + ((b >> shift) & 0xffu);
        out |= (s > 255u ? 255u : s) << shift;
    }
    return out;
}

inline std::uint32_t overPixel(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255u) return s;
    if (s == 0u) return d;
    return addSaturated(s, scale(d, 255u - sa));
}

void overRowScalar(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint8_t opacity) {
    if (opacity == 255) {
        for (int i = 0; i < count; ++i) dst[i] = overPixel(dst[i], src[i]);
    } else {
        for (int i = 0; i < count; ++i) dst[i] = overPixel(dst[i], scale(src[i], opacity));
    }
}

void outReverseRowScalar(std::uint32_t* dst, const std::uint32_t* src, int count,
                         std::uint8_t opacity) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t a = src[i] >> 24;
        if (opacity != 255) a = mulByte(a, opacity);
        dst[i] = scale(dst[i], 255u - a);
    }
}

#if VEL_BLEND_X86
// Eight pixels at a time: red and blue, then alpha and green, sit in the 16-bit halves of each
// pixel (split by masks and shifts, not shuffles), and are multiplied there. Products of bytes as
// pixman forms them: t = x * y + 0x80, then (t * 0x101) >> 16.
__attribute__((target("avx2"))) inline __m256i multiply(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// Eight pixels times k / 255, k in both 16-bit halves of each pixel (shifts within the halves
// leave their other byte zero, so no masks are needed for alpha and green).
__attribute__((target("avx2"))) inline __m256i scale8(__m256i p, __m256i k) {
    const __m256i rb = multiply(_mm256_and_si256(p, _mm256_set1_epi16(0xff)), k);
    const __m256i ag = multiply(_mm256_srli_epi16(p, 8), k);
    return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

__attribute__((target("avx2"))) inline __m256i over8(__m256i d, __m256i s) {
    // Each pixel's alpha byte into both 16-bit halves, then 255 minus it.
    const __m256i alphas =
        _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1,
                         7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i k = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphas), _mm256_set1_epi16(0xff));
    return _mm256_adds_epu8(s, scale8(d, k));
}

// The two blends eight pixels at a time, the source first times k / 255 when `scaled`.
__attribute__((target("avx2"))) inline __m256i overMix(__m256i d, __m256i s, __m256i k,
                                                       bool scaled) {
    return over8(d, scaled ? scale8(s, k) : s);
}

// dst times one minus each source alpha.
__attribute__((target("avx2"))) inline __m256i outReverseMix(__m256i d, __m256i s, __m256i k,
                                                             bool scaled) {
    __m256i alpha = _mm256_srli_epi32(s, 24);
    if (scaled) alpha = multiply(alpha, k);
    const __m256i inverse = _mm256_sub_epi32(_mm256_set1_epi32(255), alpha);
    return scale8(d, _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16)));
}

// Pixels [i, end) of a row blended by `Mix` in whole steps, the last few through masked loads
// and stores; without tests of the source pixels (on soft-edged pictures they mispredict more
// than the blend costs). An erase passes over eight target pixels already clear: a stroke's
// stamps overlap many times over, so most of each lands where the last ones cleared.
template <__m256i (*Mix)(__m256i, __m256i, __m256i, bool), bool Erase>
__attribute__((target("avx2"))) inline void stepsAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                                      int i, int end, __m256i k, bool scaled) {
    for (; i + 8 <= end; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        if (Erase && _mm256_testz_si256(d, d)) continue;
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Mix(d, s, k, scaled));
    }
    if (i < end) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(end - i), lanes);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), mask, Mix(d, s, k, scaled));
    }
}

// A box's rows blended by `Mix`, their opaque runs copied or (`Erase`) cleared at full opacity.
template <__m256i (*Mix)(__m256i, __m256i, __m256i, bool), bool Erase>
__attribute__((target("avx2"))) void rowsAvx2(const RowJob* rows, std::size_t count,
                                              std::uint8_t opacity) {
    constexpr std::size_t kAhead = 1;
    // Below this an opaque run is not worth splitting the row for.
    constexpr int kLeastRun = 16;
    const __m256i k = _mm256_set1_epi16(opacity);
    const bool scaled = opacity != 255;
    for (std::size_t r = 0; r < count; ++r) {
        if (r + kAhead < count) {
            const RowJob& later = rows[r + kAhead];
            for (int x = 0; x < later.count; x += 16) __builtin_prefetch(later.dst + x, 1);
        }
        const RowJob& row = rows[r];
        int i = 0;
        if (!scaled && row.solidTo - row.solidFrom >= kLeastRun) {
            // The parts either side in whole steps: they may reach into the run, as an opaque
            // pixel blends to itself (or erases to nothing).
            const int left = std::min((row.solidFrom + 7) & ~7, row.count);
            const int right = std::max(row.count - ((row.count - row.solidTo + 7) & ~7), 0);
            if (right - left >= kLeastRun) {
                stepsAvx2<Mix, Erase>(row.dst, row.src, 0, left, k, scaled);
                int x = left;
                for (; x + 8 <= right; x += 8) {
                    const __m256i s =
                        Erase ? _mm256_setzero_si256()
                              : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.src + x));
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row.dst + x), s);
                }
                i = x;
            }
        }
        stepsAvx2<Mix, Erase>(row.dst, row.src, i, row.count, k, scaled);
    }
}

#endif

}  // namespace

RowSpan measured(const std::uint32_t* row, int from, int to) {
    while (from < to && row[from] == 0) ++from;
    while (to > from && row[to - 1] == 0) --to;
    int solidFrom = 0, solidTo = 0;
    for (int x = from; x < to;) {
        if (row[x] < 0xff000000u) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < to && row[x] >= 0xff000000u) ++x;
        if (x - start > solidTo - solidFrom) {
            solidFrom = start;
            solidTo = x;
        }
    }
    return {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to),
            static_cast<std::uint16_t>(solidFrom), static_cast<std::uint16_t>(solidTo)};
}

void findSpans(const std::uint32_t* rows, std::ptrdiff_t pitch, int width, int height,
               std::vector<RowSpan>& spans) {
    spans.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        spans[static_cast<std::size_t>(y)] = measured(rows + y * pitch, 0, width);
}

bool available() {
#if VEL_BLEND_X86
    return cpu::hasAvx2();
#else
    return false;
#endif
}

void blendRows(Op op, const RowJob* rows, std::size_t count, std::uint8_t opacity) {
#if VEL_BLEND_X86
    if (cpu::hasAvx2()) {
        if (op == Op::Erase)
            rowsAvx2<outReverseMix, true>(rows, count, opacity);
        else
            rowsAvx2<overMix, false>(rows, count, opacity);
        return;
    }
#endif
    const auto blend = op == Op::Erase ? outReverseRowScalar : overRowScalar;
    for (std::size_t r = 0; r < count; ++r) blend(rows[r].dst, rows[r].src, rows[r].count, opacity);
}

void overRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint8_t opacity) {
    const RowJob row{.dst = dst, .src = src, .count = count, .solidFrom = 0, .solidTo = 0};
    blendRows(Op::Over, &row, 1, opacity);
}

void outReverseRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint8_t opacity) {
    const RowJob row{.dst = dst, .src = src, .count = count, .solidFrom = 0, .solidTo = 0};
    blendRows(Op::Erase, &row, 1, opacity);
}

}  // namespace vel::blend
