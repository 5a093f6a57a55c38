// Placeholder shapes symmetric about both middle lines: dirt blobs, brush stamps and rings. Only
// the top left quarter is worked out: blobs four pixels at a time, rings only near their edges
// (runs of one pixel are filled), so that a full-screen shape costs little more than a fill.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "PlaceholderRows.hpp"

namespace vel::placeholder {

namespace {

// ---- soft blobs --------------------------------------------------------------------------

// Words of one straight colour from a row of alphas: straight RGBA words, or premultiplied
// ARGB words rounded as the engine's own conversion rounds them (x * a / 255 to the nearest).
void paintAlphas(const std::uint8_t* alpha, std::uint32_t* out, int count,
                 const std::uint8_t rgb[3], bool premultiplied) {
    const std::uint32_t r = rgb[0], g = rgb[1], b = rgb[2];
    auto times = [](std::uint32_t x, std::uint32_t a) {
        const std::uint32_t t = x * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
    const auto red = _mm_set1_epi16(static_cast<short>(r));
    const auto green = _mm_set1_epi16(static_cast<short>(g));
    const auto blue = _mm_set1_epi16(static_cast<short>(b));
    const __m128i redGreen = _mm_set1_epi16(static_cast<short>(r | (g << 8)));
    for (; i + 8 <= count; i += 8) {
        const __m128i a16 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)), zero);
        __m128i low, high;
        if (premultiplied) {
            // (t + (t >> 8)) >> 8 is (t * 257) >> 16 for these t.
            auto scaled = [&](__m128i c) {
                return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a16, c), half), by257);
            };
            const __m128i blueGreen = _mm_or_si128(scaled(blue), _mm_slli_epi16(scaled(green), 8));
            const __m128i redAlpha = _mm_or_si128(scaled(red), _mm_slli_epi16(a16, 8));
            low = _mm_unpacklo_epi16(blueGreen, redAlpha);
            high = _mm_unpackhi_epi16(blueGreen, redAlpha);
        } else {
            const __m128i blueAlpha = _mm_or_si128(blue, _mm_slli_epi16(a16, 8));
            low = _mm_unpacklo_epi16(redGreen, blueAlpha);
            high = _mm_unpackhi_epi16(redGreen, blueAlpha);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), high);
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t a = alpha[i];
        if (premultiplied) {
            out[i] = (a << 24) | (times(r, a) << 16) | (times(g, a) << 8) | times(b, a);
        } else {
            const std::uint8_t bytes[4] = {rgb[0], rgb[1], rgb[2], alpha[i]};
            std::memcpy(out + i, bytes, 4);
        }
    }
}

// A blob in one colour whose alpha is min(1, base + gain * s * s), s = max(0, 1 - t) and t a
// pixel's place on the inscribed ellipse (the sum of its squared distances from the middle lines
// as fractions of the half sides: 0 in the middle, 1 on the ellipse and beyond it). Worked out
// four pixels at a time; the rest of a row is mirrored.
class Blob {
public:
    Blob(int w, int h, float base, float gain, Rgb colour)
        : base_(base),
          gain_(gain),
          half_((w + 1) / 2),
          middleX_(static_cast<float>(w) / 2.0f),
          middleY_(static_cast<float>(h) / 2.0f),
          columns_(static_cast<std::size_t>(half_)),
          alphas_(static_cast<std::size_t>(half_)),
          rgb_{roundedByte(colour.r), roundedByte(colour.g), roundedByte(colour.b)} {
        for (int x = 0; x < half_; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - middleX_) / middleX_;
            columns_[static_cast<std::size_t>(x)] = u * u;
        }
    }
    float alphaOf(float t) const {
        const float s = std::max(0.0f, 1.0f - t);
        return std::min(1.0f, base_ + gain_ * s * s);
    }
    // The t of pixel x of row `top`.
    float t(int x, int top) const {
        return std::min(1.0f, columns_[static_cast<std::size_t>(x)] + rowSquare(top));
    }
    // Makes row `top`, straight or premultiplied: outside the ellipse one run of the rim's
    // alpha, inside it worked out.
    void makeRow(int top, bool premultiplied, MirroredRow& row) {
        const float q = rowSquare(top);
        // The columns before `from` lie outside the ellipse (t falls towards the middle).
        const int from =
            q >= 1.0f
                ? half_
                : std::clamp(static_cast<int>(middleX_ - middleX_ * std::sqrt(1.0f - q) - 0.5f), 0,
                             half_);
        std::fill(alphas_.begin(), alphas_.begin() + from, roundedByte(255.0f * alphaOf(1.0f)));
        int x = from;
#if defined(__SSE2__)
        const __m128 rowT = _mm_set1_ps(q), one = _mm_set1_ps(1.0f), none = _mm_setzero_ps();
        const __m128 base = _mm_set1_ps(base_ * 255.0f), gain = _mm_set1_ps(gain_ * 255.0f);
        const __m128 full = _mm_set1_ps(255.0f);
        for (; x + 8 <= half_; x += 8) {
            auto alphas = [&](int at) {
                const __m128 t =
                    _mm_add_ps(_mm_loadu_ps(&columns_[static_cast<std::size_t>(at)]), rowT);
                const __m128 s = _mm_max_ps(none, _mm_sub_ps(one, t));
                return _mm_cvtps_epi32(
                    _mm_min_ps(full, _mm_add_ps(base, _mm_mul_ps(gain, _mm_mul_ps(s, s)))));
            };
            const __m128i words = _mm_packs_epi32(alphas(x), alphas(x + 4));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&alphas_[static_cast<std::size_t>(x)]),
                             _mm_packus_epi16(words, words));
        }
