/*
 * Keeps typed values by key in a sorted map and mirrors them in one text file. Reads and setters
 * open the default store first when no path is set, and then touch only the map; flush() is what
 * writes the file. The file is a header, one escaped line per entry and a trailer with count,
 * length and checksum, and a file failing these checks is moved aside for an empty start. known_
 * pairs the text last seen on disk with the file's stamp, so an unchanged flush writes nothing.
 */
#include "vel/Store.hpp"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "vel/Files.hpp"
#include "vel/Log.hpp"

namespace vel {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "velmora-store 1";
constexpr const char* kDefaultName = "UserDefault.store";

// Appends `in` escaped; runs of plain bytes are copied in one piece.
void escapeInto(std::string& out, std::string_view in) {
    static const char* hex = "0123456789abcdef";
    // Plain pointers keep the scan cheap in unoptimised builds too.
    const char* text = in.data();
    const std::size_t size = in.size();
    std::size_t plain = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Unsigned, or the bytes of UTF-8 text above 0x7f could compare below a blank and be
        // escaped one by one.
        const auto c = static_cast<unsigned char>(text[i]);
        // Backslash, blank and control bytes (newline, tab, ...) are written escaped.
        if (c > ' ' && c != '\\' && c != 0x7f) continue;
        out.append(in.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xf];
        }
    }
    out.append(in.data() + plain, in.size() - plain);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text of an escaped field; false when it holds a raw blank or line break, or a bad escape.
// Runs of plain bytes are copied in one piece.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    const char* text = in.data();
    const std::size_t size = in.size();
    std::size_t plain = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
        if (c != '\\') continue;
        out.append(text + plain, i - plain);
        if (++i >= size) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both digits must be inside the input. In \x41, of four characters, i is 1 and i
                // + 2 is 3, so it passes and gives 4 * 16 + 1 = 65.
                if (i + 2 >= size) return false;
                const int hi = hexDigit(text[i + 1]);
                const int lo = hexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
        plain = i + 1;
    }
    out.append(in.data() + plain, in.size() - plain);
    return true;
}

std::uint32_t crcOf(std::string_view data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; feed large inputs in pieces.
    const auto* p = reinterpret_cast<const Bytef*>(data.data());
    std::size_t left = data.size();
    while (left > 0) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails, as does a number out of
    // range for T.
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Appends a number in its shortest form that reads back exactly.
template <class T>
void appendNumber(std::string& out, T v) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc()) {
        out.append(buf, ptr);
    } else {
        out += '0';
    }
}

// The first free name "<path>.damaged", "<path>.damaged.1", ...
std::string damagedName(const std::string& path) {
    // A rename onto a taken name would replace that file, so earlier damaged copies push the
    // number up.
    std::string name = path + ".damaged";
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec); ++n) name = path + ".damaged." + std::to_string(n);
    return name;
}

}  // namespace

// Built on first use and never destroyed, so it can still be used while other statics are torn
// down; changes not flushed by then are lost.
Store& Store::instance() {
    static auto* store = new Store();
    return *store;
}

// An empty path_ marks a store not opened. The const_cast lets the const readers open it on first
// use.
void Store::ensureOpen() const {
    if (path_.empty()) const_cast<Store*>(this)->openDefault();
}

const std::map<std::string, Store::Value>& Store::values() const {
    ensureOpen();
    return values_;
}

// ---- reads -----------------------------------------------------------------------------------

bool Store::contains(const std::string& key) const {
    ensureOpen();
    return values_.count(key) != 0;
}

bool Store::getBool(const std::string& key, bool fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&it->second)) return *i != 0;
    if (auto* d = std::get_if<double>(&it->second)) return *d != 0.0;
    return fallback;
}

