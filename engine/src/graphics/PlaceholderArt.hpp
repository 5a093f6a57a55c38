// The drawing of placeholder pictures by kind, row by row, into straight RGBA bytes or
// premultiplied ARGB words. Placeholders (Placeholder.cpp) picks the kind; the panels (card,
// glass, frame, dimmer) are drawn in PlaceholderArt.cpp, the shapes in PlaceholderShapes.cpp (ring,
// dirt, brush) and PlaceholderArrow.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "Font.hpp"
#include "vel/Placeholder.hpp"

namespace vel::placeholder {

// Where a picture's rows go, in any order: the straight RGBA bytes of a picture (`rgba`) or its
// premultiplied ARGB words (`argb`). A pixel is four bytes either way.
struct RowSink {
    std::uint8_t* rgba = nullptr;
    std::uint32_t* argb = nullptr;
    int width = 0;

    // Row `y` from straight RGBA bytes.
    void store(int y, const std::uint8_t* row) const;
    // Row `y` from pixels already in the sink's own form.
    void storePixels(int y, const std::uint32_t* row) const;
    // Row `y` is alike to row `from`, stored before.
    void repeat(int y, int from) const;
    // Pixels x0..x1 (exclusive, clipped to the row) of row `y`, stored before, from the same
    // pixels of the straight RGBA row `row`: the name written over a row made in the sink's form.
    void patch(int y, const std::uint8_t* row, int x0, int x1) const;
    // Turns the `height` rows stored upside down.
    void flipRows(int height) const;
    // Row `y` of premultiplied words, to be made in place; null for straight bytes.
    std::uint32_t* wordsAt(int y) const {
        return argb ? argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                    : nullptr;
    }
};

struct Rgb {
    float r, g, b;
};

// A hash of a name (FNV-1a), the seed of its colours.
std::uint32_t hashName(const std::string& s);
// The colour a name gets (0-255 a channel), and the same colour darkened by `f`.
Rgb colourFor(const std::string& name);
Rgb darker(Rgb c, float f);

// std::lround of a colour value (0 to 255) as a byte.
std::uint8_t roundedByte(float v);

// Coverage (0-1) of the rounded rectangle of a w x h picture inset by `inset`, with a half-pixel
// soft edge, at the point (px, py).
float roundedCoverage(float px, float py, float w, float h, float radius, float inset);
// The radius of a placeholder's rounded corners.
float cornerRadius(float w, float h);

// A placeholder's name written over it: its bitmap, where it stands, and its paint. `alpha` < 0
// keeps each pixel's alpha (an opaque card); else the written pixels go towards that alpha, so
// that the name reads over translucent and clear parts.
struct Label {
    text::Bitmap bitmap;
    bool written = false;
    int x = 0, y = 0;  // the bitmap's top left in the picture
    Rgb colour{0, 0, 0};
    float alpha = -1.0f;

    bool crosses(int row) const { return written && row >= y && row < y + bitmap.height; }
    // The columns it covers: from `x` to `x + bitmap.width` (exclusive).
    int end() const { return x + bitmap.width; }
    // Writes the name's part in picture row `row` over that row's straight RGBA bytes.
    void writeOver(int row, std::uint8_t* rgba, int width) const;
};

// The name as it is written: the file name without its folders and ".png".
std::string displayName(const std::string& name);
// Renders the name at `fontPx`, made smaller (down to 6 px, clipped past that) to fit in `avail`
// pixels of width; nothing is written when `avail` is 4 pixels or less.
Label labelFor(const std::string& name, float fontPx, float avail);

// The kinds' drawings: each hands the picture's rows to `rows`.
bool drawCard(const std::string& name, int w, int h, const RowSink& rows);
bool drawGlass(const std::string& name, int w, int h, const RowSink& rows);
bool drawFrame(const std::string& name, int w, int h, const RowSink& rows);
bool drawDimmer(const std::string& name, int w, int h, const RowSink& rows);
bool drawRing(const std::string& name, int w, int h, const RowSink& rows);
bool drawDirt(const std::string& name, int w, int h, const RowSink& rows);
bool drawBrush(int w, int h, const RowSink& rows);
bool drawArrow(const std::string& name, int w, int h, const RowSink& rows);

// The drawing of `kind`.
bool draw(PlaceholderKind kind, const std::string& name, int w, int h, const RowSink& rows);

}  // namespace vel::placeholder
