// Generated stand-ins for missing pictures, and the size table that gives them their layout size.
#include "vel/Placeholder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Font.hpp"
#include "TextureStore.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Texture.hpp"

namespace vel {

struct Placeholders::Table {
    // The tables' texts, kept: the names are views into them (a thousand names, no copies).
    std::vector<std::unique_ptr<std::string>> texts;
    struct Entry {
        Size size;
        PlaceholderKind kind;
        std::size_t text;  // the index of the text it came from
    };
    std::unordered_map<std::string_view, Entry> sizes;
    std::set<std::string> logged;
};

Placeholders& Placeholders::instance() {
    static Placeholders p;
    return p;
}

namespace {

constexpr const char* kTableName = "placeholder-sizes.txt";
constexpr const char* kTableFolder = "placeholder-sizes";
constexpr int kMaxSide = 4096;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// A whole number of the table as strtol reads it (an optional sign, then decimal digits), or
// nothing when the word is anything else. Values past the largest side read as just past it.
std::optional<long> number(std::string_view word) {
    std::size_t i = 0;
    while (i < word.size() && (word[i] == ' ' || (word[i] >= '\t' && word[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i == word.size()) return std::nullopt;
    long v = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c < '0' || c > '9') return std::nullopt;
        if (v <= kMaxSide) v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

// A line split at its last word: what comes before it (blanks at its end dropped) and the word.
struct LastWord {
    std::string_view before, word;
};

LastWord splitLastWord(std::string_view line) {
    std::size_t start = line.size();
    while (start > 0 && !isSpace(line[start - 1])) --start;
    std::size_t end = start;
    while (end > 0 && isSpace(line[end - 1])) --end;
    return {line.substr(0, end), trim(line.substr(start))};
}

constexpr struct {
    std::string_view word;
    PlaceholderKind kind;
} kKindWords[] = {
    {"card", PlaceholderKind::Card},   {"dimmer", PlaceholderKind::Dimmer},
    {"frame", PlaceholderKind::Frame}, {"ring", PlaceholderKind::Ring},
    {"dirt", PlaceholderKind::Dirt},   {"glass", PlaceholderKind::Glass},
    {"brush", PlaceholderKind::Brush}, {"arrow", PlaceholderKind::Arrow},
};

std::optional<PlaceholderKind> kindOfWord(std::string_view word) {
    for (const auto& k : kKindWords)
        if (k.word == word) return k.kind;
    return std::nullopt;
}

// The lines "name width height [kind]" of a table, in order. The name may hold spaces, so the
// numbers are the last two words, or the two before the last when it is no number: then it names
// the kind (an unknown one is logged and drawn as a card). Read in place, a line at a time: the
// tables are read at every launch and hold a thousand lines. `add(name, size, kind)` takes each
// good line.
template <typename Add>
void parseTable(std::string_view text, const std::string& source, Add add) {
    int lineNumber = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const auto* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* lineEnd = newline ? newline : end;
        std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
        at = newline ? newline + 1 : end;
        ++lineNumber;
        if (const void* hash = std::memchr(line.data(), '#', line.size()))
            line = line.substr(
                0, static_cast<std::size_t>(static_cast<const char*>(hash) - line.data()));
        line = trim(line);
        if (line.empty()) continue;
        LastWord height = splitLastWord(line);
        LastWord width = splitLastWord(height.before);
        std::string_view kindWord;
        if (!number(height.word)) {
            const LastWord widthBefore = splitLastWord(width.before);
            if (number(width.word) && number(widthBefore.word)) {
                kindWord = height.word;
                height = width;
                width = widthBefore;
            }
        }
        const std::string_view name = trim(width.before);
        const long w = number(width.word).value_or(0), h = number(height.word).value_or(0);
        if (name.empty() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            logf(LogLevel::Warn, kEngineTag, "%s: line %d ignored: \"%.*s\"", source.c_str(),
                 lineNumber, static_cast<int>(line.size()), line.data());
            continue;
        }
        PlaceholderKind kind = PlaceholderKind::Card;
        if (!kindWord.empty()) {
            if (const auto known = kindOfWord(kindWord)) {
                kind = *known;
            } else {
                logf(LogLevel::Warn, kEngineTag,
                     "%s: line %d: unknown placeholder kind \"%.*s\", drawn as a card",
                     source.c_str(), lineNumber, static_cast<int>(kindWord.size()),
                     kindWord.data());
            }
        }
        add(name, Size(static_cast<float>(w), static_cast<float>(h)), kind);
    }
}

std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

struct Rgb {
    float r, g, b;
};

Rgb colourFor(const std::string& name) {
    const std::uint32_t h = hashName(name);
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float v = 0.75f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    Rgb rgb{0, 0, 0};
    switch (static_cast<int>(hue / 60.0f)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {(rgb.r + m) * 255.0f, (rgb.g + m) * 255.0f, (rgb.b + m) * 255.0f};
}

// Coverage (0-1) of the rounded rectangle of the image, with a half-pixel soft edge.
float roundedCoverage(float px, float py, float w, float h, float radius, float inset) {
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    const float r = std::max(0.0f, radius - inset);
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    const float dx = px - cx, dy = py - cy;
    float d = std::sqrt(dx * dx + dy * dy) - r;  // > 0 outside the round corner
    if (px < x0 || px > x1 || py < y0 || py > y1) d = std::max(d, 0.5f);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::string displayName(const std::string& name) {
    std::string n = name;
    if (auto slash = n.find_last_of('/'); slash != std::string::npos) n = n.substr(slash + 1);
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) n.resize(n.size() - 4);
    return n;
}

// The table files of one asset folder, in the order they count: the folder's single table, then
// the table folder's ".txt" files by name. Each is read as it is opened (no look first: the
// reader itself turns away what is no plain file).
std::vector<std::string> tableFiles(const std::string& dir) {
    std::vector<std::string> files{dir + kTableName};
    std::error_code ec;
    const std::string folder = dir + kTableFolder;
    std::vector<std::string> parts;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A name ending in ".txt" with more before it (".txt" alone is a hidden file's name).
        std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            parts.push_back(std::move(name));
    }
    std::sort(parts.begin(), parts.end());
    for (const std::string& part : parts) files.push_back(folder + "/" + part);
    return files;
}

}  // namespace

void Placeholders::reload() {
    TextureCache::instance().forgetPlaceholders();
    delete table_;
    table_ = nullptr;
    loaded_ = false;
}

void Placeholders::load() {
    if (!table_) table_ = new Table();
    if (loaded_) return;
    loaded_ = true;
    table_->sizes.clear();
    table_->texts.clear();
    table_->sizes.reserve(2048);
    // Each asset folder may hold the table as one file and as a folder of table files (one per
    // part of the game); a folder earlier in the search paths wins for a name.
    for (const std::string& dir : FileUtils::instance().getSearchPaths()) {
        for (const std::string& file : tableFiles(dir)) {
            auto text = FileUtils::readFileAt(file);
            if (!text) continue;
            const std::size_t index = table_->texts.size();
            table_->texts.push_back(std::make_unique<std::string>(std::move(*text)));
            const std::string source = file.substr(file.find_last_of('/') + 1);
            // Within a file the last line for a name holds; across files, the first file.
            parseTable(*table_->texts.back(), source,
                       [&](std::string_view n, Size size, PlaceholderKind kind) {
                           auto [it, added] =
                               table_->sizes.try_emplace(n, Table::Entry{size, kind, index});
                           if (!added && it->second.text == index) {
                               it->second.size = size;
                               it->second.kind = kind;
                           }
                       });
        }
    }
}

Size Placeholders::sizeFor(const std::string& name) {
    load();
    auto it = table_->sizes.find(name);
    return it == table_->sizes.end() ? kDefaultSize : it->second.size;
}

PlaceholderKind Placeholders::kindFor(const std::string& name) {
    load();
    auto it = table_->sizes.find(name);
    return it == table_->sizes.end() ? PlaceholderKind::Card : it->second.kind;
}

Size Placeholders::announce(const std::string& name) {
    const Size size = sizeFor(name);
    if (table_->logged.insert(name).second) {
        // Sizes are whole numbers, which %d writes as %g would, without its floating-point work.
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        if (static_cast<float>(w) == size.width && static_cast<float>(h) == size.height) {
            logf(LogLevel::Info, kEngineTag, "picture \"%s\" missing: placeholder %dx%d",
                 name.c_str(), w, h);
        } else {
            logf(LogLevel::Info, kEngineTag, "picture \"%s\" missing: placeholder %gx%g",
                 name.c_str(), static_cast<double>(size.width), static_cast<double>(size.height));
        }
    }
    return size;
}

Image* Placeholders::generate(const std::string& name) {
    const Size size = announce(name);
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!drawPixels(name, w, h, px.data())) return nullptr;
    auto* image = Image::create();
    if (!image || !image->initWithRawData(px.data(), px.size(), w, h)) return nullptr;
    return image;
}

namespace {

// std::lround of a colour value (0 to 255) as a byte, without the library call: halves round
// away from zero, and the fraction of a float is exact.
std::uint8_t roundedByte(float v) {
    if (!(v >= 0.0f && v < 256.0f)) return static_cast<std::uint8_t>(std::lround(v));
    const auto whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// Draws a placeholder row by row: each row is made in straight RGBA (the rounded rectangle, its
// border, then the name over it) and handed to `store(y, row)`, or, for a row alike to an earlier
// one, to `repeat(y, from)`.
template <typename Store, typename Repeat>
bool drawRows(const std::string& name, int w, int h, Store store, Repeat repeat) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb fill = colourFor(name);
    const Rgb border{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f};
    const float radius = std::min({12.0f, fw / 4.0f, fh / 4.0f});
    const float borderWidth = std::clamp(std::min(fw, fh) / 16.0f, 1.0f, 3.0f);

    // The name, in the border colour, as large as fits (down to a legible minimum; clipped beyond).
    const std::string label = displayName(name);
    const std::string font = text::resolveFont("");
    const float avail = fw - 2.0f * borderWidth - 4.0f;
    float fontPx = std::clamp(fh / 4.0f, 6.0f, 18.0f);
    text::Bitmap bm;
    bool labelled = false;
    if (!font.empty() && avail > 4.0f &&
        text::render(font, fontPx, label, text::Align::Center, bm)) {
        labelled = true;
        if (static_cast<float>(bm.width) > avail) {
            fontPx = std::max(6.0f, fontPx * avail / static_cast<float>(bm.width));
            labelled = text::render(font, fontPx, label, text::Align::Center, bm);
        }
    }
    const int ox = (w - bm.width) / 2, oy = (h - bm.height) / 2;
    const auto hasLabel = [&](int y) { return labelled && y >= oy && y < oy + bm.height; };

    // Rows clear of the round corners are all alike: the first of them is made and the rest
    // repeated, so a full-screen placeholder costs little more than a fill (level select
    // rebuilds its pictures on every visit). Rows the name crosses are made whole.
    const int plainFrom = static_cast<int>(std::ceil(radius)) + 1;
    const int plainTo = h - plainFrom;
    // Columns clear of the corners and the side borders: a pixel there depends on its row only.
    const int margin = static_cast<int>(std::ceil(std::max(radius, borderWidth)));
    const int middleFrom = margin + 1, middleTo = w - margin - 2;
    // The shape is symmetric about both middle lines, and exactly so in floating point: sizes are
    // whole, the border and radius a few sixteenths, so a pixel's mirror image takes the same
    // steps with the same results. A row's right end is its left end mirrored, and a row below
    // the middle is the one above mirrored: only the left ends of the top rows are worked out.
    const int leftEnd = std::min(middleFrom, w - 1);  // the last pixel of a row's left end
    const auto leftBytes = static_cast<std::size_t>(leftEnd + 1) * 4;
    const int shapes = std::min(plainFrom, h) + 1;  // top rows, and one for every plain row
    std::vector<std::uint8_t> left(static_cast<std::size_t>(shapes) * leftBytes);
    std::vector<bool> leftMade(static_cast<std::size_t>(shapes), false);
    // The left end of row `y`, worked out the first time its shape is needed.
    auto leftOf = [&](int y) -> const std::uint8_t* {
        const int top = std::min(y, h - 1 - y);
        const int shape = top < plainFrom ? top : shapes - 1;
        std::uint8_t* out = &left[static_cast<std::size_t>(shape) * leftBytes];
        if (leftMade[static_cast<std::size_t>(shape)]) return out;
        leftMade[static_cast<std::size_t>(shape)] = true;
        const float cy = static_cast<float>(top) + 0.5f;
        for (int x = 0; x <= leftEnd; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float outer = roundedCoverage(cx, cy, fw, fh, radius, 0.0f);
            const float inner = roundedCoverage(cx, cy, fw, fh, radius, borderWidth);
            const float r = border.r + (fill.r - border.r) * inner;
            const float g = border.g + (fill.g - border.g) * inner;
            const float b = border.b + (fill.b - border.b) * inner;
            std::uint8_t* p = out + static_cast<std::size_t>(x) * 4;
            p[0] = roundedByte(r);
            p[1] = roundedByte(g);
            p[2] = roundedByte(b);
            p[3] = roundedByte(outer * 255.0f);
        }
        return out;
    };
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    int plainRow = -1;  // the first plain row made, standing for the others
    for (int y = 0; y < h; ++y) {
        const bool plain = y >= plainFrom && y < plainTo;
        if (plain && plainRow >= 0 && !hasLabel(y)) {
            repeat(y, plainRow);
            continue;
        }
        const int mirror = h - 1 - y;
        if (mirror < y && !hasLabel(y) && !hasLabel(mirror)) {
            repeat(y, mirror);  // the same shape, already made
            continue;
        }
        const std::uint8_t* ends = leftOf(y);
        std::memcpy(row.data(), ends, leftBytes);
        for (int x = leftEnd + 1; x < w; ++x) {
            // Between the corners a row is one colour: the left end's last pixel, repeated.
            const int from = x <= middleTo ? middleFrom : w - 1 - x;
            std::memcpy(&row[static_cast<std::size_t>(x) * 4],
                        ends + static_cast<std::size_t>(from) * 4, 4);
        }
        if (hasLabel(y)) {
            const int by = y - oy;
            for (int x = 0; x < bm.width; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= w) continue;
                const float a = bm.coverage[static_cast<std::size_t>(by) * bm.width + x] / 255.0f;
                if (a <= 0.0f) continue;
                std::uint8_t* p = &row[static_cast<std::size_t>(tx) * 4];
                p[0] = roundedByte(p[0] + (border.r - p[0]) * a);
                p[1] = roundedByte(p[1] + (border.g - p[1]) * a);
                p[2] = roundedByte(p[2] + (border.b - p[2]) * a);
            }
        }
        store(y, row.data());
        if (plain && plainRow < 0 && !hasLabel(y)) plainRow = y;
    }
    return true;
}

}  // namespace

bool Placeholders::drawPixels(const std::string& name, int w, int h, std::uint8_t* px) {
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(w, 0)) * 4;
    return drawRows(
        name, w, h,
        [&](int y, const std::uint8_t* row) {
            std::memcpy(px + static_cast<std::size_t>(y) * rowBytes, row, rowBytes);
        },
        [&](int y, int from) {
            std::memcpy(px + static_cast<std::size_t>(y) * rowBytes,
                        px + static_cast<std::size_t>(from) * rowBytes, rowBytes);
        });
}

bool Placeholders::drawPremultiplied(const std::string& name, int w, int h, std::uint32_t* argb) {
    const std::size_t width = static_cast<std::size_t>(std::max(w, 0));
    return drawRows(
        name, w, h,
        [&](int y, const std::uint8_t* row) {
            pix::rgbaToPremultiplied(row, argb + static_cast<std::size_t>(y) * width, width);
        },
        [&](int y, int from) {
            std::memcpy(argb + static_cast<std::size_t>(y) * width,
                        argb + static_cast<std::size_t>(from) * width, width * 4);
        });
}

}  // namespace vel
