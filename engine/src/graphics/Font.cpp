/*
 * Turns a string into a coverage bitmap in two passes over its glyphs: the first sums advances to
 * size the bitmap, the second draws each line from its aligned start. Both take glyphs from one
 * process-wide cache keyed by face, pixel size and code point, so the second normally finds what
 * the first loaded. A face is shared by the sizes it is used at, so sized data is asked of
 * FreeType after setSize(). Distances stay in 26.6 fixed point (64 units to a pixel) until a pixel
 * position is needed.
 */
#include "Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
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

// Kept glyphs are let go, all at once, when they hold more than this.
constexpr std::size_t kGlyphBytes = std::size_t{4} << 20;

// A glyph as FreeType gives it at one pixel size: its advance (26.6) and its rendered coverage.
// Pictures' stand-ins and labels set the same letters again and again, and loading one runs the
// font's hinting program: each is loaded once.
struct Glyph {
    bool measured = false;  // loaded
    bool rendered = false;  // and rendered
    long advance = 0;
    int left = 0, top = 0;  // bitmap_left, bitmap_top
    int width = 0, rows = 0;
    std::vector<std::uint8_t> coverage;  // rows x width
};

struct GlyphKey {
    FT_Face face;
    FT_UInt pixels;
    char32_t cp;
    bool operator==(const GlyphKey& o) const {
        return face == o.face && pixels == o.pixels && cp == o.cp;
    }
};

// Mixes the three fields. For the metrics map, where cp is 0, the last term vanishes and face and
// size alone decide. A collision costs a comparison, not a wrong glyph, since operator== checks
// every field.
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        return std::hash<const void*>()(k.face) ^ (static_cast<std::size_t>(k.pixels) << 21) ^
               (static_cast<std::size_t>(k.cp) * 0x9E3779B97F4A7C15ull);
    }
};

// Line metrics of a face at one pixel size.
struct Metrics {
    int ascender = 0, descender = 0;
};

struct Library {
    FT_Library lib = nullptr;
    std::unordered_map<std::string, FT_Face> faces;
    std::set<std::string> failed;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    std::size_t glyphBytes = 0;
    std::unordered_map<GlyphKey, Metrics, GlyphKeyHash> metrics;  // cp unused (0)
    Library() {
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    // Faces belong to the library object, so they must be released before it.
    ~Library() {
        for (auto& [path, face] : faces) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    // Opens a file once and keeps the face until exit. A path that fails is remembered too, so it
    // is neither retried nor logged again.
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

    // Setting a size (even the same again) makes FreeType run the font's size program before the
    // next glyph: it is set only when it changes.
    bool setSize(FT_Face face, FT_UInt pixels) {
        if (auto it = sizes.find(face); it != sizes.end() && it->second == pixels) return true;
        if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) {
            // After a failure the face's size is uncertain; forgetting it makes the next call set
            // it afresh.
            sizes.erase(face);
            return false;
        }
        sizes[face] = pixels;
        return true;
    }

    // Entries are never dropped, so unlike a glyph pointer the result stays valid across later
    // calls.
    const Metrics* metricsOf(FT_Face face, FT_UInt pixels) {
        const GlyphKey key{face, pixels, 0};
        if (auto it = metrics.find(key); it != metrics.end()) return &it->second;
        if (!setSize(face, pixels)) return nullptr;
        Metrics m;
        // Both values round up to whole pixels. FreeType's descender is negative below the
        // baseline, hence the sign change: an ascender of 950 gives 1013 >> 6 = 15, a descender of
        // -250 gives 313 >> 6 = 4.
        m.ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        m.descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        return &metrics.emplace(key, m).first->second;
    }

    // The glyph of `cp` at `pixels`, loaded the first time. Valid until the next call.
    const Glyph* glyph(FT_Face face, FT_UInt pixels, char32_t cp) {
        const GlyphKey key{face, pixels, cp};
        if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
        if (!setSize(face, pixels)) return nullptr;
        // Checked before inserting, so the total may pass the limit by one glyph. Clearing here is
        // what ends the life of pointers returned earlier.
        if (glyphBytes > kGlyphBytes) {
            glyphs.clear();
            glyphBytes = 0;
        }
        Glyph g;
        // Loaded, then rendered as FT_LOAD_RENDER would (the same hinting, the normal mode).
        const FT_GlyphSlot slot = face->glyph;
        // A failed load is cached as well, with both flags false, so that code point is not tried
        // again at this size.
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) {
            g.measured = true;
            g.advance = slot->advance.x;
            g.rendered = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
        }
        if (g.rendered) {
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.coverage.resize(static_cast<std::size_t>(bm.width) * bm.rows);
            for (unsigned row = 0; row < bm.rows; ++row) {
                // FreeType's rows lie pitch bytes apart and may be padded; the copy is packed to
                // width bytes a row. A blank glyph such as a space has no rows and keeps just its
                // advance.
                std::memcpy(g.coverage.data() + static_cast<std::size_t>(row) * bm.width,
                            bm.buffer + static_cast<long>(row) * bm.pitch, bm.width);
            }
        }
        glyphBytes += sizeof(Glyph) + g.coverage.size();
        return &glyphs.emplace(key, std::move(g)).first->second;
    }

