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
    // userDataPath(); created when set. A relative folder is resolved against the working
    // directory when it is set, once.
    const std::string& getWritablePath() const { return writable_; }
    void setWritablePath(const std::string& dir);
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

    // Writes `path` atomically: a temporary file of its own beside it, flushed to disk, renamed
    // over it.
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);

private:
    FileUtils();
    std::string writable_;
    std::vector<std::string> search_;
};

}  // namespace vel