#endif
        for (; x < half_; ++x)
            alphas_[static_cast<std::size_t>(x)] =
                roundedByte(255.0f * alphaOf(columns_[static_cast<std::size_t>(x)] + q));
        paintAlphas(alphas_.data(), row.words, half_, rgb_, premultiplied);
        row.mirrorLeftHalf();
    }

private:
    float rowSquare(int top) const {
        const float v = (static_cast<float>(top) + 0.5f - middleY_) / middleY_;
        return v * v;
    }

    float base_, gain_;
    int half_;
    float middleX_, middleY_;
    std::vector<float> columns_;        // each column's part of t
    std::vector<std::uint8_t> alphas_;  // the row being made
    std::uint8_t rgb_[3];
};

}  // namespace

// A soft blob in an earthy colour: densest (0.7) in the middle, falling off smoothly to a thin
// 0.2 at the inscribed ellipse and beyond it, over the card's rounded footprint (clear outside
// it: an alpha > 0 exactly where a card's is), the name in a darker shade over its middle.
bool drawDirt(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    static constexpr Rgb kEarths[] = {
        {112.0f, 84.0f, 58.0f},   {138.0f, 106.0f, 72.0f}, {92.0f, 74.0f, 60.0f},
        {118.0f, 112.0f, 100.0f}, {96.0f, 98.0f, 88.0f},   {108.0f, 106.0f, 62.0f},
        {130.0f, 118.0f, 78.0f},
    };
    const std::uint32_t hash = hashName(name);
    const float shade = 0.85f + static_cast<float>((hash >> 8) % 30u) / 100.0f;
    const Rgb colour = darker(kEarths[hash % std::size(kEarths)], shade);
    constexpr float kMiddle = 0.7f, kRim = 0.2f;
    Blob blob(w, h, kRim, kMiddle - kRim, colour);
    const Paints paints = alphasOf(colour, rows);
    const float radius = cornerRadius(fw, fh);
    const float fontPx = std::clamp(std::min(fw, fh) / 6.0f, 6.0f, 14.0f);
    Label label = labelAt(name, fontPx, 0.8f * fw, w, 0, darker(colour, 0.5f));
    label.y = (h - label.bitmap.height) / 2;
    label.alpha = 0.85f;
    // The rounded footprint's soft edge: only in the corners' squares (or everywhere, for a
    // picture too small for round corners).
    const int corner = radius < 0.5f ? std::max(w, h) : static_cast<int>(std::ceil(radius)) + 1;
    const int half = (w + 1) / 2;
    drawMirroredRows(w, h, label, rows, [&](int top, bool named, MirroredRow& row) {
        blob.makeRow(top, rows.argb && !named, row);
        if (top >= corner) return;
        const std::uint32_t* paint = paints.forRow(named);
        const float cy = static_cast<float>(top) + 0.5f;
        for (int x = 0; x < std::min(corner, half); ++x) {
            const float cover =
                roundedCoverage(static_cast<float>(x) + 0.5f, cy, fw, fh, radius, 0.0f);
            if (cover >= 1.0f) continue;
            const std::uint8_t alpha =
                cover * 255.0f < 0.5f
                    ? 0
                    : std::max<std::uint8_t>(
                          1, roundedByte(255.0f * cover * blob.alphaOf(blob.t(x, top))));
            row.put(x, paint[alpha]);
        }
    });
    return true;
}

