// Built instead of Window.cpp when SDL2 was not found: headless modes still work.
#include <cstdio>

#include "Window.hpp"

namespace app {

int runWindow(const WindowConfig&, const WindowHooks&) {
    std::fprintf(stderr,
                 "velmora: built without SDL2, so there is no window (install libsdl2-dev and "
                 "build again); headless modes work: --script, --monkey, --frames\n");
    return 1;
}

}  // namespace app
