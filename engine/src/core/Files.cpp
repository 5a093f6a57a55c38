#include "vel/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "vel/Log.hpp"

namespace vel {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// A relative folder is taken from the working directory at this moment, once: what is stored
// there must not move when the working directory changes, and the store reads and writes exactly
// this path.
std::string absoluteDir(const std::string& dir) {
    if (dir.empty()) return dir;
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    if (ec) return withSlash(dir);
    return withSlash(absolute.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Writes all of `size` bytes, retrying short writes and interruptions.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Puts the whole file `tmp` in the place of `path`. One that need only reach the system's cache
// swaps places with the file it replaces, which is then removed: renaming over a file makes ext4
// start writing the new one out at once (its guard for files renamed into place unsynced), twice
// the cost of a screenshot's own write. Either way `path` names one whole file throughout.
bool moveIntoPlace(const std::string& tmp, const std::string& path, FileUtils::Sync sync) {
#ifdef RENAME_EXCHANGE
    if (sync == FileUtils::Sync::CacheOnly &&
        ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        if (::unlink(tmp.c_str()) == 0) return true;  // the replaced file, now at `tmp`
        // Not a file that was swapped out (a folder): put it back, and let rename refuse.
        ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
    }
#endif
    return ::rename(tmp.c_str(), path.c_str()) == 0;
}

bool syncDirectoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const fs::path dir = parent.empty() ? fs::path(".") : parent;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static auto* files = new FileUtils();
    return *files;
}

std::string FileUtils::userDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return absoluteDir(std::string(xdg) + "/velmora");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return absoluteDir(std::string(home) + "/.local/share/velmora");
    }
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    return absoluteDir((ec ? fs::path("/tmp") : tmp).string() + "/velmora");
}

FileUtils::FileUtils() : writable_(userDataPath()) {}

void FileUtils::setWritablePath(const std::string& dir, bool create) {
    writable_ = absoluteDir(dir);
    if (!create) return;
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec) {
        logf(LogLevel::Error, kEngineTag, "cannot create the writable path '%s': %s",
             writable_.c_str(), ec.message().c_str());
    }
}

// Search paths are made absolute once, here: a path found through them is then the same
// whichever reader resolves it again.
void FileUtils::setSearchPaths(std::vector<std::string> dirs) {
    search_.clear();
    for (const auto& d : dirs) search_.push_back(absoluteDir(d));
}

void FileUtils::addSearchPath(const std::string& dir) {
    search_.push_back(absoluteDir(dir));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& dir : search_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    if (search_.empty() && isRegularFile(name)) return name;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    auto text = getStringFromFile(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readFileAt(path);
}

std::optional<std::string> FileUtils::readFileAt(const std::string& path) {
    // Not waiting to open: a pipe or device at the path is turned away below, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // One read for the size the file has now, asking a byte more: a file that has grown since
    // is read on until its end.
    std::string data;
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        // The whole file as large as it was when looked at: no read more to learn it ended.
        if (used == static_cast<std::size_t>(st.st_size)) break;
    }
    ::close(fd);
    data.resize(used);
    return data;
}

int FileUtils::removeStrayTemporaries(const std::string& path) {
    const fs::path file(path);
    const std::string stem = file.filename().string() + ".tmp";
    auto stray = [&stem](const std::string& name) {
        if (name.compare(0, stem.size(), stem) != 0) return false;
        const std::string rest = name.substr(stem.size());
        return rest.empty() ||
               (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
                    return std::isalnum(c) != 0;
                }));
    };
    std::error_code ec;
    fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code kind;
        if (!entry.is_regular_file(kind) || !stray(entry.path().filename().string())) continue;
        std::error_code gone;
        if (fs::remove(entry.path(), gone)) ++removed;
    }
    if (removed > 0) {
        logf(LogLevel::Info, kEngineTag, "removed %d stray temporar%s of '%s'", removed,
             removed == 1 ? "y" : "ies", path.c_str());
    }
    return removed;
}

// The temporary has a name of its own ("<path>.tmp" and six random characters), so that two
// writers of one path (two programs saving the same screenshot) never write into each other's
// temporary: each renames a whole file, and the last rename stands.
bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                                    Sync sync) {
    std::string tmp = path + ".tmpXXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        logf(LogLevel::Error, kEngineTag, "cannot write '%s': %s", tmp.c_str(),
             std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) &&
              (sync == Sync::CacheOnly || ::fsync(fd) == 0);
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        logf(LogLevel::Error, kEngineTag, "cannot write '%s': %s", tmp.c_str(),
             std::strerror(savedErrno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!moveIntoPlace(tmp, path, sync)) {
        logf(LogLevel::Error, kEngineTag, "cannot replace '%s': %s", path.c_str(),
             std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (sync == Sync::ToDisk && !syncDirectoryOf(path)) {
        // The new file is in place; only its durability across a power loss is in doubt.
        logf(LogLevel::Warn, kEngineTag, "cannot sync the directory of '%s'", path.c_str());
    }
    return true;
}

RewrittenFile::~RewrittenFile() {
    close();
}

void RewrittenFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool RewrittenFile::write(const std::string& path, const void* data, std::size_t size) {
    if (fd_ >= 0) {
        // Still the file at the path (not removed meanwhile), and its length now.
        struct stat st {};
        if (path != path_ || ::fstat(fd_, &st) != 0 || st.st_nlink == 0) {
            close();
        } else {
            length_ = st.st_size;
        }
    }
    if (fd_ < 0) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
            logf(LogLevel::Error, kEngineTag, "cannot write '%s': %s", path.c_str(),
                 std::strerror(errno));
            close();
            return false;
        }
        path_ = path;
        length_ = st.st_size;
    }
    // Cut to the new length after writing, not to zero before: a file emptied and written again
    // is flushed to disk at once by some file systems (ext4 guards replace-by-truncate so). Only
    // a file that was longer is cut: cutting costs a metadata update even when nothing goes.
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < size) {
        const ssize_t n = ::pwrite(fd_, p + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    const auto length = static_cast<long long>(size);
    if (ok && length_ > length) ok = ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
    if (!ok) {
        logf(LogLevel::Error, kEngineTag, "cannot write '%s': %s", path.c_str(),
             std::strerror(errno));
        close();
        return false;
    }
    length_ = length;
    return true;
}

}  // namespace vel
