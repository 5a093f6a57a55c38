#include "Resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {

namespace {

// Weighted mix of two premultiplied pixels, w in 0..256 (the weight of q).
inline std::uint32_t lerp(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t rb =
        (((p & 0x00ff00ffu) * (256 - w) + (q & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        (((p >> 8) & 0x00ff00ffu) * (256 - w) + ((q >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

#if defined(__SSE2__)
// Interleaves the two pixels of a 16-bit-lane register channel by channel: [a0 b0 a1 b1 ...].
inline __m128i pairUp(__m128i x) {
    return _mm_unpacklo_epi16(x, _mm_srli_si128(x, 8));
}

// Bilinear mix of the 2 x 2 texels at t (t[0], t[1] over t[stride], t[stride + 1]): each pair of
// neighbours is weighted and summed in one multiply-add, first along x, then along y.
inline std::uint32_t bilinear(const std::uint32_t* t, int stride, std::uint32_t wx,
                              std::uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wxs = _mm_set1_epi32(static_cast<int>((256 - wx) | (wx << 16)));
    const __m128i wys = _mm_set1_epi32(static_cast<int>((256 - wy) | (wy << 16)));
    const __m128i top =
        pairUp(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero));
    const __m128i bottom = pairUp(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride)), zero));
    const __m128i h0 = _mm_srli_epi32(_mm_madd_epi16(top, wxs), 8);
    const __m128i h1 = _mm_srli_epi32(_mm_madd_epi16(bottom, wxs), 8);
    const __m128i v = _mm_srli_epi32(_mm_madd_epi16(pairUp(_mm_packs_epi32(h0, h1)), wys), 8);
    const __m128i p16 = _mm_packs_epi32(v, v);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p16, p16)));
}
#else
inline std::uint32_t bilinear(const std::uint32_t* t, int stride, std::uint32_t wx,
                              std::uint32_t wy) {
    return lerp(lerp(t[0], t[1], wx), lerp(t[stride], t[stride + 1], wx), wy);
}
#endif

// Narrows [lo, hi) to the x over which s(x) = s0 + ds * x stays strictly between `low` and
// `high`.
void inside(double s0, double ds, double low, double high, double& lo, double& hi) {
    if (std::fabs(ds) < 1e-12) {
        if (!(s0 > low && s0 < high)) hi = lo;
        return;
    }
    double a = (low - s0) / ds, b = (high - s0) / ds;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

}  // namespace

void resampleAffine(const std::uint32_t* src, int stride, int sw, int sh, const Affine& m, int x0,
                    int y0, int width, int height, std::uint32_t* out) {
    const double a = m.a, b = m.b, c = m.c, d = m.d;
    const std::int64_t du = std::llround(a * 65536.0), dv = std::llround(b * 65536.0);
    auto texel = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
        return src[static_cast<std::ptrdiff_t>(y) * stride + x];
    };
    for (int row = 0; row < height; ++row) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(row) * width;
        const double py = y0 + row + 0.5;
        // Sample point of the row's first pixel centre, shifted so texel centres are integers.
        const double u0 = a * (x0 + 0.5) + c * py + m.tx - 0.5;
        const double v0 = b * (x0 + 0.5) + d * py + m.ty - 0.5;
        double lo = 0.0, hi = width;
        inside(u0, a, -1.0, sw, lo, hi);
        inside(v0, b, -1.0, sh, lo, hi);
        const int first = std::clamp(static_cast<int>(std::ceil(lo)), 0, width);
        const int last = std::clamp(static_cast<int>(std::floor(hi)) + 1, first, width);
        std::memset(line, 0, static_cast<std::size_t>(first) * 4);
        std::memset(line + last, 0, static_cast<std::size_t>(width - last) * 4);
        // Inside [inFirst, inLast) all four texels of every sample lie in the picture, so that
        // stretch needs no edge tests.
        double ilo = first, ihi = last;
        // A margin keeps the fixed-point steps, rounded, off the last texel.
        constexpr double kMargin = 1.0 / 64.0;
        inside(u0, a, kMargin, sw - 1 - kMargin, ilo, ihi);
        inside(v0, b, kMargin, sh - 1 - kMargin, ilo, ihi);
        const int inFirst = std::clamp(static_cast<int>(std::ceil(ilo)) + 1, first, last);
        const int inLast = std::clamp(static_cast<int>(std::floor(ihi)) - 1, inFirst, last);
        std::int64_t u = std::llround((u0 + a * first) * 65536.0);
        std::int64_t v = std::llround((v0 + b * first) * 65536.0);
        auto edge = [&](int x) {
            const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
            const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xff);
            const auto wy = static_cast<std::uint32_t>((v >> 8) & 0xff);
            const std::uint32_t p00 = texel(ix, iy), p10 = texel(ix + 1, iy);
            const std::uint32_t p01 = texel(ix, iy + 1), p11 = texel(ix + 1, iy + 1);
            line[x] = lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
            u += du;
            v += dv;
        };
        int x = first;
        for (; x < inFirst; ++x) edge(x);
        for (; x < inLast; ++x, u += du, v += dv) {
            const auto iu = static_cast<std::int32_t>(u), iv = static_cast<std::int32_t>(v);
            line[x] = bilinear(src + static_cast<std::ptrdiff_t>(iv >> 16) * stride + (iu >> 16),
                               stride, static_cast<std::uint32_t>((iu >> 8) & 0xff),
                               static_cast<std::uint32_t>((iv >> 8) & 0xff));
        }
        for (; x < last; ++x) edge(x);
    }
}

}  // namespace vel
