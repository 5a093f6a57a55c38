#include "Scale.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Blend.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VEL_SCALE_X86 1
#endif

namespace vel {

namespace {

constexpr int kWeightBits = 7;  // pixman's bilinear weights: 0 to 127 of 128
constexpr int kRange = 1 << kWeightBits;
// Entries past a grey picture's sums, so that reading every other one never leaves them.
constexpr std::size_t kGreyTail = 8;

// The sample position pixman's bilinear paths start a row or a column from: the transform of the
// first pixel's centre (c + 1/2) along one axis, with no cross term, the half pixel's product
// rounded as pixman_transform_point_3d rounds it; then half a texel back, to put texel centres
// on whole numbers.
std::int64_t firstSample(std::int32_t scale, std::int32_t offset, int c) {
    const std::int64_t whole = static_cast<std::int64_t>(scale) * c + offset;
    const std::int64_t half = (static_cast<std::int64_t>(scale) * 0x8000 + 0x8000) >> 16;
    return whole + half - 0x8000;
}

bool fits32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

int weightOf(std::int64_t position) {
    return static_cast<int>((position >> (16 - kWeightBits)) & (kRange - 1));
}

// The four channels of a texel times a weight, 16 bits each, in the texel's byte order.
inline std::uint64_t spread(std::uint32_t p, std::uint32_t w) {
    std::uint64_t out = 0;
    for (int ch = 0; ch < 4; ++ch)
        out |= static_cast<std::uint64_t>(((p >> (8 * ch)) & 0xffu) * w) << (16 * ch);
    return out;
}

// Whether two picture rows of n texels hold the same ones (a few probes first: rows of a
// detailed picture differ early).
bool sameTexels(const std::uint32_t* a, const std::uint32_t* b, int n) {
    if (a == b) return true;
    return a[0] == b[0] && a[n - 1] == b[n - 1] && a[n / 2] == b[n / 2] &&
           std::memcmp(a, b, static_cast<std::size_t>(n) * 4) == 0;
}

// One box pixel from two mixed texels: each channel (a * wa + b * wb) >> 14.
inline std::uint32_t finish(std::uint64_t a, std::uint64_t b, std::uint32_t wa, std::uint32_t wb) {
    std::uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const auto ca = static_cast<std::uint32_t>((a >> (16 * ch)) & 0xffffu);
        const auto cb = static_cast<std::uint32_t>((b >> (16 * ch)) & 0xffffu);
        out |= ((ca * wa + cb * wb) >> (2 * kWeightBits)) << (8 * ch);
    }
    return out;
}

// One box pixel from its pair of mixed texels and its weights (left | right << 16).
inline std::uint32_t finish(const std::uint64_t* pair, std::uint32_t weights) {
    return finish(pair[0], pair[1], weights & 0xffffu, weights >> 16);
}

// Two texels' 16-bit channels taking turns, upper first, as 128 bits.
inline void interleave(std::uint64_t upper, std::uint64_t lower, std::uint64_t* pair) {
    for (int half = 0; half < 2; ++half) {
        std::uint64_t out = 0;
        for (int ch = 0; ch < 2; ++ch) {
            const int shift = 16 * (2 * half + ch);
            out |= ((upper >> shift) & 0xffffu) << (32 * ch);
            out |= ((lower >> shift) & 0xffffu) << (32 * ch + 16);
        }
        pair[half] = out;
    }
}

// One box pixel from interleaved channels: each (upper * wu + lower * wl) >> 14.
inline std::uint32_t finishInterleaved(const std::uint64_t* pair, std::uint32_t wu,
                                       std::uint32_t wl) {
    std::uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const std::uint64_t both = pair[ch / 2] >> (32 * (ch % 2));
        const auto u = static_cast<std::uint32_t>(both & 0xffffu);
        const auto l = static_cast<std::uint32_t>((both >> 16) & 0xffffu);
        out |= ((u * wu + l * wl) >> (2 * kWeightBits)) << (8 * ch);
    }
    return out;
}

