// Placeholder arrows: an arrow pointing down, drawn from the left halves of its rows (and then
// turned upside down by the caller, as the game's own arrow picture stands).
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlaceholderRows.hpp"

namespace vel::placeholder {

namespace {

// An arrow pointing down, filling its box: a shaft from the top into a head whose base spans the
// box and whose tip is the bottom middle. Signed distances (> 0 outside) to its edges give an
// outline of even width all round and soft edges.
struct Arrow {
    float middle;
    float shaftHalf, shaftBottom;  // the shaft starts at the top and reaches into the head
    float base, tip;               // the head's base and tip rows
    float nx, ny;                  // the left slant's outward normal
    float outline;

    Arrow(float w, float h)
        : middle(w / 2.0f),
          shaftHalf(w * 0.18f),
          base(h * 0.45f),
          tip(h),
          outline(std::clamp(std::min(w, h) / 24.0f, 1.0f, 4.0f)) {
        // Deep enough in the head that no point near the base is near both hidden edges (a point's
        // depth in the arrow is taken as its greater depth in the shaft or the head).
        shaftBottom = base + std::min(2.0f * outline + 3.0f, (tip - base) * 0.5f);
        const float fall = tip - base;
        const float length = std::sqrt(middle * middle + fall * fall);
        nx = -fall / length;
        ny = middle / length;
    }
    // The head's left edge at row height `py`.
    float headLeft(float py) const { return middle * (py - base) / (tip - base); }
    // The signed distance of the point (px, py) of the left half (px <= middle) from the arrow's
    // edge. There the right edges are farther than their mirror images, so only the left ones
    // count; both terms fall (or stay) from left to right, and so does the distance.
    float distance(float px, float py) const {
        const float head = std::max(base - py, nx * px + ny * (py - base));
        const float shaft = std::max({middle - shaftHalf - px, -py, py - shaftBottom});
        return std::min(head, shaft);
    }
};

}  // namespace

// An opaque arrow in the name's colour with a darker outline, clear around it; the name in the
// outline colour across the head's wide part. A pixel's paint is a function of its distance
// from the edge, taken from a table in 256ths of a pixel; the distance falls across the left half
// of a row, so a row is a clear run, the pixels where it changes the paint, and a run of the last
// paint, found by halving.
bool drawArrow(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb fill = colourFor(name), line = darker(fill, 0.55f);
    const Arrow arrow(fw, fh);
    const float fontPx = std::clamp(std::min(fw, fh) / 8.0f, 6.0f, 14.0f);
    const float labelTop = arrow.base + arrow.outline + 0.08f * (arrow.tip - arrow.base);
    const float labelWidth = 2.0f * (arrow.middle - arrow.headLeft(labelTop + 1.3f * fontPx));
    const Label label = labelAt(name, fontPx, labelWidth - 2.0f * arrow.outline - 4.0f, w,
                                static_cast<int>(labelTop), line);
    // Paints from distance `solid` (wholly the fill) to 0.5 (clear).
    constexpr float kSteps = 256.0f;
    const float solid = -arrow.outline - 0.5f;
    const int last = static_cast<int>(std::ceil((0.5f - solid) * kSteps));
    std::vector<std::uint32_t> words(static_cast<std::size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        const float d = solid + static_cast<float>(i) / kSteps;
        const float inner = std::clamp(0.5f - (d + arrow.outline), 0.0f, 1.0f);
        words[static_cast<std::size_t>(i)] =
            straightWord({line.r + (fill.r - line.r) * inner, line.g + (fill.g - line.g) * inner,
                          line.b + (fill.b - line.b) * inner},
                         std::clamp(0.5f - d, 0.0f, 1.0f));
    }
    const Paints paints(std::move(words), rows);
    auto step = [&](float d) {
        return std::clamp(static_cast<int>((d - solid) * kSteps + 0.5f), 0, last);
    };
    const int half = (w + 1) / 2;
    MirroredRow row(w);
    struct Shape {
        int clearTo = -1, runFrom = -1, run = -1;
        std::vector<int> steps;
        bool operator==(const Shape&) const = default;
    } shape, before;
    int beforeRow = -1;  // the last row stored without the name
    for (int y = 0; y < h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        auto stepAt = [&](int x) { return step(arrow.distance(static_cast<float>(x) + 0.5f, py)); };
        // The first column from `from` whose step is at most `most`, by halving (the steps fall
        // or stay from left to right).
        auto firstAtMost = [&](int most, int from) {
            int lo = from, hi = half;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (stepAt(mid) <= most) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            return lo;
        };
        shape.clearTo = firstAtMost(last - 1, 0);
        shape.run = stepAt(half - 1);
        shape.runFrom = firstAtMost(shape.run, shape.clearTo);
        shape.steps.clear();
        for (int x = shape.clearTo; x < shape.runFrom; ++x) shape.steps.push_back(stepAt(x));
        const bool named = label.crosses(y);
        if (!named && beforeRow >= 0 && shape == before) {
            rows.repeat(y, beforeRow);
            continue;
        }
        auto make = [&](const std::uint32_t* paint, MirroredRow& out) {
            out.fill(0, shape.clearTo, paint[last]);
            for (int x = shape.clearTo; x < shape.runFrom; ++x)
                out.put(x, paint[shape.steps[static_cast<std::size_t>(x - shape.clearTo)]]);
            out.fill(shape.runFrom, half, paint[shape.run]);
        };
        row.target(rows.wordsAt(y));
        make(paints.sink.data(), row);
        if (!row.inPlace()) rows.storePixels(y, row.words);
        if (named) {
            writeName(label, y, rows,
                      [&](MirroredRow& straight) { make(paints.straight.data(), straight); });
        } else {
            std::swap(before, shape);
            beforeRow = y;
        }
    }
    return true;
}

}  // namespace vel::placeholder
