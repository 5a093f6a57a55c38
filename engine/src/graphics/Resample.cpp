#include "Resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "CpuFeatures.hpp"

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

// Bilinear mix of the 2 x 2 texels at t, first along x, then along y (the order the SIMD path
// keeps, so both give the same pixels).
inline std::uint32_t bilinear(const std::uint32_t* t, std::ptrdiff_t stride, std::uint32_t wx,
                              std::uint32_t wy) {
    return lerp(lerp(t[0], t[1], wx), lerp(t[stride], t[stride + 1], wx), wy);
}

// A step along a row, with its reciprocal worked out once for all the rows (the divisions cost
// more than the rest of a row's set-up).
struct Slope {
    double ds, inverse;
    bool flat;
};

// Narrows [lo, hi) to the x over which s(x) = s0 + ds * x stays strictly between `low` and
// `high`, to the rounding of the reciprocal: a sample that near the bounds lies on the outer
// edge of the picture's border texels, where it gets no weight.
void inside(double s0, const Slope& slope, double low, double high, double& lo, double& hi) {
    if (slope.flat) {
        if (!(s0 > low && s0 < high)) hi = lo - 1.0;  // none: nothing of the row is inside
        return;
    }
    double a = (low - s0) * slope.inverse, b = (high - s0) * slope.inverse;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// std::llround (halves away from zero) without the library call, for the row set-up.
inline std::int64_t roundToInt(double x) {
    const double r = std::trunc(x);
    const double f = x - r;  // exact
    // Comparisons as numbers, not branches: the fractions are anybody's guess.
    return static_cast<std::int64_t>(r) + static_cast<int>(f >= 0.5) - static_cast<int>(f <= -0.5);
}

#if defined(__SSE2__)
// Two neighbouring output pixels, A at texel offset `a` and B at `b`. The lanes hold A's four
// channels, then B's; `wx` and `wy` hold each pixel's weights (0..255) in its four lanes. Every
// mix is p * (256 - w) + q * w, which fits 16 bits, then shifted down: the same rounding as the
// scalar path.
inline __m128i bilinearPair(const std::uint32_t* src, std::ptrdiff_t stride, std::ptrdiff_t a,
                            std::ptrdiff_t b, __m128i wx, __m128i wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    auto load2 = [](const std::uint32_t* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    };
    // [A's left texel, B's left texel, A's right texel, B's right texel], for each row.
    const __m128i top = _mm_unpacklo_epi32(load2(src + a), load2(src + b));
    const __m128i bottom = _mm_unpacklo_epi32(load2(src + a + stride), load2(src + b + stride));
    const __m128i wxl = _mm_sub_epi16(full, wx), wyt = _mm_sub_epi16(full, wy);
    auto mixX = [&](__m128i row) {
        const __m128i left = _mm_unpacklo_epi8(row, zero), right = _mm_unpackhi_epi8(row, zero);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, wxl), _mm_mullo_epi16(right, wx)),
                              8);
    };
    const __m128i t = mixX(top), bt = mixX(bottom);
    const __m128i mixed =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, wyt), _mm_mullo_epi16(bt, wy)), 8);
    return _mm_packus_epi16(mixed, mixed);
}

#if defined(__x86_64__)
inline short fraction(std::int64_t s) {
    return static_cast<short>(static_cast<std::uint16_t>(s));
}

// [A's left texel, B's left, A's right, B's right | the same of C and D], of one row.
__attribute__((target("avx2"))) inline __m256i fourPairs(const std::uint32_t* src, std::ptrdiff_t a,
                                                         std::ptrdiff_t b, std::ptrdiff_t c,
                                                         std::ptrdiff_t d) {
    auto load2 = [](const std::uint32_t* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    };
    const __m128i ab = _mm_unpacklo_epi32(load2(src + a), load2(src + b));
    const __m128i cd = _mm_unpacklo_epi32(load2(src + c), load2(src + d));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(ab), cd, 1);
}