    // The size each face was last set to.
    std::unordered_map<FT_Face, FT_UInt> sizes;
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
            // The lead byte's top bits give the number of continuation bytes, each adding six
            // bits. C3 A9: 0xC3 leaves 3, then (3 << 6) | 0x29 = 0xE9.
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
            // Skips one byte, not the whole sequence, so a valid character right after a broken
            // one is kept. A truncated E2 82 therefore yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

// An empty name skips the asset lookup and counts as missing. A "" result makes render() return
// false.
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
    // Cleared first, so a failed call leaves an empty 0x0 bitmap, not the caller's old one.
    out = Bitmap{};
    Library& fonts = library();
    FT_Face face = fonts.face(fontPath);
    if (!face) return false;
    const auto px = static_cast<FT_UInt>(std::clamp(std::lround(pixelSize), 1L, 1000L));
    const Metrics* metrics = fonts.metricsOf(face, px);
    if (!metrics) return false;

    const int ascender = metrics->ascender;
    const int lineHeight = std::max(1, ascender + metrics->descender);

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
            const Glyph* g = fonts.glyph(face, px, cp);
            if (g && g->measured) w += g->advance;
        }
        // Rounded up so a fractional last pixel has room: 100 units become 163 >> 6 = 2 pixels.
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
        // With an ascender of 15 and a line height of 19, the second line's baseline is row 34.
        const int baseline = static_cast<int>(li) * lineHeight + ascender;
        long pen = static_cast<long>(penX) * 64;
        for (char32_t cp : lines[li]) {
            const Glyph* g = fonts.glyph(face, px, cp);
            if (!g || !g->rendered) continue;
            // The pen keeps its fraction from glyph to glyph and is cut to a whole pixel just for
            // placing, so rounding errors don't add up along the line.
            const int x0 = static_cast<int>(pen >> 6) + g->left;
            const int y0 = baseline - g->top;
            for (int row = 0; row < g->rows; ++row) {
                const int y = y0 + row;
                if (y < 0 || y >= out.height) continue;
                const std::uint8_t* in =
                    g->coverage.data() + static_cast<std::size_t>(row) * g->width;
                for (int col = 0; col < g->width; ++col) {
                    const int x = x0 + col;
                    // A glyph's ink may reach beyond its advance or left of the pen, so pixels
                    // outside the bitmap are clipped.
                    if (x < 0 || x >= out.width) continue;
                    auto& dst = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                    // The larger value wins where neighbouring glyphs overlap: a faint edge can't
                    // erase a solid stroke, and the byte can't overflow as a sum could.
                    dst = std::max(dst, in[col]);
                }
            }
            pen += g->advance;
        }
    }
    return true;
}

}  // namespace vel::text