// A grey box pixel from a grey pair (upper | lower << 16): (upper * wu + lower * wl) >> 14 in
// all four channels.
inline std::uint32_t finishGrey(std::uint32_t pair, std::uint32_t wu, std::uint32_t wl) {
    return (((pair & 0xffffu) * wu + (pair >> 16) * wl) >> (2 * kWeightBits)) * 0x01010101u;
}

#if VEL_SCALE_X86
// mixed[j] = top[j] * wt + bottom[j] * wb for texels j to j + 3.
__attribute__((target("avx2"))) inline void mixFour(const std::uint32_t* top,
                                                    const std::uint32_t* bottom, __m256i kt,
                                                    __m256i kb, std::uint64_t* mixed) {
    const __m256i t = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top)));
    const __m256i b =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed),
                        _mm256_add_epi16(_mm256_mullo_epi16(t, kt), _mm256_mullo_epi16(b, kb)));
}

// mixed[j] = top[j] * wt + bottom[j] * wb for n texels, four at a time.
__attribute__((target("avx2"))) void mixRows(const std::uint32_t* top, const std::uint32_t* bottom,
                                             int n, std::uint32_t wt, std::uint32_t wb,
                                             std::uint64_t* mixed) {
    if (n < 4) {
        for (int j = 0; j < n; ++j) mixed[j] = spread(top[j], wt) + spread(bottom[j], wb);
        return;
    }
    const __m256i kt = _mm256_set1_epi16(static_cast<short>(wt));
    const __m256i kb = _mm256_set1_epi16(static_cast<short>(wb));
    int j = 0;
    for (; j + 4 <= n; j += 4) mixFour(top + j, bottom + j, kt, kb, mixed + j);
    // The last four again, rather than one at a time.
    if (j < n) mixFour(top + n - 4, bottom + n - 4, kt, kb, mixed + n - 4);
}

// Box pixels k and k + 1, one in each 128-bit lane: the pixel's pair of mixed texels, their
// channels paired up and summed times the pixel's weights (`lane` and `lane + 1` of `w`).
__attribute__((target("avx2"))) inline __m256i twoPixels(const std::uint64_t* mixed,
                                                         const std::int32_t* at, __m256i w,
                                                         int lane) {
    const __m256i pairUp = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0,
                                            1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i texels = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + at[0]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + at[1])), 1);
    const __m256i weights = _mm256_permutevar8x32_epi32(
        w, _mm256_setr_epi32(lane, lane, lane, lane, lane + 1, lane + 1, lane + 1, lane + 1));
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(texels, pairUp), weights),
                             2 * kWeightBits);
}

// The box row from the mixed row, eight pixels at a time.
__attribute__((target("avx2"))) void finishRow(const std::uint64_t* mixed, const std::int32_t* at,
                                               const std::int32_t* weights, int width,
                                               std::uint32_t* out) {
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int k = 0;
    for (; k + 8 <= width; k += 8) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + k));
        const __m256i a =
            _mm256_packs_epi32(twoPixels(mixed, at + k, w, 0), twoPixels(mixed, at + k + 2, w, 2));
        const __m256i b = _mm256_packs_epi32(twoPixels(mixed, at + k + 4, w, 4),
                                             twoPixels(mixed, at + k + 6, w, 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(a, b), order));
    }
    for (; k < width; ++k) out[k] = finish(mixed + at[k], static_cast<std::uint32_t>(weights[k]));
}

// Byte shuffles putting the four channel results of a lane's 32-bit sums (their third bytes)
// into pixel `slot` of the lane's four, the other pixels zero.
struct SlotPicks {
    alignas(32) std::int8_t bytes[4][32];
};
constexpr SlotPicks makeSlotPicks() {
    SlotPicks picks{};
    for (int slot = 0; slot < 4; ++slot) {
        for (int i = 0; i < 32; ++i) {
            const int inLane = i % 16;
            picks.bytes[slot][i] =
                static_cast<std::int8_t>(inLane / 4 == slot ? 2 + 4 * (inLane % 4) : -128);
        }
    }
    return picks;
}
constexpr SlotPicks kSlotPicks = makeSlotPicks();