// A white stamp, opaque in its middle and fading smoothly to clear at the inscribed ellipse, so
// that a stroke of stamps is a smooth line. No name: on stamps this small it would dot strokes.
bool drawBrush(int w, int h, const RowSink& rows) {
    Blob blob(w, h, 0.0f, 1.2f, {255.0f, 255.0f, 255.0f});
    drawMirroredRows(w, h, Label{}, rows, [&](int top, bool named, MirroredRow& row) {
        blob.makeRow(top, rows.argb && !named, row);
    });
    return true;
}

// ---- rings -------------------------------------------------------------------------------

namespace {

// Half the width of the ellipse with half axes a and b at height dy from its middle; -1 past it
// (or when it has no size).
float ellipseHalfWidth(float a, float b, float dy) {
    if (a <= 0.0f || b <= 0.0f || std::fabs(dy) >= b) return -1.0f;
    const float v = dy / b;
    return a * std::sqrt(1.0f - v * v);
}

// Signed distance (> 0 outside) from the ellipse with half axes a and b of the point (x, y) about
// its middle, to first order: exact on a circle, close near the curve of any ellipse.
float ellipseDistance(float x, float y, float a, float b) {
    const float u = x / a, v = y / b;
    const float rho = std::sqrt(u * u + v * v);
    const float slope = std::sqrt(u * u / (a * a) + v * v / (b * b));
    return slope > 0.0f ? (rho - 1.0f) * rho / slope : -std::min(a, b);
}

}  // namespace

// A band around the inscribed ellipse in the name's colour, its hole and the corners clear; the
// name below the band's top, inside the hole. A row is clear out to the band's outer edge, worked
// out across that edge, solid across the band, worked out across the hole's edge and clear in
// the hole: where an edge lies is found from the ellipses grown and shrunk by a margin.
bool drawRing(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb colour = colourFor(name);
    const float band = std::clamp(std::min(fw, fh) / 16.0f, 2.0f, 10.0f);
    const float a = fw / 2.0f, b = fh / 2.0f;  // the outer edge's half axes
    const float ia = a - band, ib = b - band;  // the hole's
    const bool hollow = ia > 0.0f && ib > 0.0f;
    // Past this margin across a row a pixel is clear of an edge, the flatter the ellipse the more.
    const float margin = 1.0f + std::max(a, b) / std::min(a, b);
    const float fontPx = std::clamp(std::min(fw, fh) / 8.0f, 6.0f, 14.0f);
    const Label label = labelAt(name, fontPx, 1.2f * ia, w, static_cast<int>(band + 0.2f * fh),
                                darker(colour, 0.55f));
    const Paints paints = alphasOf(colour, rows);
    const int half = (w + 1) / 2;
    // The first column of the left half whose middle is within `reach` of the middle column.
    auto firstWithin = [&](float reach) {
        return std::clamp(static_cast<int>(std::ceil(a - reach - 0.5f)), 0, half);
    };
    drawMirroredRows(w, h, label, rows, [&](int top, bool named, MirroredRow& row) {
        const std::uint32_t* paint = paints.forRow(named);
        const float dy = static_cast<float>(top) + 0.5f - b;
        auto alphaAt = [&](int x, bool outerEdge, bool holeEdge) {
            const float dx = static_cast<float>(x) + 0.5f - a;
            const float inside =
                outerEdge ? std::clamp(0.5f - ellipseDistance(dx, dy, a, b), 0.0f, 1.0f) : 1.0f;
            const float inHole =
                holeEdge && hollow ? std::clamp(0.5f - ellipseDistance(dx, dy, ia, ib), 0.0f, 1.0f)
                                   : 0.0f;
            return paint[roundedByte(255.0f * inside * (1.0f - inHole))];
        };
        const int outerFrom = firstWithin(ellipseHalfWidth(a + margin, b + margin, dy));
        const int bandFrom = firstWithin(ellipseHalfWidth(a - margin, b - margin, dy));
        const int bandTo =
            hollow ? firstWithin(ellipseHalfWidth(ia + margin, ib + margin, dy)) : half;
        const int holeFrom =
            hollow ? firstWithin(ellipseHalfWidth(ia - margin, ib - margin, dy)) : half;
        row.fill(0, outerFrom, paint[0]);
        if (bandFrom <= bandTo) {
            for (int x = outerFrom; x < bandFrom; ++x) row.put(x, alphaAt(x, true, false));
            row.fill(bandFrom, bandTo, paint[255]);
            for (int x = bandTo; x < holeFrom; ++x) row.put(x, alphaAt(x, false, true));
        } else {  // a band too thin for a solid part: both edges everywhere
            for (int x = outerFrom; x < std::max(holeFrom, outerFrom); ++x)
                row.put(x, alphaAt(x, true, true));
        }
        row.fill(std::max(holeFrom, outerFrom), half, paint[0]);
    });
    return true;
}

}  // namespace vel::placeholder
