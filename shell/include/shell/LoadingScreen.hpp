// The loading overlay that covers level select for a few seconds after it is created, while the
// interstitial cadence decides whether a full-screen ad is shown. Its touch handlers only record
// the touch; nothing is swallowed.
#pragma once

#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

class LoadingScreen : public vel::Layer {
public:
    LoadingScreen() = default;
    static LoadingScreen* create();
    ~LoadingScreen() override;
    bool init() override;

    virtual bool onTouchBegan(vel::Touch* touch);
    virtual void onTouchMoved(vel::Touch* touch);
    virtual void onTouchEnded(vel::Touch* touch);

    vel::Sprite* background() const { return background_; }
    vel::Sprite* adsNotice() const { return adsNotice_; }

private:
    vel::Vec2 touchPoint_;
    vel::Sprite* background_ = nullptr;
    vel::Sprite* adsNotice_ = nullptr;
    vel::Sprite* loading_ = nullptr;
    vel::Sprite* house_ = nullptr;
};
