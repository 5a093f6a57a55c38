// Where the program finds its assets and keeps its data.
#pragma once

#include <string>
#include <system_error>

namespace app {

// The asset folder: "assets" next to the executable or one level up, else the repository's
// asset folder this program was built from. Empty when none exists.
std::string defaultAssetsDir();

// Whether files can be made and removed in the folder `dir`, as the store does on every flush:
// a probe file is created there and removed again. The reason when not, else no error.
std::error_code checkWritable(const std::string& dir);

// A fresh private folder under the system's temporary directory, removed with its contents when
// this goes away (headless runs start from an empty store unless --data-dir is given).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace app
