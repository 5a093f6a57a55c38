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

// The one of the two above for a box's rows, picked once (not once a row).
using RowFunction = void (*)(std::uint32_t* dst, const std::uint32_t* src, int count,
                             std::uint8_t opacity);
RowFunction overRowFunction();
RowFunction outReverseRowFunction();

// The columns [from, to) of a row outside which every pixel is zero (fully transparent).
struct RowSpan {
    std::uint16_t from, to;
};
// The span grown to a whole number of the row functions' steps (8 pixels) within a row of
// `width` pixels, where the row is that wide: blending transparent pixels changes nothing, and a
// step costs less than the last few pixels of an uneven row.
inline RowSpan widened(RowSpan span, int width) {
    const int length = (span.to - span.from + 7) & ~7;
    if (length > width || span.from >= span.to) return span;
    const int to = span.from + length < width ? span.from + length : width;
    return {static_cast<std::uint16_t>(to - length), static_cast<std::uint16_t>(to)};
}

// The spans of `height` rows of `width` pixels, `pitch` pixels apart.
void findSpans(const std::uint32_t* rows, std::ptrdiff_t pitch, int width, int height,
               std::vector<RowSpan>& spans);

}  // namespace vel::blend