// Two box pixels (one a lane) from their pairs of row sums, as pixel `slot` of the lane's four:
// each channel (upper * wu + lower * wl) >> 14. `w` holds 4 wu | 4 wl << 16, so that each
// channel comes out as the third byte of its sum (which stays below 2^24).
__attribute__((target("avx2"))) inline __m256i twoFromPairs(const std::uint64_t* pairs, __m256i w,
                                                            int slot) {
    const __m256i pick =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kSlotPicks.bytes[slot]));
    return _mm256_shuffle_epi8(
        _mm256_madd_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs)), w), pick);
}

// Eight box pixels from their pairs of row sums, one after another.
__attribute__((target("avx2"))) inline void eightFromPairs(const std::uint64_t* pairs, __m256i w,
                                                           std::uint32_t* out) {
    // Lane 0 gathers pixels 0, 2, 4, 6 and lane 1 the others.
    const __m256i both = _mm256_or_si256(
        _mm256_or_si256(twoFromPairs(pairs, w, 0), twoFromPairs(pairs + 4, w, 1)),
        _mm256_or_si256(twoFromPairs(pairs + 8, w, 2), twoFromPairs(pairs + 12, w, 3)));
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out),
        _mm256_permutevar8x32_epi32(both, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

// Eight box pixels from the pairs of row sums of two phases: `even` those of pixels 0, 2, 4, 6,
// `odd` those of 1, 3, 5, 7.
__attribute__((target("avx2"))) inline void eightFromPhases(const std::uint64_t* even,
                                                            const std::uint64_t* odd, __m256i w,
                                                            std::uint32_t* out) {
    // The lanes gather pixels 0, 1, 4, 5 and 2, 3, 6, 7.
    const __m256i both =
        _mm256_or_si256(_mm256_or_si256(twoFromPairs(even, w, 0), twoFromPairs(odd, w, 1)),
                        _mm256_or_si256(twoFromPairs(even + 4, w, 2), twoFromPairs(odd + 4, w, 3)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(both, 0xd8));
}

// n box pixels, one after another, from their pairs of row sums.
__attribute__((target("avx2"))) void fromPairs(const std::uint64_t* pairs, int n, std::uint32_t wu,
                                               std::uint32_t wl, std::uint32_t* out) {
    if (n < 8) {
        for (int q = 0; q < n; ++q) out[q] = finishInterleaved(pairs + 2 * q, wu, wl);
        return;
    }
    const __m256i w = _mm256_set1_epi32(static_cast<int>(4 * wu | 4 * wl << 16));
    int q = 0;
    for (; q + 8 <= n; q += 8) eightFromPairs(pairs + 2 * q, w, out + q);
    // The last eight again, rather than one at a time.
    if (q < n) eightFromPairs(pairs + 2 * (n - 8), w, out + n - 8);
}

// n box pixels from the pairs of row sums of two phases taking turns: pixel q is entry q / 2 of
// phase q % 2.
__attribute__((target("avx2"))) void fromPhases(const std::uint64_t* const phase[2], int n,
                                                std::uint32_t wu, std::uint32_t wl,
                                                std::uint32_t* out) {
    if (n < 8) {
        for (int q = 0; q < n; ++q) {
            out[q] = finishInterleaved(phase[q & 1] + 2 * (q >> 1), wu, wl);
        }
        return;
    }
    const __m256i w = _mm256_set1_epi32(static_cast<int>(4 * wu | 4 * wl << 16));
    int q = 0;
    for (; q + 8 <= n; q += 8) eightFromPhases(phase[0] + q, phase[1] + q, w, out + q);
    // The last eight again, rather than one at a time; from an odd pixel, phase 1 leads.
    if (q < n) {
        q = n - 8;
        const int lead = q & 1;
        eightFromPhases(phase[lead] + 2 * (q >> 1), phase[lead ^ 1] + 2 * ((q + 1) >> 1), w,
                        out + q);
    }
}

// Grey box pixels from grey pairs (upper | lower << 16 a pixel), `w` holding 4 wu | 4 wl << 16:
// the third byte of each sum, in all four bytes of its pixel.
__attribute__((target("avx2"))) inline __m256i greyFromPairs(__m256i pairs, __m256i w) {
    const __m256i third = _mm256_setr_epi8(2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14,
                                           2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14);
    return _mm256_shuffle_epi8(_mm256_madd_epi16(pairs, w), third);
}

__attribute__((target("avx2"))) inline void eightGreyFromPairs(const std::uint32_t* pairs,
                                                               __m256i w, std::uint32_t* out) {
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out),
        greyFromPairs(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs)), w));
}

