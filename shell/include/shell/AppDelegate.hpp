// The application object: the engine calls its GL-attributes hook, then its launch hook once,
// then the background and foreground hooks as the app leaves and returns.
#pragma once

#include "platform/InitEntry.hpp"
#include "vel/Application.hpp"

class AppDelegate : public vel::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The object the static holder keeps (the one the init entry made last), or nullptr.
    static AppDelegate* current();
};
