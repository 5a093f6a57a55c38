// Text rasterising with FreeType: font files resolved through the asset paths, DejaVu Sans when a
// named font is missing, one loaded face per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel::text {

enum class Align { Left, Center, Right };

// 8-bit coverage, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The file a font name stands for: the asset of that name, else the fallback font (logged once
// per missing name). "" when neither can be found.
std::string resolveFont(const std::string& name);

// Lays out `utf8` (lines split at '\n') at `pixelSize` and rasterises it. The bitmap is as wide as
// the widest line and as high as the lines' total height. False when the font cannot be loaded.
bool render(const std::string& fontPath, float pixelSize, const std::string& utf8, Align align,
            Bitmap& out);

}  // namespace vel::text
