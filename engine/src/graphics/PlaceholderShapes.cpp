// Placeholder shapes symmetric about both middle lines: dirt blobs, brush stamps and rings. Only
// the top left quarter is worked out: blobs eight pixels at a time, rings only near their edges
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

// Draws a picture in one straight colour, symmetric about its middle row, from its top half:
// `make(top, row)` makes row `top` (0 <= top < (h + 1) / 2) in the sink's form, and the row below
// the middle that mirrors it is a copy. Where the name crosses a row its columns are made straight
// again, from the colour and each pixel's alpha, the name written over them and put back.
template <typename Make>
void drawMirroredRows(int w, int h, Rgb colour, const Label& label, const RowSink& rows,
                      Make make) {
    MirroredRow row(w);
    std::vector<std::uint8_t> straight(static_cast<std::size_t>(w) * 4);
    const std::uint8_t rgb[3] = {roundedByte(colour.r), roundedByte(colour.g),
                                 roundedByte(colour.b)};
    auto writeName = [&](int y) {
        const int from = std::max(0, label.x), to = std::min(w, label.end());
        for (int x = from; x < to; ++x) {
            // A pixel's alpha: the top byte of a premultiplied word, the last of straight bytes.
            const std::uint32_t word = row.words[x];
            std::uint8_t* p = &straight[static_cast<std::size_t>(x) * 4];
            std::memcpy(p, &word, 4);
            if (rows.argb) p[3] = static_cast<std::uint8_t>(word >> 24);
            std::memcpy(p, rgb, 3);
        }
        label.writeOver(y, straight.data(), w);
        rows.patch(y, straight.data(), from, to);
    };
    for (int top = 0; top < (h + 1) / 2; ++top) {
        const int mirror = h - 1 - top;
        row.target(rows.wordsAt(top));
        make(top, row);
        if (!row.inPlace()) rows.storePixels(top, row.words);
        if (mirror != top) rows.repeat(mirror, top);
        // The mirror image first: the name written over the row itself changes what it reads.
        if (mirror != top && label.crosses(mirror)) writeName(mirror);
        if (label.crosses(top)) writeName(top);
    }
}

// ---- soft blobs --------------------------------------------------------------------------

// Pixels of one straight colour and given alphas: straight RGBA words, or premultiplied ARGB
// words rounded as the engine's own conversion rounds them (x * a / 255 to the nearest).
class AlphaPaint {
public:
    explicit AlphaPaint(Rgb colour)
        : r_(roundedByte(colour.r)), g_(roundedByte(colour.g)), b_(roundedByte(colour.b)) {
#if defined(__SSE2__)
        red_ = _mm_set1_epi16(static_cast<short>(r_));
        green_ = _mm_set1_epi16(static_cast<short>(g_));
        blue_ = _mm_set1_epi16(static_cast<short>(b_));
        redGreen_ = _mm_set1_epi16(static_cast<short>(r_ | (g_ << 8)));
#endif
    }
    template <bool kPremultiplied>
    std::uint32_t one(std::uint32_t a) const {
        if constexpr (kPremultiplied)
            return (a << 24) | (times(r_, a) << 16) | (times(g_, a) << 8) | times(b_, a);
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r_), static_cast<std::uint8_t>(g_),
                                       static_cast<std::uint8_t>(b_), static_cast<std::uint8_t>(a)};
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, 4);
        return word;
    }
#if defined(__SSE2__)
    // Eight pixels from eight alphas (16 bits each, 0-255) into `out`.
    template <bool kPremultiplied>
    void eight(__m128i a16, std::uint32_t* out) const {
        __m128i low, high;
        if constexpr (kPremultiplied) {
            // (t + (t >> 8)) >> 8 is (t * 257) >> 16 for these t.
            auto scaled = [&](__m128i c) {
                const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a16, c), _mm_set1_epi16(128));
                return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
            };
            const __m128i blueGreen =
                _mm_or_si128(scaled(blue_), _mm_slli_epi16(scaled(green_), 8));
            const __m128i redAlpha = _mm_or_si128(scaled(red_), _mm_slli_epi16(a16, 8));
            low = _mm_unpacklo_epi16(blueGreen, redAlpha);
            high = _mm_unpackhi_epi16(blueGreen, redAlpha);
        } else {
            const __m128i blueAlpha = _mm_or_si128(blue_, _mm_slli_epi16(a16, 8));
            low = _mm_unpacklo_epi16(redGreen_, blueAlpha);
            high = _mm_unpackhi_epi16(redGreen_, blueAlpha);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), high);
    }
