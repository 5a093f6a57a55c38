// Normal and erase blending of premultiplied ARGB rows, for the renderer's boxes and copies: a
// source row over (or erasing) a destination row, optionally at an opacity. pixman does the same
// per pixel; these blend eight pixels at a time with AVX2 where the CPU has it. The arithmetic is
// pixman's (rounded byte products, saturating adds), so pixels are identical.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel::blend {

// Whether overRow() is faster than pixman here (the CPU has AVX2); otherwise leave it to pixman.
bool available();

// dst = src + dst * (1 - src alpha), with src first multiplied by opacity / 255 when opacity
// is below 255.
void overRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint8_t opacity);

// dst = dst * (1 - src alpha), the source alpha first multiplied by opacity / 255 when opacity
// is below 255 (the erase blend), with pixman's rounding.
void outReverseRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint8_t opacity);

// The columns [from, to) of a row outside which every pixel is zero (fully transparent), and
// within them a run [solidFrom, solidTo) of fully opaque pixels (empty when none is known).
struct RowSpan {
    std::uint16_t from, to;
    std::uint16_t solidFrom = 0, solidTo = 0;
};
// The span grown to a whole number of the row functions' steps (8 pixels) within a row of
// `width` pixels, where the row is that wide: blending transparent pixels changes nothing, and a
// step costs less than the last few pixels of an uneven row.
inline RowSpan widened(RowSpan span, int width) {
    const int length = (span.to - span.from + 7) & ~7;
    if (length > width || span.from >= span.to) return span;
    const int to = span.from + length < width ? span.from + length : width;
    return {static_cast<std::uint16_t>(to - length), static_cast<std::uint16_t>(to), span.solidFrom,
            span.solidTo};
}

// The columns [from, to) of `row` narrowed to those not transparent, with the longest run of
// opaque pixels among them.
RowSpan measured(const std::uint32_t* row, int from, int to);

// What a box's blend does with its source: normal blending, or erasing.
enum class Op { Over, Erase };

// One row of a box to blend: `count` pixels of `src` onto `dst`, of which [solidFrom, solidTo)
// (counted from `dst`) are opaque. At full opacity those are copied (normal blending) or
// cleared (erasing): what blending them gives, for less.
struct RowJob {
    std::uint32_t* dst;
    const std::uint32_t* src;
    std::int32_t count, solidFrom, solidTo;
};

// The job of blending `span` of a row, `dst` and `src` at the span's first column.
inline RowJob jobOf(std::uint32_t* dst, const std::uint32_t* src, RowSpan span) {
    return {.dst = dst,
            .src = src,
            .count = span.to - span.from,
            .solidFrom = span.solidFrom - span.from,
            .solidTo = span.solidTo - span.from};
}

// Blends `count` rows one after another as `op` at `opacity` (with AVX2 where the CPU has it,
// pixel for pixel as the row functions above). Memory is asked for the next row's pixels while
// one blends: a box's rows lie far apart on the target, which defeats the hardware's
// prefetching.
void blendRows(Op op, const RowJob* rows, std::size_t count, std::uint8_t opacity);

// The spans of `height` rows of `width` pixels, `pitch` pixels apart.
void findSpans(const std::uint32_t* rows, std::ptrdiff_t pitch, int width, int height,
               std::vector<RowSpan>& spans);

}  // namespace vel::blend