// n grey box pixels, one after another, from their grey pairs.
__attribute__((target("avx2"))) void fromGreyPairs(const std::uint32_t* pairs, int n,
                                                   std::uint32_t wu, std::uint32_t wl,
                                                   std::uint32_t* out) {
    if (n < 8) {
        for (int q = 0; q < n; ++q) out[q] = finishGrey(pairs[q], wu, wl);
        return;
    }
    const __m256i w = _mm256_set1_epi32(static_cast<int>(4 * wu | 4 * wl << 16));
    int q = 0;
    for (; q + 8 <= n; q += 8) eightGreyFromPairs(pairs + q, w, out + q);
    // The last eight again, rather than one at a time.
    if (q < n) eightGreyFromPairs(pairs + n - 8, w, out + n - 8);
}

// Eight grey box pixels from every other grey pair of sixteen.
__attribute__((target("avx2"))) inline void eightGreyFromEveryOther(const std::uint32_t* pairs,
                                                                    __m256i w, std::uint32_t* out) {
    const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(pairs));
    const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(pairs + 8));
    // Pairs 0, 2, 8, 10 and 4, 6, 12, 14 in the lanes: put in order.
    const __m256i picked =
        _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88)), 0xd8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), greyFromPairs(picked, w));
}

// n grey box pixels from every other grey pair.
__attribute__((target("avx2"))) void fromGreyEveryOther(const std::uint32_t* pairs, int n,
                                                        std::uint32_t wu, std::uint32_t wl,
                                                        std::uint32_t* out) {
    if (n < 8) {
        for (int q = 0; q < n; ++q) out[q] = finishGrey(pairs[2 * q], wu, wl);
        return;
    }
    const __m256i w = _mm256_set1_epi32(static_cast<int>(4 * wu | 4 * wl << 16));
    int q = 0;
    for (; q + 8 <= n; q += 8) eightGreyFromEveryOther(pairs + 2 * q, w, out + q);
    // The last eight again, rather than one at a time.
    if (q < n) eightGreyFromEveryOther(pairs + 2 * (n - 8), w, out + n - 8);
}

// The first entries of interleaveRows(), four at a time; how many were done.
__attribute__((target("avx2"))) int interleaveRowsAvx2(const std::uint64_t* upper,
                                                       const std::uint64_t* lower, int n,
                                                       std::uint64_t* out) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + j));
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + j));
        // Entries j and j + 2, then j + 1 and j + 3: put in order.
        const __m256i first = _mm256_unpacklo_epi16(u, l), second = _mm256_unpackhi_epi16(u, l);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * j),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * j + 4),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    return j;
}

// n pixels (8 or more) of one value, eight at a time.
__attribute__((target("avx2"))) void fillAvx2(std::uint32_t* out, int n, std::uint32_t value) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    int q = 0;
    for (; q + 8 <= n; q += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + q), v);
    if (q < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8), v);
}
#endif

