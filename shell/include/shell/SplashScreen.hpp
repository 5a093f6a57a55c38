// The first scene: two pictures for about 4.1 s while the host preloads its ads and the ad and
// analytics plug-ins start; then the main menu replaces it. It takes no input.
#pragma once

#include "vel/Layer.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

class SplashScreen : public vel::Layer {
public:
    SplashScreen() = default;
    static vel::Scene* createScene();
    static SplashScreen* create();
    bool init() override;

    // 0.1 s after creation: the host's ad preload, then the 3 s wait for the plug-ins.
    void setPackageName();
    // 4.1 s after creation: the main menu.
    void CallMethod();

private:
    void startAdKit();

    vel::Sprite* back_ = nullptr;
    vel::Sprite* front_ = nullptr;
};
