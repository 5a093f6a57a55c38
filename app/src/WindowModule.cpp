// Opens the window through its module (built beside the program): SDL, X11, Wayland, GL and the
// sound libraries under them are loaded only here, never by a headless run.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Window.hpp"

namespace app {

namespace {

using RunWindow = int (*)(const WindowConfig*, const WindowHooks*);

// The module beside the running program; else where the build put it.
std::string modulePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / VELMORA_WINDOW_MODULE_NAME;
        if (std::filesystem::exists(beside, error)) return beside.string();
    }
    return VELMORA_WINDOW_MODULE_PATH;
}

}  // namespace

int runWindow(const WindowConfig& config, const WindowHooks& hooks) {
    const std::string path = modulePath();
    // Kept loaded to the end: SDL's exit handlers and threads may still point into it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "velmora: cannot load the window module: %s\n", dlerror());
        return 1;
    }
    auto run = reinterpret_cast<RunWindow>(dlsym(module, "velmora_run_window"));
    if (!run) {
        std::fprintf(stderr, "velmora: the window module %s has no entry: %s\n", path.c_str(),
                     dlerror());
        return 1;
    }
    return run(&config, &hooks);
}

}  // namespace app