// n pixels of one value.
void fill(std::uint32_t* out, int n, std::uint32_t value) {
#if VEL_SCALE_X86
    if (n >= 8) {
        fillAvx2(out, n, value);
        return;
    }
#endif
    for (int q = 0; q < n; ++q) out[q] = value;
}

// n entries of two rows of mixed texels, their channels taking turns (see interleave()).
void interleaveRows(const std::uint64_t* upper, const std::uint64_t* lower, int n,
                    std::uint64_t* out) {
    int j = 0;
#if VEL_SCALE_X86
    j = interleaveRowsAvx2(upper, lower, n, out);
#endif
    for (; j < n; ++j) interleave(upper[j], lower[j], out + 2 * j);
}

// Entries 0 to sw of a padded picture row's texel pairs times wl and wr: entry j pairs texels
// j - 1 and j, entries 0 and sw the end texel with itself.
void pairSums(const std::uint32_t* texels, int sw, std::uint32_t wl, std::uint32_t wr,
              std::uint64_t* sums) {
#if VEL_SCALE_X86
    if (sw > 1) mixRows(texels, texels + 1, sw - 1, wl, wr, sums + 1);
#else
    (void)wl;
    (void)wr;
#endif
    sums[0] = spread(texels[0], kRange);
    sums[sw] = spread(texels[sw - 1], kRange);
}

// Column sums are kept for pictures up to this many entries a weight (a brush of 40 x 40 has
// 1,640: 26 KB a weight in colour, 13 KB two weights grey; at most 4 MB for all weights).
constexpr int kMostSummedEntries = 2048;

}  // namespace

void ScaledRows::ColumnSums::see(const std::uint32_t* src, int stride, int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    if (width == sw && height == sh) {
        bool same = true;
        if (stride == width) {
            same =
                std::memcmp(src, texels.data(), rowBytes * static_cast<std::size_t>(height)) == 0;
        } else {
            for (int y = 0; y < height && same; ++y) {
                same = std::memcmp(src + static_cast<std::ptrdiff_t>(y) * stride,
                                   texels.data() + static_cast<std::ptrdiff_t>(y) * width,
                                   rowBytes) == 0;
            }
        }
        if (same) return;
    }
    sw = width;
    sh = height;
    texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    sameRun.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = src + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint32_t* row = texels.data() + static_cast<std::ptrdiff_t>(y) * width;
        std::memcpy(row, from, rowBytes);
        const auto at = static_cast<std::size_t>(y);
        sameRun[at] = y > 0 && std::memcmp(row - width, row, rowBytes) == 0 ? sameRun[at - 1] : y;
    }
    grey = std::all_of(texels.begin(), texels.end(),
                       [](std::uint32_t p) { return (p & 0xffu) * 0x01010101u == p; });
    for (bool& m : made) m = false;
    for (bool& m : madeGrey) m = false;
}

const std::uint64_t* ScaledRows::ColumnSums::weighted(int w) {
    std::vector<std::uint64_t>& sums = byWeight[w];
    if (made[w]) return sums.data();
    made[w] = true;
    const auto entries = static_cast<std::size_t>(sw) + 1;
    const auto rows = static_cast<std::size_t>(sh);
    const auto wl = static_cast<std::uint32_t>(kRange - w), wr = static_cast<std::uint32_t>(w);
    rowSums.resize(entries * rows);
    for (std::size_t y = 0; y < rows; ++y)
        pairSums(texels.data() + y * static_cast<std::size_t>(sw), sw, wl, wr,
                 rowSums.data() + y * entries);
    sums.resize(2 * entries * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint64_t* row = rowSums.data() + y * entries;
        const std::uint64_t* below = y + 1 < rows ? row + entries : row;
        std::uint64_t* out = sums.data() + 2 * y * entries;
        interleaveRows(row, below, static_cast<int>(entries), out);
    }
    return sums.data();
}

