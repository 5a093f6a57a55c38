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
// Eight pixels at a time, their bytes widened to 16 bits: unpacking takes pixels 0-1 of each
// 128-bit lane into the low half and pixels 2-3 into the high half, and packing puts them back.
// Products of bytes as pixman forms them: t = x * y + 0x80, then (t * 0x101) >> 16. (Widening
// by unpacking measured faster here than splitting each pixel's channels by masks and shifts.)
__attribute__((target("avx2"))) inline __m256i multiply(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// Eight pixels times k / 255, with k in every 16-bit lane of the widened halves.
__attribute__((target("avx2"))) inline __m256i times(__m256i p, __m256i kLow, __m256i kHigh) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(multiply(_mm256_unpacklo_epi8(p, zero), kLow),
                               multiply(_mm256_unpackhi_epi8(p, zero), kHigh));
}

// Eight pixels each times its own factor / 255: byte `B` of the same pixel of `factors`.
template <int B>
__attribute__((target("avx2"))) inline __m256i timesEach(__m256i p, __m256i factors) {
    constexpr char b0 = B, b1 = B + 4, b2 = B + 8, b3 = B + 12;
    const __m256i low = _mm256_setr_epi8(b0, -1, b0, -1, b0, -1, b0, -1, b1, -1, b1, -1, b1, -1, b1,
                                         -1, b0, -1, b0, -1, b0, -1, b0, -1, b1, -1, b1, -1, b1, -1,
                                         b1, -1);
    const __m256i high = _mm256_setr_epi8(b2, -1, b2, -1, b2, -1, b2, -1, b3, -1, b3, -1, b3, -1,
                                          b3, -1, b2, -1, b2, -1, b2, -1, b2, -1, b3, -1, b3, -1,
                                          b3, -1, b3, -1);
    return times(p, _mm256_shuffle_epi8(factors, low), _mm256_shuffle_epi8(factors, high));
}

// The two blends eight pixels at a time, the source first times k / 255 when `scaled`.
__attribute__((target("avx2"))) inline __m256i overMix(__m256i d, __m256i s, __m256i k,
                                                       bool scaled) {
    if (scaled) s = times(s, k, k);
    // dst times 255 minus each source alpha, plus the source.
    const __m256i inverse = _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    return _mm256_adds_epu8(s, timesEach<3>(d, inverse));
}

// dst times one minus each source alpha.
__attribute__((target("avx2"))) inline __m256i outReverseMix(__m256i d, __m256i s, __m256i k,
                                                             bool scaled) {
    if (!scaled) return timesEach<3>(d, _mm256_xor_si256(s, _mm256_set1_epi32(-1)));
    const __m256i alpha = multiply(_mm256_srli_epi32(s, 24), k);
    return timesEach<0>(d, _mm256_xor_si256(alpha, _mm256_set1_epi32(0xff)));
}

// The blends' shape: eight target pixels, eight source pixels, the opacity in every 16-bit lane,
// whether the source is first scaled by it.
using Mix = __m256i (*)(__m256i, __m256i, __m256i, bool);

// Pixels [i, end) of a row blended by `M` in whole steps (`end - i` a multiple of eight);
// without tests of the source pixels (on soft-edged pictures they mispredict more than the blend
// costs). An erase passes over eight target pixels already clear: a stroke's stamps overlap many
// times over, so most of each lands where the last ones cleared.
template <Mix M, bool Erase, bool Scaled>
__attribute__((target("avx2"))) inline void stepsAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                                      int i, int end, __m256i k) {
    for (; i < end; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        if (Erase && _mm256_testz_si256(d, d)) continue;
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), M(d, s, k, Scaled));
    }
}

// A row of fewer than eight pixels, through masked loads and stores.
template <Mix M, bool Scaled>
__attribute__((target("avx2"))) inline void shortRowAvx2(std::uint32_t* dst,
                                                         const std::uint32_t* src, int count,
                                                         __m256i k) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), mask);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask, M(d, s, k, Scaled));
}

// A box's rows blended by `M`, their opaque runs copied or (`Erase`) cleared unless `Scaled`.
template <Mix M, bool Erase, bool Scaled>
__attribute__((target("avx2"))) void rowsAvx2(const RowJob* rows, std::size_t count,
                                              std::uint8_t opacity) {
    constexpr std::size_t kAhead = 1;
    // Below this an opaque run is not worth splitting the row for.
    constexpr int kLeastRun = 16;
    const __m256i k = _mm256_set1_epi16(opacity);
    for (std::size_t r = 0; r < count; ++r) {
        if (r + kAhead < count) {
            // The next row's first eight cache lines of target and source (a shorter row's last
            // one again), in as many steps whatever its length: a loop's end would mispredict at
            // every row. A longer row's rest streams in as it is read. The source is asked for
            // too for scenes whose kept boxes outgrow the caches.
            const RowJob& later = rows[r + kAhead];
            const int last = later.count - 1;
#pragma GCC unroll 8
            for (int x = 0; x < 128; x += 16) {
                __builtin_prefetch(later.dst + std::min(x, last), 1);
                __builtin_prefetch(later.src + std::min(x, last), 0);
            }
        }
        // The job's fields as locals: the stores through `dst` could otherwise be the job's.
        std::uint32_t* const dst = rows[r].dst;
        const std::uint32_t* const src = rows[r].src;
        const int n = rows[r].count, solidFrom = rows[r].solidFrom;
        if (n < 8) {
            if (n > 0) shortRowAvx2<M, Scaled>(dst, src, n, k);
            continue;
        }
        // An uneven row ends with a whole step over its last eight pixels (masked stores are
        // slow), worked out from the pixels before any of the row is written: where it overlaps
        // the steps before it, it writes what they wrote.
        const int whole = n & ~7;
        const bool uneven = whole != n;
        __m256i last = _mm256_setzero_si256();
        if (uneven) {
            last = M(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + n - 8)),
                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)), k, Scaled);
        }
        int i = 0;
        const int solidTo = std::min(rows[r].solidTo, whole);
        if (!Scaled && solidTo - solidFrom >= kLeastRun) {
            // The parts either side in whole steps: they may reach into the run, as an opaque
            // pixel blends to itself (or erases to nothing).
            const int left = (solidFrom + 7) & ~7;
            const int right = whole - ((whole - solidTo + 7) & ~7);
            if (right - left >= kLeastRun) {
                stepsAvx2<M, Erase, Scaled>(dst, src, 0, left, k);
                for (int x = left; x < right; x += 8) {
                    const __m256i s =
                        Erase ? _mm256_setzero_si256()
                              : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), s);
                }
                i = right;
            }
        }
        stepsAvx2<M, Erase, Scaled>(dst, src, i, whole, k);
        if (uneven) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), last);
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
        const bool scaled = opacity != 255;
        if (op == Op::Erase) {
            scaled ? rowsAvx2<outReverseMix, true, true>(rows, count, opacity)
                   : rowsAvx2<outReverseMix, true, false>(rows, count, opacity);
        } else {
            scaled ? rowsAvx2<overMix, false, true>(rows, count, opacity)
                   : rowsAvx2<overMix, false, false>(rows, count, opacity);
        }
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
