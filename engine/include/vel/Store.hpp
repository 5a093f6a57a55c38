// The key-value store of settings. A key never written reads 0, false, 0.0 or "". Values live in
// memory; flush() writes the whole store to its file atomically (temporary file, flushed to disk,
// renamed over the old one), so a crash at any moment leaves the old or the new store, never a
// torn one (a throwaway store, below, is rewritten in place instead). A damaged store file is
// logged and moved aside (not deleted), and the store starts empty. Engine thread only.
//
// Numbers read across types (an int read as a float, a bool as an int); a string key read as a
// number, or a number read as a string, gives the fallback, as does a real beyond the float range
// read as a float (with a log line). Until open() or openDefault() is
// called, the first use opens the default file.
//
// The file is text, one entry per line:
//   velmora-store 1                      header
//   b <key> 0|1                          bool
//   i <key> <decimal>                    integer (64-bit)
//   d <key> <shortest round-trip real>   float and double
//   s <key> <text>                       string
//   end <entries> <bytes> <crc32>        trailer: entry count, byte length of everything before
//                                        the trailer, and its zlib CRC-32 in 8 hex digits
// Keys and strings are escaped: backslash as \\, space as \s, newline \n, carriage return \r, tab
// \t, other control bytes \xHH. A file that breaks any of this is damaged: it is renamed to
// "<file>.damaged" (or "<file>.damaged.N", the first N free) and the store starts empty.
//
// A flush that would write the very text the file holds, when the file is still the one this
// store last read or wrote (same file, size and times), writes nothing: those bytes are there
// already, put there by such a flush or read from there.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "vel/Files.hpp"

namespace vel {

class Store {
public:
    static Store& instance();

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool contains(const std::string& key) const;

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    void remove(const std::string& key);

    // What losing a flush to a power loss would cost. Gone: what it wrote. Remade: nothing, as
    // the next launch makes the same values again (a launch's own defaults). A Remade flush that
    // makes the file (none there yet) leaves it to the system's cache: no old store can be lost,
    // and the two waits for the disk are a good part of a first launch. A file there already is
    // replaced durably either way.
    enum class IfLost { Gone, Remade };
    // Writes the store to its file; false (and a log line) when that failed.
    bool flush(IfLost ifLost = IfLost::Gone);
    std::uint64_t flushCount() const { return flushes_; }

    // How flushes write the file. Durable: whole, through a temporary synced to disk and renamed
    // over the file, so a crash or a power loss at any moment leaves the old store or the new
    // one. Throwaway: for a store in a folder removed when the run ends, which nothing opens
    // after a crash: the file is rewritten in place and left to the system's cache.
    enum class Durability { Durable, Throwaway };

    // Loads the store from `path` (created on the first flush if missing). Without a path the
    // store is "UserDefault.store" in the writable path, durable.
    void open(const std::string& path, Durability durability = Durability::Durable);
    void openDefault();
    const std::string& path() const { return path_; }
    Durability durability() const { return durability_; }
    // Drops every value (not the file).
    void clear();
    // Drops every value and forgets the file; the next use opens the default file again.
    void close();

    using Value = std::variant<bool, std::int64_t, double, std::string>;
    const std::map<std::string, Value>& values() const;

    // The file's text for the current values, and the parse of such a text (false, with the
    // reason, when it is damaged).
    std::string serialize() const;
    static bool parse(const std::string& text, std::map<std::string, Value>& out,
                      std::string& reason);

private:
    void ensureOpen() const;
    void load();

    // What identifies one state of a file: which file it is, its size and its times.
    struct FileStamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::string& path);
    // The text the file holds, and the file's stamp when it was read or written; nullopt when
    // that is not known (no file yet, a failed write).
    struct KnownFile {
        std::string text;
        FileStamp stamp;
    };
    void remember(std::string text);
    // How a durable flush that `ifLost` describes syncs its write.
    FileUtils::Sync syncFor(IfLost ifLost) const;

    std::map<std::string, Value> values_;
    std::string path_;
    Durability durability_ = Durability::Durable;
    std::uint64_t flushes_ = 0;
    RewrittenFile rewritten_;  // a throwaway store's file, kept open between flushes
    std::optional<KnownFile> known_;
};

}  // namespace vel
