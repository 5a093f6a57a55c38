// Rows of placeholder shapes, shared by PlaceholderShapes.cpp and PlaceholderArrow.cpp: rows made
// from their left halves, paints in the sink's form, and the name written over a row made before.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "PlaceholderArt.hpp"
#include "TextureStore.hpp"

namespace vel::placeholder {

// `count` words of `value` from `at`.
inline void fillWords(std::uint32_t* at, int count, std::uint32_t value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), four);
#endif
    for (; i < count; ++i) at[i] = value;
}

// A row made from its left half ((w + 1) / 2 pixels): what is put at x goes to its mirror image
// too. Pixels are words: the sink's form, or straight RGBA bytes in memory order. The row is made
// in its own buffer or in place, in a row of the picture itself.
struct MirroredRow {
    std::vector<std::uint32_t> buffer;
    std::uint32_t* words;
    int width, half;

    explicit MirroredRow(int w)
        : buffer(static_cast<std::size_t>(w)), words(buffer.data()), width(w), half((w + 1) / 2) {}
    // Makes the row at `at` from now on, or in the buffer when it is null.
    void target(std::uint32_t* at) { words = at ? at : buffer.data(); }
    bool inPlace() const { return words != buffer.data(); }
    void put(int x, std::uint32_t v) {
        words[static_cast<std::size_t>(x)] = v;
        words[static_cast<std::size_t>(width - 1 - x)] = v;
    }
    // Pixels from..to (exclusive) of the left half and their mirror images: one run when it
    // reaches the middle.
    void fill(int from, int to, std::uint32_t v) {
        if (from >= to) return;
        if (to >= half) {
            fillWords(&words[static_cast<std::size_t>(from)], width - 2 * from, v);
            return;
        }
        fillWords(&words[static_cast<std::size_t>(from)], to - from, v);
        fillWords(&words[static_cast<std::size_t>(width - to)], to - from, v);
    }
    // The right half from the left half.
    void mirrorLeftHalf() {
        int x = half;
#if defined(__SSE2__)
        for (; x + 4 <= width; x += 4) {
            const __m128i left = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(&words[static_cast<std::size_t>(width - 4 - x)]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&words[static_cast<std::size_t>(x)]),
                             _mm_shuffle_epi32(left, _MM_SHUFFLE(0, 1, 2, 3)));
        }
#endif
        for (; x < width; ++x)
            words[static_cast<std::size_t>(x)] = words[static_cast<std::size_t>(width - 1 - x)];
    }
    std::uint8_t* bytes() {
        return reinterpret_cast<std::uint8_t*>(words);
    }
};

// A shape's paints: straight RGBA words (for the rows the name is written over, which are made
// straight) and the same in the sink's form.
struct Paints {
    std::vector<std::uint32_t> straight, sink;

    Paints(std::vector<std::uint32_t> words, const RowSink& rows) : straight(std::move(words)) {
        sink = straight;
        if (rows.argb) {
            pix::rgbaToPremultiplied(reinterpret_cast<const std::uint8_t*>(straight.data()),
                                     sink.data(), sink.size());
        }
    }
};

// A straight RGBA pixel as the word that holds its bytes in memory order.
inline std::uint32_t straightWord(Rgb c, float alpha) {
    const std::uint8_t bytes[4] = {roundedByte(c.r), roundedByte(c.g), roundedByte(c.b),
                                   roundedByte(alpha * 255.0f)};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    return word;
}

// The 256 alphas of one colour.
inline Paints alphasOf(Rgb colour, const RowSink& rows) {
    std::vector<std::uint32_t> words(256);
    for (int a = 0; a < 256; ++a)
        words[static_cast<std::size_t>(a)] = straightWord(colour, static_cast<float>(a) / 255.0f);
    return Paints(std::move(words), rows);
}

// Writes the name over row `y`, stored before: the row is made again straight by `make`, the
// name written over it, and the name's columns patched into the stored row.
template <typename Make>
void writeName(const Label& label, int y, const RowSink& rows, Make make) {
    MirroredRow straight(rows.width);
    make(straight);
    label.writeOver(y, straight.bytes(), rows.width);
    rows.patch(y, straight.bytes(), label.x, label.end());
}

// A name in the middle columns at row `y`, in `colour`, written opaque.
inline Label labelAt(const std::string& name, float fontPx, float avail, int w, int y, Rgb colour) {
    Label label = labelFor(name, fontPx, avail);
    label.x = (w - label.bitmap.width) / 2;
    label.y = y;
    label.colour = colour;
    label.alpha = 1.0f;
    return label;
}

}  // namespace vel::placeholder
