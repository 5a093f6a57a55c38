// Generated stand-ins for missing pictures: the size tables that give them their layout size and
// kind, and their pixels, drawn by kind (PlaceholderArt.hpp).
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

#include "PlaceholderArt.hpp"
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

bool Placeholders::drawPixels(const std::string& name, int w, int h, std::uint8_t* px) {
    return placeholder::draw(kindFor(name), name, w, h, {.rgba = px, .width = w});
}

bool Placeholders::drawPremultiplied(const std::string& name, int w, int h, std::uint32_t* argb) {
    return placeholder::draw(kindFor(name), name, w, h, {.argb = argb, .width = w});
}

}  // namespace vel
