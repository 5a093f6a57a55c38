// Generated stand-ins for missing pictures: the size tables that give them their layout size and
// kind, and their pixels, drawn by kind (PlaceholderArt.hpp).
#include "vel/Placeholder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <memory_resource>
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

// The tables, read a file at a time in the order they count, only as far as a lookup needs: a
// name found in the files read so far has its answer (no later file overrides it), and a name
// not found reads on. A launch's first pictures are in the table read first, so the launch draws
// its first frame before reading the others; the first name in none of them reads them all.
struct Placeholders::Table {
    // The tables' texts, kept: the names are views into them (two thousand names, no copies).
    std::vector<std::unique_ptr<std::string>> texts;
    // The map's nodes come from blocks given back all at once when the table goes.
    std::pmr::monotonic_buffer_resource nodes{64 * 1024};
    struct Entry {
        Size size;
        PlaceholderKind kind;
        std::size_t text;  // the index of the text it came from
    };
    std::pmr::unordered_map<std::string_view, Entry> sizes{&nodes};
    std::set<std::string> logged;

    // Where the reading stands: the search paths as they were when the tables were first asked
    // for, the one being read, whether its single table and its folder's list are taken yet, and
    // that folder's files still to read.
    std::vector<std::string> dirs;
    std::size_t dir = 0;
    bool singleTaken = false, folderListed = false;
    std::vector<std::string> folderFiles;
    std::size_t nextFolderFile = 0;

    // The entry for `name`, reading on as far as it takes; null for a name in no table.
    const Entry* find(std::string_view name);
    // Reads the next table file there is; false once every one is read.
    bool readNext();
    void read(const std::string& file);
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

constexpr long kNotANumber = -1;

// A whole number of the table as strtol reads it (an optional sign, then decimal digits; blanks
// before it, and a carriage return after it, are passed over), or kNotANumber when the word is
// anything else. A negative number reads as 0 (no side is one), and values past the largest side
// read as just past it.
long number(std::string_view word) {
    const char* at = word.data();
    const char* end = at + word.size();
    while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
    while (end > at && end[-1] == '\r') --end;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    if (at == end) return kNotANumber;
    long v = 0;
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - static_cast<unsigned>('0');
        if (digit > 9) return kNotANumber;
        if (v <= kMaxSide) v = v * 10 + static_cast<long>(digit);
    }
    return negative ? 0 : v;
}

// A line's words are read from its end. The word that ends at `end`, whose start becomes the new
// `end`, less the blanks before it.
std::string_view wordBefore(const char* begin, const char*& end) {
    const char* start = end;
    while (start > begin && !isSpace(start[-1])) --start;
    const std::string_view word(start, static_cast<std::size_t>(end - start));
    end = start;
    while (end > begin && isSpace(end[-1])) --end;
    return word;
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
        // Each word is read once, from the line's end: the tables are read at every launch.
        const char* const begin = line.data();
        const char* before = begin + line.size();
        const std::string_view last = wordBefore(begin, before);
        long h = number(last), w = number(wordBefore(begin, before));
        std::string_view kindWord;
        if (h == kNotANumber && w != kNotANumber) {
            const char* beforeThird = before;
            if (const long third = number(wordBefore(begin, beforeThird)); third != kNotANumber) {
                kindWord = trim(last);
                h = w;
                w = third;
                before = beforeThird;
            }
        }
        const std::string_view name = trim({begin, static_cast<std::size_t>(before - begin)});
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

// The ".txt" files of an asset folder's table folder, by name. Each is read as it is opened (no
// look first: the reader itself turns away what is no plain file).
std::vector<std::string> folderTables(const std::string& dir) {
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
    for (std::string& part : parts) part = folder + "/" + part;
    return parts;
}

}  // namespace

void Placeholders::reload() {
    TextureCache::instance().forgetPlaceholders();
    delete table_;
    table_ = nullptr;
}

const Placeholders::Table::Entry* Placeholders::Table::find(std::string_view name) {
    for (;;) {
        if (const auto it = sizes.find(name); it != sizes.end()) return &it->second;
        if (!readNext()) return nullptr;
    }
}

// Each asset folder may hold the table as one file and as a folder of table files (one per part
// of the game), in that order; a folder earlier in the search paths wins for a name.
bool Placeholders::Table::readNext() {
    while (dir < dirs.size()) {
        if (!singleTaken) {
            singleTaken = true;
            read(dirs[dir] + kTableName);
            return true;
        }
        if (!folderListed) {
            folderListed = true;
            folderFiles = folderTables(dirs[dir]);
            nextFolderFile = 0;
        }
        if (nextFolderFile < folderFiles.size()) {
            read(folderFiles[nextFolderFile++]);
            return true;
        }
        ++dir;
        singleTaken = folderListed = false;
    }
    return false;
}

void Placeholders::Table::read(const std::string& file) {
    auto text = FileUtils::readFileAt(file);
    if (!text) return;
    const std::size_t index = texts.size();
    texts.push_back(std::make_unique<std::string>(std::move(*text)));
    const std::string source = file.substr(file.find_last_of('/') + 1);
    // Within a file the last line for a name holds; across files, the first file.
    parseTable(*texts.back(), source, [&](std::string_view n, Size size, PlaceholderKind kind) {
        auto [it, added] = sizes.try_emplace(n, Entry{size, kind, index});
        if (!added && it->second.text == index) {
            it->second.size = size;
            it->second.kind = kind;
        }
    });
}

void Placeholders::load() {
    if (table_) return;
    table_ = new Table();
    // Made absolute now: the tables read later come from the folders as they were found first,
    // wherever the working directory goes meanwhile.
    for (const std::string& dir : FileUtils::instance().getSearchPaths()) {
        std::error_code ec;
        const std::filesystem::path path(dir);
        std::string absolute =
            path.is_absolute() ? dir : std::filesystem::absolute(path, ec).string();
        table_->dirs.push_back(ec ? dir : std::move(absolute));
    }
}

Size Placeholders::sizeFor(const std::string& name) {
    load();
    const Table::Entry* entry = table_->find(name);
    return entry ? entry->size : kDefaultSize;
}

PlaceholderKind Placeholders::kindFor(const std::string& name) {
    load();
    const Table::Entry* entry = table_->find(name);
    return entry ? entry->kind : PlaceholderKind::Card;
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