// p * (256 - w) + q * w, shifted down, with one multiply: the same as p + floor((q - p) * w / 256),
// which is the high half of 2 (q - p) times 128 w (both fit 16 bits signed). `w128` holds 128 w.
__attribute__((target("avx2"))) inline __m256i lerpFour(__m256i p, __m256i q, __m256i w128) {
    return _mm256_add_epi16(p,
                            _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(q, p), 1), w128));
}

// A row's pairs mixed along x.
__attribute__((target("avx2"))) inline __m256i mixFour(__m256i pairs, __m256i wx128) {
    const __m256i zero = _mm256_setzero_si256();
    return lerpFour(_mm256_unpacklo_epi8(pairs, zero), _mm256_unpackhi_epi8(pairs, zero), wx128);
}

// Four output pixels A to D from their texel offsets and their samples' fractions (`fu`, `fv`:
// each pixel's 16 bits in its four lanes), mixed as bilinearPair() mixes two (the same mixes, to
// the bit): A and B in the low 128-bit lane, C and D in the high one, each lane laid out as
// bilinearPair()'s register.
__attribute__((target("avx2"))) inline __m128i fourPixels(const std::uint32_t* src,
                                                          std::ptrdiff_t stride, std::ptrdiff_t a,
                                                          std::ptrdiff_t b, std::ptrdiff_t c,
                                                          std::ptrdiff_t d, __m256i fu,
                                                          __m256i fv) {
    // 128 times a fraction's top byte: its 16 bits shifted down one, the low 7 dropped.
    const __m256i top7 = _mm256_set1_epi16(0x7f80);
    const __m256i wx = _mm256_and_si256(_mm256_srli_epi16(fu, 1), top7);
    const __m256i wy = _mm256_and_si256(_mm256_srli_epi16(fv, 1), top7);
    const __m256i mixed = lerpFour(mixFour(fourPairs(src, a, b, c, d), wx),
                                   mixFour(fourPairs(src + stride, a, b, c, d), wx), wy);
    // [A B A B | C D C D] -> A B C D.
    return _mm256_castsi256_si128(
        _mm256_permute4x64_epi64(_mm256_packus_epi16(mixed, mixed), 0x08));
}

// The stretch [x, end) of a row, all of whose samples lie inside the picture, four pixels a step;
// the last one to three with the last sample standing in for those beyond the end (so that no
// read leaves the picture), and only theirs kept.
__attribute__((target("avx2"))) void interiorRunAvx2(const std::uint32_t* src,
                                                     std::ptrdiff_t stride, std::int64_t u,
                                                     std::int64_t v, std::int64_t du,
                                                     std::int64_t dv, std::uint32_t* line, int x,
                                                     int end) {
    auto offset = [stride](std::int64_t su, std::int64_t sv) {
        return static_cast<std::ptrdiff_t>(sv >> 16) * stride +
               static_cast<std::ptrdiff_t>(su >> 16);
    };
    // Pixel k of a step in lanes 4k to 4k + 3.
    const __m256i which = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    __m256i fu = _mm256_add_epi16(_mm256_set1_epi16(fraction(u)),
                                  _mm256_mullo_epi16(_mm256_set1_epi16(fraction(du)), which));
    __m256i fv = _mm256_add_epi16(_mm256_set1_epi16(fraction(v)),
                                  _mm256_mullo_epi16(_mm256_set1_epi16(fraction(dv)), which));
    const __m256i stepU = _mm256_set1_epi16(fraction(4 * du));
    const __m256i stepV = _mm256_set1_epi16(fraction(4 * dv));
    if (x + 4 <= end) {
        // The four samples' texel offsets worked out together: 16.16 steps fit 32 bits, as a
        // sample lies within the picture and its border.
        auto four = [](std::int64_t s, std::int64_t ds) {
            return _mm_setr_epi32(static_cast<int>(s), static_cast<int>(s + ds),
                                  static_cast<int>(s + 2 * ds), static_cast<int>(s + 3 * ds));
        };
        __m128i us = four(u, du), vs = four(v, dv);
        const __m128i stepUs = _mm_set1_epi32(static_cast<int>(4 * du));
        const __m128i stepVs = _mm_set1_epi32(static_cast<int>(4 * dv));
        const __m128i pitch = _mm_set1_epi32(static_cast<int>(stride));
        const int from = x;
        for (; x + 4 <= end; x += 4) {
            const __m128i at = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(vs, 16), pitch),
                                             _mm_srai_epi32(us, 16));
            alignas(16) int o[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(o), at);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x),
                             fourPixels(src, stride, o[0], o[1], o[2], o[3], fu, fv));
            us = _mm_add_epi32(us, stepUs);
            vs = _mm_add_epi32(vs, stepVs);
            fu = _mm256_add_epi16(fu, stepU);
            fv = _mm256_add_epi16(fv, stepV);
        }
        // Where the steps have come to, for the last few pixels.
        u += (x - from) * du;
        v += (x - from) * dv;
    }
    const int left = end - x;
    if (left <= 0) return;
    const std::ptrdiff_t a = offset(u, v);
    const std::ptrdiff_t b = left > 1 ? offset(u + du, v + dv) : a;
    const std::ptrdiff_t c = left > 2 ? offset(u + 2 * du, v + 2 * dv) : b;
    // Stored a pixel or two at a time: a masked store costs dozens of cycles on some CPUs, and a
    // copy of a length known only here is a library call.
    const __m128i four = fourPixels(src, stride, a, b, c, c, fu, fv);
    if (left == 1) {
        line[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(four));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(line + x), four);
    if (left == 3) line[x + 2] = static_cast<std::uint32_t>(_mm_extract_epi32(four, 2));
}