int Store::getInt(const std::string& key, int fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    if (auto* i = std::get_if<std::int64_t>(&it->second)) {
        // Held to the range of int: a stored 3000000000 reads as 2147483647.
        return static_cast<int>(std::clamp<std::int64_t>(*i, lo, hi));
    }
    if (auto* d = std::get_if<double>(&it->second)) {
        // NaN and infinity have no int; the rest is cut towards zero (-2.7 reads as -2) and
        // clamped before the cast, which is undefined out of range.
        if (!std::isfinite(*d)) return fallback;
        return static_cast<int>(std::clamp<double>(std::trunc(*d), lo, hi));
    }
    return fallback;
}

double Store::getDouble(const std::string& key, double fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    return fallback;
}

float Store::getFloat(const std::string& key, float fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end() || std::holds_alternative<std::string>(it->second)) return fallback;
    const double d = getDouble(key, fallback);
    // A finite value beyond the float range has no float (casting it is undefined).
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        logf(LogLevel::Warn, kEngineTag,
             "stored value '%s' = %g is beyond the float range; read as %g", key.c_str(), d,
             static_cast<double>(fallback));
        return fallback;
    }
    return static_cast<float>(d);
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

// ---- writes ----------------------------------------------------------------------------------

void Store::setBool(const std::string& key, bool v) {
    ensureOpen();
    // Replaces any earlier value, whatever its type; like the other setters it changes memory
    // only, until flush().
    values_[key] = v;
}

void Store::setInt(const std::string& key, int v) {
    ensureOpen();
    values_[key] = static_cast<std::int64_t>(v);
}

void Store::setFloat(const std::string& key, float v) {
    ensureOpen();
    // Widening is exact, so getFloat() returns the same number; 0.1f shows in the file with the
    // extra digits of its double.
    values_[key] = static_cast<double>(v);
}

void Store::setDouble(const std::string& key, double v) {
    ensureOpen();
    values_[key] = v;
}

void Store::setString(const std::string& key, const std::string& v) {
    ensureOpen();
    values_[key] = v;
}

void Store::remove(const std::string& key) {
    ensureOpen();
    values_.erase(key);
}

void Store::clear() {
    values_.clear();
}

// Does not flush: pending changes are dropped. With path_ empty, the next read or setter opens the
// default store again.
void Store::close() {
    values_.clear();
    path_.clear();
    durability_ = Durability::Durable;
    rewritten_.close();
    known_.reset();
}

// ---- file ------------------------------------------------------------------------------------

std::string Store::serialize() const {
    std::string text = kHeader;
    text += '\n';
    // The map's order fixes the order of lines, so equal contents give equal text, which flush()
    // relies on when it compares.
    for (const auto& [key, value] : values_) {
        if (auto* b = std::get_if<bool>(&value)) {
            // Type letter, key and value, parted by single blanks; escaping keeps raw blanks out
            // of the key. True under the key "a b" becomes "b a\sb 1".
            text += "b ";
            escapeInto(text, key);
            text += *b ? " 1" : " 0";
        } else if (auto* i = std::get_if<std::int64_t>(&value)) {
            text += "i ";
            escapeInto(text, key);
            text += ' ';
            appendNumber(text, *i);
        } else if (auto* d = std::get_if<double>(&value)) {
            text += "d ";
            escapeInto(text, key);
            text += ' ';
            appendNumber(text, *d);
        } else {
            text += "s ";
            escapeInto(text, key);
            text += ' ';
            escapeInto(text, std::get<std::string>(value));
        }
        text += '\n';
    }
    char trailer[96];
    // Count, length and checksum cover the text before the trailer. An empty store is the header
    // of 15 characters and a line break, so its trailer begins "end 0 16".
    std::snprintf(trailer, sizeof trailer, "end %zu %zu %08x\n", values_.size(), text.size(),
                  static_cast<unsigned>(crcOf(text)));
    text += trailer;
    return text;
}

