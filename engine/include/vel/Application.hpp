// The application object that the host creates through the library's init entry. The engine asks
// it for GL context attributes, then calls its launch hook once; background and foreground hooks
// follow as the app leaves and returns.
#pragma once

#include <functional>
#include <string>

#include "vel/Director.hpp"

namespace vel {

class Application {
public:
    Application();
    virtual ~Application();
    // Launch hook: runs once when the surface is ready; returns true on success.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Hands the wanted attributes to setGLContextAttrs.
    virtual void initGLContextAttrs() {}

    // The one application object, or nullptr.
    static Application* getInstance();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Opens a web or store address through the host's URL handler; false when none is set.
    static bool openURL(const std::string& url);
    static void setUrlHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace vel