#endif

// The stretch [x, end) of a row, all of whose samples lie inside the picture.
void interiorRun(const std::uint32_t* src, std::ptrdiff_t stride, std::int64_t u, std::int64_t v,
                 std::int64_t du, std::int64_t dv, std::uint32_t* line, int x, int end) {
#if defined(__x86_64__)
    if (cpu::hasAvx2()) {
        interiorRunAvx2(src, stride, u, v, du, dv, line, x, end);
        return;
    }
#endif
    auto offset = [stride](std::int64_t su, std::int64_t sv) {
        return static_cast<std::ptrdiff_t>(sv >> 16) * stride +
               static_cast<std::ptrdiff_t>(su >> 16);
    };
    auto lanes = [](std::int64_t s, std::int64_t ds) {
        // The fraction's 16 bits of A's sample in A's lanes, B's in B's.
        const auto pa = static_cast<short>(static_cast<std::uint16_t>(s));
        const auto pb = static_cast<short>(static_cast<std::uint16_t>(s + ds));
        return _mm_set_epi16(pb, pb, pb, pb, pa, pa, pa, pa);
    };
    __m128i fu = lanes(u, du), fv = lanes(v, dv);
    const __m128i stepU = _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(2 * du)));
    const __m128i stepV = _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(2 * dv)));
    for (; x + 2 <= end; x += 2) {
        const std::ptrdiff_t a = offset(u, v), b = offset(u + du, v + dv);
        const __m128i px =
            bilinearPair(src, stride, a, b, _mm_srli_epi16(fu, 8), _mm_srli_epi16(fv, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(line + x), px);
        u += 2 * du;
        v += 2 * dv;
        fu = _mm_add_epi16(fu, stepU);
        fv = _mm_add_epi16(fv, stepV);
    }
    if (x < end) {
        line[x] = bilinear(src + offset(u, v), stride, static_cast<std::uint32_t>((u >> 8) & 0xff),
                           static_cast<std::uint32_t>((v >> 8) & 0xff));
    }
}

#else
void interiorRun(const std::uint32_t* src, std::ptrdiff_t stride, std::int64_t u, std::int64_t v,
                 std::int64_t du, std::int64_t dv, std::uint32_t* line, int x, int end) {
    for (; x < end; ++x, u += du, v += dv) {
        line[x] = bilinear(src + static_cast<std::ptrdiff_t>(v >> 16) * stride +
                               static_cast<std::ptrdiff_t>(u >> 16),
                           stride, static_cast<std::uint32_t>((u >> 8) & 0xff),
                           static_cast<std::uint32_t>((v >> 8) & 0xff));
    }
}
#endif

}  // namespace