const std::uint32_t* ScaledRows::ColumnSums::weightedGrey(int w) {
    std::vector<std::uint32_t>& sums = greyByWeight[w];
    if (madeGrey[w]) return sums.data();
    madeGrey[w] = true;
    const auto entries = static_cast<std::size_t>(sw) + 1;
    const auto rows = static_cast<std::size_t>(sh);
    // One channel stands for all four; each row's sums at weights w and w + 64, alone.
    greyRowSums.resize(2 * entries * rows);
    for (std::size_t half = 0; half < 2; ++half) {
        const auto wr = static_cast<std::uint32_t>(w) + 64 * static_cast<std::uint32_t>(half);
        const std::uint32_t wl = kRange - wr;
        for (std::size_t y = 0; y < rows; ++y) {
            const std::uint32_t* row = texels.data() + y * static_cast<std::size_t>(sw);
            std::uint16_t* out = greyRowSums.data() + (2 * y + half) * entries;
            out[0] = static_cast<std::uint16_t>((row[0] & 0xffu) * kRange);
            for (std::size_t j = 1; j + 1 < entries; ++j)
                out[j] =
                    static_cast<std::uint16_t>((row[j - 1] & 0xffu) * wl + (row[j] & 0xffu) * wr);
            out[entries - 1] = static_cast<std::uint16_t>((row[entries - 2] & 0xffu) * kRange);
        }
    }
    // At one texel a pixel, eight box pixels read every other one of sixteen entries, the last
    // one beyond those they use: the sums end in zeros for the last row's last eight.
    sums.assign(2 * entries * rows + kGreyTail, 0u);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t below = y + 1 < rows ? y + 1 : y;
        std::uint32_t* out = sums.data() + 2 * y * entries;
        for (std::size_t j = 0; j < entries; ++j) {
            for (std::size_t half = 0; half < 2; ++half) {
                out[2 * j + half] =
                    greyRowSums[(2 * y + half) * entries + j] |
                    static_cast<std::uint32_t>(greyRowSums[(2 * below + half) * entries + j]) << 16;
            }
        }
    }
    return sums.data();
}

inline int ScaledRows::firstColumnAt(std::int64_t position) const {
    // The least k with x + step k >= position: -floor((x - position) / step).
    const std::int64_t k = -((x_ - position) >> stepShift_);
    return static_cast<int>(std::clamp<std::int64_t>(k, 0, width_));
}

inline ScaledRows::PictureRows ScaledRows::pictureRows(int row) const {
    const std::int64_t y = y_ + stepY_ * row;
    const int wy = weightOf(y);
    const int upper = static_cast<int>(std::clamp<std::int64_t>(y >> 16, 0, sh_ - 1));
    // With no weight on the lower row, pixman reads the upper one twice.
    const int lower =
        wy == 0 ? upper : static_cast<int>(std::clamp<std::int64_t>((y >> 16) + 1, 0, sh_ - 1));
    return {upper, lower, wy};
}

inline bool ScaledRows::sameRows(int a, int b) const {
    if (a == b) return true;
    if (phases_ > 0)
        return sums_.sameRun[static_cast<std::size_t>(a)] ==
               sums_.sameRun[static_cast<std::size_t>(b)];
    return sameTexels(src_ + static_cast<std::ptrdiff_t>(a) * stride_,
                      src_ + static_cast<std::ptrdiff_t>(b) * stride_, sw_);
}