// Checks the trailer, length and checksum before reading entries. A false result comes with a
// `reason` and may leave some entries in `out`, so the caller has to clear it.
bool Store::parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason) {
    out.clear();
    if (text.empty()) {
        reason = "empty file";
        return false;
    }
    if (text.back() != '\n') {
        reason = "no complete last line";
        return false;
    }
    // Begins before the final line break, to find the one ahead of the trailer. For a lone line
    // break the subtraction wraps and the search finds position 0, leaving an empty trailer that
    // is refused below.
    const std::size_t trailerStart = text.rfind('\n', text.size() - 2);
    if (trailerStart == std::string::npos) {
        reason = "no trailer";
        return false;
    }
    const std::size_t bodySize = trailerStart + 1;
    const std::string_view body(text.data(), bodySize);
    const std::string trailer = text.substr(bodySize, text.size() - bodySize - 1);

    std::size_t count = 0, length = 0;
    unsigned crc = 0;
    char canonical[96];
    // sscanf skips blanks and ignores what follows the last number, so the values are printed
    // again and must match the trailer character for character.
    if (std::sscanf(trailer.c_str(), "end %zu %zu %8x", &count, &length, &crc) != 3 ||
        std::snprintf(canonical, sizeof canonical, "end %zu %zu %08x", count, length, crc) < 0 ||
        trailer != canonical) {
        reason = "bad trailer";
        return false;
    }
    if (length != bodySize) {
        reason = "length mismatch";
        return false;
    }
    if (crc != crcOf(body)) {
        reason = "checksum mismatch";
        return false;
    }

    std::size_t pos = 0;
    bool first = true;
    std::string key, str;
    while (pos < bodySize) {
        const std::size_t eol = text.find('\n', pos);
        const std::string_view line(text.data() + pos, eol - pos);
        pos = eol + 1;
        if (first) {
            first = false;
            if (line != kHeader) {
                reason = "unknown header";
                return false;
            }
            continue;
        }
        // The type is one letter, so the first blank is at 1, and the second ends the key. In "i
        // lives 3" s2 is 7: the key is the 5 characters from 2, and the value begins at 8. An
        // empty key is allowed.
        const std::size_t s1 = line.find(' ');
        const std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        if (s1 != 1 || s2 == std::string_view::npos || !unescape(line.substr(2, s2 - 2), key)) {
            reason = "bad entry line";
            return false;
        }
        const std::string_view v = line.substr(s2 + 1);
        Value value;
        switch (line[0]) {
            case 'b':
                if (v != "0" && v != "1") {
                    reason = "bad bool";
                    return false;
                }
                value = v == "1";
                break;
            case 'i': {
                std::int64_t i = 0;
                if (!parseNumber(v, i)) {
                    reason = "bad integer";
                    return false;
                }
                value = i;
                break;
            }
            case 'd': {
                double d = 0;
                // from_chars also reads the inf and nan that to_chars writes, so such values
                // survive a reload.
                if (!parseNumber(v, d)) {
                    reason = "bad real";
                    return false;
                }
                value = d;
                break;
            }
            case 's':
                if (!unescape(v, str)) {
                    reason = "bad string";
                    return false;
                }
                // `str` and `key` are reused after being moved from; unescape() clears them first.
                value = std::move(str);
                break;
            default:
                reason = "unknown entry type";
                return false;
        }
        // A flushed file lists its keys in order, so the hint at the end places each one in
        // constant time. Keys out of order (a file written by hand) still load, at the usual
        // cost; a key already there is not inserted.
        const std::size_t before = out.size();
        out.emplace_hint(out.end(), std::move(key), std::move(value));
        if (out.size() == before) {
            reason = "duplicate key";
            return false;
        }
    }
    if (first) {
        reason = "no header";
        return false;
    }
    if (out.size() != count) {
        reason = "entry count mismatch";
        return false;
    }
    return true;
}

// known_ and rewritten_ belong to the previous file and go first; its unflushed values are
// dropped. path_ must be set before load(), which reads it.
void Store::open(const std::string& path, Durability durability) {
    rewritten_.close();
    known_.reset();
    path_ = path;
    durability_ = durability;
    values_.clear();
    load();
}