#endif

private:
    static std::uint32_t times(std::uint32_t x, std::uint32_t a) {
        const std::uint32_t t = x * a + 128;
        return (t + (t >> 8)) >> 8;
    }

    std::uint32_t r_, g_, b_;
#if defined(__SSE2__)
    __m128i red_, green_, blue_, redGreen_;
#endif
};

// A blob in one colour whose alpha is min(1, base + gain * s * s), s = max(0, 1 - t) and t a
// pixel's place on the inscribed ellipse (the sum of its squared distances from the middle lines
// as fractions of the half sides: 0 in the middle, 1 on the ellipse and beyond it). Worked out
// eight pixels at a time, straight into the row's words; the rest of a row is mirrored.
class Blob {
public:
    Blob(int w, int h, float base, float gain, Rgb colour)
        : base_(base),
          gain_(gain),
          half_((w + 1) / 2),
          middleX_(static_cast<float>(w) / 2.0f),
          middleY_(static_cast<float>(h) / 2.0f),
          columns_(static_cast<std::size_t>(half_)),
          paint_(colour) {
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
    void makeRow(int top, bool premultiplied, MirroredRow& row) const {
        if (premultiplied) {
            makeRow<true>(top, row);
        } else {
            makeRow<false>(top, row);
        }
        row.mirrorLeftHalf();
    }

private:
    float rowSquare(int top) const {
        const float v = (static_cast<float>(top) + 0.5f - middleY_) / middleY_;
        return v * v;
    }
    // The left half of row `top`.
    template <bool kPremultiplied>
    void makeRow(int top, MirroredRow& row) const {
        const float q = rowSquare(top);
        // The columns before `from` lie outside the ellipse (t falls towards the middle).
        const int from =
            q >= 1.0f
                ? half_
                : std::clamp(static_cast<int>(middleX_ - middleX_ * std::sqrt(1.0f - q) - 0.5f), 0,
                             half_);
        fillWords(row.words, from, paint_.one<kPremultiplied>(roundedByte(255.0f * alphaOf(1.0f))));
        int x = from;
#if defined(__SSE2__)
        const __m128 rowT = _mm_set1_ps(q), one = _mm_set1_ps(1.0f), none = _mm_setzero_ps();
        const __m128 base = _mm_set1_ps(base_ * 255.0f), gain = _mm_set1_ps(gain_ * 255.0f);
        const __m128 full = _mm_set1_ps(255.0f);
        auto alphas = [&](int at) {
            const __m128 t =
                _mm_add_ps(_mm_loadu_ps(&columns_[static_cast<std::size_t>(at)]), rowT);
            const __m128 s = _mm_max_ps(none, _mm_sub_ps(one, t));
            return _mm_cvtps_epi32(
                _mm_min_ps(full, _mm_add_ps(base, _mm_mul_ps(gain, _mm_mul_ps(s, s)))));
        };
        for (; x + 8 <= half_; x += 8)
            paint_.eight<kPremultiplied>(_mm_packs_epi32(alphas(x), alphas(x + 4)), row.words + x);
#endif
        for (; x < half_; ++x) {
            row.words[static_cast<std::size_t>(x)] = paint_.one<kPremultiplied>(
                roundedByte(255.0f * alphaOf(columns_[static_cast<std::size_t>(x)] + q)));
        }
    }

    float base_, gain_;
    int half_;
    float middleX_, middleY_;
    std::vector<float> columns_;  // each column's part of t
    AlphaPaint paint_;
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
    const Blob blob(w, h, kRim, kMiddle - kRim, colour);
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
    drawMirroredRows(w, h, colour, label, rows, [&](int top, MirroredRow& row) {
        blob.makeRow(top, rows.argb, row);
        if (top >= corner) return;
        const std::uint32_t* paint = paints.sink.data();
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
    const Blob blob(w, h, 0.0f, 1.2f, {255.0f, 255.0f, 255.0f});
    drawMirroredRows(w, h, {255.0f, 255.0f, 255.0f}, Label{}, rows,
                     [&](int top, MirroredRow& row) { blob.makeRow(top, rows.argb, row); });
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
    drawMirroredRows(w, h, colour, label, rows, [&](int top, MirroredRow& row) {
        const std::uint32_t* paint = paints.sink.data();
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
