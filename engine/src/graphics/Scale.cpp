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

// One box pixel from its pair of mixed texels: each channel (left * wl + right * wr) >> 14.
inline std::uint32_t finish(const std::uint64_t* pair, std::uint32_t weights) {
    const std::uint32_t wl = weights & 0xffffu, wr = weights >> 16;
    std::uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const auto l = static_cast<std::uint32_t>((pair[0] >> (16 * ch)) & 0xffffu);
        const auto r = static_cast<std::uint32_t>((pair[1] >> (16 * ch)) & 0xffffu);
        out |= ((l * wl + r * wr) >> (2 * kWeightBits)) << (8 * ch);
    }
    return out;
}

#if VEL_SCALE_X86
// mixed[j] = top[j] * wt + bottom[j] * wb for n texels, four at a time.
__attribute__((target("avx2"))) void mixRows(const std::uint32_t* top, const std::uint32_t* bottom,
                                             int n, std::uint32_t wt, std::uint32_t wb,
                                             std::uint64_t* mixed) {
    const __m256i kt = _mm256_set1_epi16(static_cast<short>(wt));
    const __m256i kb = _mm256_set1_epi16(static_cast<short>(wb));
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256i t =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + j)));
        const __m256i b =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + j)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + j),
                            _mm256_add_epi16(_mm256_mullo_epi16(t, kt), _mm256_mullo_epi16(b, kb)));
    }
    for (; j < n; ++j) mixed[j] = spread(top[j], wt) + spread(bottom[j], wb);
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
#endif

}  // namespace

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
    lastOut_ = nullptr;
    return true;
}

void ScaledRows::row(int row, std::uint32_t* out) {
#if VEL_SCALE_X86
    const std::int64_t y = y_ + stepY_ * row;
    const int wy = weightOf(y);
    const int y1 = static_cast<int>(std::clamp<std::int64_t>(y >> 16, 0, sh_ - 1));
    // With no weight on the lower row, pixman reads the upper one twice.
    const int y2 =
        wy == 0 ? y1 : static_cast<int>(std::clamp<std::int64_t>((y >> 16) + 1, 0, sh_ - 1));
    const std::uint32_t* top = src_ + static_cast<std::ptrdiff_t>(y1) * stride_;
    const std::uint32_t* bottom = src_ + static_cast<std::ptrdiff_t>(y2) * stride_;
    // Where both picture rows hold the same texels, the mix is the upper row's alone, whatever
    // the weights; a box row mixed so from the same texels as the last is the last again (flat
    // stretches of a picture: skies, panels, stand-ins).
    const bool flat = top == bottom || sameTexels(top, bottom, sw_);
    if (flat && lastFlat_ && lastOut_ && sameTexels(top, lastTop_, sw_)) {
        if (out != lastOut_) std::memcpy(out, lastOut_, static_cast<std::size_t>(width_) * 4);
        lastTop_ = top;
        lastOut_ = out;
        return;
    }
    const auto wt = static_cast<std::uint32_t>(kRange - wy), wb = static_cast<std::uint32_t>(wy);
    std::uint64_t* mixed = mixed_.data();
    // The picture's columns the box reads (entries 1 to sw), then the repeated ends.
    const int from = std::max(lo_, 1), to = std::min(hi_, sw_);
    if (from <= to) mixRows(top + from - 1, bottom + from - 1, to - from + 1, wt, wb, mixed + from);
    if (lo_ == 0) mixed[0] = spread(top[0], wt) + spread(bottom[0], wb);
    if (hi_ == sw_ + 1) mixed[sw_ + 1] = spread(top[sw_ - 1], wt) + spread(bottom[sw_ - 1], wb);
    finishRow(mixed, at_.data(), weights_.data(), width_, out);
    lastFlat_ = flat;
    lastTop_ = top;
    lastOut_ = out;
#else
    (void)row;
    (void)out;
#endif
}

}  // namespace vel