PictureHull findHull(const std::uint32_t* src, std::ptrdiff_t stride, int sw, int sh) {
    PictureHull hull;
    for (int y = 0; y < sh; ++y) {
        const std::uint32_t* row = src + y * stride;
        int first = 0, last = sw - 1;
        while (first <= last && row[first] == 0) ++first;
        if (first > last) continue;
        while (row[last] == 0) --last;
        // Along a row x + y and x - y grow with x: the row's extremes are its end texels.
        if (hull.empty()) {
            hull = {first, last, y, y, first + y, last + y, first - y, last - y};
            continue;
        }
        hull.minX = std::min(hull.minX, first);
        hull.maxX = std::max(hull.maxX, last);
        hull.maxY = y;
        hull.minSum = std::min(hull.minSum, first + y);
        hull.maxSum = std::max(hull.maxSum, last + y);
        hull.minDifference = std::min(hull.minDifference, first - y);
        hull.maxDifference = std::max(hull.maxDifference, last - y);
    }
    return hull;
}

void padPicture(const std::uint32_t* src, int stride, int sw, int sh, int pad, PaddedPicture& out) {
    out.hull = findHull(src, stride, sw, sh);
    out.sw = sw;
    out.sh = sh;
    out.pad = pad;
    const auto pw = static_cast<std::size_t>(out.pitch());
    const std::size_t ph = static_cast<std::size_t>(sh) + 2 * static_cast<std::size_t>(pad);
    out.texels.resize(pw * ph);
    std::uint32_t* rows = out.texels.data();
    std::memset(rows, 0, pw * static_cast<std::size_t>(pad) * 4);
    std::memset(rows + pw * (ph - static_cast<std::size_t>(pad)), 0,
                pw * static_cast<std::size_t>(pad) * 4);
    for (int y = 0; y < sh; ++y) {
        std::uint32_t* row = rows + (static_cast<std::size_t>(y) + pad) * pw;
        std::memset(row, 0, static_cast<std::size_t>(pad) * 4);
        std::memcpy(row + pad, src + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(sw) * 4);
        std::memset(row + pad + sw, 0, static_cast<std::size_t>(pad) * 4);
    }
}

TurnedRows::TurnedRows(const PaddedPicture& picture, const Affine& m, int x0, int y0, int width)
    : picture_(picture),
      m_(m),
      x0_(x0),
      y0_(y0),
      width_(width),
      du_(std::llround(m.a * 65536.0)),
      dv_(std::llround(m.b * 65536.0)),
      inverseU_(std::fabs(m.a) < 1e-12 ? 0.0 : 1.0 / m.a),
      inverseV_(std::fabs(m.b) < 1e-12 ? 0.0 : 1.0 / m.b) {
    const PictureHull& h = picture.hull;
    if (h.empty()) return;
    // The hull grown by what a sample reaches, and by a margin more than the drift of the
    // fixed-point steps from these sums (columns let in by the margin come out transparent, as
    // they would anyway).
    const double margin = 1.0 / 64.0 + width / 32768.0;
    // Sample point of row 0's first pixel centre, shifted so texel centres are integers.
    const double u00 = m.a * (x0 + 0.5) + m.c * (y0 + 0.5) + m.tx - 0.5;
    const double v00 = m.b * (x0 + 0.5) + m.d * (y0 + 0.5) + m.ty - 0.5;
    auto bound = [&](double at, double alongRow, double perRow, double low, double high) {
        if (std::fabs(alongRow) < 1e-12) {
            still_[stillCount_++] = {at, perRow, low, high};
            return;
        }
        const double inverse = 1.0 / alongRow;
        double from = (low - at) * inverse, to = (high - at) * inverse;
        if (from > to) std::swap(from, to);
        moving_[movingCount_++] = {from, to, -perRow * inverse};
    };
    bound(u00, m.a, m.c, h.minX - 1 - margin, h.maxX + 1 + margin);
    bound(v00, m.b, m.d, h.minY - 1 - margin, h.maxY + 1 + margin);
    bound(u00 + v00, m.a + m.b, m.c + m.d, h.minSum - 2 - margin, h.maxSum + 2 + margin);
    bound(u00 - v00, m.a - m.b, m.c - m.d, h.minDifference - 2 - margin,
          h.maxDifference + 2 + margin);
}

