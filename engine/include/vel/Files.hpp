// Files: the writable path, asset search paths, existence tests and whole-file reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vel {

class FileUtils {
public:
    static FileUtils& instance();

    // Where the store and saved pictures go: an absolute path with a trailing '/'. Defaults to
    // userDataPath(); created when set (unless `create` is false: a path put back as it was, which
    // may never have been made). A relative folder is resolved against the working directory when
    // it is set, once.
    const std::string& getWritablePath() const { return writable_; }
    void setWritablePath(const std::string& dir, bool create = true);
    // The user's data directory as the environment names it now ($XDG_DATA_HOME/velmora, else
    // ~/.local/share/velmora), made absolute.
    static std::string userDataPath();

    // Asset names are looked up in the search paths in order.
    void setSearchPaths(std::vector<std::string> dirs);
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& getSearchPaths() const { return search_; }
    // The full path of an asset name (or of an absolute path), or "" when it exists nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    // The whole of the regular file at exactly `path` (no search paths), or nullopt.
    static std::optional<std::string> readFileAt(const std::string& path);

    // How an atomic write reaches the disk. ToDisk: the temporary is flushed to disk before it
    // replaces the file, and the folder after, so the write survives a power loss. CacheOnly:
    // both are left to the system's cache; a killed program still leaves the old file or the new
    // one, whole, but a power loss may lose the write (for files nobody keeps).
    enum class Sync { ToDisk, CacheOnly };
    // Writes `path` atomically: a temporary file of its own beside it, renamed over it.
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                                    Sync sync = Sync::ToDisk);
    // Removes what writes of `path` cut short left beside it ("<path>.tmp" and the temporaries of
    // `writeFileAtomically`, "<path>.tmp" and six characters) and returns how many went. For the
    // start of a program, before it writes `path` itself.
    static int removeStrayTemporaries(const std::string& path);

private:
    FileUtils();
    std::string writable_;
    std::vector<std::string> search_;
};

// A file rewritten in place again and again (a throwaway store's, flushed at every change), kept
// open between writes: each write is then two system calls instead of five (a file removed
// meanwhile is made again). Each write replaces the whole content (made if missing, cut only
// when it was longer), left to the system's cache: far cheaper than a replacement, but a crash
// midway leaves the file torn. Only for files that nothing reads after a crash.
class RewrittenFile {
public:
    RewrittenFile() = default;
    ~RewrittenFile();
    RewrittenFile(const RewrittenFile&) = delete;
    RewrittenFile& operator=(const RewrittenFile&) = delete;

    // False, with a log line, when the file cannot be opened or written; the next write opens
    // it again.
    bool write(const std::string& path, const void* data, std::size_t size);
    // Whether `path` is open (its folder was there when it was opened).
    bool isOpenAt(const std::string& path) const { return fd_ >= 0 && path == path_; }
    void close();

private:
    std::string path_;
    int fd_ = -1;
    long long length_ = 0;  // what the file held when last looked at
};

}  // namespace vel