void Store::openDefault() {
    open(FileUtils::instance().getWritablePath() + kDefaultName);
}

void Store::load() {
    std::error_code ec;
    // Interrupted flushes: the store itself is intact.
    FileUtils::removeStrayTemporaries(path_);
    if (!fs::exists(path_, ec)) return;

    // Exactly the store's own path: asset search paths play no part here.
    auto data = FileUtils::readFileAt(path_);
    std::string reason;
    if (data && parse(*data, values_, reason)) {
        // The raw text is kept, not a fresh serialize(): a valid file with its keys in another
        // order differs from that, so the next flush writes it anew.
        remember(std::move(*data));
        return;
    }
    if (!data) reason = "unreadable";
    values_.clear();

    const std::string aside = damagedName(path_);
    // Moved out of the way so that the next flush() does not write over what might be recovered.
    fs::rename(path_, aside, ec);
    if (ec) {
        logf(LogLevel::Error, kEngineTag,
             "store file '%s' is damaged (%s) and could not be moved aside (%s); starting empty",
             path_.c_str(), reason.c_str(), ec.message().c_str());
        return;
    }
    logf(LogLevel::Error, kEngineTag,
         "store file '%s' is damaged (%s); moved aside to '%s'; starting empty", path_.c_str(),
         reason.c_str(), aside.c_str());
}

// Nothing for a missing path or one that is not a regular file. Device and inode tell a replaced
// file, and the change time a rewrite whose modification time was set back.
std::optional<Store::FileStamp> Store::stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    constexpr std::int64_t kNs = 1'000'000'000;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size),
                     st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec};
}

// The disk sync is skipped only when the caller passes Remade and no file is known or found at the
// path: then there are no older contents to lose. known_ is tested first and saves the stat call.
FileUtils::Sync Store::syncFor(IfLost ifLost) const {
    const bool makesTheFile = !known_ && !stampOf(path_);
    return ifLost == IfLost::Remade && makesTheFile ? FileUtils::Sync::CacheOnly
                                                    : FileUtils::Sync::ToDisk;
}

// Stamps the file after it was read or written. A size unlike the text's means the file is not
// this text, so nothing is kept and the next flush writes.
void Store::remember(std::string text) {
    const auto stamp = stampOf(path_);
    if (stamp && stamp->size == text.size()) {
        known_ = KnownFile{std::move(text), *stamp};
    } else {
        known_.reset();
    }
}

// True when the file holds the current values, written now or found unchanged; on false the values
// stay in memory for another try.
bool Store::flush(IfLost ifLost) {
    ensureOpen();
    std::string text = serialize();
    // A missing file has no stamp and never equals the kept one, so it is written again. flushes_
    // counts skipped writes too.
    if (known_ && known_->text == text && stampOf(path_) == known_->stamp) {
        ++flushes_;
        return true;
    }
    const bool throwaway = durability_ == Durability::Throwaway;
    if (!throwaway || !rewritten_.isOpenAt(path_)) {
        std::error_code ec;
        const fs::path dir = fs::path(path_).parent_path();
        if (!dir.empty()) fs::create_directories(dir, ec);
    }
    // syncFor() is asked before the write, while the lack of a file can still be seen; a throwaway
    // store does not ask it.
    const bool written = throwaway ? rewritten_.write(path_, text.data(), text.size())
                                   : FileUtils::writeFileAtomically(path_, text.data(), text.size(),
                                                                    syncFor(ifLost));
    if (!written) {
        // What a failed write left on disk is unknown, so the next flush must not be skipped.
        known_.reset();
        logf(LogLevel::Error, kEngineTag, "store flush to '%s' failed", path_.c_str());
        return false;
    }
    remember(std::move(text));
    ++flushes_;
    return true;
}

}  // namespace vel