[[gnu::always_inline]] inline blend::RowSpan TurnedRows::rowIn(int row, std::uint32_t* line) const {
    if (picture_.hull.empty()) return {0, 0};
    const double a = m_.a, b = m_.b, c = m_.c, d = m_.d;
    const Slope slopeU{a, inverseU_, std::fabs(a) < 1e-12};
    const Slope slopeV{b, inverseV_, std::fabs(b) < 1e-12};
    const double py = y0_ + row + 0.5;
    // Sample point of the row's first pixel centre, shifted so texel centres are integers.
    const double u0 = a * (x0_ + 0.5) + c * py + m_.tx - 0.5;
    const double v0 = b * (x0_ + 0.5) + d * py + m_.ty - 0.5;
    double lo = 0.0, hi = width_;
    inside(u0, slopeU, -1.0, picture_.sw, lo, hi);
    inside(v0, slopeV, -1.0, picture_.sh, lo, hi);
    // Clamped before the conversion (a nearly upright transform puts the bounds far away), with
    // min and max rather than branches.
    const int boxFirst = static_cast<int>(std::min(std::max(std::ceil(lo), 0.0), 1.0 * width_));
    const int boxLast =
        static_cast<int>(std::min(std::max(std::floor(hi) + 1.0, 1.0 * boxFirst), 1.0 * width_));
    // The columns within the picture's box, narrowed to its hull. The fixed-point walk still
    // starts where the box's columns do, so each pixel comes out the same either way.
    for (int k = 0; k < stillCount_; ++k) {
        const Still& s = still_[k];
        const double at = s.at + s.perRow * row;
        if (!(at > s.low && at < s.high)) return {0, 0};
    }
    for (int k = 0; k < movingCount_; ++k) {
        const Moving& m = moving_[k];
        lo = std::max(lo, m.from + m.perRow * row);
        hi = std::min(hi, m.to + m.perRow * row);
    }
    const int first =
        static_cast<int>(std::min(std::max(std::ceil(lo), 1.0 * boxFirst), 1.0 * boxLast));
    const int last =
        static_cast<int>(std::min(std::max(std::floor(hi) + 1.0, 1.0 * first), 1.0 * boxLast));
    if (first < last) {
        interiorRun(picture_.origin(), picture_.pitch(),
                    roundToInt((u0 + a * boxFirst) * 65536.0) + (first - boxFirst) * du_,
                    roundToInt((v0 + b * boxFirst) * 65536.0) + (first - boxFirst) * dv_, du_, dv_,
                    line, first, last);
    }
    return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
}

// Built twice, the second for CPUs with AVX2: there the row's roundings are single
// instructions, not branches and library calls.
blend::RowSpan TurnedRows::row(int row, std::uint32_t* line) const {
#if defined(__x86_64__)
    if (cpu::hasAvx2()) return rowAvx2(row, line);
#endif
    return rowPlain(row, line);
}

blend::RowSpan TurnedRows::rowPlain(int row, std::uint32_t* line) const {
    return rowIn(row, line);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) blend::RowSpan TurnedRows::rowAvx2(int row,
                                                                   std::uint32_t* line) const {
    return rowIn(row, line);
}
#endif

void resampleAffine(const PaddedPicture& picture, const Affine& m, int x0, int y0, int width,
                    int height, std::uint32_t* out, blend::RowSpan* spans) {
    const TurnedRows rows(picture, m, x0, y0, width);
    for (int row = 0; row < height; ++row) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(row) * width;
        const blend::RowSpan span = rows.row(row, line);
        if (spans) {
            spans[row] = span;
        } else {
            std::memset(line, 0, static_cast<std::size_t>(span.from) * 4);
            std::memset(line + span.to, 0, static_cast<std::size_t>(width - span.to) * 4);
        }
    }
}

}  // namespace vel