bool ScaledRows::init(const std::uint32_t* src, int stride, int sw, int sh,
                      const pixman_transform_t& t, int x0, int y0, int width, int height) {
#if VEL_SCALE_X86
    if (!blend::available()) return false;
#else
    return false;
#endif
    const auto& m = t.matrix;
    if (m[0][1] != 0 || m[1][0] != 0 || m[2][0] != 0 || m[2][1] != 0 || m[2][2] != pixman_fixed_1)
        return false;
    if (!src || sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return false;
    const std::int64_t x = firstSample(m[0][0], m[0][2], x0);
    const std::int64_t y = firstSample(m[1][1], m[1][2], y0);
    // pixman works in 32 bits and draws nothing where a position leaves them.
    if (!fits32(x + 0x8000) || !fits32(y + 0x8000) ||
        !fits32(x + static_cast<std::int64_t>(m[0][0]) * (width - 1)) ||
        !fits32(y + static_cast<std::int64_t>(m[1][1]) * (height - 1)))
        return false;
    src_ = src;
    stride_ = stride;
    sw_ = sw;
    sh_ = sh;
    width_ = width;
    y_ = y;
    stepY_ = m[1][1];
    lastOut_ = nullptr;
    // At one or half a texel a pixel, from column sums (see Scale.hpp): the run's columns take
    // turns in as many phases, each reading the next entry with its phase's weight.
    phases_ = m[0][0] == pixman_fixed_1 ? 1 : m[0][0] == pixman_fixed_1 / 2 ? 2 : 0;
    if (phases_ > 0 && static_cast<std::int64_t>(sh) * (sw + 1LL) <= kMostSummedEntries) {
        x_ = x;
        stepShift_ = phases_ == 1 ? 16 : 15;
        // Column k reads entry (x + step k) >> 16 + 1 of the padded row, clamped to 0 to sw.
        runFrom_ = firstColumnAt(-pixman_fixed_1);
        runTo_ = std::max(runFrom_, firstColumnAt(static_cast<std::int64_t>(sw) << 16));
        sums_.see(src, stride, sw, sh);
        const std::int64_t first = x + (static_cast<std::int64_t>(runFrom_) << stepShift_);
        if (sums_.grey) {
            // The first run column's entry at its weight w; from half a texel on (w from 64),
            // the next column reads the next entry at w - 64.
            const int w = weightOf(first);
            greySums_ = sums_.weightedGrey(w % 64);
            greyFrom_ = 2 * static_cast<int>((first >> 16) + 1) + w / 64;
        } else {
            for (int p = 0; p < 2; ++p) {
                const std::int64_t at =
                    first + (static_cast<std::int64_t>(p % phases_) << stepShift_);
                runAt_[p] = static_cast<int>((at >> 16) + 1);
                phaseSums_[p] = sums_.weighted(weightOf(at));
            }
        }
        return true;
    }
    phases_ = 0;
    // Entry j + 1 of the mixed row is texel column j; entries 0 and sw + 1 repeat the end
    // columns. A column pairs entries at and at + 1: beyond the picture's edges both are the
    // end texel, as pixman's padding gives it.
    at_.resize(static_cast<std::size_t>(width));
    weights_.resize(static_cast<std::size_t>(width));
    lo_ = sw;
    hi_ = 0;
    for (int k = 0; k < width; ++k) {
        const std::int64_t at = x + static_cast<std::int64_t>(m[0][0]) * k;
        const int w = weightOf(at);
        const auto column =
            static_cast<std::int32_t>(std::clamp<std::int64_t>((at >> 16) + 1, 0, sw));
        at_[static_cast<std::size_t>(k)] = column;
        weights_[static_cast<std::size_t>(k)] = (kRange - w) | (w << 16);
        lo_ = std::min(lo_, static_cast<int>(column));
        hi_ = std::max(hi_, static_cast<int>(column) + 1);
    }
    mixed_.resize(static_cast<std::size_t>(sw) + 2);
    return true;
}

inline void ScaledRows::rowFromSums(const PictureRows& rows, std::uint32_t* out) {
    // The sums pair each row with the next: a row mixed with itself takes all of its weight.
    const auto wu =
        static_cast<std::uint32_t>(rows.upper == rows.lower ? kRange : kRange - rows.weight);
    const std::uint32_t wl = kRange - wu;
    if (sums_.grey) {
        greyRowFromSums(rows.upper, wu, wl, out);
        return;
    }
    const std::ptrdiff_t rowAt = 2 * static_cast<std::ptrdiff_t>(rows.upper) * (sw_ + 1);
    // Beyond the picture's ends, an end texel alone (entry 0 or sw of any weight's sums).
    if (runFrom_ > 0) fill(out, runFrom_, finishInterleaved(phaseSums_[0] + rowAt, wu, wl));
    if (runTo_ < width_) {
        fill(out + runTo_, width_ - runTo_,
             finishInterleaved(phaseSums_[0] + rowAt + 2 * sw_, wu, wl));
    }
    if (runFrom_ >= runTo_) return;
#if VEL_SCALE_X86
    const std::uint64_t* const run[2] = {phaseSums_[0] + rowAt + 2 * runAt_[0],
                                         phaseSums_[1] + rowAt + 2 * runAt_[1]};
    if (phases_ == 1) {
        fromPairs(run[0], runTo_ - runFrom_, wu, wl, out + runFrom_);
    } else {
        fromPhases(run, runTo_ - runFrom_, wu, wl, out + runFrom_);
    }
#endif
}

inline void ScaledRows::greyRowFromSums(int upper, std::uint32_t wu, std::uint32_t wl,
                                        std::uint32_t* out) {
    const std::uint32_t* row = greySums_ + 2 * static_cast<std::ptrdiff_t>(upper) * (sw_ + 1);
    // Beyond the picture's ends, an end texel alone (entry 0 or sw, at any weight).
    if (runFrom_ > 0) fill(out, runFrom_, finishGrey(row[0], wu, wl));
    if (runTo_ < width_) fill(out + runTo_, width_ - runTo_, finishGrey(row[2 * sw_], wu, wl));
    if (runFrom_ >= runTo_) return;
#if VEL_SCALE_X86
    // Half a texel a pixel takes turns in the two weights' sums; one texel a pixel, every other.
    if (phases_ == 2) {
        fromGreyPairs(row + greyFrom_, runTo_ - runFrom_, wu, wl, out + runFrom_);
    } else {
        fromGreyEveryOther(row + greyFrom_, runTo_ - runFrom_, wu, wl, out + runFrom_);
    }
#endif
}

void ScaledRows::row(int row, std::uint32_t* out) {
#if VEL_SCALE_X86
    const PictureRows rows = pictureRows(row);
    // Where both picture rows hold the same texels, the mix is the upper row's alone, whatever
    // the weights; a box row mixed so from the same texels as the last is the last again (flat
    // stretches of a picture: skies, panels, stand-ins).
    const bool flat = sameRows(rows.upper, rows.lower);
    if (flat && lastFlat_ && lastOut_ && sameRows(rows.upper, lastRow_)) {
        if (out != lastOut_) std::memcpy(out, lastOut_, static_cast<std::size_t>(width_) * 4);
        lastRow_ = rows.upper;
        lastOut_ = out;
        return;
    }
    lastFlat_ = flat;
    lastRow_ = rows.upper;
    lastOut_ = out;
    if (phases_ > 0) {
        rowFromSums(rows, out);
        return;
    }
    const std::uint32_t* top = src_ + static_cast<std::ptrdiff_t>(rows.upper) * stride_;
    const std::uint32_t* bottom = src_ + static_cast<std::ptrdiff_t>(rows.lower) * stride_;
    const auto wt = static_cast<std::uint32_t>(kRange - rows.weight);
    const auto wb = static_cast<std::uint32_t>(rows.weight);
    std::uint64_t* mixed = mixed_.data();
    // The picture's columns the box reads (entries 1 to sw), then the repeated ends.
    const int from = std::max(lo_, 1), to = std::min(hi_, sw_);
    if (from <= to) mixRows(top + from - 1, bottom + from - 1, to - from + 1, wt, wb, mixed + from);
    if (lo_ == 0) mixed[0] = mixed[1];
    if (hi_ == sw_ + 1) mixed[sw_ + 1] = mixed[sw_];
    finishRow(mixed, at_.data(), weights_.data(), width_, out);
#else
    (void)row;
    (void)out;
#endif
}

}  // namespace vel
