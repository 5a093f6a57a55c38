/*
 * Finds the asset folder by trying candidates in order, tests a folder by making and removing a
 * probe file, and ties a temporary folder to the life of an object. File system errors come back
 * as an empty string or an error code.
 */
#include "Paths.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef VELMORA_ASSET_DIR
#define VELMORA_ASSET_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

std::string defaultAssetsDir() {
    std::error_code ec;
    std::vector<fs::path> candidates;
    // The link names the running binary, so the result does not depend on the working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "assets");
    }
    candidates.emplace_back(VELMORA_ASSET_DIR);
    for (const auto& dir : candidates) {
        if (!dir.empty() && fs::is_directory(dir, ec)) return dir.string();
    }
    return {};
}

std::error_code checkWritable(const std::string& dir) {
    // A name of its own: no file of the folder is touched.
    std::string probe = (fs::path(dir) / ".velmora-probe-XXXXXX").string();
    // mkostemp writes the name it chose over the X's, and unlink below needs that name.
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return {errno, std::generic_category()};
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) return {errno, std::generic_category()};
    return {};
}

TempDir::TempDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "velmora-XXXXXX").string();
    // On failure path_ stays empty, which tells the destructor to remove nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace app
