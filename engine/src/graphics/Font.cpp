#include "Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>

#include "vel/Files.hpp"
#include "vel/Log.hpp"

#ifndef VELMORA_FALLBACK_FONT
#define VELMORA_FALLBACK_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace vel::text {

namespace {

struct Library {
    FT_Library lib = nullptr;
    std::unordered_map<std::string, FT_Face> faces;
    std::set<std::string> failed;
    Library() {
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Library() {
        for (auto& [path, face] : faces) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    FT_Face face(const std::string& path) {
        if (!lib || path.empty()) return nullptr;
        if (auto it = faces.find(path); it != faces.end()) return it->second;
        if (failed.count(path)) return nullptr;
        FT_Face f = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &f) != 0 || !f) {
            logf(LogLevel::Warn, kEngineTag, "font: cannot load \"%s\"", path.c_str());
            failed.insert(path);
            return nullptr;
        }
        faces[path] = f;
        return f;
    }
};

Library& library() {
    static Library l;
    return l;
}

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = c;
        if (c < 0x80) {
            extra = 0;
        } else if ((c >> 5) == 6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 14) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 30) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

std::string resolveFont(const std::string& name) {
    static std::set<std::string> warned;
    std::string path = name.empty() ? "" : FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) return path;
    if (warned.insert(name).second) {
        logf(LogLevel::Info, kEngineTag, "font: \"%s\" missing, using the fallback font",
             name.c_str());
    }
    return FileUtils::instance().isFileExist(VELMORA_FALLBACK_FONT) ? VELMORA_FALLBACK_FONT : "";
}

bool render(const std::string& fontPath, float pixelSize, const std::string& utf8, Align align,
            Bitmap& out) {
    out = Bitmap{};
    FT_Face face = library().face(fontPath);
    if (!face) return false;
    const auto px = static_cast<FT_UInt>(std::clamp(std::lround(pixelSize), 1L, 1000L));
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0) return false;

    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    const int lineHeight = std::max(1, ascender + descender);

    // Split into lines of code points and measure each.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : decode(utf8)) {
        if (cp == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(cp);
    }
    std::vector<int> widths;
    for (const auto& line : lines) {
        long w = 0;
        for (char32_t cp : line) {
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x;
        }
        widths.push_back(static_cast<int>((w + 63) >> 6));
    }
    out.width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    out.height = lineHeight * static_cast<int>(lines.size());
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                        0);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        int penX = 0;
        if (align == Align::Center) penX = (out.width - widths[li]) / 2;
        if (align == Align::Right) penX = out.width - widths[li];
        const int baseline = static_cast<int>(li) * lineHeight + ascender;
        long pen = static_cast<long>(penX) * 64;
        for (char32_t cp : lines[li]) {
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const int x0 = static_cast<int>(pen >> 6) + g->bitmap_left;
            const int y0 = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                if (y < 0 || y >= out.height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int x = x0 + static_cast<int>(col);
                    if (x < 0 || x >= out.width) continue;
                    const std::uint8_t v = bm.buffer[static_cast<long>(row) * bm.pitch + col];
                    auto& dst = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                    dst = std::max(dst, v);
                }
            }
            pen += g->advance.x;
        }
    }
    return true;
}

}  // namespace vel::text
